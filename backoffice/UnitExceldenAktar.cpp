/*
 * Loads a customer workbook into a grid, checks it and writes its rows to the database.
 * BitBtn18Click() has readAside() read the file on a thread, keeps the sheet in m_sheet, mirrors
 * it in m_rows for the grid and drops both if a row is refused. BitBtn16Click() then writes
 * m_sheet, not the grid's model, so a load has to come first; m_loaded carries that state between
 * the two. After a finished import customersImported is emitted and the window closes.
 * FormCreate() disables the chooser and FormClose() enables it again, while the hub is left as the
 * chooser set it.
 */
#include "UnitExceldenAktar.h"

#include "BackofficeControls.h"
#include "DataModel.h"
#include "Desktop.h"
#include "Messages.h"
#include "Screen.h"
#include "Touch.h"
#include "TouchGrid.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QThread>

#include <QStandardItemModel>
#include <atomic>
#include <memory>

namespace {

constexpr int DesignWidth = 1024;
// Empties itself when the window is deleted on close, so instance() then gives null instead of a
// dead pointer.
QPointer<TFormExceldenAktar> current;

// The progress of a long read or import: application modal, with a "VAZGEÇ" a finger can hit.
void setUpProgress(QProgressDialog& p, const QString& objectName, const QString& title)
{
    p.setObjectName(objectName);
    p.setWindowTitle(title);
    p.setWindowModality(Qt::ApplicationModal);
    p.setMinimumDuration(0);
    // With auto close and auto reset left on, the dialog would hide itself at its maximum, but the
    // import still has its commit to do after the last row is counted.
    p.setAutoClose(false);
    p.setAutoReset(false);
    // The dialog takes ownership of the key and turns its click into canceled(), which both
    // callers listen to; the object name is how the import finds the key again.
    p.setCancelButton(new TouchButton(QStringLiteral("VazgecButon"), QStringLiteral("VAZGEÇ"), &p));
    const int sw = Screen::layoutWidth();
    p.setMinimumWidth(Touch::scaled(420, sw, DesignWidth));
}

} // namespace

