/*
 * Runs a window of two tabs: one edits the SMS account, texts and switches as a single record, the
 * other collects customers in a list and sends one text to their numbers. The constructor builds
 * both tabs, then FormCreate disables the main window, loads the settings and opens the datasets
 * m_customers and m_list. Boxes are found again by object name, so the names must agree between
 * the build methods, load and the slots. The list table is emptied on opening and on closing;
 * FormClose does the latter once and enables the main window again.
 */
#include "UnitSMSAYARI.h"

#include "CounterPanel.h"
#include "DataError.h"
#include "DataModel.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "FieldValue.h"
#include "HostWindow.h"
#include "Messages.h"
#include "Screen.h"
#include "Skins.h"
#include "SmsGateway.h"
#include "Touch.h"
#include "TouchGrid.h"
#include "UnitBekleyin.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString Saved = QStringLiteral("İşleminiz Başarıyla Kaydedilmiştir.");
// Compared as text with the stored flag, so an empty or null flag counts as not black-listed.
const QString BlackListed = QStringLiteral("1");
// clGradientInactiveCaption, the window's colour when no skin paints it.
const QColor WindowColour{0xD7, 0xE4, 0xF2};
// 10395294: the grey of black-listed rows.
const QColor MarkedColour{158, 158, 158};

// Goes null by itself when the window is deleted, so open() never follows a dangling pointer.
QPointer<TFormSMSAYARI> current;

QString text(Dataset& d, int row, int column) { return d.storedAt(row, column).toString(); }

// A grid over a dataset of this window: one column, rows high enough for a finger, its current
// row the dataset's current row, black-listed rows (the flag column is not shown) in grey, a grey
// row that is current framed so the operator still sees which one it is.
TouchGrid* grid(const QString& name, Dataset* dataset, const QString& column, const QString& flagColumn,
                QWidget* parent)
{
    auto* v = new TouchGrid(name, dataset, {{column, QStringLiteral("Adı Soyadı")}}, parent);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->verticalHeader()->setDefaultSectionSize(36);
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    v->setFingerScrollBars();
    TouchGrid::Colours colours;
    colours.marked = MarkedColour;
    v->setColours(colours);
    // The column is looked up once, while the dataset is still closed: the tabs are built before
    // FormCreate opens it. The table must know its columns by then.
    const int flag = dataset->table().indexOf(flagColumn);
    // The guard matters at teardown. Dataset and grid both belong to the window, and the dataset,
    // created first, can be deleted while the grid still exists.
    v->setMarkedRows([dataset = QPointer<Dataset>(dataset),
                      flag](int row) { return dataset && text(*dataset, row, flag) == BlackListed; },
                     true);
    return v;
}

using Touch::caption;

QLabel* example(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    // The window's style sheet matches this role to set the text in italics.
    l->setProperty("role", "example");
    return l;
}

QCheckBox* checkBox(const QString& name, const QString& text, QWidget* parent)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

QLineEdit* lineEdit(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(255); // the column's length
    return e;
}

QPlainTextEdit* memo(const QString& name, int lines, QWidget* parent)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    // Tab moves on to the next box instead of being typed into the message.
    m->setTabChangesFocus(true);
    // Measured in the type the window's sheet gives it, so that its last line is whole.
    m->ensurePolished();
    const int line = m->fontMetrics().lineSpacing();
    // The text lines, plus the document margin above and below, the frame on both sides and 4 px
    // to spare. With a line spacing of 20, a margin of 4 and a frame of 1, two lines give 40 + 8 +
    // 2 + 4 = 54 px.
    m->setFixedHeight(lines * line + 2 * int(m->document()->documentMargin()) + 2 * m->frameWidth() + 4);
    return m;
}

TouchButton* key(const QString& name, const QString& text, QWidget* parent, int minWidth = 130)
{
    auto* b = new TouchButton(name, text, parent);
    b->setMinimumSize(minWidth, 52);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return b;
}

} // namespace

// --- the window ---------------------------------------------------------------------------

