/*
 * Builds the general settings window, fills it from the stored settings and from row 1 of
 * Ureticiler, and writes it back group by group. The constructor calls the build functions, which
 * give the fields object names; load() and the save handlers find the fields again by those names,
 * so a name has to change in all these places together. Printers, designs, print modes and the
 * copy count go through Settings, while profile, capacity, hours and switches go through
 * saveBusinessRow() to BusinessSettings. The main window is disabled in load() and enabled again
 * in closeEvent(), so the two belong together.
 */
#include "UnitIsYeriAyari.h"

#include "AmountInput.h"
#include "BusinessSettings.h"
#include "CounterPanel.h"
#include "DataModel.h"
#include "HostWindow.h"
#include "KeyFilters.h"
#include "Messages.h"
#include "ReportCatalog.h"
#include "ReportOutput.h"
#include "Screen.h"
#include "Settings.h"
#include "Skins.h"
#include "TimeBox.h"
#include "Touch.h"
#include "TrText.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <tuple>

namespace {

// Confirms the capacity, hours, switch and printer saves; the profile, print mode and copy count
// saves show texts of their own.
const QString Saved = QStringLiteral("İşleminiz Başarılı Bir Şekilde Kaydedilmiştir.");
// What a finger needs of a choice or a switch, in both directions.
constexpr int TouchSize = 40;

// One row per receipt kind, tying the group's title to the setting it edits, the text shown after
// saving and the handler of its key.
struct PrintModeGroup
{
    const char* title;
    // Serves as the row's identity too: buildPrintMode() compares this address, so it has to point
    // at the Ayar object itself and not at a copy.
    const SettingDef* def;
    const char* message;
    void (TFormIsYeriAyari::*slot)();
};

// The order counts twice: the groups stand on the screen in it, and the save handlers pick their
// message by a fixed index from 0 to 4. A row inserted or moved here means new indexes in those
// handlers.
const QList<PrintModeGroup>& printModeGroups()
{
    static const QList<PrintModeGroup> groups{
        {"NAKİT FİŞİ", &Ayar::NakitSatisFisi,
         "Nakit Satış Fiş Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir.",
         &TFormIsYeriAyari::NakitKaydetClick},
        {"KREDİ KART FİŞİ", &Ayar::KrediKartSatisFisi,
         "Kredi Kart Satış Fiş Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir.",
         &TFormIsYeriAyari::KrediKartKaydetClick},
        {"VERESİYE FİŞİ", &Ayar::VeresiyeSatisFisi,
         "Veresiye Satış Fiş Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir.",
         &TFormIsYeriAyari::VeresiyeKaydetClick},
        {"ÇOKLU ÖDEME FİŞİ", &Ayar::CokluOdemeSatisFisi,
         "Çoklu Ödeme Satış Fiş Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir.",
         &TFormIsYeriAyari::CokluOdemeKaydetClick},
        {"TESLİM AL FİŞİ", &Ayar::TamamlaSatisFisi,
         "Tamamla Fiş Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir.",
         &TFormIsYeriAyari::TamamlaKaydetClick},
    };
    return groups;
}

// The three stored print modes and their choices.
const QList<QPair<QString, QString>>& printModeChoices()
{
    // The first text of each pair is the stored value, part of the radio button's object name and,
    // through toInt(), the button's id. It therefore has to be a positive whole number, because
    // savePrintMode() writes an id only above 0.
    static const QList<QPair<QString, QString>> choices{{Ayar::PrintAtOnce, "Otomatik Yazdır"},
                                                        {Ayar::Preview, "Yazdırmadan Önce Göster"},
                                                        {Ayar::NoReceipt, "Yazdırma (Devre Dışı)"}};
    return choices;
}

// The caller connects the click; the parent owns the button. The fixed vertical policy keeps a key
// at its own height when a layout has room to spare.
QPushButton* saveButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Sized by this window's own type, not the skins' touch-key rule: its many groups must fit.
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    b->setMinimumSize(84, 44);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return b;
}

// A maxLength of 0 sets no limit here and leaves the one QLineEdit starts with.
QLineEdit* box(const QString& name, QWidget* parent, int maxLength = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// A list whose closed box shows a long entry (a "PDF:" folder) with its middle left out, so both
// its kind and its end stay readable; the open list is as wide as its longest entry.
class PickList : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    // Draws the closed box in two steps, frame and arrow first, then the text. The shortening is
    // done on the style option alone, so currentText() still returns the whole entry and
    // savePrinterGroup() stores the full name.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        painter.drawComplexControl(QStyle::CC_ComboBox, opt);
        // The width left for the text is asked of the style, since the arrow and frame take a
        // different share in each one.
        const QRect text = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        opt.currentText = fontMetrics().elidedText(opt.currentText, Qt::ElideMiddle, text.width());
        painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
    }
    void showPopup() override
    {
        // Starts from the closed box's width and grows to the longest entry plus 48 pixels for
        // margins and a scroll bar: with a box of 200 and an entry of 300 the list becomes 348
        // wide, unless the screen is narrower.
        int widest = width();
        for (int i = 0; i < count(); ++i)
            widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)) + 48);
        widest = std::min(widest, Screen::area().width());
        // Has to be set before the base call, which works out the popup's geometry from the view.
        view()->setMinimumWidth(widest);
        QComboBox::showPopup();
    }
};

// The list cannot be typed into, so its text is one of its entries, or empty while the index is
// -1. The save handlers rely on that index to tell whether there is a choice to store.
QComboBox* pickList(const QString& name, QWidget* parent)
{
    auto* c = new PickList(parent);
    c->setObjectName(name);
    c->setEditable(false);
    // Long printer names must not widen the window.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With the policy above, the width hint comes from eight characters plus the icon and not from
    // the longest entry; layouts may still stretch the list.
    c->setMinimumContentsLength(8);
    return c;
}