TFormExceldenAktar::TFormExceldenAktar(QWidget* hub, QWidget* chooser, DataModel& model)
    : QWidget(nullptr), m_model(model), m_hub(hub), m_chooser(chooser)
{
    setObjectName(QStringLiteral("FormExceldenAktar"));
    setWindowTitle(QStringLiteral("FormExceldenAktar"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    if (m_hub)
        connect(m_hub, &QObject::destroyed, this, [this] { delete this; });
    setStyleSheet(QStringLiteral("QPushButton[touch=\"true\"] { min-height: 56px; }"));

    auto* g = new QGridLayout(this);
    g->setContentsMargins(10, 10, 10, 10);
    g->setSpacing(8);
    auto* choose = Touch::caption(QStringLiteral("Excel'i Seç "), this, Qt::AlignRight | Qt::AlignVCenter,
                                  Touch::CaptionType::Bold);
    choose->setObjectName(QStringLiteral("Label1"));
    auto* load = new TouchButton(QStringLiteral("BitBtn18"), QStringLiteral("(*.xls)"), this);
    m_count = Touch::caption(QString(), this, Qt::AlignLeft | Qt::AlignVCenter, Touch::CaptionType::Bold);
    m_count->setObjectName(QStringLiteral("Label29"));
    g->addWidget(choose, 0, 0);
    g->addWidget(load, 0, 1);
    g->addWidget(m_count, 0, 2, 1, 2);

    m_rows = new QStandardItemModel(this);
    m_rows->setObjectName(QStringLiteral("ADOQuery1"));
    m_grid = new TouchGrid(QStringLiteral("DBGrid1"), this);
    m_grid->setRows(m_rows, nullptr);
    BackofficeControls::stripedList(m_grid);
    m_grid->setFingerScrollBars();
    // An edit in the grid would change m_rows alone and not reach the import, which writes
    // m_sheet.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->addWidget(m_grid, 1, 0, 1, 4);

    auto* note = new QLabel(QStringLiteral("NOT: Kullanım talimatını mutlaka okuyunuz."), this);
    note->setObjectName(QStringLiteral("Label28"));
    g->addWidget(note, 2, 0, 1, 4);
    auto* import =
        new TouchButton(QStringLiteral("BitBtn16"), QStringLiteral("Excel'i Veritabanına\\r\\nYükle / Güncelle"), this);
    auto* help = new TouchButton(QStringLiteral("BitBtn15"), QStringLiteral("Kullanım Talimatları"), this);
    auto* close = new TouchButton(QStringLiteral("BitBtn21"), QStringLiteral("KAPAT"), this);
    g->addWidget(import, 3, 0, 1, 2);
    g->addWidget(help, 3, 2);
    g->addWidget(close, 3, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(1, 1);

    connect(load, &QPushButton::clicked, this, &TFormExceldenAktar::BitBtn18Click);
    connect(import, &QPushButton::clicked, this, &TFormExceldenAktar::BitBtn16Click);
    connect(help, &QPushButton::clicked, this, &TFormExceldenAktar::BitBtn15Click);
    connect(close, &QPushButton::clicked, this, &TFormExceldenAktar::BitBtn21Click);

    const QRect avail = Screen::area();
    const int sw = Screen::layoutWidth();
    // Capped to the available area less 24 across and 48 down: on 800 by 480 the size asked for is
    // at most 776 by 432.
    resize(std::min(avail.width() - 24, Touch::scaled(786, sw, DesignWidth)),
           std::min(avail.height() - 48, Touch::scaled(522, sw, DesignWidth)));
    move(avail.center() - rect().center());
    FormCreate();
}

TFormExceldenAktar* TFormExceldenAktar::open(QWidget* hub, QWidget* chooser, DataModel& model)
{
    current = new TFormExceldenAktar(hub, chooser, model);
    current->show();
    return current;
}

TFormExceldenAktar* TFormExceldenAktar::instance() { return current; }

void TFormExceldenAktar::FormCreate()
{
    if (m_chooser)
        m_chooser->setEnabled(false);
}

// Model, sheet and flag are reset together: a flag left true would refuse the next load, and a
// sheet left behind would disagree with the empty grid.
void TFormExceldenAktar::unload()
{
    m_rows->clear();
    m_sheet = {};
    m_loaded = false;
}

std::optional<CustomerImport::ReadResult> TFormExceldenAktar::readAside(const QString& path)
{
    // Result and flag are shared with the thread through copied pointers: after "VAZGEÇ" this
    // function returns while the reader may still be running, and the reader then writes to memory
    // it keeps alive itself.
    auto result = std::make_shared<CustomerImport::ReadResult>();
    auto finished = std::make_shared<std::atomic_bool>(false);
    QThread* reader = QThread::create([path, result, finished] {
        // Nothing thrown here may end the program: a file that makes the reader fail is damaged.
        try {
            *result = CustomerImport::read(path);
        } catch (...) {
            result->sheet = {};
            result->error = CustomerImport::DamagedText;
        }
        // Set last, so whoever sees true also sees the whole result.
        finished->store(true);
    });
    // A reader given up on ends on its own and frees itself.
    connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    QProgressDialog wait(QStringLiteral("Excel dosyası okunuyor..."), QStringLiteral("VAZGEÇ"), 0, 0, this);
    // Shown at once: it keeps every window from input (a second load, "KAPAT") while the
    // reader works.
    setUpProgress(wait, QStringLiteral("LoadProgress"), windowTitle());
    wait.show();
    QEventLoop loop;
    connect(reader, &QThread::finished, &loop, &QEventLoop::quit);
    connect(&wait, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    reader->start();
    // A reader that is done already needs no wait. One that finishes between this test and exec()
    // is not missed: its quit() comes from another thread and stays queued until the loop runs.
    if (!finished->load())
        loop.exec();
    // The flag decides, not the signal that ended the loop: a "VAZGEÇ" pressed just as the reader
    // completes still yields the result.
    if (!finished->load())
        return std::nullopt;
    return *result;
}

void TFormExceldenAktar::BitBtn18Click()
{
    if (m_loaded) {
        Messages::show(QStringLiteral("Aktif Bir işleminiz bulunmktadır."));
        return;
    }
    const QString path = Desktop::openFileName(QStringLiteral("Excel'i Seç"), QStringLiteral("Excel (*.xls)"));
    if (path.isEmpty())
        return;
    // The workbook is read whole and closed again; one that cannot be read leaves nothing open,
    // so the next load works. It is read on a thread of its own (it touches no database) while
    // the window stays alive; "VAZGEÇ" stops waiting for it and loads nothing.
    const std::optional<CustomerImport::ReadResult> loaded = readAside(path);
    if (!loaded)
        return;
    const CustomerImport::ReadResult& read = *loaded;
    if (!read.ok()) {
        Messages::show(read.error, Messages::DefaultCaption, Messages::Icon::Critical);
        return;
    }
    m_sheet = read.sheet;
    m_rows->clear();
    m_rows->setColumnCount(int(m_sheet.headings.size()));
    m_rows->setHorizontalHeaderLabels(m_sheet.headings);
    for (const QStringList& row : std::as_const(m_sheet.rows)) {
        QList<QStandardItem*> items;
        for (const QString& text : row)
            items << new QStandardItem(text);
        m_rows->appendRow(items);
    }
    m_loaded = true;
    m_count->setText(QStringLiteral("Toplam Müşteri Sayısı :") + QString::number(m_sheet.rows.size()));

    const CustomerImport::Refusal refusal = CustomerImport::firstRefusal(m_sheet);
    if (refusal.check != CustomerImport::RowCheck::Valid) {
        const QString text = CustomerImport::refusalText(m_sheet, refusal);
        // One bad row refuses the whole sheet: with a wrong phone in row 3 of 50, none of the 50
        // stays loaded. This also clears the flag set above, so a corrected file can be chosen
        // without closing the window.
        unload();
        Messages::show(text);
        return;
    }
    // Name and phone at 62.3 % and 33.84 % of the grid, in those proportions as the grid changes.
    if (m_rows->columnCount() > 1)
        BackofficeControls::keepColumnShares(m_grid, {6230, 3384});
    BackofficeControls::blueHeadings(m_grid);
}

void TFormExceldenAktar::BitBtn16Click()
{
    if (!m_loaded || m_sheet.rows.isEmpty()) {
        Messages::show(QStringLiteral("Lütfen önce excel verisi ekleyiniz."));
        return;
    }
    // Declared outside the try block so that the application modal progress dialog is destroyed at
    // the block's end, before the summary is shown.
    CustomerImport::ImportResult result;
    try {
        // The rows go in on a thread of their own while the window repaints and shows how far
        // they got; "VAZGEÇ" rolls every row back until the last is written, then only the commit
        // is left. The progress is application modal, as no other window may write while the
        // import's transaction is open.
        QProgressDialog progress(QStringLiteral("Müşteriler kaydediliyor..."), QStringLiteral("VAZGEÇ"), 0,
                                 int(m_sheet.rows.size()), this);
        setUpProgress(progress, QStringLiteral("ImportProgress"), windowTitle());
        progress.setValue(0);
        progress.show();
        bool cancelled = false;
        const QMetaObject::Connection stop =
            connect(&progress, &QProgressDialog::canceled, this, [&cancelled] { cancelled = true; });
        // The callback works on the dialog, so it has to run on the window's thread. It gets the
        // number of rows done and answers whether to go on.
        const std::optional<CustomerImport::ImportResult> whole =
            CustomerImport::importAside(m_model.baglanti(), m_sheet, [&](int done) {
                // On a modal QProgressDialog setValue() also processes events, so a click on
                // "VAZGEÇ" can set cancelled in time for the return below.
                progress.setValue(done);
                // For 200 rows the key is disabled at 200, as a cancel could no longer stop the
                // commit that follows.
                if (auto* key = progress.findChild<QPushButton*>(QStringLiteral("VazgecButon"));
                    key && done == progress.maximum())
                    key->setEnabled(false);
                return !cancelled;
            });
        // The variable cancelled is destroyed before progress, and closing the dialog emits
        // canceled() once more, so the lambda that writes to it is cut off first.
        disconnect(stop);
        if (!whole) {
            progress.close();
            Messages::show(ImportCancelledText);
            return;
        }
        result = *whole;
    } catch (const DataError& e) {
        Messages::show(e.message(), Messages::DefaultCaption, Messages::Icon::Critical);
        // Returning here, as after a cancel, leaves the sheet loaded and the window open, so the
        // import can be tried again.
        return;
    }
    Messages::show(CustomerImport::resultText(result));
    // The rows are stored by now: a customer list that cannot be read again is only reported, and
    // the signal and the close below still follow.
    try {
        m_model.dataset(QStringLiteral("tableMusteriler")).requery();
    } catch (const DataError& e) {
        Messages::show(e.message(), Messages::DefaultCaption, Messages::Icon::Warning);
    }
    // Emitted before close(), which leads to this window's deletion; the chooser passes it on.
    emit customersImported();
    close();
}

void TFormExceldenAktar::BitBtn15Click()
{
    Messages::show(QStringList{QStringLiteral(".xls örnek dosyayı, C:/TELVORAZELVAK/ Konumundan bulabilirsiniz."),
                               QString(), QStringLiteral(" İLK SATIR BAŞLIK GÖREVİ GÖRMEKTEDİR BOŞ BIRAKINIZ."),
                               QStringLiteral("EXCEL SAYFANIZIN ADI \"Sayfa1\" OLARAK BELİRLEMENİZ GEREKİR.  "),
                               QString(), QStringLiteral("1.SUTUN Müşteri Adını barındırmalıdır. "),
                               QStringLiteral("2.SUTUN Ürünün Telefon Numarasını barındırmalıdır. "),
                               QStringLiteral("Ve en önemlisi Telefon 05 ile başlamalı ve 11 basmak olmalıdır.")}
                       .join(QLatin1Char('\n')));
}

void TFormExceldenAktar::BitBtn21Click() { close(); }

void TFormExceldenAktar::FormClose()
{
    // A second run must not enable the chooser again after something else has disabled it.
    if (m_closed)
        return;
    m_closed = true;
    if (m_chooser)
        m_chooser->setEnabled(true);
}

void TFormExceldenAktar::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}