TFormSMSAYARI::TFormSMSAYARI(QWidget* mainWindow, DataModel& model)
    : QWidget(nullptr), m_main(mainWindow), m_model(model)
{
    setUpToolWindow(this, QStringLiteral("FormSMSAYARI"), QStringLiteral("SMS"));
    // Closing also deletes the window, which is why the file keeps only a guarded pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    // A top-level window: a child would be disabled together with the main window it disables.
    if (mainWindow)
        connect(mainWindow, &QObject::destroyed, this, [this] {
            // The destructor runs FormClose, which enables m_main when it is set; clearing it
            // first keeps that call off the window being destroyed.
            m_main = nullptr;
            delete this;
        });

    // Both datasets must exist before the tabs are built, since buildBulkTab hands them to the
    // grids. As children of the window they are freed with it.
    m_customers = new Dataset(model.baglanti(), QStringLiteral("Musteriler"), this);
    m_customers->setObjectName(QStringLiteral("tableMusteriler"));
    m_list = new Dataset(model.baglanti(), QStringLiteral("TopluSMS"), this);
    m_list->setObjectName(QStringLiteral("tableTopluSMS"));

    // Type for a screen of 768 lines whatever its width: the window's height does not grow.
    const QSize room = Screen::layoutSize();
    // The clamp keeps the type between 9 and 20 pt, and the base size caps it again: where the
    // clamp gives 11 and the base size is 10, the window uses 10.
    const int pt = std::min(Skins::baseFontSize(), std::clamp(Touch::scaled(11, room.height(), 768), 9, 20));
    // The first arg fills every %1 and the second fills %2, so with pt at 11 the arrow label is
    // set in 19 pt.
    QString sheet =
        QStringLiteral("QWidget { font-size: %1pt; }"
                       "QLabel[role=\"caption\"] { font-size: %1pt; font-weight: bold; }"
                       "QLabel[role=\"example\"] { font-style: italic; }"
                       "QPushButton[touch=\"true\"] { font-size: %1pt; font-weight: bold; min-height: 52px; }"
                       "QPushButton[role=\"move\"] { min-height: 64px; }"
                       "QTabBar::tab { height: 47px; min-width: 220px; padding: 0 16px; font-weight: bold; }"
                       "QCheckBox::indicator { width: 26px; height: 26px; }"
                       "QCheckBox[role=\"switch\"]::indicator { width: 52px; height: 30px; }"
                       "QLabel#labelOk { font-size: %2pt; font-weight: bold; }")
            .arg(pt)
            .arg(pt + 8);
    if (!Skins::active()) {
        sheet += QStringLiteral("QWidget#FormSMSAYARI, QWidget#TabSheet1, QWidget#TabSheet2 { background: %1; }")
                     .arg(WindowColour.name());
        // A QWidget subclass paints the background from a style sheet only with this attribute.
        setAttribute(Qt::WA_StyledBackground);
    }
    // Must come before the tabs are built, because memo() measures its height in the type this
    // sheet sets.
    setStyleSheet(sheet);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(buildSettingsTab(), QStringLiteral("GENEL SMS AYARLARI "));
    m_pages->addTab(buildBulkTab(), QStringLiteral("TOPLU SMS GÖNDER"));
    root->addWidget(m_pages);

    // Needs both finished tabs: load() fills their boxes by name, and the datasets open with their
    // grids already attached.
    FormCreate();

    // The design's 589 × 520 is too small for fingers: about 900 × 700 on a 1024 × 768 screen,
    // wider on a wider one, never beyond the screen (room left for the title bar).
    Screen::fit(this, QSize(Touch::scaled(900, room.width(), 1024), Touch::scaled(700, room.height(), 768)),
                QSize(16, 40));
}

TFormSMSAYARI::~TFormSMSAYARI()
{
    // Gone with the main window without a close: the list is still emptied.
    if (!m_closed)
        FormClose();
}