using Touch::caption;

// The general number format: decimal comma, no thousands separators, up to 15 digits.
QString generalNumber(double value)
{
    // The 'g' format drops trailing zeros, so 1.5 becomes "1,5" and 2.0 becomes "2". A value of
    // 1e15 or more would turn to exponent form.
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A moment that is not valid, such as an hour never stored, becomes 00:00. QTimeEdit ignores an
// invalid time, so without this the picker would keep whatever it showed before.
QTime timeOf(const QDateTime& moment) { return moment.isValid() ? moment.time() : QTime(0, 0); }

} // namespace

// Builds the groups, loads the values, then sizes the window, in that order. The window has no
// parent and deletes itself on closing; it keeps a reference to the model and a plain pointer to
// the main window, so both have to outlive it.
TFormIsYeriAyari::TFormIsYeriAyari(QWidget* mainWindow, DataModel& model)
    : QWidget(nullptr), m_main(mainWindow), m_model(model)
{
    setUpToolWindow(this, QStringLiteral("FormIsYeriAyari"), QStringLiteral("Genel Ayarlar"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A tall window: its type follows the screen's height as well as its width, so that a
    // wide screen of 768 lines still holds it.
    {
        // The clamp holds the size between 9 and 20 points, and std::min comes last, so a smaller
        // base font wins even below 9. At 9 points the captions get 8, because 9 - 2 is raised to
        // the floor of 8, and the title gets 12.
        const int pt =
            std::min(Skins::baseFontSize(), std::clamp(Touch::scaled(11, Screen::area().height(), 768), 9, 20));
        setStyleSheet(QStringLiteral("QWidget { font-size: %1pt; }"
                                     "QPushButton { font-weight: bold; }"
                                     "QLabel[role=\"caption\"] { font-size: %2pt; font-weight: bold; }"
                                     "QLabel#labelBaslik { font-size: %3pt; font-weight: bold; }"
                                     "QCheckBox::indicator, QRadioButton::indicator { width: 24px; height: 24px; }"
                                     "QGroupBox[role=\"modes\"] { margin-top: 1em; }")
                          .arg(pt)
                          .arg(std::max(pt - 2, 8))
                          .arg(pt + 3));
    }

    // The print modes take the whole height at the right: their choices are finger-sized. The
    // rest stands in three columns at the left, the switches under them (their captions are long).
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(2, 4, 2, 6);
    outer->setSpacing(4);
    auto* root = new QVBoxLayout;
    root->setSpacing(4);
    outer->addLayout(root, 1);
    auto* title = new QLabel(QStringLiteral("AYARLAR"), this);
    title->setObjectName(QStringLiteral("labelBaslik"));
    title->setProperty("role", "banner");
    title->setAlignment(Qt::AlignCenter);
    root->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    // The profile has its column to itself, its captions above the boxes, so that a business
    // name and a phone number have the column's width.
    auto* left = new QVBoxLayout;
    left->addWidget(buildProfile());
    left->addStretch(1);
    grid->addLayout(left, 0, 0);

    auto* middle = new QVBoxLayout;
    // The summary's long line would take a wider screen's room for itself.
    QWidget* capacity = buildCapacity();
    // The cap yields to the group's own minimum, so on a narrow screen the three boxes and the key
    // are not squeezed below what they need.
    capacity->setMaximumWidth(std::max(capacity->minimumSizeHint().width(), Screen::scaled(280, 1024)));
    middle->addWidget(capacity);
    middle->addWidget(buildHours());
    middle->addWidget(buildCopies());
    middle->addStretch(1);
    grid->addLayout(middle, 0, 1);

    auto* printers = new QVBoxLayout;
    printers->addWidget(buildPrinterGroup(QStringLiteral("SİPARİŞ FORM FİŞİ"), QStringLiteral("Siparis"), true));
    printers->addWidget(buildPrinterGroup(QStringLiteral("HIZLI SATIŞ FİŞİ"), QStringLiteral("Hizli"), true));
    printers->addWidget(buildPrinterGroup(QStringLiteral("BARKOD AYARI"), QStringLiteral("Barkod"), false));
    printers->addStretch(1);
    grid->addLayout(printers, 0, 2);

    grid->addWidget(buildSwitches(), 1, 0, 1, 3);
    // The stretches share the width as 2 : 1 : 3, as far as the minimum widths allow: 600 pixels
    // would give the profile 200, the middle 100 and the printers 300.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 3);
    root->addLayout(grid, 1);

    auto* note = new QLabel(
        QStringLiteral(
            "NOT: Kapasite sizin üretim bandında günlük işlem kapasitenizi belirler. Geçen süre ise adet bazında ne "
            "kadar süre harcanır. Kapasiteniz ve harcanan süre ile müşteriye teslimat tarih saati verilir."),
        this);
    note->setObjectName(QStringLiteral("labelNot"));
    note->setWordWrap(true);
    note->setProperty("role", "caption");
    root->addWidget(note);

    auto* modes = new QVBoxLayout;
    modes->setSpacing(0);
    // Each call also enters its button group in m_printModes, which load() and savePrintMode()
    // read later.
    for (const PrintModeGroup& g : printModeGroups())
        modes->addWidget(buildPrintMode(QString::fromUtf8(g.title), *g.def));
    modes->addStretch(1);
    outer->addLayout(modes, 0);

    // A group is never narrower than its title.
    for (QGroupBox* g : findChildren<QGroupBox*>())
        if (!g->title().isEmpty()) {
            // The title is measured in bold whatever the group's font is, so the result is enough
            // for either weight: a title of 150 pixels asks for at least 182. The switches group
            // has no title and is passed over.
            QFont bold = g->font();
            bold.setBold(true);
            g->setMinimumWidth(
                std::max(g->minimumSizeHint().width(), QFontMetrics(bold).horizontalAdvance(g->title()) + 32));
        }

    // Needs every group in place, because it uses what findChild() returns without a null check.
    // It comes before the sizing below so that the loaded, wrapped texts count in the height.
    load();

    adjustSize();
    // The screen's whole width (room left for the window manager's title bar and frame): a wider
    // screen gives its room to the profile boxes and the printer lists.
    // As high as its wrapped lines need at that width: measured at its own, narrower width they
    // would be squeezed over each other.
    const int wide = Screen::area().width() - 8;
    // Wrapped labels make the height depend on the width: at 1024 pixels the layout is asked what
    // it needs at 1016, and the larger of that and the present height is taken. The 8 pixels are
    // the same frame allowance passed to Screen::fit(), so change both together.
    const int high = layout()->hasHeightForWidth() ? std::max(height(), layout()->totalHeightForWidth(wide)) : height();
    Screen::fit(this, QSize(Screen::area().width(), high), QSize(8, 32));
}

// Makes a new window on each call. The caller gets a pointer it does not own and that dangles
// after the window is closed, so it should not be kept.
TFormIsYeriAyari* TFormIsYeriAyari::open(QWidget* mainWindow, DataModel& model)
{
    auto* w = new TFormIsYeriAyari(mainWindow, model);
    w->show();
    return w;
}

// Gives the entry for printing to PDF, a folder named pdf beside the database file: for
// /data/shop.db it is the prefix followed by /data/pdf. The folder is not created here. As this
// exact text is stored and searched for again, a moved database no longer matches the stored
// entry.
QString TFormIsYeriAyari::pdfPrinterName(DataModel& model)
{
    const QString folder = QFileInfo(model.baglanti().path()).absoluteDir().filePath(QStringLiteral("pdf"));
    return ReportOutput::PdfPrefix + QDir::cleanPath(folder);
}

// Builds the six boxes from a table of caption, object name and length. load() and
// ProfilKaydetClick() use the same names, so a new row needs an entry in both, and in the profile
// they pass on.
QWidget* TFormIsYeriAyari::buildProfile()
{
    auto* col = new QWidget(this);
    auto* v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->setVerticalSpacing(2);
    // The boxes hold no more than their columns take.
    const QList<std::tuple<const char*, const char*, int>> rows{
        {"İş Yeri Adı", "editIsYeriAdi", 50}, {"Yetkili Adı", "editYetkiliAdi", 50},
        {"Telefon No", "editTelefonNo", 30},  {"Adres", "editAdres", 255},
        {"E-Posta", "editEposta", 50},        {"Web Site", "editWebSite", 50}};
    for (const auto& [label, name, length] : rows) {
        QLineEdit* e = box(QString::fromLatin1(name), col, length);
        // A business name of the usual length, and a phone with its blanks, stand whole.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("ÖZTÜRK ZELVAK İŞLEME")) + 14);
        form->addRow(caption(QString::fromUtf8(label), col), e);
    }
    v->addLayout(form);

    auto* keys = new QHBoxLayout;
    QPushButton* kaydet = saveButton(QStringLiteral("btnProfilKaydet"), QStringLiteral("KAYDET"), col);
    kaydet->setStyleSheet(QStringLiteral("QPushButton { background: #267549; color: white; border-radius: 6px; }"));
    QPushButton* kapat = saveButton(QStringLiteral("btnKapat"), QStringLiteral("KAPAT"), col);
    kapat->setStyleSheet(QStringLiteral("QPushButton { background: #c62828; color: white; border-radius: 6px; }"));
    keys->addWidget(kaydet);
    keys->addWidget(kapat);
    v->addLayout(keys);
    connect(kaydet, &QPushButton::clicked, this, &TFormIsYeriAyari::ProfilKaydetClick);
    connect(kapat, &QPushButton::clicked, this, &TFormIsYeriAyari::KapatClick);

    // Filled by load() alone; the saves in this window leave it as it is.
    auto* last = new QLabel(col);
    last->setObjectName(QStringLiteral("labelSonRandevu"));
    last->setWordWrap(true);
    v->addWidget(last);
    v->addStretch(1);
    return col;
}

// Two boxes take a step up or down, the third shows the result, and the minutes stand below them.
// One key saves step and minutes together, which is why Button1Click() checks both.
QWidget* TFormIsYeriAyari::buildCapacity()
{
    auto* g = new QGroupBox(QStringLiteral("KAPASİTE (kg)"), this);
    g->setObjectName(QStringLiteral("groupKapasite"));
    auto* grid = new QGridLayout(g);
    grid->setVerticalSpacing(2);
    const QList<QPair<const char*, const char*>> steps{
        {"Artır", "editArtir"}, {"Düşür", "editDusur"}, {"Güncel Kapasitem", "editGuncelKapasite"}};
    for (int i = 0; i < steps.size(); ++i) {
        auto* c = caption(QString::fromUtf8(steps[i].first), g);
        c->setWordWrap(true);
        grid->addWidget(c, 0, i, Qt::AlignBottom);
        QLineEdit* e = box(QString::fromLatin1(steps[i].second), g);
        e->setMinimumWidth(60);
        grid->addWidget(e, 1, i);
        // The first two boxes are for typing and get the amount key filter. The third is
        // read-only, since what it shows is worked out by currentCapacity() and is not a stored
        // value to edit.
        if (i < 2)
            installTutarTusuFiltrele(e);
        else
            e->setReadOnly(true);
    }
    auto* minutesCaption = caption(QStringLiteral("Kapasite Adedince Geçen Süre (dk)"), g);
    minutesCaption->setWordWrap(true);
    grid->addWidget(minutesCaption, 2, 0, 1, 3);
    QLineEdit* minutes = box(QStringLiteral("editGecenSure"), g);
    minutes->setToolTip(QStringLiteral("Tahmini hazırlama süreyi belirlemek için."));
    installTutarTusuFiltrele(minutes);
    grid->addWidget(minutes, 3, 0, 1, 2);
    auto* summary = new QLabel(g);
    // Stays empty until showSummary() finds an opening hour in the row.
    summary->setObjectName(QStringLiteral("labelOzet"));
    summary->setWordWrap(true);
    grid->addWidget(summary, 4, 0, 1, 3);
    QPushButton* save = saveButton(QStringLiteral("Button1"), QStringLiteral("Kaydet"), g);
    grid->addWidget(save, 3, 2);
    connect(save, &QPushButton::clicked, this, &TFormIsYeriAyari::Button1Click);
    return g;
}

// The object names are "chk" followed by the column name, and load() puts them together that way.
// A box named otherwise would not be found there.
QWidget* TFormIsYeriAyari::buildSwitches()
{
    auto* g = new QGroupBox(this);
    g->setObjectName(QStringLiteral("groupAnahtarlar"));
    auto* grid = new QGridLayout(g);
    grid->setVerticalSpacing(2);
    const QList<QPair<const char*, const char*>> switches{
        {"chkBirGunSonraRandevu", "Son Randevu Tarihi Şimdiden eski ise, yeni randevuyu 24 saat sonraya ver."},
        {"chkKapasiteYenile", "Belirlediğim kapasitem günlük yenilensin."},
        {"chkPazarGunuAktiflik", "Pazar günleri Randevu verilmesin"},
        {"chkSiparisNotu", "Siparişe Not yazılabilsin"}};
    int row = 0;
    for (const auto& [name, text] : switches) {
        auto* c = new QCheckBox(QString::fromUtf8(text), g);
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumHeight(TouchSize);
        c->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        // The first caption is the long one: it takes the key's column too.
        grid->addWidget(c, row, 0, 1, row == 0 ? 2 : 1);
        ++row;
    }
    // Written back as it was loaded: nothing here may change it.
    g->findChild<QCheckBox*>(QStringLiteral("chkKapasiteYenile"))->hide();
    QPushButton* save = saveButton(QStringLiteral("Button2"), QStringLiteral("Kaydet"), g);
    // After four switches row is 4, so the key spans the 3 rows from 1 to 3 in the second column.
    // Row 0 is left out because the long caption covers both columns there.
    grid->addWidget(save, 1, 1, row - 1, 1, Qt::AlignRight | Qt::AlignBottom);
    grid->setColumnStretch(0, 1);
    connect(save, &QPushButton::clicked, this, &TFormIsYeriAyari::Button2Click);
    return g;
}

// The names handed to the two time boxes are the ones load() and sBitBtn8Click() look up as
// QTimeEdit. The order of start and end is checked on saving, not while the times are being
// picked.
QWidget* TFormIsYeriAyari::buildHours()
{
    auto* g = new QGroupBox(QStringLiteral("RANDEVU VERİLME ARALIĞI"), this);
    g->setObjectName(QStringLiteral("groupRandevuAraligi"));
    auto* grid = new QGridLayout(g);
    grid->setVerticalSpacing(2);
    const QList<QPair<const char*, const char*>> pickers{{"Başlangıç", "timeBaslangic"}, {"Bitiş", "timeBitis"}};
    for (int i = 0; i < pickers.size(); ++i) {
        grid->addWidget(caption(QString::fromUtf8(pickers[i].first), g), 0, i);
        auto* t = new TimeBox(QString::fromLatin1(pickers[i].second), g);
        grid->addWidget(t, 1, i);
    }
    QPushButton* save = saveButton(QStringLiteral("sBitBtn8"), QStringLiteral("Kaydet"), g);
    grid->addWidget(save, 2, 1);
    connect(save, &QPushButton::clicked, this, &TFormIsYeriAyari::sBitBtn8Click);
    return g;
}

// The key is the stem of the object names: "Siparis" gives groupSiparis, cmbSiparisYazici,
// cmbSiparisTasarim and btnSiparisKaydet. load() and the save handlers spell these names out, so a
// changed key has to be followed there. Without a design list the save key stands alone under the
// printer.
QWidget* TFormIsYeriAyari::buildPrinterGroup(const QString& title, const QString& key, bool withDesign)
{
    auto* g = new QGroupBox(title, this);
    g->setObjectName(QStringLiteral("group%1").arg(key));
    // Captions above the lists: a printer named "PDF:" and a folder needs the column's width.
    auto* v = new QVBoxLayout(g);
    v->setSpacing(2);
    v->setContentsMargins(6, 2, 6, 4);
    v->addWidget(caption(QStringLiteral("Yazıcı"), g));
    v->addWidget(pickList(QStringLiteral("cmb%1Yazici").arg(key), g));
    QPushButton* save = saveButton(QStringLiteral("btn%1Kaydet").arg(key), QStringLiteral("Kaydet"), g);
    if (withDesign) {
        // The key beside the design list, whose names are short: the three groups stand one
        // under the other in a 768-pixel screen.
        v->addWidget(caption(QStringLiteral("Tasarım"), g));
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        QComboBox* design = pickList(QStringLiteral("cmb%1Tasarim").arg(key), g);
        design->setMinimumContentsLength(4);
        row->addWidget(design, 1);
        row->addWidget(save);
        v->addLayout(row);
    } else {
        v->addWidget(save, 0, Qt::AlignRight);
    }
    // A key that is neither of the two named here falls through to the barcode handler. A fourth
    // group therefore needs its own branch, or its key would save the barcode printer.
    if (key == QLatin1String("Siparis"))
        connect(save, &QPushButton::clicked, this, &TFormIsYeriAyari::SiparisFisKaydetClick);
    else if (key == QLatin1String("Hizli"))
        connect(save, &QPushButton::clicked, this, &TFormIsYeriAyari::HizliSatisKaydetClick);
    else
        connect(save, &QPushButton::clicked, this, &TFormIsYeriAyari::BarkodKaydetClick);
    return g;
}

// The setting's name is used for the object names and as the key into m_printModes, so it has to
// differ from group to group.
QWidget* TFormIsYeriAyari::buildPrintMode(const QString& title, const SettingDef& def)
{
    const QString value = QString::fromLatin1(def.name);
    auto* g = new QGroupBox(title, this);
    g->setObjectName(QStringLiteral("group%1").arg(value));
    auto* h = new QHBoxLayout(g);
    // Matched by the QGroupBox[role="modes"] rule of the window's style sheet. It is set before
    // the group is first shown, because a later change would not restyle the group by itself.
    g->setProperty("role", "modes");
    // Narrow margins: the right column decides whether the window fits a 1024 screen with its frame.
    h->setContentsMargins(4, 0, 4, 0);
    auto* v = new QVBoxLayout;
    v->setSpacing(0);
    // Makes the three choices exclude each other and carries the stored mode as the button id, so
    // checkedId() gives back the number to write without a lookup by caption.
    auto* choices = new QButtonGroup(g);
    for (const auto& [mode, text] : printModeChoices()) {
        auto* r = new QRadioButton(text, g);
        r->setObjectName(QStringLiteral("rb%1%2").arg(value, mode));
        r->setMinimumHeight(TouchSize);
        r->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed); // the choice's text is never cut
        choices->addButton(r, mode.toInt());
        v->addWidget(r);
    }
    m_printModes.insert(value, choices);
    h->addLayout(v, 1);
    QPushButton* save = saveButton(QStringLiteral("btn%1").arg(value), QStringLiteral("Kaydet"), g);
    h->addWidget(save, 0, Qt::AlignVCenter);
    // Finds the row by address and connects its handler. The caller has to pass the listed setting
    // object itself; an equal copy would match no row and leave the key without effect.
    for (const PrintModeGroup& p : printModeGroups())
        if (p.def == &def)
            connect(save, &QPushButton::clicked, this, p.slot);
    return g;
}

// The box takes any text while typing; the range is checked in sBitBtn10Click() when it is saved.
QWidget* TFormIsYeriAyari::buildCopies()
{
    auto* g = new QGroupBox(QStringLiteral("OTOMATIK YAZDIRMA ADEDİ"), this);
    g->setObjectName(QStringLiteral("groupYazdirmaAdedi"));
    auto* grid = new QGridLayout(g);
    grid->setContentsMargins(8, 2, 8, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(caption(QStringLiteral("Yazdırma Adedi :"), g), 0, 0, 1, 2);
    QLineEdit* copies = box(QStringLiteral("editYazdirmaAdedi"), g);
    copies->setMinimumWidth(50);
    grid->addWidget(copies, 1, 0);
    QPushButton* save = saveButton(QStringLiteral("sBitBtn10"), QStringLiteral("Kaydet"), g);
    grid->addWidget(save, 1, 1);
    connect(save, &QPushButton::clicked, this, &TFormIsYeriAyari::sBitBtn10Click);
    return g;
}

// Creates the list on first use, as a child of the window, and queries again on each call. The
// reference stays valid between calls because the list is not replaced, but its contents are read
// anew: load() holds one while currentCapacity() and showSummary() requery the same object.
Dataset& TFormIsYeriAyari::businessRow()
{
    // Always row 1, read through a list of the window's own, as stored now.
    if (!m_business) {
        m_business = new Dataset(m_model.baglanti(), QStringLiteral("Ureticiler"), this);
        m_business->setBaseFilter(Filter().eq(QStringLiteral("UreticiNo"), 1));
    }
    m_business->requery();
    return *m_business;
}

// Picks one of two sources by the KapasiteYenile switch. At 1 the remaining amount stands ready in
// AraKapasite; otherwise it is SonucKapasite less ToplamKapasite, so 500 and 120 give 380. The
// result can be zero or negative, which showSummary() allows for.
Money TFormIsYeriAyari::currentCapacity()
{
    Dataset& u = businessRow();
    if (u.integer(QStringLiteral("KapasiteYenile")) == 1)
        return u.money(QStringLiteral("AraKapasite"));
    return u.money(QStringLiteral("SonucKapasite")) - u.money(QStringLiteral("ToplamKapasite"));
}

// Meant to run once, from the constructor: the fill functions append to the lists, so a second run
// would double their entries.
void TFormIsYeriAyari::load()
{
    auto text = [this](const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name)); };

    const QString copies = Settings::read(Ayar::YazdirmaAdedi);
    text("editYazdirmaAdedi")->setText(copies.isEmpty() ? QStringLiteral("1") : copies);
    // The order receipt uses the two settings ending in 2 and the quick sale the plain ones. The
    // save handlers hold the same pairing, and a change on one side alone would show one setting
    // and write another.
    fillPrinters(findChild<QComboBox*>(QStringLiteral("cmbSiparisYazici")), Ayar::FisYazicisi2);
    fillPrinters(findChild<QComboBox*>(QStringLiteral("cmbHizliYazici")), Ayar::FisYazicisi);
    fillPrinters(findChild<QComboBox*>(QStringLiteral("cmbBarkodYazici")), Ayar::BarkodYazicisi);
    fillDesigns(findChild<QComboBox*>(QStringLiteral("cmbSiparisTasarim")), Ayar::FisTasarim2);
    fillDesigns(findChild<QComboBox*>(QStringLiteral("cmbHizliTasarim")), Ayar::FisTasarim);

    // Keeps the main window from being used, and this window from being opened twice through it,
    // until closeEvent() enables it again. Without a main window the step is skipped.
    if (m_main)
        m_main->setEnabled(false);

    Dataset& u = businessRow();
    // Pairs each box with its column in the business row. ProfilKaydetClick() sends the same six
    // boxes back.
    const QList<QPair<const char*, const char*>> profile{
        {"editIsYeriAdi", "UreticiAdi"}, {"editYetkiliAdi", "KisiAdi"},  {"editTelefonNo", "TelefonNumarasi"},
        {"editAdres", "Adres"},          {"editEposta", "EpostaAdresi"}, {"editWebSite", "InternetAdresi"}};
    // A text longer than its box shows its start, as a name is read.
    for (const auto& [name, column] : profile) {
        text(name)->setText(u.text(QString::fromLatin1(column)));
        Touch::showStart(text(name));
    }

    // The date with its time when that is not midnight, then the appointment's hour.
    const QDateTime lastDate = u.dateTime(QStringLiteral("SonRandevuTarihi"));
    const QDateTime lastTime = u.dateTime(QStringLiteral("SonRandevuSaati"));
    // With neither a date nor an hour stored, just this lead text is shown.
    QString last = QStringLiteral("En Son Verilen Randevu : ");
    if (lastDate.isValid()) {
        last += TrText::shortDate(lastDate.date());
        if (lastDate.time() != QTime(0, 0))
            last += QLatin1Char(' ') + TrText::longTime(lastDate.time());
    }
    if (lastTime.isValid())
        last += QLatin1Char(' ') + TrText::shortTime(lastTime.time());
    findChild<QLabel*>(QStringLiteral("labelSonRandevu"))->setText(last);

    text("editGuncelKapasite")->setText(currentCapacity().toPlainText());
    showSummary();
    // A null becomes an empty box and not a 0, so Button1Click() asks for a value before it saves
    // anything.
    text("editGecenSure")
        ->setText(u.isNull(QStringLiteral("kapasiteAdetteSure"))
                      ? QString()
                      : u.money(QStringLiteral("kapasiteAdetteSure")).toPlainText());

    // The column name gives both the value and, with "chk" before it, the box. A value other than
    // 1 leaves the box unticked.
    for (const char* column : {"BirGunSonraRandevu", "KapasiteYenile", "PazarGunuAktiflik", "SiparisNotu"})
        findChild<QCheckBox*>(QStringLiteral("chk") + QString::fromLatin1(column))
            ->setChecked(u.integer(QString::fromLatin1(column)) == 1);

    findChild<QTimeEdit*>(QStringLiteral("timeBaslangic"))->setTime(timeOf(u.dateTime(QStringLiteral("AcilisSaati"))));
    findChild<QTimeEdit*>(QStringLiteral("timeBitis"))->setTime(timeOf(u.dateTime(QStringLiteral("KapanisSaati"))));

    for (const PrintModeGroup& g : printModeGroups()) {
        // A setting not yet stored is shown as the preview choice. That is a default on the
        // screen; it is written when the group's own key is pressed.
        QString stored = Settings::read(*g.def);
        if (stored.isEmpty())
            stored = QString::fromLatin1(Ayar::Preview);
        // Any other stored value leaves every choice unticked.
        for (const auto& choice : printModeChoices())
            if (stored == choice.first)
                m_printModes.value(QString::fromLatin1(g.def->name))->button(choice.first.toInt())->setChecked(true);
    }
}

