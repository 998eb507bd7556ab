/*
 * Lays out a touch keyboard and passes what is typed to another window through the callbacks of an
 * InputTarget. Touch keys only change m_line; its textChanged signal runs sEdit1Change(), so
 * touches and a physical keyboard share one path to the target. The ticked mode box decides
 * whether the text is also completed from the customers or the products. tick() must have stored
 * the target and ticked a mode before typing has an effect, and closing runs finishMode(), which
 * enables the target window and calls its handler.
 */
#include "UnitKlavye.h"

#include "DataModel.h"
#include "Dataset.h"
#include "Screen.h"
#include "Touch.h"
#include "TrText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The key grid is drawn on a 1000 × 345 design; the window is 999 × 344 at a 1000-pixel screen.
constexpr int GridWidth = 1000;
constexpr int GridHeight = 345;
// Five key rows take 5 × 61 = 305 of the 345 design units; the remaining 40 are the text line's.
constexpr int RowHeight = 61;

const QString CapitalsCaption = QStringLiteral("Harfleri\r\nKüçült"); // letters are capitals
const QString SmallsCaption = QStringLiteral("Harfleri\r\nBüyüt");    // letters are small

// Tells sEdit1Change() which of the two datasets to search, if one at all.
enum class Lookup { None, Customers, Products };

// What each mode does beyond the live copy into its target.
struct Mode
{
    // Also the object name of the hidden check box and its key in m_modes, so it is the text an
    // opener passes as `mode`.
    const char* name;
    Lookup lookup;
    bool emptyAfter; // the box is emptied after the target's handler ran at close
};

// The constructor makes one check box per entry. The order counts when several are ticked:
// tickedMode() returns the first ticked one in this table.
const Mode modes[] = {
    {"UrunSatisCARIADI", Lookup::Customers, false}, {"UrunSatisSTOKADI", Lookup::Products, true},
    {"URUN_LISTESI", Lookup::None, false},          {"DiyalogNot", Lookup::None, false},
    {"UrunKayit2ARA", Lookup::None, false},         {"UrunKayit2STOKADI", Lookup::None, false},
};

// Returns null for an empty or unknown name; callers take that as "no mode" and do nothing.
const Mode* modeNamed(const QString& name)
{
    for (const Mode& m : modes)
        if (name == QLatin1String(m.name))
            return &m;
    return nullptr;
}

// Signs get a spelled-out name and other characters are appended as they are: "," gives
// "tusVirgul", "Q" gives "tusQ". It is built once from the capital, so the object name stays the
// same when the case key changes the caption.
QString keyName(const QString& capital)
{
    static const QHash<QString, QString> signs{{",", "tusVirgul"}, {".", "tusNokta"}, {"-", "tusEksi"},
                                               {"+", "tusArti"},   {"@", "tusAt"},    {"_", "tusAltCizgi"}};
    return signs.value(capital, QStringLiteral("tus") + capital);
}

} // namespace