TFormSMSAYARI* TFormSMSAYARI::open(QWidget* mainWindow, DataModel& model)
{
    // A closed window lives on until its deferred delete, so the pointer alone does not prove it
    // is in use. Such a window is passed over and a new one takes its place in current. The old
    // one has already run FormClose, so its later destruction does not empty the new window's
    // list.
    if (current && !current->m_closed) {
        current->raise();
        current->activateWindow();
        return current;
    }
    current = new TFormSMSAYARI(mainWindow, model);
    current->show();
    return current;
}

// Null when there is no window; one that is closed but not yet deleted is still returned.
TFormSMSAYARI* TFormSMSAYARI::instance() { return current; }

QWidget* TFormSMSAYARI::buildSettingsTab()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet1"));
    if (!Skins::active())
        page->setAttribute(Qt::WA_StyledBackground);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(12, 12, 12, 10);
    v->setSpacing(8);

    // The account: four boxes, two to a row.
    auto* account = new QGridLayout;
    account->setHorizontalSpacing(8);
    account->setVerticalSpacing(8);
    // Object name and heading of each box. The headings hold Turkish letters and are read as
    // UTF-8, the names are plain ASCII.
    const QList<QPair<const char*, const char*>> boxes{{"Edit1", "API KULLANICI NO :"},
                                                       {"Edit2", "API KULLANICI ADI :"},
                                                       {"Edit3", "API ŞİFRE :"},
                                                       {"Edit4", "ORGINATOR :"}};
    for (int i = 0; i < boxes.size(); ++i) {
        QLineEdit* e = lineEdit(QString::fromLatin1(boxes[i].first), page);
        // Box i goes to row i / 2, with its caption in column 0 or 2 and the box just right of it.
        // For i = 3 that is row 1, caption in column 2, box in column 3.
        account->addWidget(caption(QString::fromUtf8(boxes[i].second), page, Qt::AlignRight | Qt::AlignVCenter), i / 2,
                           (i % 2) * 2);
        account->addWidget(e, i / 2, (i % 2) * 2 + 1);
    }
    account->setColumnStretch(1, 1);
    account->setColumnStretch(3, 1);
    auto* password = page->findChild<QLineEdit*>(QStringLiteral("Edit3"));
    password->setEchoMode(QLineEdit::Password);
    // Asks an on-screen keyboard neither to suggest words for the password nor to store it.
    password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    v->addLayout(account);
    v->addStretch(1);

    // The switches of the two standard texts, each with its heading and an example of what it adds.
    auto* texts = new QGridLayout;
    texts->setHorizontalSpacing(16);
    texts->setVerticalSpacing(8);
    // Shared by both lambdas below, each of which moves it on by one, so the order of the calls is
    // the order on the page.
    int row = 0;
    auto addSwitch = [&](const char* name, const char* heading, const char* sample) {
        texts->addWidget(caption(QString::fromUtf8(heading), page), row, 0);
        texts->addWidget(checkBox(QString::fromLatin1(name), QStringLiteral("Aktif/Pasif"), page), row, 1);
        texts->addWidget(example(QString::fromUtf8(sample), page), row, 2);
        ++row;
    };
    auto addMemo = [&](const char* name, const char* heading, const char* column) {
        texts->addWidget(caption(QString::fromUtf8(heading), page, Qt::AlignLeft | Qt::AlignTop), row, 0);
        texts->addWidget(memo(QString::fromLatin1(name), 2, page), row, 1, 1, 2);
        // A text has no length a memo would stop at: one too long is refused naming this box.
        FieldValue::nameBox(QStringLiteral("SMS_AYARI"), QString::fromLatin1(column), QString::fromUtf8(heading));
        ++row;
    };
    // The box numbers do not follow the page: CheckBox4 stands second, among the settings of the
    // first message, and load() pairs it with kabulKg. Go by the pairs in load() and Button2Click,
    // not by the numbers.
    addSwitch("CheckBox1", "Müşteri Adı Görünürlüğü", "Örnek: Sayın AHMET YILMAZ ...");
    addSwitch("CheckBox4", "Müşteri Zelvak Miktar Görünürlüğü", "Örnek: ... 150 Kg ...");
    addMemo("Memo1", "Ürün Kabul Mesaj İçeriği :", "SMS_MESAJ_KABUL");
    addSwitch("CheckBox2", "Oluşan Randevu Tarihi Görünürlüğü", "Örnek: ... 20.01.2024 14:30");
    addSwitch("CheckBox3", "Müşteri Adı Görünürlüğü", "Örnek: Sayın AHMET YILMAZ ...");
    addMemo("Memo2", "Ürün Hazır Mesaj İçeriği :", "SMS_MESAJ_BITTI");
    texts->setColumnStretch(2, 1);
    v->addLayout(texts);
    v->addStretch(1);

    auto* hataKodu =
        checkBox(QStringLiteral("HATAKODU_UYARI"),
                 QStringLiteral("Ürün Teslim Alındığında SMS Gönderimi Bilgilendirme Uyarısı verilsin."), page);
    // Never shown: it carries SMS_OK_UYARI, which the senders read, through a save unchanged.
    auto* ok = checkBox(QStringLiteral("OK_UYARI"),
                        QStringLiteral("SMS Gönderilemediğinde Hata Kodu ve Uyarısı verilsin."), page);
    ok->hide();
    auto* ok2 = checkBox(QStringLiteral("OK2_UYARI"),
                         QStringLiteral("Ürün Hazır SMS Gönderimi Bilgilendirme Uyarısı verilsin."), page);
    v->addWidget(hataKodu);
    v->addWidget(ok);
    v->addWidget(ok2);
    v->addStretch(2);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(caption(QStringLiteral("SMS Gönderilsin mi?:"), page));
    // Moving the switch changes nothing outside this window until KAYDET, because only
    // Button2Click reads it.
    auto* slider = new QCheckBox(page);
    slider->setObjectName(QStringLiteral("sSlider1"));
    slider->setProperty("role", "switch");
    slider->setAccessibleName(QStringLiteral("SMS Gönderilsin mi?"));
    bottom->addWidget(slider);
    bottom->addStretch(1);
    TouchButton* kaydet = key(QStringLiteral("Button2"), QStringLiteral("KAYDET"), page, 150);
    TouchButton* kapat = key(QStringLiteral("Button1"), QStringLiteral("KAPAT"), page, 150);
    bottom->addWidget(kaydet);
    bottom->addWidget(kapat);
    v->addLayout(bottom);
    connect(kaydet, &QPushButton::clicked, this, &TFormSMSAYARI::Button2Click);
    connect(kapat, &QPushButton::clicked, this, &TFormSMSAYARI::Button1Click);
    return page;
}

