/*
 * Holds a main window disabled and gives it back on closing. closeEvent runs the virtual
 * FormClose, whose releaseMain acts just once.
 */
#include "OwnedWindow.h"

#include "Screen.h"
#include "Touch.h"

#include <QCloseEvent>
#include <QGuiApplication>

OwnedWindow::OwnedWindow(QWidget* mainWindow, DataModel& model, const QString& objectName, const QString& title)
    : QWidget(nullptr), m_model(model), m_main(mainWindow)
{
    setUpToolWindow(this, objectName, title);
    setAttribute(Qt::WA_DeleteOnClose);
    if (m_main)
        connect(m_main, &QObject::destroyed, this, [this] { delete this; });
}

void OwnedWindow::holdMain()
{
    if (m_main)
        m_main->setEnabled(false);
}

bool OwnedWindow::releaseMain()
{
    if (m_released)
        return false;
    // Set even when the main window is already gone, so a second call still returns false.
    m_released = true;
    if (m_main)
        m_main->setEnabled(true);
    return true;
}

void OwnedWindow::FormClose() { releaseMain(); }

void OwnedWindow::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}