TFormKlavye::TFormKlavye(QWidget* owner, DataModel& model) : QWidget(nullptr)
{
    setObjectName(QStringLiteral("FormKlavye"));
    setWindowTitle(QStringLiteral("TELVORA KLAVYE"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    // The keyboard belongs to the window that opened it and goes with it.
    if (owner)
        connect(owner, &QObject::destroyed, this, &QObject::deleteLater);

    // Own datasets on the main connection: the two autocomplete modes search them.
    m_products = new Dataset(model.baglanti(), QStringLiteral("Urunler"), this);
    // The sort decides which row first() lands on in sEdit1Change() when several names match.
    m_products->setSort({{QStringLiteral("UrunAdi"), false}});
    m_products->open();
    m_customers = new Dataset(model.baglanti(), QStringLiteral("Musteriler"), this);
    m_customers->setSort({{QStringLiteral("AdiSoyadi"), false}});
    m_customers->open();

    for (const Mode& m : modes) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QString::fromLatin1(m.name));
        // Hidden explicitly, because showing the window would otherwise show this child as well.
        box->hide();
        connect(box, &QCheckBox::toggled, this, [this, name = box->objectName()](bool on) {
            if (on)
                startMode(name);
        });
        m_modes.insert(box->objectName(), box);
    }

    // The click reads the button's caption at that moment rather than `capital`, so a letter key
    // types a small letter once HarfDegistirClick() has changed its text. Only keys flagged
    // `letter` take part in that change.
    auto character = [this](const QString& capital, QRect design, int fontPx, bool letter) {
        QPushButton* b = addKey(keyName(capital), capital, design, fontPx);
        connect(b, &QPushButton::clicked, this, [this, b] { keyClick(b->text()); });
        if (letter)
            m_letterKeys << b;
    };

    const QString digits = QStringLiteral("1234567890");
    for (int i = 0; i < digits.size(); ++i)
        character(digits.mid(i, 1), QRect(i * 100, 0, 100, RowHeight), 36, false);

    const QStringList row2{"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "Ğ", "Ü"};
    // The last key is 88 wide instead of 82, so the row ends at 907 + 88 = 995, level with the two
    // rows below it.
    for (int i = 0; i < row2.size(); ++i)
        character(row2[i], QRect(5 + i * 82, RowHeight, i == row2.size() - 1 ? 88 : 82, RowHeight), 36, true);

    m_caseKey = addKey(QStringLiteral("tusHarf"), CapitalsCaption, QRect(5, 2 * RowHeight, 88, RowHeight), 16);
    connect(m_caseKey, &QPushButton::clicked, this, &TFormKlavye::HarfDegistirClick);
    const QStringList row3{"A", "S", "D", "F", "G", "H", "J", "K", "L", "Ş", "İ"};
    for (int i = 0; i < row3.size(); ++i)
        character(row3[i], QRect(93 + i * 82, 2 * RowHeight, 82, RowHeight), 36, true);

    const QStringList row4{",", "Z", "X", "C", "V", "B", "N", "M", "Ö", "Ç", "."};
    // The first and last entries, the comma and the dot, are not letters and stay out of the case
    // change.
    for (int i = 0; i < row4.size(); ++i)
        character(row4[i], QRect(5 + i * 82, 3 * RowHeight, 82, RowHeight), 36, i > 0 && i < row4.size() - 1);
    // Two half-height keys one above the other at the row's right end.
    character(QStringLiteral("-"), QRect(907, 3 * RowHeight, 88, 30), 26, false);
    // Starts at 183 + 31 = 214 and ends at 244, exactly where the fifth row begins; one unit stays
    // free below the minus key.
    character(QStringLiteral("+"), QRect(907, 3 * RowHeight + 31, 88, 30), 26, false);

    const int y5 = 4 * RowHeight;
    QPushButton* sil = addKey(QStringLiteral("tusSil"), QStringLiteral("SİL"), QRect(1, y5, 239, RowHeight), 23);
    QPushButton* bosluk =
        addKey(QStringLiteral("tusBosluk"), QStringLiteral("BOŞLUK"), QRect(240, y5, 449, RowHeight), 36);
    character(QStringLiteral("@"), QRect(689, y5, 74, RowHeight), 36, false);
    character(QStringLiteral("_"), QRect(763, y5, 74, RowHeight), 36, false);
    QPushButton* kapat =
        addKey(QStringLiteral("tusKapat"), QStringLiteral("KAPAT"), QRect(837, y5, 162, RowHeight), 23);
    connect(sil, &QPushButton::clicked, this, &TFormKlavye::SilClick);
    connect(bosluk, &QPushButton::clicked, this, &TFormKlavye::BoslukClick);
    connect(kapat, &QPushButton::clicked, this, &TFormKlavye::KapatClick);

    // Also takes typing from a physical keyboard.
    m_line = new QLineEdit(this);
    m_line->setObjectName(QStringLiteral("sEdit1"));
    connect(m_line, &QLineEdit::textChanged, this, &TFormKlavye::sEdit1Change);

    const int w = Screen::layoutWidth();
    // resizeEvent() uses m_line without a null check, so the line has to exist before the window
    // is sized or shown.
    resize(Touch::scaled(999, w, 1000), Touch::scaled(344, w, 1000));
}

// The window deletes itself on close or after its owner is destroyed, so the returned pointer must
// not be used beyond that.
TFormKlavye* TFormKlavye::open(QWidget* owner, DataModel& model, const QString& mode, InputTarget target)
{
    auto* k = new TFormKlavye(owner, model);
    k->show();
    k->placeAtBottom();
    k->tick(mode, std::move(target));
    k->m_line->setFocus();
    return k;
}

QStringList TFormKlavye::modeNames()
{
    QStringList names;
    for (const Mode& m : modes)
        names << QString::fromLatin1(m.name);
    return names;
}

QPushButton* TFormKlavye::addKey(const QString& name, const QString& caption, QRect design, int fontPx)
{
    auto* b = new QPushButton(Touch::caption(caption), this);
    b->setObjectName(name);
    // The text line keeps the focus, so a physical keyboard types on after a touch.
    b->setFocusPolicy(Qt::NoFocus);
    // Only the design rectangle is recorded; the real geometry comes from resizeEvent(). A key
    // added after the last resize would stay unplaced.
    m_keys.append({b, design, fontPx});
    return b;
}

void TFormKlavye::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Width and height scale separately, because placeAtBottom() stretches the width to the screen
    // and leaves the height alone.
    const double sx = double(width()) / GridWidth;
    const double sy = double(height()) / GridHeight;
    auto scaledRect = [sx, sy](QRect r) {
        // Rounds both edges instead of the width, so neighbours meet on the same pixel and no
        // error adds up along a row. At sx 1.366 the key from 100 to 200 gets edges 137 and 273,
        // and the next one starts from 273 too. After the inset the first covers 138 to 271 and
        // the next begins at 274.
        const int x1 = Touch::roundHalfEven(r.left() * sx);
        const int y1 = Touch::roundHalfEven(r.top() * sy);
        const int x2 = Touch::roundHalfEven((r.left() + r.width()) * sx);
        const int y2 = Touch::roundHalfEven((r.top() + r.height()) * sy);
        // A small gap keeps the keys apart.
        return QRect(x1 + 1, y1 + 1, x2 - x1 - 2, y2 - y1 - 2);
    };
    for (const Key& k : m_keys) {
        k.button->setGeometry(scaledRect(k.design));
        QFont f = k.button->font();
        f.setPixelSize(std::max(8, Touch::roundHalfEven(k.fontPx * sy)));
        f.setBold(true);
        k.button->setFont(f);
    }
    m_line->setGeometry(scaledRect(QRect(0, 5 * RowHeight, GridWidth, GridHeight - 5 * RowHeight)));
    // clGradientInactiveCaption behind the keys; the keys and the line take the skin's colours.
    // The line's type is the keyboard's own rule, which the skin's box type does not outweigh.
    const QString sheet =
        QStringLiteral(
            "QWidget#FormKlavye { background: #d7e4f2; }"
            "QPushButton { font-family: Arial, 'Liberation Sans', sans-serif; padding: 0px; min-height: 0px; }"
            "QLineEdit#sEdit1 { min-height: 0px; font-size: %1px; }")
            .arg(std::max(10, Touch::roundHalfEven(26 * sy)));
    // Setting a style sheet makes Qt restyle the window and its children, so an unchanged one is
    // skipped.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}

void TFormKlavye::placeAtBottom()
{
    const QRect g = Screen::area();
    // Computed from top and height because QRect::bottom() is one pixel less. An area 768 high and
    // a keyboard 344 high give y = 424.
    setGeometry(g.left(), g.top() + g.height() - height(), g.width(), height());
}

void TFormKlavye::tick(const QString& mode, InputTarget target)
{
    // Has to come before setChecked(): the toggled signal runs startMode() at once, and that reads
    // m_target.window. With an unknown mode the target is stored but typing does not reach it.
    m_target = std::move(target);
    if (QCheckBox* box = m_modes.value(mode))
        box->setChecked(true);
}

QString TFormKlavye::tickedMode() const
{
    for (const Mode& m : modes)
        if (m_modes.value(QString::fromLatin1(m.name))->isChecked())
            return QString::fromLatin1(m.name);
    return QString();
}

void TFormKlavye::startMode(const QString& name)
{
    if (modeNamed(name) && m_target.window)
        m_target.window->setEnabled(false);
}

// Appends at the end wherever the cursor stands, and setText() then moves the cursor there.
void TFormKlavye::keyClick(const QString& caption) { m_line->setText(m_line->text() + caption); }

void TFormKlavye::BoslukClick() { m_line->setText(m_line->text() + QLatin1Char(' ')); }

// Removes the last character, not the one at the cursor. The shorter text goes through
// sEdit1Change() again, so a completed name in the target is looked up anew.
void TFormKlavye::SilClick()
{
    QString t = m_line->text();
    if (t.isEmpty())
        return;
    t.chop(1);
    m_line->setText(t);
}

void TFormKlavye::HarfDegistirClick()
{
    // Turkish casing: I <-> ı and İ <-> i; typed text is left as it is.
    const bool toSmall = m_caseKey->text() == Touch::caption(CapitalsCaption);
    m_caseKey->setText(Touch::caption(toSmall ? SmallsCaption : CapitalsCaption));
    for (QPushButton* b : m_letterKeys)
        b->setText(toSmall ? TrText::lower(b->text()) : TrText::upper(b->text()));
}

void TFormKlavye::KapatClick() { close(); }

void TFormKlavye::sEdit1Change(const QString& text)
{
    const Mode* m = modeNamed(tickedMode());
    if (!m || !m_target.text)
        return;
    // The typed text goes out first and stands if no row matches; otherwise the found name
    // replaces it below. With "AY" typed, the target gets "AY" and then perhaps "AYRAN", while
    // m_line keeps "AY", so the next key continues the typed text and not the completed name.
    m_target.text(text);
    if (m->lookup == Lookup::None || text.isEmpty())
        return; // an emptied line completes to nothing, so closing picks no name by accident
    Dataset* ds = m->lookup == Lookup::Customers ? m_customers : m_products;
    const QString column = m->lookup == Lookup::Customers ? QStringLiteral("AdiSoyadi") : QStringLiteral("UrunAdi");
    // Bound and escaped by the data layer: "%" and "_" typed here match themselves.
    ds->applyFilter(Filter().contains(column, text));
    if (ds->first())
        m_target.text(ds->text(column));
}

void TFormKlavye::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        // Set before finishMode(), which runs the target's own code, so a further close event
        // cannot run the handler twice. Deletion after the owner is destroyed sends no close event
        // here, and then finishMode() is not run.
        m_closed = true;
        finishMode(tickedMode());
    }
    event->accept();
}

void TFormKlavye::finishMode(const QString& name)
{
    const Mode* m = modeNamed(name);
    if (!m)
        return;
    // Enabled before done(), since Qt gives no focus to a widget in a disabled window and the
    // handler may want to set it.
    if (m_target.window)
        m_target.window->setEnabled(true);
    if (m_target.done)
        m_target.done();
    // Comes after done(), so the handler still finds the chosen name in the box. It writes
    // straight to the target and leaves m_line untouched.
    if (m->emptyAfter && m_target.text)
        m_target.text(QString());
}
