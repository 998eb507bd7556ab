#include "mdiUnit.h"

#include "Clock.h"
#include "CounterPanel.h"
#include "DataError.h"
#include "DataModel.h"
#include "DatabaseBackup.h"
#include "Desktop.h"
#include "FittingLabel.h"
#include "HostWindow.h"
#include "Messages.h"
#include "Openers.h"
#include "ProgressWindow.h"
#include "Screen.h"
#include "Settings.h"
#include "Skins.h"
#include "Stacking.h"
#include "Touch.h"
#include "TrText.h"
#include "UnitGUVENLIK.h"
#include "UnitHakkinda.h"
#include "UnitSifreDegisimi.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The toolbar's sideways scroll bar (base.qss), under the keys while they scroll.
constexpr int ToolbarArrows = 21;
// The toolbar keys' type steps down this far (as on a 1024 screen), or two points on a smaller one.
constexpr int LeastToolbarPoints = 9;

QLabel* hiddenLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->hide();
    return l;
}

} // namespace

CounterPanel* HostWindow::counter(QWidget* mainWindow)
{
    const auto* main = qobject_cast<TMdiForm*>(mainWindow);
    return main ? main->counter() : nullptr;
}

void HostWindow::showBusinessName(QWidget* mainWindow, const QString& name)
{
    if (auto* main = qobject_cast<TMdiForm*>(mainWindow))
        main->showBusinessName(name);
}

QString HostWindow::userName(QWidget* mainWindow)
{
    const auto* main = qobject_cast<TMdiForm*>(mainWindow);
    return main ? main->userName() : QString();
}

TMdiForm::TMdiForm(DataModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("MdiForm"));
    setWindowTitle(QStringLiteral("TELVORA ZELVAK v.5.7.1"));
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground);
    // Take up the base size even when the application font was set after this window began.
    Skins::prepareFont();
    setFont(QFont());

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 2, 4, 4);
    root->setSpacing(4);
    buildBanner(root);
    buildToolbar(root);

    if (const CounterFactory factory = counterFactory())
        m_counter = factory(this, m_model);
    if (m_counter) {
        m_counter->setParent(this);
        root->addWidget(m_counter, 1);
    } else {
        auto* empty = new QGroupBox(QStringLiteral("ÜRETİM HİZMET"), this);
        empty->setObjectName(QStringLiteral("GroupBox1"));
        root->addWidget(empty, 1);
    }

    // The current user is never filled in: every user column is written empty.
    m_userName = hiddenLabel(this, QStringLiteral("kullaniciAdi"));
    hiddenLabel(this, QStringLiteral("kullaniciTipi"));

    FormCreate();

    // A damaged file is found soon after start, in the background, not only when a sale first
    // meets the damage.
    connect(&m_model.baglanti(), &Database::damageFound, this,
            [](const QString& text) { Messages::show(text, Messages::DefaultCaption, Messages::Icon::Critical); });
    m_model.baglanti().checkInBackground();
}

void TMdiForm::showBusinessName(const QString& name) { m_businessName->setText(name); }

QString TMdiForm::userName() const { return m_userName->text(); }

TMdiForm::~TMdiForm()
{
    // Windows owned by the main window (the about box, a login still open) go with it.
    delete m_login;
    delete m_about;
}

