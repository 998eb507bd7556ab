#include "UnitINDIRIMLER.h"

#include "AmountInput.h"

#include "KeyFilters.h"
#include "Messages.h"
#include "TillPricing.h"
#include "Touch.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int DesignWidth = 1227;
const QString EmptyDiscount = QStringLiteral("İndirim Boş Olamaz.");

} // namespace

TFormINDIRIMLER::TFormINDIRIMLER(DiscountOpener opener, QWidget* owner)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_opener(std::move(opener))
{
    // A top-level window: a child would be disabled along with the till it disables.
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
    setObjectName(QStringLiteral("FormINDIRIMLER"));
    setWindowTitle(QStringLiteral("INDIRIMLER"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    build();
    if (m_opener.window)
        m_opener.window->setEnabled(false);
}

void TFormINDIRIMLER::build()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int sw = screen ? screen->geometry().width() : 1024;
    auto s = [sw](int design) { return Touch::scaled(design, sw, DesignWidth); };
    setFixedSize(s(900), s(475));
    // A light pad in every skin, its boxes white: the amounts read at arm's length.
    setStyleSheet(QStringLiteral("QWidget#FormINDIRIMLER { background: #d7e4f2; border: 2px solid #51a8ff; }"
                                 "#FormINDIRIMLER QLabel { color: #000000; background: transparent; }"
                                 "#FormINDIRIMLER QLineEdit { background: #ffffff; color: #000000; "
                                 "border: 1px solid #51a8ff; border-radius: 4px; font-family: Arial; "
                                 "font-weight: bold; font-size: %1px; }")
                      .arg(std::max(s(34), 20)));

    QFont boxFont(QStringLiteral("Arial"));
    boxFont.setPixelSize(std::max(s(34), 20));
    boxFont.setBold(true);
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setBold(true);
    labelFont.setPixelSize(Touch::fittingPixelSize(labelFont, QStringLiteral("İNDİRİM"), s(130) - 4, std::max(s(24), 14)));

    struct Row
    {
        const char* box;
        const char* label;
        const char* caption;
    };
    const Row rows[] = {{"sEdit6", "sLabel1", "TUTAR"}, {"sEdit1", "sLabel2", "İNDİRİM"}, {"sEdit4", "sLabel3", "GENEL\nTOPLAM"}};
    QLineEdit* boxes[3];
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromUtf8(rows[i].caption), this);
        l->setObjectName(QString::fromLatin1(rows[i].label));
        l->setFont(labelFont);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(s(10), s(15 + i * 80), s(130), s(70));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(rows[i].box));
        e->setFont(boxFont);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setGeometry(s(150), s(15 + i * 80), s(260), s(70));
        boxes[i] = e;
    }
    m_tutar = boxes[0];
    m_indirim = boxes[1];
    m_genel = boxes[2];
    for (QLineEdit* ro : {m_tutar, m_genel}) {
        ro->setReadOnly(true);
        ro->setEnabled(false);
        // Disabled, yet read: in the text colour, not greyed.
        QPalette p = ro->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
        ro->setPalette(p);
    }
    installTutarTusuFiltrele(m_indirim);
    connect(m_indirim, &QLineEdit::textChanged, this, &TFormINDIRIMLER::followDiscount);

    const QString key = QStringLiteral("QPushButton { background: rgb(%1); color: white; border: none; "
                                       "border-radius: %2px; font-family: Arial; font-weight: bold; "
                                       "font-size: %3px; } QPushButton:pressed { background: rgb(20,70,130); }");
    const QString blue = QStringLiteral("33,111,197");
    const QString green = QStringLiteral("0,164,0");
    const int radius = std::max(s(10), 6);
    QFont keyFont(QStringLiteral("Arial"));
    keyFont.setBold(true);
    const auto makeKey = [&](const char* name, const QString& caption, QRect at, const QString& colour, int px,
                             void (TFormINDIRIMLER::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(s(at.x()), s(at.y()), s(at.width()), s(at.height()));
        b->setStyleSheet(key.arg(colour).arg(radius).arg(px));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };

    // The stepper: "-", the stepped value, "+"; under it the two ways to take it.
    const int stepPx = std::max(s(36), 18);
    makeKey("Label17", QStringLiteral("-"), QRect(10, 265, 110, 70), blue, stepPx, &TFormINDIRIMLER::Label17Click);
    m_stepped = new QLineEdit(this);
    m_stepped->setObjectName(QStringLiteral("sEdit7"));
    m_stepped->setReadOnly(true);
    m_stepped->setFont(boxFont);
    m_stepped->setAlignment(Qt::AlignCenter);
    m_stepped->setGeometry(s(130), s(265), s(160), s(70));
    makeKey("Label18", QStringLiteral("+"), QRect(300, 265, 110, 70), blue, stepPx, &TFormINDIRIMLER::Label18Click);
    const int wayPx = Touch::fittingPixelSize(keyFont, QStringLiteral("TL İNDİRİM"), s(195) - 12, std::max(s(24), 14));
    makeKey("Label15", QStringLiteral("% İNDİRİM"), QRect(10, 350, 195, 70), blue, wayPx, &TFormINDIRIMLER::Label15Click);
    makeKey("Label19", QStringLiteral("TL İNDİRİM"), QRect(215, 350, 195, 70), blue, wayPx,
            &TFormINDIRIMLER::Label19Click);

    struct Digit
    {
        const char* name;
        const char* caption;
        void (TFormINDIRIMLER::*slot)();
    };
    const Digit digits[] = {{"Label426", "1", &TFormINDIRIMLER::Label426Click}, {"Label1", "2", &TFormINDIRIMLER::Label1Click},
                            {"Label2", "3", &TFormINDIRIMLER::Label2Click},     {"Label4", "4", &TFormINDIRIMLER::Label4Click},
                            {"Label5", "5", &TFormINDIRIMLER::Label5Click},     {"Label6", "6", &TFormINDIRIMLER::Label6Click},
                            {"Label8", "7", &TFormINDIRIMLER::Label8Click},     {"Label9", "8", &TFormINDIRIMLER::Label9Click},
                            {"Label10", "9", &TFormINDIRIMLER::Label10Click},   {"Label12", ",", &TFormINDIRIMLER::Label12Click},
                            {"Label13", "0", &TFormINDIRIMLER::Label13Click},   {"Label14", "SİL", &TFormINDIRIMLER::Label14Click}};
    for (int i = 0; i < 12; ++i)
        makeKey(digits[i].name, QString::fromUtf8(digits[i].caption),
                QRect(430 + (i % 3) * 95, 15 + (i / 3) * 95, 87, 87), blue, std::max(s(34), 18), digits[i].slot);

    const QString whole = QStringLiteral("GENEL\nİNDİRİM\nUYGULA");
    const QString line = QStringLiteral("SEÇİLİ\nÜRÜNE\nİNDİRİM\nUYGULA");
    const int applyPx = Touch::fittingPixelSize(keyFont, QStringLiteral("İNDİRİM"), s(165) - 14, std::max(s(24), 14));
    makeKey("Label20", whole, QRect(725, 15, 165, 180), green, applyPx, &TFormINDIRIMLER::Label20Click);
    makeKey("Label7", line, QRect(725, 205, 165, 182), green, applyPx, &TFormINDIRIMLER::Label7Click);
    const int exitPx = std::max(s(26), 16);
    makeKey("Label11", QStringLiteral("ÇIKIŞ"), QRect(430, 400, 460, 62), QStringLiteral("198,40,40"), exitPx,
            &TFormINDIRIMLER::Label11Click);

    if (screen)
        move(screen->geometry().center() - rect().center());
}

