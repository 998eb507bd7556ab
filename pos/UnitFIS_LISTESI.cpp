/*
 * Lists the stored sales of the Satislar table in a frameless window and reprints the receipt of a
 * chosen row. The constructor opens the dataset, builds the grid and four keys over it and, as its
 * last step, disables the till. The three print keys settle which record is current and then call
 * reprintCurrent, which reads that record's SatisNo and shows a failed print as a message. The
 * window has no parent: closing it enables the till, emits closed and schedules its own deletion,
 * and the end of the till deletes it at once.
 */
#include "UnitFIS_LISTESI.h"

#include "DataModel.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "Messages.h"
#include "ReceiptPrints.h"
#include "ReceiptWindowLook.h"
#include "ReportError.h"
#include "Screen.h"
#include "Touch.h"
#include "TouchGrid.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The list is drawn for a 1177-pixel screen and grows with it.
constexpr int DesignWidth = 1177;
} // namespace

TFormFIS_LISTESI* TFormFIS_LISTESI::open(QWidget* till, DataModel& model)
{
    // The pointer handed back is good until the window closes, since closeEvent schedules the
    // deletion. A caller that has to act afterwards connects to closed, as the till does to take
    // its focus back.
    auto* list = new TFormFIS_LISTESI(till, model);
    list->show();
    list->activateWindow();
    return list;
}

TFormFIS_LISTESI::TFormFIS_LISTESI(QWidget* till, DataModel& model) : QWidget(nullptr), m_till(till), m_model(model)
{
    setObjectName(QStringLiteral("FormFIS_LISTESI"));
    setWindowTitle(QStringLiteral("FİŞ LİSTESİ"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_StyledBackground);
    // The till frees what it owns.
    if (till)
        connect(till, &QObject::destroyed, this, [this] { delete this; });

    m_receipts = new Dataset(model.baglanti(), QStringLiteral("Satislar"), this);
    m_receipts->setObjectName(QStringLiteral("dsFIS_LISTESI"));
    // True sorts downwards. sSpeedButton3Click takes the first record for the last sale, so
    // another order here would make it print another receipt.
    m_receipts->setSort({{QStringLiteral("SatisNo"), true}});
    m_receipts->open();

    const int sw = Screen::layoutWidth();
    const ReceiptWindowLook::Sizes s = ReceiptWindowLook::sizes(sw, Screen::area().height(), DesignWidth, 8, 9);
    setStyleSheet(ReceiptWindowLook::sheet(objectName(), s, sw, DesignWidth));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(s.margin, s.margin, s.margin, s.margin);
    root->setSpacing(s.margin);
    auto* heading = new QLabel(QStringLiteral("FİŞ LİSTESİ"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setProperty("heading", true);
    root->addWidget(heading);

    m_grid = new TouchGrid(QStringLiteral("DBGrid1"), this);
    ReceiptWindowLook::setUpGrid(m_grid, s);
    m_grid->setCentredColumn(0);
    m_grid->setDatasetModel(new ReceiptWindowLook::ReceiptRowsModel(m_receipts,
                                                                    {{"SatisNo", "FİŞ NO"},
                                                                     {"SatisTarihi", "TARİH"},
                                                                     {"SatisSaati", "SAAT"},
                                                                     {"Kazanc", "İNDİRİM"},
                                                                     {"ToplamTutar", "TUTAR"},
                                                                     {"SatisTipi", "İŞLEM"},
                                                                     {"MusteriNo", "CARİ NO"},
                                                                     {"MusteriAdi", "NOT"}},
                                                                    m_grid));
    root->addWidget(m_grid, 1);

    auto* keys = new QHBoxLayout;
    keys->setSpacing(s.margin);
    const QList<std::tuple<QString, QString, void (TFormFIS_LISTESI::*)()>> buttons{
        {"sSpeedButton27", "SEÇİLİ FİŞİ\r\nGÖSTER", &TFormFIS_LISTESI::sSpeedButton27Click},
        {"sSpeedButton2", "SEÇİLİ FİŞİ\r\nDİREKT YAZDIR", &TFormFIS_LISTESI::sSpeedButton2Click},
        {"sSpeedButton3", "SON FİŞİ YAZDIR", &TFormFIS_LISTESI::sSpeedButton3Click},
        {"sSpeedButton1", "ÇIKIŞ", &TFormFIS_LISTESI::sSpeedButton1Click}};
    int panel = 1;
    for (const auto& [name, caption, slot] : buttons) {
        // The exit key is told apart by its name. It gets 2 of the row's 11 shares of width, and
        // the three print keys get 3 each.
        const bool exit = name == QLatin1String("sSpeedButton1");
        const auto [p, key] = ReceiptWindowLook::keyPanel(this, panel++, name, caption, s, 4, exit);
        connect(key, &QPushButton::clicked, this, slot);
        keys->addWidget(p, exit ? 2 : 3);
        m_panels << p;
    }
    root->addLayout(keys);

    const QRect area = Screen::area();
    // The window takes 86 % of the screen's area each way and is centred on it: an area of 1000 by
    // 700 gives 860 by 602.
    const QSize size(Touch::roundHalfEven(area.width() * 0.86), Touch::roundHalfEven(area.height() * 0.86));
    setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
    // Style and layout are settled before the first show, so that the grid already has its font
    // and width when its columns are shared out below.
    ensurePolished();
    layout()->activate();
    // The note gives way to the figures and dates.
    m_grid->setColumnShares(TouchGrid::ColumnShares{{1050, 1350, 1150, 1100, 1300, 1250, 1000, 1700}, {7}, false, 9});
    m_grid->followGrid();

    if (m_till)
        m_till->setEnabled(false);
}

// The rounded outlines depend on the size, so the window and its panels are rounded again whenever
// that changes.
void TFormFIS_LISTESI::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ReceiptWindowLook::roundWindow(this);
    for (QWidget* p : m_panels)
        ReceiptWindowLook::roundPanel(p, 7, 27);
}

// Works on the record under the dataset's cursor, so the caller has to place the cursor first. A
// ReportError ends as a message and the list stays open for another try.
void TFormFIS_LISTESI::reprintCurrent(bool preview)
{
    // An empty list has nothing to reprint.
    if (!m_receipts->hasCurrent())
        return;
    const qint64 receipt = m_receipts->integer(QStringLiteral("SatisNo"));
    try {
        ReceiptPrints::reprint(m_model, this, receipt,
                               preview ? Reports::Output::Preview : Reports::Output::PrintAtOnce);
    } catch (const ReportError& e) {
        Messages::show(e.message());
    }
}

void TFormFIS_LISTESI::sSpeedButton27Click()
{
    // The cursor has to follow the row chosen in the grid before reprintCurrent reads it.
    m_grid->followGrid();
    reprintCurrent(true);
}

void TFormFIS_LISTESI::sSpeedButton2Click()
{
    m_grid->followGrid();
    reprintCurrent(false);
}

void TFormFIS_LISTESI::sSpeedButton3Click()
{
    // The sort puts the highest receipt number first.
    m_receipts->first();
    reprintCurrent(false);
}

void TFormFIS_LISTESI::sSpeedButton1Click() { close(); }

// The flag lets the hand-back run once, even if a second close event comes before the deferred
// deletion. The till is enabled before closed is emitted, because the till's focusBarcode,
// connected to that signal, does nothing while the till is disabled.
void TFormFIS_LISTESI::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        m_closed = true;
        if (m_till)
            m_till->setEnabled(true);
        emit closed();
        deleteLater();
    }
    event->accept();
}