void TMdiForm::buildBanner(QVBoxLayout* root)
{
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("bannerStrip"));
    strip->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(6, 0, 6, 0);

    m_businessName = new QLabel(strip);
    m_businessName->setObjectName(QStringLiteral("sLabelFX2"));
    m_businessName->setProperty("role", "banner");
    row->addWidget(m_businessName);
    row->addStretch(1);

    auto* warningPicture = new QLabel(strip);
    warningPicture->setObjectName(QStringLiteral("cariUyariResim"));
    warningPicture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(28, 28));
    warningPicture->hide();
    auto* warning = new QLabel(strip);
    warning->setObjectName(QStringLiteral("cariUyari"));
    warning->setProperty("role", "warning");
    // The banner's type, in the skin's red.
    warning->setStyleSheet(QStringLiteral("font-size: %1pt; font-weight: bold;").arg(Skins::baseFontSize() + 3));
    warning->hide();
    row->addWidget(warningPicture);
    row->addWidget(warning);
    row->addStretch(1);

    // The chosen customer's totals stand with the customer's warning: in the toolbar strip they
    // would push "Ayarlar" and "Çıkış" out of sight.
    auto* detail = new QWidget(strip);
    detail->setObjectName(QStringLiteral("Panel28"));
    auto* detailRow = new QHBoxLayout(detail);
    detailRow->setContentsMargins(6, 0, 6, 0);
    detailRow->setSpacing(6);
    auto* detailCaption = new QLabel(QStringLiteral("Müşteri Detay Toplam"), detail);
    detailCaption->setProperty("role", "caption");
    detailRow->addWidget(detailCaption);
    detailRow->addSpacing(10);
    auto* movesCaption = new QLabel(QStringLiteral("Fiş Sayısı :"), detail);
    movesCaption->setProperty("role", "caption");
    auto* moves = new QLabel(detail);
    moves->setObjectName(QStringLiteral("Label17"));
    moves->setProperty("role", "banner");
    auto* cropCaption = new QLabel(QStringLiteral("Zelvak Miktarı :"), detail);
    cropCaption->setProperty("role", "caption");
    auto* crop = new FittingLabel(detail);
    crop->setObjectName(QStringLiteral("Label18"));
    crop->setProperty("role", "banner");
    detailRow->addWidget(movesCaption);
    detailRow->addWidget(moves);
    detailRow->addSpacing(10);
    detailRow->addWidget(cropCaption);
    detailRow->addWidget(crop);
    detail->hide();
    row->addWidget(detail);
    row->addStretch(1);

    auto* temaCaption = new QLabel(QStringLiteral("TEMA :"), strip);
    temaCaption->setProperty("role", "caption");
    row->addWidget(temaCaption);
    m_skinSelector = new QComboBox(strip);
    m_skinSelector->setObjectName(QStringLiteral("sSkinSelector1"));
    m_skinSelector->addItem(QStringLiteral("TEMASIZ"));
    m_skinSelector->addItems(Skins::names());
    m_skinSelector->setMinimumWidth(Touch::scaled(240, Screen::layoutWidth(), 1024));
    // The keyboard is the counter's: first in the tab chain, the selector would take the letters
    // of a name typed after the PIN and pick a skin by them.
    m_skinSelector->setFocusPolicy(Qt::ClickFocus);
    row->addWidget(m_skinSelector);
    connect(m_skinSelector, &QComboBox::activated, this, &TMdiForm::sSkinSelector1Change);
    root->addWidget(strip);
}

QPushButton* TMdiForm::toolbarButton(const QString& name, const QString& caption)
{
    auto* b = new TouchButton(name, caption);
    b->setProperty("role", "toolbar");
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return b;
}

QMenu* TMdiForm::buildMenu(const QString& name, const QList<QPair<QString, QString>>& entries)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    for (const auto& [entryName, caption] : entries) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(entryName);
        connect(a, &QAction::triggered, this, [this, entryName] {
            if (entryName == QLatin1String("V2"))
                V2Click();
            else if (entryName == QLatin1String("Gvenlik1"))
                Gvenlik1Click();
            else
                openRegistered(entryName);
        });
    }
    connect(menu, &QMenu::aboutToShow, this, &TMdiForm::refreshOpeners);
    return menu;
}