void TFormINDIRIMLER::setAmounts(const QString& tutar, const QString& indirim, const QString& genelToplam)
{
    m_tutar->setText(tutar);
    m_indirim->setText(indirim);
    // The till's own total: with a discount in force it is what the till shows.
    m_genel->setText(genelToplam);
}

void TFormINDIRIMLER::followDiscount()
{
    // While İNDİRİM is no number (a lone ",") GENEL TOPLAM keeps what it showed.
    if (const auto left = TillDiscount::remaining(m_tutar->text(), m_indirim->text()))
        m_genel->setText(*left);
}

void TFormINDIRIMLER::append(const QString& key) { m_indirim->setText(m_indirim->text() + key); }

void TFormINDIRIMLER::Label426Click() { append(QStringLiteral("1")); }
void TFormINDIRIMLER::Label1Click() { append(QStringLiteral("2")); }
void TFormINDIRIMLER::Label2Click() { append(QStringLiteral("3")); }
void TFormINDIRIMLER::Label4Click() { append(QStringLiteral("4")); }
void TFormINDIRIMLER::Label5Click() { append(QStringLiteral("5")); }
void TFormINDIRIMLER::Label6Click() { append(QStringLiteral("6")); }
void TFormINDIRIMLER::Label8Click() { append(QStringLiteral("7")); }
void TFormINDIRIMLER::Label9Click() { append(QStringLiteral("8")); }
void TFormINDIRIMLER::Label10Click() { append(QStringLiteral("9")); }
void TFormINDIRIMLER::Label13Click() { append(QStringLiteral("0")); }
void TFormINDIRIMLER::Label12Click() { append(QStringLiteral(",")); }