// Lists the installed printers first and the PDF folder last. With nothing stored the first entry
// is selected, which is the PDF folder if no printer is installed; saving the group then stores
// it. A stored name has to match an entry in full to be selected.
void TFormIsYeriAyari::fillPrinters(QComboBox* list, const SettingDef& def)
{
    list->addItems(ReportOutput::printerNames());
    list->addItem(pdfPrinterName(m_model));
    const QString stored = Settings::read(def);
    // A stored printer that is no longer installed leaves the list without a selection.
    list->setCurrentIndex(stored.isEmpty() ? 0 : list->findText(stored));
}

// Unlike the printers, a design not yet stored leaves the list without a selection, so saving the
// group does not write a design the user has not chosen.
void TFormIsYeriAyari::fillDesigns(QComboBox* list, const SettingDef& def)
{
    list->addItems(Reports::designFileNames());
    const QString stored = Settings::read(def);
    list->setCurrentIndex(stored.isEmpty() ? -1 : list->findText(stored));
}

// Shows the appointment hours and the minutes that fall to one unit of capacity. From 09:00 to
// 18:30 with a capacity of 380 there are 570 minutes, and 570 / 380 is shown as "1,5". With no
// opening hour stored the label keeps its present text.
void TFormIsYeriAyari::showSummary()
{
    Dataset& u = businessRow();
    if (u.isNull(QStringLiteral("AcilisSaati")))
        return;
    // The absolute value keeps the span positive whichever of the two moments is the later.
    const qint64 seconds =
        std::abs(u.dateTime(QStringLiteral("AcilisSaati")).secsTo(u.dateTime(QStringLiteral("KapanisSaati"))));
    // Whole hours, rounded down: 34200 seconds give 9. The minutes below come from the seconds and
    // not from these hours, so the half hour still counts in the division.
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds / 60;
    const Money capacity = currentCapacity();
    auto* line = findChild<QLabel*>(QStringLiteral("labelOzet"));
    // Has to come before the division below, which a capacity of zero would break and a negative
    // one would turn into a negative time.
    if (capacity <= Money()) {
        line->setText(QStringLiteral("Randevu aralığı %1 saat; kapasite 0 veya daha az olduğundan adet süresi "
                                     "hesaplanamıyor.")
                          .arg(hours));
        return;
    }
    // units() counts in steps of 1 / Money::Scale, so multiplying by the scale cancels it and
    // leaves minutes divided by capacity. The conversion to double keeps the fraction.
    const double perUnit = double(minutes) * Money::Scale / double(capacity.units());
    line->setText(QStringLiteral("Randevu aralığı %1 saat; Kapasite adedince %2 dk oluyor.")
                      .arg(hours)
                      .arg(generalNumber(perUnit)));
}