void TMdiForm::buildToolbar(QVBoxLayout* root)
{
    const int w = Screen::layoutWidth();
    auto* strip = new QWidget(this);
    m_toolbar = strip;
    strip->setObjectName(QStringLiteral("toolbarStrip"));
    strip->setAttribute(Qt::WA_StyledBackground);
    // The height follows the keys and today's crop (fitToolbar), so the counter keeps the rest.
    strip->setFixedHeight(std::clamp(Touch::scaled(78, w, 1024), 74, 96));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);

    // The keys scroll sideways when the screen is too narrow for them.
    auto* scroll = new QScrollArea(strip);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->setMinimumWidth(120); // never widens the window: the keys scroll instead
    // A tap on a key would give the strip the keyboard, taken from the counter's box.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* keys = new QWidget(scroll);
    auto* keyRow = new QHBoxLayout(keys);
    keyRow->setContentsMargins(2, 2, 2, 2);
    keyRow->setSpacing(4);

    const QList<QPair<QString, QString>> buttons{{"sSpeedButton6", "TELVORA"},
                                                 {"sSpeedButton4", "Cari/Müşteri"},
                                                 {"sSpeedButton5", "Ürün/Stok"},
                                                 {"sSpeedButton34", "Hızlı Satış\\r\\nPOS"},
                                                 {"sSpeedButton59", "Masraf\\r\\nGider"},
                                                 {"sSpeedButton41", "Extre\\r\\nÖzet"},
                                                 {"sSpeedButton1", "Siparişler"},
                                                 {"sSpeedButton2", "Raporlar"},
                                                 {"sSpeedButton9", "Ayarlar"},
                                                 {"sSpeedButton8", "Çıkış"}};
    for (const auto& [name, caption] : buttons) {
        QPushButton* b = toolbarButton(name, caption);
        keyRow->addWidget(b);
        m_toolbarKeys << b;
    }
    keyRow->addStretch(1);
    scroll->setWidget(keys);
    row->addWidget(scroll, 1);

    auto connectKey = [this](const char* name, void (TMdiForm::*slot)()) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this, slot);
    };
    connectKey("sSpeedButton6", &TMdiForm::sSpeedButton6Click);
    connectKey("sSpeedButton4", &TMdiForm::sSpeedButton4Click);
    connectKey("sSpeedButton5", &TMdiForm::sSpeedButton5Click);
    connectKey("sSpeedButton34", &TMdiForm::sSpeedButton34Click);
    connectKey("sSpeedButton59", &TMdiForm::sSpeedButton59Click);
    connectKey("sSpeedButton41", &TMdiForm::sSpeedButton41Click);
    connectKey("sSpeedButton8", &TMdiForm::sSpeedButton8Click);

    findChild<QPushButton*>("sSpeedButton1")
        ->setMenu(buildMenu(QStringLiteral("MenuSIPARISLER"), {{"MenuItem16", "Sipariş Hazırlanan Müşteriler"},
                                                               {"MenuItem17", "Siparişi Tamamlanan Müşteriler"},
                                                               {"N3", "İptal Edilen Siparişler/Fişler"}}));
    findChild<QPushButton*>("sSpeedButton2")
        ->setMenu(buildMenu(QStringLiteral("MenuRAPORLAR"), {{"MenuItem5", "Stok Envanter Raporu"},
                                                             {"MenuItem6", "Müşteriler Raporu"},
                                                             {"MenuItem7", "Siparişler Raporu"}}));
    findChild<QPushButton*>("sSpeedButton9")
        ->setMenu(buildMenu(QStringLiteral("MenuAYARLAR"), {{"N2", "Genel Ayarlar"},
                                                            {"MenuItem3", "Fiş Tasarım Dizayn"},
                                                            {"MenuItem4", "SMS Ayarları"},
                                                            {"N1", "Yapılacak İşlem Ekle Sil"},
                                                            {"a1", "İşlem Şablon Ayarları"},
                                                            {"V2", "Veritabanı yedekle"},
                                                            {"Gvenlik1", "Güvenlik && Şifre"}}));

    // Today's crop stands at the right end of the strip.
    auto* today = new QWidget(strip);
    m_toolbarEnd = today;
    auto* todayCol = new QVBoxLayout(today);
    todayCol->setContentsMargins(6, 0, 6, 0);
    todayCol->setSpacing(0);
    auto* todayCaption = new QLabel(QStringLiteral("Bugün Verilen Zelvak Miktarı"), today);
    todayCaption->setObjectName(QStringLiteral("Label13"));
    todayCaption->setProperty("role", "caption");
    todayCaption->setWordWrap(true);
    todayCaption->setAlignment(Qt::AlignCenter);
    todayCaption->setMaximumWidth(Touch::scaled(150, w, 1024));
    // Two lines at most: squeezed by the toolbar it would break after every word and be cut.
    todayCaption->ensurePolished();
    todayCaption->setMinimumWidth(
        std::max(todayCaption->fontMetrics().horizontalAdvance(QStringLiteral("Bugün Verilen")),
                 todayCaption->fontMetrics().horizontalAdvance(QStringLiteral("Zelvak Miktarı"))) +
        4);
    auto* todayValue = new QLabel(QStringLiteral("0,00"), today);
    todayValue->setObjectName(QStringLiteral("Label14"));
    todayValue->setProperty("role", "banner");
    todayValue->setAlignment(Qt::AlignCenter);
    todayCol->addWidget(todayCaption);
    todayCol->addWidget(todayValue);
    row->addWidget(today);

    root->addWidget(strip);
}

