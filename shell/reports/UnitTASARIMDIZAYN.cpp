/*
 * Shows a small launcher with a button for each of three receipt and label designs. Each button's
 * handler asks Reports::designSource() for the text, using the file named in the settings, and
 * passes it to design(), which runs the designer modally. The launcher blocks the main window by
 * disabling it. open() keeps one instance per main window, and closing only hides that instance,
 * so disabling and enabling the main window must stay paired between open(), the constructor and
 * closeEvent().
 */
#include "UnitTASARIMDIZAYN.h"

#include "ReportCatalog.h"
#include "ReportDesignerWindow.h"
#include "Screen.h"
#include "Settings.h"
#include "Touch.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr int DesignWidth = 1024;
}

// Created without a Qt parent, so the main window does not delete it; open() arranges that. It
// also could not be a child, as disabling the main window must not disable the launcher.
TFormTASARIMDIZAYN::TFormTASARIMDIZAYN(DataModel& model, QWidget* mainWindow)
    : QWidget(nullptr), m_model(model), m_main(mainWindow)
{
    setObjectName(QStringLiteral("FormTASARIMDIZAYN"));
    setWindowTitle(QStringLiteral("Fiş Tasarım Dizayn"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    if (m_main)
        m_main->setEnabled(false);

    const int sw = Screen::layoutWidth();
    // Sizes are written for a layout 1024 wide and passed through Touch::scaled() with the current
    // layout width.
    auto s = [sw](int v) { return Touch::scaled(v, sw, DesignWidth); };

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(s(22), s(18), s(22), s(20));
    root->setSpacing(s(14));
    auto* heading = new QLabel(QStringLiteral("FİŞ TASARIM DİZAYN"), this);
    heading->setObjectName(QStringLiteral("labelBaslik"));
    heading->setAlignment(Qt::AlignCenter);
    QFont hf = heading->font();
    hf.setPointSize(s(16));
    hf.setBold(true);
    heading->setFont(hf);
    root->addWidget(heading);

    auto* grid = new QGridLayout;
    grid->setSpacing(s(12));
    QFont bf;
    bf.setPointSize(s(13));
    bf.setBold(true);
    auto make = [&](const QString& name, const QString& caption, void (TFormTASARIMDIZAYN::*slot)()) {
        auto* b = new TouchButton(name, caption, this);
        b->setFont(bf);
        b->setMinimumSize(s(180), s(90));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    grid->addWidget(make(QStringLiteral("ButtonUretimHizmetFisi"), QStringLiteral("ÜRETİM HİZMET\\r\\nFİŞİ"),
                         &TFormTASARIMDIZAYN::UretimHizmetFisiClick),
                    0, 0);
    grid->addWidget(make(QStringLiteral("ButtonPosFisi"), QStringLiteral("POS - HIZLI SATIŞ\\r\\nFİŞİ"),
                         &TFormTASARIMDIZAYN::PosHizliSatisFisiClick),
                    0, 1);
    grid->addWidget(make(QStringLiteral("ButtonBarkod"), QStringLiteral("BARKOD"), &TFormTASARIMDIZAYN::BarkodClick), 0,
                    2);
    QPushButton* close = make(QStringLiteral("ButtonKapat"), QStringLiteral("KAPAT"), &TFormTASARIMDIZAYN::KapatClick);
    close->setMinimumHeight(s(64));
    grid->addWidget(close, 1, 0, 1, 3);
    root->addLayout(grid);

    setFixedSize(s(640), s(300));
    // Has to follow setFixedSize(), because rect() must already have the final size for the window
    // to land in the middle.
    move(Screen::area().center() - rect().center());
}

TFormTASARIMDIZAYN* TFormTASARIMDIZAYN::open(QWidget* mainWindow, DataModel& model)
{
    // The QPointer turns null when its window is deleted, so a stale entry leads to a new window
    // instead of a dangling pointer.
    static QHash<QWidget*, QPointer<TFormTASARIMDIZAYN>> windows;
    QPointer<TFormTASARIMDIZAYN>& w = windows[mainWindow];
    if (!w) {
        w = new TFormTASARIMDIZAYN(model, mainWindow);
        if (mainWindow)
            QObject::connect(mainWindow, &QObject::destroyed, w, &QObject::deleteLater);
    } else if (mainWindow) {
        // The constructor disables the main window only the first time. Closing enabled it again,
        // so a reused launcher has to disable it here.
        mainWindow->setEnabled(false);
    }
    w->show();
    w->raise();
    return w;
}

void TFormTASARIMDIZAYN::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Touch::roundCorners(this, 7, 27);
}

// exec() returns only when the designer is closed, which is why it can live on the stack. The
// component name is not used; the text, file and caption are enough for the designer.
void TFormTASARIMDIZAYN::design(const QString&, const QString& text, const QString& file, const QString& caption)
{
    ReportDesignerWindow designer(m_model, this);
    designer.setDesign(text, file, caption);
    designer.exec();
}

void TFormTASARIMDIZAYN::UretimHizmetFisiClick()
{
    // The source is looked up on each click, so a changed setting takes effect without reopening
    // the launcher. An empty src.file means the built-in text was used, and the caption then says
    // so.
    const Reports::DesignSource src =
        Reports::designSource(Reports::UretimHizmetFormu, Settings::read(Ayar::FisTasarim2));
    design(Reports::UretimHizmetFormu, src.text, src.file,
           src.file.isEmpty() ? QStringLiteral("Yerleşik tasarım: Üretim hizmet fişi")
                              : QStringLiteral("Üretim hizmet fişi"));
}

void TFormTASARIMDIZAYN::PosHizliSatisFisiClick()
{
    const Reports::DesignSource src = Reports::designSource(Reports::ReportFisim, Settings::read(Ayar::FisTasarim));
    design(Reports::ReportFisim, src.text, src.file,
           src.file.isEmpty() ? QStringLiteral("Yerleşik tasarım: POS - hızlı satış fişi")
                              : QStringLiteral("POS - hızlı satış fişi"));
}

void TFormTASARIMDIZAYN::BarkodClick()
{
    const Reports::DesignSource src = Reports::designSource(Reports::Barkod, Settings::read(Ayar::UrunEkleBarkod));
    design(Reports::Barkod, src.text, src.file,
           src.file.isEmpty() ? QStringLiteral("Yerleşik tasarım: Barkod etiketi") : QStringLiteral("Barkod etiketi"));
}

void TFormTASARIMDIZAYN::KapatClick() { close(); }

void TFormTASARIMDIZAYN::closeEvent(QCloseEvent* event)
{
    // Hidden, not freed; the main window is usable again.
    if (m_main)
        m_main->setEnabled(true);
    // Refusing the close and hiding instead keeps the instance for the next open(). The main
    // window is enabled before the hide, so that it can become active when this one disappears.
    event->ignore();
    hide();
}
