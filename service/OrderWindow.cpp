#include "OrderWindow.h"

#include "DataModel.h"
#include "Dataset.h"
#include "ServiceCounter.h"
#include "Touch.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

OrderWindow::OrderWindow(QWidget* mainWindow, DataModel& model, const QString& objectName, const QString& title,
                         OrderListConfig config)
    : QWidget(nullptr), m_model(model), m_main(mainWindow)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (m_main)
        connect(m_main, &QObject::destroyed, this, &QObject::deleteLater);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(10, 8, 10, 8);
    m_panel = new OrderListPanel(model, std::move(config), this);
    m_root->addWidget(m_panel, 1);
}

void OrderWindow::closeEvent(QCloseEvent* event)
{
    if (m_main)
        m_main->setEnabled(true);
    FormClose();
    event->accept(); // hidden, not freed
}

QPushButton* OrderWindow::addButton(const QString& objectName, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(Touch::caption(caption), parent ? parent : this);
    b->setObjectName(objectName);
    b->setProperty("touch", true);
    b->setMinimumHeight(56);
    return b;
}

void OrderWindow::fitToScreen(int width, int height)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(std::min(width, area.width() - 16), std::min(height, area.height() - 40));
    move(area.center() - rect().center());
}

ServiceCounter* OrderWindow::counter() const
{
    return m_main ? m_main->findChild<ServiceCounter*>(QStringLiteral("GroupBox1")) : nullptr;
}

void OrderWindow::refreshMainWindow()
{
    m_model.dataset(QStringLiteral("tableUretimHizmet")).requery();
    if (ServiceCounter* c = counter())
        c->TeslimatTakviminiYenile();
}

void OrderWindow::addSplitMailboxes()
{
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->hide();
        return l;
    };
    m_cash = label("COKLUODEMEnakit");
    m_card = label("COKLUODEMEkart");
    m_debt = label("COKLUODEMEborc");
    auto* hidden = new QPushButton(this);
    hidden->setObjectName(QStringLiteral("CokluOdemeButon"));
    hidden->hide();
}

SplitParts OrderWindow::mailboxParts() const { return {m_debt->text(), m_cash->text(), m_card->text()}; }

void OrderWindow::openSplitKeypad(const QString& mode, const QString& totalText, const Money& amount,
                                  std::function<void()> done)
{
    const qint64 customer = m_panel->orders().integer(QStringLiteral("MusteriNo"));
    SplitPaymentOpener opener;
    opener.window = this;
    opener.debtProblem = [this, customer] { return orderCustomerProblem(m_model, customer); };
    opener.commit = [this, done = std::move(done)](const SplitParts& parts) {
        // Every label is written, so no part of an earlier split stays behind.
        m_cash->setText(parts.cash);
        m_card->setText(parts.card);
        m_debt->setText(parts.debt);
        done();
    };
    auto* keypad = new TFormCOKLUODEME3(std::move(opener), mode, m_main);
    keypad->show();
    keypad->setAmount(totalText, amount.toText());
    Touch::roundCorners(keypad, 7, 27);
}

namespace {
Dataset& smsSettings(DataModel& model) { return model.dataset(QStringLiteral("tableSMSAYARI")); }
} // namespace

QString readySmsText(DataModel& model, const QString& name, const QString& number)
{
    Dataset& sms = smsSettings(model);
    const QString message = sms.text(QStringLiteral("SMS_MESAJ_BITTI"));
    if (sms.integer(QStringLiteral("SMS_BITT_ISIM")) == 1)
        return QStringLiteral("Sayın ") + name + QLatin1Char(' ') + message + QStringLiteral(" Fiş No :") + number;
    return message + QStringLiteral(" Fiş No :") + number;
}

QString readySmsAgainText(DataModel& model, const QString& name, const QString& number)
{
    Dataset& sms = smsSettings(model);
    QString text;
    if (sms.integer(QStringLiteral("SMS_BITT_ISIM")) == 1)
        text = QStringLiteral("Sayın ") + name;
    return text + QLatin1Char(' ') + sms.text(QStringLiteral("SMS_MESAJ_BITTI")) + QStringLiteral("  Fiş No :") +
           number;
}

QString intakeSmsAgainText(DataModel& model, Dataset& order)
{
    Dataset& sms = smsSettings(model);
    QString text;
    if (sms.integer(QStringLiteral("SMS_KABUL_ISIM")) == 1)
        text += QStringLiteral("Sayın ") + order.text(QStringLiteral("MusteriAdi")) + QLatin1Char(' ');
    if (sms.integer(QStringLiteral("SMS_KABUL_KG")) == 1)
        text += order.money(QStringLiteral("ZelvakMiktari")).toPlainText() + QStringLiteral(" Kg ");
    text += QLatin1Char(' ') + sms.text(QStringLiteral("SMS_MESAJ_KABUL"));
    if (sms.integer(QStringLiteral("SMS_KABUL_TARIH")) == 1)
        text += QLatin1Char(' ') + order.dateTime(QStringLiteral("TeslimatTarihi")).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    return text;
}