QWidget* TFormSMSAYARI::buildBulkTab()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet2"));
    if (!Skins::active())
        page->setAttribute(Qt::WA_StyledBackground);
    auto* g = new QGridLayout(page);
    g->setContentsMargins(10, 8, 10, 8);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(6);

    // Gives back a layout without a parent, which the caller's addLayout takes over. With an empty
    // label the heading becomes a placeholder inside the box.
    auto searchRow = [&](const QString& box, const QString& clear, const QString& label) {
        auto* h = new QHBoxLayout;
        h->setSpacing(4);
        auto* e = new QLineEdit(page);
        e->setObjectName(box);
        e->setMaxLength(50);
        if (!label.isEmpty())
            h->addWidget(caption(label, page));
        else
            e->setPlaceholderText(QStringLiteral("Müşteri Adı"));
        h->addWidget(e, 1);
        auto* x = new QPushButton(QStringLiteral("X"), page);
        x->setObjectName(clear);
        // Pressing X leaves the keyboard focus where it is, so the operator can go on typing in
        // the search box.
        x->setFocusPolicy(Qt::NoFocus);
        x->setFixedSize(44, 40);
        x->setToolTip(QStringLiteral("Aramayı temizle"));
        h->addWidget(x);
        return h;
    };

    g->addWidget(caption(QStringLiteral("MÜŞTERİLER"), page, Qt::AlignCenter), 0, 0);
    g->addLayout(searchRow(QStringLiteral("Edit5"), QStringLiteral("SpeedButton1"), QStringLiteral("Müşteri Adı : ")),
                 1, 0);
    // For customers the grey mark is read from BabaAdi, for the list from KaraListe.
    // DBGrid1DblClick and addShown also take the flag they pass on from BabaAdi.
    m_customerGrid =
        grid(QStringLiteral("DBGrid1"), m_customers, QStringLiteral("AdiSoyadi"), QStringLiteral("BabaAdi"), page);
    g->addWidget(m_customerGrid, 2, 0);
    g->addWidget(caption(QStringLiteral("NOT: Çift Tıklayarak Müşteri Ekleyiniz."), page), 3, 0);

    g->addWidget(caption(QStringLiteral("SMS GÖNDERİLECEKLER"), page, Qt::AlignCenter), 0, 2);
    g->addLayout(searchRow(QStringLiteral("Edit6"), QStringLiteral("SpeedButton2"), QString()), 1, 2);
    m_listGrid =
        grid(QStringLiteral("DBGrid2"), m_list, QStringLiteral("MusteriAdiSoyadi"), QStringLiteral("KaraListe"), page);
    g->addWidget(m_listGrid, 2, 2);
    g->addWidget(caption(QStringLiteral("NOT: Çift Tıklayarak Müşteri çıkarınız."), page), 3, 2);

    auto* middle = new QVBoxLayout;
    middle->setSpacing(8);
    middle->addStretch(1);
    TouchButton* haricEkle =
        key(QStringLiteral("BitBtnKaraListeHaricEkle"), QStringLiteral("Kara Liste\\r\\nHariç Ekle"), page);
    TouchButton* tumunuEkle = key(QStringLiteral("BitBtnTumunuEkle"), QStringLiteral("Tümünü\\r\\nEkle"), page);
    auto* arrows = new QLabel(Touch::caption(QStringLiteral("»\\r\\n«")), page);
    arrows->setObjectName(QStringLiteral("labelOk"));
    arrows->setAlignment(Qt::AlignCenter);
    TouchButton* karaCikar = key(QStringLiteral("BitBtnKaraListeCikar"), QStringLiteral("Kara Liste\\r\\nÇıkar"), page);
    TouchButton* tumunuCikar = key(QStringLiteral("BitBtnTumunuCikar"), QStringLiteral("Tümünü\\r\\nÇıkar"), page);
    // The role gives the keys the sheet's minimum height of 64 px. The arrow label only shares the
    // layout step, since that rule matches QPushButton.
    for (QWidget* w : QList<QWidget*>{haricEkle, tumunuEkle, arrows, karaCikar, tumunuCikar}) {
        w->setProperty("role", "move");
        middle->addWidget(w);
    }
    middle->addStretch(1);
    // Spans rows 1 to 3, so the keys stand centred beside the search row, the grid and the note.
    g->addLayout(middle, 1, 1, 3, 1);
    // The two grid columns share the spare width equally and the row of the grids takes the spare
    // height; the middle column keeps the width of its keys.
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(2, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    bottom->addWidget(caption(QStringLiteral("SMS"), page, Qt::AlignLeft | Qt::AlignTop));
    QPlainTextEdit* text = memo(QStringLiteral("Memo3"), 3, page);
    bottom->addWidget(text, 1);
    TouchButton* gonder = key(QStringLiteral("Button4"), QStringLiteral("GÖNDER"), page, 150);
    TouchButton* kapat = key(QStringLiteral("Button5"), QStringLiteral("KAPAT"), page, 150);
    bottom->addWidget(gonder, 0, Qt::AlignVCenter);
    bottom->addWidget(kapat, 0, Qt::AlignVCenter);
    // Receives the joined numbers before the send.
    auto* numbers = new QLineEdit(page);
    numbers->setObjectName(QStringLiteral("Edit7"));
    numbers->hide();
    g->addLayout(bottom, 4, 0, 1, 3);

    // The boxes and X keys are looked up by name because searchRow gives back only the layout.
    connect(page->findChild<QLineEdit*>(QStringLiteral("Edit5")), &QLineEdit::textChanged, this,
            &TFormSMSAYARI::Edit5Change);
    connect(page->findChild<QLineEdit*>(QStringLiteral("Edit6")), &QLineEdit::textChanged, this,
            &TFormSMSAYARI::Edit6Change);
    connect(page->findChild<QPushButton*>(QStringLiteral("SpeedButton1")), &QPushButton::clicked, this,
            &TFormSMSAYARI::SpeedButton1Click);
    connect(page->findChild<QPushButton*>(QStringLiteral("SpeedButton2")), &QPushButton::clicked, this,
            &TFormSMSAYARI::SpeedButton2Click);
    // The index counts rows of the view, so datasetRow turns it into a row of the dataset. That
    // row is made current first, because DBGrid1DblClick takes no argument and reads the current
    // row.
    connect(m_customerGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        m_customers->moveTo(m_customerGrid->datasetRow(at.row()));
        DBGrid1DblClick();
    });
    connect(m_listGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        m_list->moveTo(m_listGrid->datasetRow(at.row()));
        DBGrid2DblClick();
    });
    connect(haricEkle, &QPushButton::clicked, this, &TFormSMSAYARI::KaraListeHaricEkleClick);
    connect(tumunuEkle, &QPushButton::clicked, this, &TFormSMSAYARI::TumunuEkleClick);
    connect(karaCikar, &QPushButton::clicked, this, &TFormSMSAYARI::KaraListeCikarClick);
    connect(tumunuCikar, &QPushButton::clicked, this, &TFormSMSAYARI::TumunuCikarClick);
    connect(gonder, &QPushButton::clicked, this, &TFormSMSAYARI::Button4Click);
    connect(kapat, &QPushButton::clicked, this, &TFormSMSAYARI::Button5Click);
    return page;
}

