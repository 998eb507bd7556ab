#include "MessageBoxes.h"

#include "Messages.h"
#include "Stacking.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace MessageBoxes {

namespace {

QMessageBox::Icon boxIcon(Messages::Icon icon)
{
    switch (icon) {
    case Messages::Icon::Information: return QMessageBox::Information;
    case Messages::Icon::Warning: return QMessageBox::Warning;
    case Messages::Icon::Critical: return QMessageBox::Critical;
    case Messages::Icon::Question: return QMessageBox::Question;
    case Messages::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

bool present(const Messages::Shown& s)
{
    // Over the window the operator works in, not over the active one: the window manager may
    // still count the disabled main window active under the PIN pad, and a box over the main
    // window alone could stand under the pad, out of reach, while it holds every window.
    QMessageBox box(boxIcon(s.icon), s.caption, s.text, QMessageBox::NoButton);
    Stacking::openFrom(&box, Stacking::currentWindow());
    QPushButton* yes = nullptr;
    if (s.question) {
        yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
        box.setDefaultButton(yes);
        box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
    } else {
        box.setDefaultButton(box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole));
    }
    // Large enough to read and touch at arm's length.
    box.setStyleSheet(QStringLiteral("QLabel { font-size: 16pt; } QPushButton { font-size: 16pt; "
                                     "min-width: 140px; min-height: 56px; }"));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    return !s.question || box.clickedButton() == static_cast<QAbstractButton*>(yes);
}

} // namespace

void install() { Messages::setPresenter(present); }

} // namespace MessageBoxes