// Runs the given save at once against the model's database, so the callers' lambdas may capture
// locals by reference. A DataError is shown here and turned into false; the caller then returns
// without its success message. Other exceptions pass through.
bool TFormIsYeriAyari::saveBusinessRow(const std::function<void(Database&)>& save)
{
    try {
        save(m_model.baglanti());
        return true;
    } catch (const DataError& e) {
        Messages::show(e.message());
        return false;
    }
}

void TFormIsYeriAyari::ProfilKaydetClick()
{
    auto text = [this](const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name))->text(); };
    // Filled by position, and the six values are all texts: two of them swapped would still
    // compile and land in the wrong columns. The order has to follow the members of Profile.
    const BusinessSettings::Profile profile{text("editIsYeriAdi"), text("editYetkiliAdi"), text("editTelefonNo"),
                                            text("editAdres"),     text("editEposta"),     text("editWebSite")};
    const bool saved = saveBusinessRow([&](Database& db) { BusinessSettings::saveProfile(db, profile); });
    if (!saved)
        return;
    // The name is read back from the row, so the main window shows what was stored and not what
    // stands in the box.
    HostWindow::showBusinessName(m_main, businessRow().text(QStringLiteral("UreticiAdi")));
    Messages::show(QStringLiteral("Bilgileriniz Başarılı Bir Şekilde Güncellenmiştir."));
}