void TFormSMSAYARI::FormCreate()
{
    // Makes this window act as a modal one: the main window takes no input until FormClose enables
    // it.
    if (m_main)
        m_main->setEnabled(false);
    load();
    m_customers->setSort({{QStringLiteral("AdiSoyadi")}});
    m_customers->open();
    m_list->open();
    // Rows another window left (the bulk-by-receipt list gives KaraListe another meaning) never
    // reach this list.
    emptyList();
}

void TFormSMSAYARI::load()
{
    const SmsAyari s = SmsAyari::load(m_model);
    // These pairs and the ticks below must mirror the assignments in Button2Click. If a box is
    // paired with another field in only one of the two places, a load followed by a save moves its
    // value to the wrong field.
    const QList<QPair<const char*, QString>> boxes{
        {"Edit1", s.kullaniciNo}, {"Edit2", s.kullaniciAdi}, {"Edit3", s.sifre}, {"Edit4", s.orginator}};
    // A text longer than its box shows its start.
    for (const auto& [name, value] : boxes) {
        auto* box = findChild<QLineEdit*>(QString::fromLatin1(name));
        box->setText(value);
        Touch::showStart(box);
    }
    findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->setPlainText(s.kabulMesaji);
    findChild<QPlainTextEdit*>(QStringLiteral("Memo2"))->setPlainText(s.bittiMesaji);
    const QList<QPair<const char*, bool>> ticks{{"CheckBox1", s.kabulIsim},          {"CheckBox4", s.kabulKg},
                                                {"CheckBox2", s.kabulTarih},         {"CheckBox3", s.bittIsim},
                                                {"HATAKODU_UYARI", s.hataKoduUyari}, {"OK_UYARI", s.okUyari},
                                                {"OK2_UYARI", s.ok2Uyari},           {"sSlider1", s.aktif}};
    // No slot is connected to these boxes, so ticking them here has no further effect.
    for (const auto& [name, on] : ticks)
        findChild<QCheckBox*>(QString::fromLatin1(name))->setChecked(on);
}

