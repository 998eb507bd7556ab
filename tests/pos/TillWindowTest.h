#pragma once

#include "Database.h"
#include "Messages.h"
#include "TestEnv.h"
#include "UnitGUVENLIK.h"
#include "UnitUrunSatis.h"
#include "Windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QTest>

#include <memory>

// What the till's window tests share: a test database, the main window, and the till opened
// from the main window's toolbar key as the operator opens it.
class TillWindowTest : public QObject
{
protected:
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<TMdiForm> m_main;
    QPointer<TFormUrunSatis> m_till;

    Database& db() { return m_env->model().baglanti(); }

    // A new test database, every message answered as shown.
    void newShop()
    {
        m_env = std::make_unique<TestEnv>();
        Messages::setResponder([](const Messages::Shown&) { return true; });
        Messages::clearShown();
    }
    // The till and the main window closed, and the till gone.
    void closeTill()
    {
        if (m_till)
            m_till->close();
        m_main.reset();
        QTRY_VERIFY(m_till.isNull());
    }
    void closeShop()
    {
        closeTill();
        m_env.reset();
        Messages::clearResponder();
    }

    // The main window past its PIN pad, and the till opened from its toolbar key.
    void openTill()
    {
        m_main = openMainWindow(*m_env);
        m_main->loginWindow()->hide();
        m_main->setEnabled(true);
        click(m_main.get(), "sSpeedButton34");
        m_till = topLevel<TFormUrunSatis>("FormUrunSatis");
        QVERIFY(m_till);
        QVERIFY(QTest::qWaitForWindowExposed(m_till));
    }
    template <typename T = QWidget> T* at(const char* name) { return child<T>(m_till, name); }
    QString total() { return at<QLabel>("labelToplamTutar")->text(); }
    void scan(const QString& barcode)
    {
        // The scanner types into the focused box and ends with Enter, delivered to the window.
        auto* box = at<QLineEdit>("seriNumarasi");
        box->setText(barcode);
        box->setFocus();
        pressOnWindow(m_till, Qt::Key_Return);
    }
};