// Saves the minutes and, if one is given, a step up or down in the capacity. The checks run first
// and each one returns before anything is written; the boxes keep their text so that the user can
// correct it.
void TFormIsYeriAyari::Button1Click()
{
    QLineEdit* up = findChild<QLineEdit*>(QStringLiteral("editArtir"));
    QLineEdit* down = findChild<QLineEdit*>(QStringLiteral("editDusur"));
    QLineEdit* minutesBox = findChild<QLineEdit*>(QStringLiteral("editGecenSure"));
    if (!up->text().isEmpty() && !down->text().isEmpty()) {
        Messages::show(QStringLiteral("Lütfen Sadece Bir değer giriniz. Hem Artırma Hem Düşürme yapamazsınız."));
        return;
    }
    // The minutes go along with every save from this group, so they are required even when just
    // the capacity is to change.
    if (minutesBox->text().isEmpty()) {
        Messages::show(QStringLiteral("Geçen Süre için Lütfen Önce Bir değer giriniz."));
        return;
    }
    // The boxes take digits and one ","; a pasted "1.5" or "-5" is refused, never read as 15.
    const AmountInput::Reading minutes = AmountInput::read(minutesBox->text(), AmountInput::Price);
    const bool change = !up->text().isEmpty() || !down->text().isEmpty();
    const AmountInput::Reading step =
        change ? AmountInput::read(up->text().isEmpty() ? down->text() : up->text(), AmountInput::Price) : minutes;
    if (!minutes || !step) {
        Messages::show(QStringLiteral("Lütfen geçerli bir değer giriniz."));
        return;
    }
    // An empty step tells saveCapacity() that just the minutes are wanted. Typed amounts carry no
    // sign, so the box decides it: 25 under "Düşür" becomes -25, under "Artır" it stays 25.
    BusinessSettings::CapacityChange wanted{std::nullopt, *minutes.value};
    if (change)
        wanted.step = up->text().isEmpty() ? -*step.value : *step.value;
    // Two outcomes have to be told apart after the call: a database error, which makes saved false
    // and has already been shown, and a refused capacity, which leaves this empty and gets its own
    // message.
    std::optional<Money> capacity;
    const bool saved = saveBusinessRow([&](Database& db) { capacity = BusinessSettings::saveCapacity(db, wanted); });
    if (!saved)
        return;
    if (!capacity) {
        Messages::show(QStringLiteral("Kapasite 0 veya daha az olamaz. Hiçbir değişiklik kaydedilmedi."));
        return;
    }
    Messages::show(Saved);
    // The step is a change and not a total. Left in its box, it would be sent once more by a
    // second press of the key.
    up->clear();
    down->clear();
    if (*capacity > Money())
        findChild<QLineEdit*>(QStringLiteral("editGuncelKapasite"))->setText(capacity->toPlainText());
    // Needed after saving minutes alone as well as after a step, since it reads the row anew.
    showSummary();
}