void TFormSMSAYARI::Button2Click()
{
    auto box = [this](const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name))->text(); };
    auto ticked = [this](const char* name) { return findChild<QCheckBox*>(QString::fromLatin1(name))->isChecked(); };
    // The whole record is built anew from the boxes, the hidden OK_UYARI included. A field added
    // to SmsAyari must be filled here too, or each save writes its default over the stored value.
    SmsAyari s;
    s.kullaniciNo = box("Edit1");
    s.kullaniciAdi = box("Edit2");
    s.sifre = box("Edit3");
    s.orginator = box("Edit4");
    s.kabulMesaji = findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
    s.bittiMesaji = findChild<QPlainTextEdit*>(QStringLiteral("Memo2"))->toPlainText();
    s.kabulIsim = ticked("CheckBox1");
    s.kabulTarih = ticked("CheckBox2");
    s.bittIsim = ticked("CheckBox3");
    s.kabulKg = ticked("CheckBox4");
    s.aktif = ticked("sSlider1");
    s.hataKoduUyari = ticked("HATAKODU_UYARI");
    s.okUyari = ticked("OK_UYARI");
    s.ok2Uyari = ticked("OK2_UYARI");
    try {
        s.save(m_model);
    } catch (const DataError& e) {
        // The reason names the column, never a value (the password stays out of it).
        Messages::show(e.message());
        // The window stays open with what was typed, and the counter is not told of a switch that
        // was not saved.
        return;
    }
    // The counter's SMS text follows the switch at once.
    if (CounterPanel* counter = HostWindow::counter(m_main))
        counter->smsSwitched(s.aktif);
    Messages::show(Saved);
}