void TFormINDIRIMLER::Label14Click()
{
    QString t = m_indirim->text();
    t.chop(1);
    m_indirim->setText(t);
}

void TFormINDIRIMLER::step(int delta)
{
    if (const auto next = TillDiscount::step(m_stepped->text(), delta))
        m_stepped->setText(*next);
}

void TFormINDIRIMLER::Label18Click() { step(1); }
void TFormINDIRIMLER::Label17Click() { step(-1); }

void TFormINDIRIMLER::Label15Click()
{
    if (m_stepped->text().isEmpty()) {
        Messages::show(QStringLiteral("artı eksi olarak, Lütfen % Değer Giriniz"));
        return;
    }
    const auto percent = TillDiscount::value(m_stepped->text());
    const auto tutar = TillDiscount::amount(m_tutar->text());
    if (!percent || !tutar)
        return;
    m_indirim->setText(TillDiscount::percentOf(*percent, *tutar).toPlainText());
}

void TFormINDIRIMLER::Label19Click()
{
    if (m_stepped->text().isEmpty()) {
        Messages::show(QStringLiteral("artı eksi olarak, Lütfen Değer Giriniz"));
        return;
    }
    m_indirim->setText(m_stepped->text());
}

std::optional<Money> TFormINDIRIMLER::discountToApply()
{
    if (m_indirim->text().isEmpty()) {
        Messages::show(EmptyDiscount);
        return std::nullopt;
    }
    const AmountInput::Reading value = AmountInput::read(m_indirim->text(), AmountInput::Discount);
    if (!value) {
        Messages::show(value.message);
        return std::nullopt;
    }
    return TillDiscount::wholeSale(*value.value);
}

void TFormINDIRIMLER::Label20Click()
{
    const auto value = discountToApply();
    if (!value)
        return;
    // The pad stays open on a refusal, as on its own.
    if (m_opener.wholeSale)
        if (const QString problem = m_opener.wholeSale(*value); !problem.isEmpty()) {
            Messages::show(problem);
            return;
        }
    if (m_opener.window)
        m_opener.window->setEnabled(true);
    close();
}

void TFormINDIRIMLER::Label7Click()
{
    if (m_opener.lineProblem) {
        if (const QString problem = m_opener.lineProblem(); !problem.isEmpty()) {
            Messages::show(problem);
            return;
        }
    }
    const auto value = discountToApply();
    if (!value)
        return;
    if (m_opener.line)
        if (const QString problem = m_opener.line(*value); !problem.isEmpty()) {
            Messages::show(problem);
            return;
        }
    if (m_opener.window)
        m_opener.window->setEnabled(true);
    close();
}

void TFormINDIRIMLER::Label11Click() { close(); }

void TFormINDIRIMLER::closeEvent(QCloseEvent* event)
{
    if (m_opener.window)
        m_opener.window->setEnabled(true);
    event->accept();
}
