/*
 * Shows a small window with three keys that exports the customer table to a spreadsheet, opens the
 * import window, or closes. open() builds the window and remembers it in current; the constructor
 * ends in FormCreate(), which disables the hub, and closeEvent() runs FormClose(), which enables
 * it again. The import window is given the hub and this chooser, and its customersImported signal
 * is passed on to whoever listens here.
 */
#include "UnitExcelSec.h"

#include "CustomerExport.h"
#include "DataModel.h"
#include "Messages.h"
#include "Screen.h"
#include "Touch.h"
#include "UnitExceldenAktar.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>

namespace {

constexpr int DesignWidth = 1024;
QPointer<TFormExcelSec> current;

} // namespace

TFormExcelSec::TFormExcelSec(QWidget* hub, DataModel& model) : QWidget(nullptr), m_model(model), m_hub(hub)
{
    // A top-level window over the hub: as its child it would be disabled along with it.
    setObjectName(QStringLiteral("FormExcelSec"));
    setWindowTitle(QStringLiteral("FormExcelSec"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // The window has no parent to delete it, so its life is tied to the hub's here; with this as
    // the context, the connection goes away if the window closes first.
    if (m_hub)
        connect(m_hub, &QObject::destroyed, this, [this] { delete this; });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    struct Key
    {
        const char* name;
        QString text;
        void (TFormExcelSec::*slot)();
    };
    const Key keys[] = {{"sButton1", QStringLiteral("CARİ/MÜŞTERİLERİ\\r\\nEXCEL OLARAK\\r\\nDIŞARI AKTAR"),
                         &TFormExcelSec::sButton1Click},
                        {"sButton2", QStringLiteral("CARİ/MÜŞTERİLERİ\\r\\nEXCEL OLARAK\\r\\nİÇERİ AKTAR"),
                         &TFormExcelSec::sButton2Click},
                        {"sButton3", QStringLiteral("KAPAT"), &TFormExcelSec::sButton3Click}};
    for (const Key& k : keys) {
        auto* b = new TouchButton(QString::fromLatin1(k.name), k.text, this);
        row->addWidget(b, 1);
        connect(b, &QPushButton::clicked, this, k.slot);
    }

    const QRect avail = Screen::area();
    const int sw = Screen::layoutWidth();
    resize(std::min(avail.width() - 24, Touch::scaled(674, sw, DesignWidth)), Touch::scaled(177, sw, DesignWidth));
    // Centred from the size just set: at 674 by 177 on a 1024 by 768 area starting at 0,0 the
    // corner lands at 511 - 336 = 175 and 383 - 88 = 295.
    move(avail.center() - rect().center());
    FormCreate();
}

TFormExcelSec* TFormExcelSec::open(QWidget* hub, DataModel& model)
{
    current = new TFormExcelSec(hub, model);
    current->show();
    return current;
}

TFormExcelSec* TFormExcelSec::instance() { return current; }

void TFormExcelSec::FormCreate()
{
    if (m_hub)
        m_hub->setEnabled(false);
}

void TFormExcelSec::sButton1Click()
{
    try {
        // Every customer, through a list of the window's own.
        Dataset customers(m_model.baglanti(), QStringLiteral("Musteriler"));
        customers.open();
        if (customers.isEmpty()) {
            Messages::show(QStringLiteral("Lütfen Önce Müşteri Ekleyiniz."));
            return;
        }
        Spreadsheet::exportAndOpen(customerExport(customers), this);
    } catch (const DataError& e) {
        Messages::show(e.message(), Messages::DefaultCaption, Messages::Icon::Warning);
    }
}

void TFormExcelSec::sButton2Click()
{
    auto* import = TFormExceldenAktar::open(m_hub, this, m_model);
    connect(import, &TFormExceldenAktar::customersImported, this, &TFormExcelSec::customersImported);
}

void TFormExcelSec::sButton3Click() { close(); }

void TFormExcelSec::FormClose()
{
    // FormClose() is a public slot and also runs on a close event; a repeat must not enable a hub
    // that another window has since disabled.
    if (m_closed)
        return;
    m_closed = true;
    if (m_hub)
        m_hub->setEnabled(true);
}

void TFormExcelSec::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}