// Refuses a start later than the end, so a range across midnight such as 22:00 to 06:00 cannot be
// entered. Equal times are accepted and give a span of zero.
void TFormIsYeriAyari::sBitBtn8Click()
{
    QTimeEdit* from = findChild<QTimeEdit*>(QStringLiteral("timeBaslangic"));
    QTimeEdit* to = findChild<QTimeEdit*>(QStringLiteral("timeBitis"));
    if (from->time() > to->time()) {
        Messages::show(
            QStringLiteral("Başlangıç saati Bitiş saatinden sonra olamaz. Lütfen düzeltip tekrar deneyiniz ."));
        from->setFocus();
        return;
    }
    const bool saved =
        saveBusinessRow([&](Database& db) { BusinessSettings::saveHours(db, from->time(), to->time()); });
    if (!saved)
        return;
    Messages::show(Saved);
    // The time per unit depends on the span, so the summary is worked out again from the stored
    // hours.
    showSummary();
}

// Saves the four switches together. The main window's order-note box does not follow at this point
// but in closeEvent().
void TFormIsYeriAyari::Button2Click()
{
    auto ticked = [this](const char* name) { return findChild<QCheckBox*>(QString::fromLatin1(name))->isChecked(); };
    // Filled by position with four values of one type, so the order has to follow the members of
    // Switches. The hidden capacity switch is sent along as load() set it, which keeps its stored
    // state.
    const BusinessSettings::Switches switches{ticked("chkBirGunSonraRandevu"), ticked("chkKapasiteYenile"),
                                              ticked("chkPazarGunuAktiflik"), ticked("chkSiparisNotu")};
    const bool saved = saveBusinessRow([&](Database& db) { BusinessSettings::saveSwitches(db, switches); });
    if (saved)
        Messages::show(Saved);
}