// close() leads through closeEvent to FormClose, so settings not saved are dropped without a
// question and the list is emptied.
void TFormSMSAYARI::Button1Click() { close(); }
void TFormSMSAYARI::Button5Click() { close(); }

void TFormSMSAYARI::Edit5Change()
{
    const QString typed = findChild<QLineEdit*>(QStringLiteral("Edit5"))->text();
    // An emptied box lifts the filter instead of searching for an empty text.
    if (typed.isEmpty()) {
        SpeedButton1Click();
        return;
    }
    m_customers->setSort({{QStringLiteral("AdiSoyadi")}});
    m_customers->applyFilter(Filter().contains(QStringLiteral("AdiSoyadi"), typed));
}

void TFormSMSAYARI::SpeedButton1Click()
{
    m_customers->setFiltered(false);
    m_customers->setSort({{QStringLiteral("AdiSoyadi")}});
    // When the box holds text, clear() fires textChanged, and Edit5Change calls this method again
    // with the box now empty. That second clear() changes nothing and fires no signal, so the
    // round ends there.
    findChild<QLineEdit*>(QStringLiteral("Edit5"))->clear();
}

void TFormSMSAYARI::Edit6Change()
{
    const QString typed = findChild<QLineEdit*>(QStringLiteral("Edit6"))->text();
    if (typed.isEmpty()) {
        SpeedButton2Click();
        return;
    }
    m_list->setSort({{QStringLiteral("MusteriAdiSoyadi")}});
    m_list->applyFilter(Filter().contains(QStringLiteral("MusteriAdiSoyadi"), typed));
}

void TFormSMSAYARI::SpeedButton2Click()
{
    m_list->setFiltered(false);
    m_list->setSort({{QStringLiteral("MusteriAdiSoyadi")}});
    // Comes back once through Edit6Change, as SpeedButton1Click does through Edit5Change, and ends
    // the same way.
    findChild<QLineEdit*>(QStringLiteral("Edit6"))->clear();
}