void TMdiForm::FormCreate()
{
    // The skin named by TEMA; the first start writes the default.
    const QString tema = Settings::read(Ayar::TEMA);
    if (tema.isEmpty()) {
        // A settings disk that is full keeps the default from being written: the program runs
        // with it all the same and writes it at a later start.
        try {
            Settings::write(Ayar::TEMA, Skins::defaultName());
        } catch (const StorageFault& e) {
            Messages::show(e.message(), Messages::DefaultCaption, Messages::Icon::Warning);
        }
        Skins::apply(Skins::defaultName());
    } else {
        Skins::apply(tema);
    }
    {
        const QSignalBlocker block(m_skinSelector);
        m_skinSelector->setCurrentIndex(Skins::active() ? m_skinSelector->findText(Skins::current()) : 0);
    }

    if (m_counter)
        m_counter->buildOperationButtons();

    const QString name = m_model.dataset(QStringLiteral("tableUreticiler")).text(QStringLiteral("UreticiAdi"));
    m_businessName->setText(name);
    m_businessName->setMinimumWidth(11 * int(name.size()));

    if (m_counter)
        m_counter->finishCreate();
    refreshOpeners();
}

void TMdiForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TMdiForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitToolbar();
}

void TMdiForm::fitToolbar()
{
    if (!m_toolbar || m_toolbarKeys.isEmpty())
        return;
    // Every key in sight: the type steps down until the keys fit beside today's crop; only past
    // the smallest type does the strip scroll. A screen's type is rounded from its width, so on
    // some widths (1280) the keys need a point or two more than on others.
    // The room is what the strip leaves beside today's crop, less the gap between the two, the
    // keys' margins and the gaps between them: a key a pixel too wide makes the strip scroll.
    const int spacing = 4;
    const int gap = std::max(m_toolbar->layout()->spacing(), 0);
    const int room =
        m_toolbar->width() - m_toolbarEnd->sizeHint().width() - gap - 2 * 2 - spacing * (m_toolbarKeys.size() - 1);
    const int base = Skins::baseFontSize();
    bool fits = false;
    for (int pt = base; pt >= std::min(base - 2, LeastToolbarPoints) && !fits; --pt) {
        int needed = 0;
        for (QPushButton* b : m_toolbarKeys) {
            b->setMinimumWidth(0);
            b->setStyleSheet(pt == base ? QString()
                                        : QStringLiteral("QPushButton { font-size: %1pt; min-width: 0px; }").arg(pt));
            needed += b->sizeHint().width();
        }
        fits = needed <= room;
    }
    // Keys keep room for their captions; the strip scrolls sideways instead.
    int keysHeight = 0;
    for (QPushButton* b : m_toolbarKeys) {
        b->setMinimumWidth(b->sizeHint().width());
        keysHeight = std::max(keysHeight, b->sizeHint().height());
    }
    // As high as the keys (and the scroll bar's arrows when they scroll) or today's crop: every
    // pixel more is taken from the counter's lines.
    const int arrows = fits ? 0 : ToolbarArrows;
    m_toolbar->setFixedHeight(std::max(keysHeight + 2 * 2 + arrows, m_toolbarEnd->sizeHint().height()));
}

void TMdiForm::FormShow()
{
    fitToolbar();
    if (m_counter)
        m_counter->layoutForScreen(Screen::layoutWidth());
    // Nothing but a matching PIN opens the window.
    setEnabled(false);
    m_login = new TFormGUVENLIK(this);
    connect(m_login, &TFormGUVENLIK::pinAccepted, this, [this] {
        setEnabled(true);
        if (QWidget* box = m_counter ? m_counter->firstBox() : nullptr)
            box->setFocus(Qt::OtherFocusReason);
    });
    // This window is not on the screen yet: the pad follows once it is, above it.
    Stacking::showOver(m_login, this);
}

void TMdiForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
    Desktop::quitProgram();
}

void TMdiForm::FormClose()
{
    // The counter's unsaved lines go; a held order and everything committed stay.
    if (m_counter)
        m_counter->discardLines();
}

void TMdiForm::sSkinSelector1Change(int index)
{
    try {
        if (index <= 0) {
            Settings::write(Ayar::TEMA, QStringLiteral("0"));
            Skins::apply(QStringLiteral("0"));
            return;
        }
        const QString chosen = m_skinSelector->itemText(index);
        if (!chosen.isEmpty()) {
            Settings::write(Ayar::TEMA, chosen);
            Skins::apply(chosen);
        }
    } catch (const DataError&) {
        // A settings store that cannot be written leaves the skin as it is on screen.
    }
}