// Writes the chosen printer and, where the group has one, the chosen design. A list without a
// selection is skipped, so a stored printer that is not installed at present keeps its setting.
// With a null design the design list is not touched and may be null too.
void TFormIsYeriAyari::savePrinterGroup(const SettingDef& printer, QComboBox* printerList, const SettingDef* design,
                                        QComboBox* designList)
{
    try {
        // The whole entry is stored, even if the closed box shows it shortened, so that
        // fillPrinters() finds it again.
        if (printerList->currentIndex() >= 0)
            Settings::write(printer, printerList->currentText());
        if (design && designList->currentIndex() >= 0)
            Settings::write(*design, designList->currentText());
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    Messages::show(Saved);
}

// The settings and lists here have to be the pairs load() filled: FisYazicisi2 and FisTasarim2
// belong to the order receipt.
void TFormIsYeriAyari::SiparisFisKaydetClick()
{
    savePrinterGroup(Ayar::FisYazicisi2, findChild<QComboBox*>(QStringLiteral("cmbSiparisYazici")), &Ayar::FisTasarim2,
                     findChild<QComboBox*>(QStringLiteral("cmbSiparisTasarim")));
}

void TFormIsYeriAyari::HizliSatisKaydetClick()
{
    savePrinterGroup(Ayar::FisYazicisi, findChild<QComboBox*>(QStringLiteral("cmbHizliYazici")), &Ayar::FisTasarim,
                     findChild<QComboBox*>(QStringLiteral("cmbHizliTasarim")));
}

// The barcode group is built without a design list, hence the two nulls.
void TFormIsYeriAyari::BarkodKaydetClick()
{
    savePrinterGroup(Ayar::BarkodYazicisi, findChild<QComboBox*>(QStringLiteral("cmbBarkodYazici")), nullptr, nullptr);
}

// Takes the ticked button's id as the mode and writes it as text, the form load() compares with
// the choices.
void TFormIsYeriAyari::savePrintMode(const SettingDef& def, const QString& message)
{
    // checkedId() is -1 when nothing is ticked, as after loading an unknown stored value. Nothing
    // is written then and the stored value stays.
    const int ticked = m_printModes.value(QString::fromLatin1(def.name))->checkedId();
    try {
        if (ticked > 0)
            Settings::write(def, QString::number(ticked));
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    Messages::show(message);
}

// This handler and the four after it name their setting and their row in printModeGroups()
// separately. Index 0 has to be the row of NakitSatisFisi and so on down to 4 for
// TamamlaSatisFisi, or a save would be confirmed with another receipt's message.
void TFormIsYeriAyari::NakitKaydetClick()
{
    savePrintMode(Ayar::NakitSatisFisi, QString::fromUtf8(printModeGroups()[0].message));
}
void TFormIsYeriAyari::KrediKartKaydetClick()
{
    savePrintMode(Ayar::KrediKartSatisFisi, QString::fromUtf8(printModeGroups()[1].message));
}
void TFormIsYeriAyari::VeresiyeKaydetClick()
{
    savePrintMode(Ayar::VeresiyeSatisFisi, QString::fromUtf8(printModeGroups()[2].message));
}
void TFormIsYeriAyari::CokluOdemeKaydetClick()
{
    savePrintMode(Ayar::CokluOdemeSatisFisi, QString::fromUtf8(printModeGroups()[3].message));
}
void TFormIsYeriAyari::TamamlaKaydetClick()
{
    savePrintMode(Ayar::TamamlaSatisFisi, QString::fromUtf8(printModeGroups()[4].message));
}

// Checks the count and stores it as text. An empty box skips the check and is stored empty, which
// load() shows as 1 again.
void TFormIsYeriAyari::sBitBtn10Click()
{
    const QString copies = findChild<QLineEdit*>(QStringLiteral("editYazdirmaAdedi"))->text();
    // Read as the receipt reads it, so a value that would stop printing is refused here, with
    // the range the printing takes; an empty box is the default of one copy.
    bool ok = true;
    if (!copies.isEmpty()) {
        // toInt() fails on "2,5", on letters and on a number too large for an int, so those are
        // refused along with values out of range. Blanks around the number are ignored for the
        // check, while the text is stored as typed.
        const int n = copies.trimmed().toInt(&ok);
        ok = ok && n >= Ayar::FewestCopies && n <= Ayar::MostCopies;
    }
    if (!ok) {
        Messages::show(QStringLiteral("Yazdırma Adedi %1 ile %2 arasında bir tam sayı olmalıdır.")
                           .arg(Ayar::FewestCopies)
                           .arg(Ayar::MostCopies));
        return;
    }
    try {
        Settings::write(Ayar::YazdirmaAdedi, copies);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    Messages::show(QStringLiteral("Otomatik Yazdırma Adediniz Başarılı Bir Şekilde Kaydedilmiştir."));
}

// Goes through closeEvent() like the title bar's close button, so the main window is enabled again
// either way.
void TFormIsYeriAyari::KapatClick() { close(); }

// Hands control back to the main window. The flag lets the work run once even if a second close
// event arrives before the window is deleted; the event is accepted in both cases, and
// WA_DeleteOnClose then removes the window.
void TFormIsYeriAyari::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        m_closed = true;
        // The switch is read from the stored row and not from the check box, so a tick that was
        // not saved has no effect on the counter.
        if (m_main) {
            // The counter's order-note box follows the switch, as at start.
            const bool note = businessRow().integer(QStringLiteral("SiparisNotu")) == 1;
            if (CounterPanel* counter = HostWindow::counter(m_main))
                counter->orderNoteSwitched(note);
            // Comes before the event is accepted, so that the main window can already take the
            // focus when this one disappears.
            m_main->setEnabled(true);
        }
    }
    event->accept();
}