// The common path for one customer and for many. The rows are written through the connection, not
// through m_list.
void TFormSMSAYARI::addCustomers(const QList<TopluSmsListesi::Musteri>& customers, bool skipBlackListed)
{
    try {
        TopluSmsListesi::ekle(m_model.baglanti(), customers, skipBlackListed);
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
    // Needed because m_list took no part in the write. It also runs after a refused write, so the
    // grid shows what the table really holds.
    m_list->requery();
}

void TFormSMSAYARI::DBGrid1DblClick()
{
    // Without a current row, as when the dataset is empty, there is nothing to add.
    if (!m_customers->hasCurrent())
        return;
    // Name, phone and flag are all texts, so a wrong order would still compile; it must stay the
    // same as in addShown. The false means that a customer picked singly is not skipped for being
    // black-listed.
    addCustomers({{m_customers->text(QStringLiteral("AdiSoyadi")), m_customers->text(QStringLiteral("TelefonNumarasi")),
                   m_customers->text(QStringLiteral("BabaAdi"))}},
                 false);
}

void TFormSMSAYARI::addShown(bool skipBlackListed)
{
    const Table& t = m_customers->table();
    // The column positions are looked up once here, not again for each row.
    const int name = t.indexOf(QStringLiteral("AdiSoyadi"));
    const int phone = t.indexOf(QStringLiteral("TelefonNumarasi"));
    const int flag = t.indexOf(QStringLiteral("BabaAdi"));
    QList<TopluSmsListesi::Musteri> shown;
    const int rows = m_customers->recordCount();
    shown.reserve(rows);
    // All rows are copied before addCustomers writes, so m_customers is not being read during the
    // write.
    for (int i = 0; i < rows; ++i)
        shown.append({text(*m_customers, i, name), text(*m_customers, i, phone), text(*m_customers, i, flag)});
    addCustomers(shown, skipBlackListed);
}

void TFormSMSAYARI::TumunuEkleClick() { addShown(false); }
void TFormSMSAYARI::KaraListeHaricEkleClick() { addShown(true); }

void TFormSMSAYARI::DBGrid2DblClick()
{
    // cikar gets only the dataset, so it works from the current row, which the double-click
    // handler has just set. The change goes through m_list itself, and no requery follows as it
    // does in addCustomers.
    try {
        TopluSmsListesi::cikar(*m_list);
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TFormSMSAYARI::KaraListeCikarClick()
{
    // A refused write is caught in the slot because an exception must not pass from a slot into
    // Qt's event loop.
    try {
        TopluSmsListesi::karaListeCikar(*m_list);
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TFormSMSAYARI::TumunuCikarClick()
{
    try {
        TopluSmsListesi::tumunuCikar(*m_list);
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
}

void TFormSMSAYARI::Button4Click()
{
    auto* numbers = findChild<QLineEdit*>(QStringLiteral("Edit7"));
    numbers->clear();
    // The joined numbers pass through the hidden box, and the send below takes them from there.
    numbers->setText(TopluSmsListesi::numaralar(*m_list));
    // Blocks until the reply or the time-out, with the popup keeping this window disabled
    // meanwhile. Without a connection or a usable address the sender returns before it shows the
    // popup. It reports failures itself, so the result is not looked at here. The list is kept,
    // and a second press sends to the same numbers again.
    TopluSmsGonder(m_model, findChild<QPlainTextEdit*>(QStringLiteral("Memo3"))->toPlainText(), numbers->text(),
                   TFormBekleyin::waitOver(this));
}

void TFormSMSAYARI::emptyList()
{
    // The error must be caught here: the destructor can reach this method through FormClose, and
    // an exception leaving a destructor ends the program.
    try {
        TopluSmsListesi::bosalt(m_model.baglanti());
    } catch (const DataError& e) {
        Messages::show(e.message());
    }
    m_list->requery();
}

// Reached from closeEvent, or from the destructor when the window goes without a close; the flag
// lets the work run only once.
void TFormSMSAYARI::FormClose()
{
    if (m_closed)
        return;
    // Set before the rest, so that a second call arriving while emptyList shows a message returns
    // at once.
    m_closed = true;
    // Comes before the list is emptied, so trouble there cannot leave the main window disabled.
    if (m_main)
        m_main->setEnabled(true);
    // The whole table, not only the rows a list search shows.
    emptyList();
}

void TFormSMSAYARI::closeEvent(QCloseEvent* event)
{
    // A list that could not be emptied is reported but does not keep the window open: the close is
    // accepted either way.
    FormClose();
    event->accept();
}