void TMdiForm::refreshOpeners()
{
    static const QStringList toolbarKeys{"sSpeedButton4", "sSpeedButton5", "sSpeedButton34", "sSpeedButton59",
                                         "sSpeedButton41"};
    for (const QString& key : toolbarKeys)
        if (auto* b = findChild<QPushButton*>(key))
            b->setEnabled(Openers::has(key));
    for (QAction* a : findChildren<QAction*>()) {
        const QString n = a->objectName();
        if (n.isEmpty() || n == QLatin1String("V2") || n == QLatin1String("Gvenlik1"))
            continue;
        a->setEnabled(Openers::has(n));
    }
}

void TMdiForm::openRegistered(const QString& controlName)
{
    try {
        Openers::open(controlName, this, m_model);
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TMdiForm::sSpeedButton6Click()
{
    // Each click makes a new about box; the earlier one, hidden since it closed, is let go.
    if (m_about)
        m_about->deleteLater();
    setEnabled(false);
    auto* about = new TFormHakkinda(this);
    connect(about, &TFormHakkinda::closed, this, [this] { setEnabled(true); });
    m_about = about;
    about->show();
}

void TMdiForm::sSpeedButton4Click() { openRegistered(QStringLiteral("sSpeedButton4")); }
void TMdiForm::sSpeedButton5Click() { openRegistered(QStringLiteral("sSpeedButton5")); }
void TMdiForm::sSpeedButton34Click() { openRegistered(QStringLiteral("sSpeedButton34")); }
void TMdiForm::sSpeedButton59Click() { openRegistered(QStringLiteral("sSpeedButton59")); }
void TMdiForm::sSpeedButton41Click() { openRegistered(QStringLiteral("sSpeedButton41")); }
void TMdiForm::sSpeedButton8Click() { close(); }

Backup* TMdiForm::runningBackup() const { return m_backup; }

void TMdiForm::V2Click()
{
    // One backup at a time: a second choice shows the one under way.
    if (m_backup) {
        if (m_backupProgress)
            m_backupProgress->raise();
        return;
    }
    const QString chosen = Desktop::saveFileName(QStringLiteral("Veritabanı yedekle"));
    if (chosen.isEmpty())
        return;
    // The copy reads the file by its name: after an empty file was renamed over the database it
    // would copy that and call it a backup.
    try {
        m_model.baglanti().refuseIfMoved();
    } catch (const StorageFault& e) {
        Messages::show(e.message(), Messages::DefaultCaption, Messages::Icon::Critical);
        return;
    }
    // The copy runs beside the windows, which stay usable; the progress can stop it.
    auto* backup =
        new Backup(m_model.baglanti().path(), backupTarget(m_model.baglanti(), chosen, Clock::today()), this);
    backup->setLeftoverTargets(backupTargetNames(m_model.baglanti()));
    auto* progress = new ProgressWindow(QStringLiteral("BackupProgress"), QStringLiteral("Veritabanı yedekleniyor..."),
                                        ProgressWindow::Modality::Beside, this);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    m_backup = backup;
    m_backupProgress = progress;
    connect(backup, &Backup::progress, progress, [progress](int done, int total) { progress->setSteps(done, total); });
    connect(backup, &Backup::checking, progress,
            [progress] { progress->setBusy(QStringLiteral("Yedek denetleniyor...")); });
    connect(progress, &QProgressDialog::canceled, backup, &Backup::stop);
    connect(backup, &Backup::finished, this, [this, backup, progress](const Backup::Result& result) {
        if (m_backupProgress == progress)
            progress->close();
        m_backup = nullptr;
        backup->deleteLater();
        const QString text = backupOutcomeText(result, backup->target());
        if (!text.isEmpty())
            Messages::show(text);
    });
    progress->show();
    backup->start();
}

void TMdiForm::Gvenlik1Click()
{
    setEnabled(false);
    auto* w = new TformSifreDegisimi(this);
    connect(w, &TformSifreDegisimi::closed, this, [this] { setEnabled(true); });
    w->show();
}

TFormGUVENLIK* TMdiForm::loginWindow() const { return m_login; }
