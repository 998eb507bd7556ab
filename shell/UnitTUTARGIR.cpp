#include "UnitTUTARGIR.h"

#include "KeyFilters.h"
#include "Messages.h"
#include "Money.h"
#include "Screen.h"
#include "Skins.h"
#include "Touch.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int DesignWidth = 1335;

// The form's one global reference.
QPointer<TFormTUTARGIR> openPad;

const QStringList& modeNames()
{
    static const QStringList names{"Fiyattangeldi",    "Miktardangeldi",    "Fiyattangeldi2",   "Miktardangeldi2",
                                   "UrunSatisBARKOD",  "UrunKayit2BARKOD",  "UrunKayit2MIKTAR", "UrunKayit2MIKTAR2",
                                   "UrunKayit2AFIYAT", "UrunKayit2SFIYAT1", "UrunKayit2SFIYAT2"};
    return names;
}

} // namespace

TFormTUTARGIR::TFormTUTARGIR(QWidget* owner) : QWidget(nullptr)
{
    // A second tap on a key that opens the pad (the till is not disabled behind it) would lay a
    // second pad over the first, and the first would still hand its value over later. The earlier
    // pad goes as VAZGEÇ goes, enabling what it had disabled.
    if (openPad)
        openPad->close();
    openPad = this;
    // The pad belongs to the window that opened it and goes with it.
    if (owner)
        connect(owner, &QObject::destroyed, this, &QObject::deleteLater);
    setObjectName(QStringLiteral("FormTUTARGIR"));
    setWindowTitle(QStringLiteral("TUTAR GİR"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    const int w = Screen::layoutWidth();
    auto s = [w](int design) { return Touch::scaled(design, w, DesignWidth); };
    setFixedSize(s(404), s(563));

    for (const QString& name : modeNames()) {
        auto* box = new QCheckBox(this);
        box->setObjectName(name);
        box->hide();
    }
    for (const char* name : {"UrunNo", "UrunFiyat", "UrunMiktar", "LabelToplamTutar"}) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->hide();
    }

    m_display = new QLineEdit(this);
    m_display->setObjectName(QStringLiteral("sEdit1"));
    m_display->setGeometry(s(10), s(10), s(250), s(101));
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    installTutarTusuFiltrele(m_display);
    // Digits of 121 pixels at the design size; the pad's own rule outweighs the skin's box type.
    m_digitPx = s(121);
    fitDigits();
    connect(m_display, &QLineEdit::textChanged, this, &TFormTUTARGIR::fitDigits);

    const QString red = QStringLiteral("QPushButton { background: #c62828; color: white; border: none; "
                                       "border-radius: 10px; font-weight: bold; font-size: %1px; }");
    const QString blue = QStringLiteral("QPushButton { background: rgb(33,111,197); color: white; border: none; "
                                        "border-radius: 12px; font-weight: bold; font-size: %1px; }");
    auto* tamam = new QPushButton(QStringLiteral("TAMAM"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    tamam->setGeometry(s(272), s(10), s(120), s(60));
    tamam->setStyleSheet(red.arg(std::max(s(24), 14)));
    auto* vazgec = new QPushButton(QStringLiteral("VAZGEÇ"), this);
    vazgec->setObjectName(QStringLiteral("btnVazgec"));
    // Scaled from its design height it would be below a finger's on a small screen.
    vazgec->setGeometry(s(272), s(74), s(120), std::max(s(45), 40));
    vazgec->setStyleSheet(red.arg(std::max(s(20), 12)));
    connect(tamam, &QPushButton::clicked, this, &TFormTUTARGIR::TamamClick);
    connect(vazgec, &QPushButton::clicked, this, &TFormTUTARGIR::VazgecClick);

    const QStringList keys{"1", "2", "3", "4", "5", "6", "7", "8", "9", ",", "0", "SİL"};
    const bool rounded = !Skins::active();
    for (int i = 0; i < keys.size(); ++i) {
        auto* key = new QPushButton(keys[i], this);
        key->setObjectName(keys[i] == ","                     ? QStringLiteral("tusVirgul")
                           : keys[i] == QStringLiteral("SİL") ? QStringLiteral("tusSil")
                                                              : QStringLiteral("tus") + keys[i]);
        key->setFocusPolicy(Qt::NoFocus);
        key->setGeometry(s(12 + (i % 3) * 130), s(130 + (i / 3) * 106), s(120), s(100));
        key->setStyleSheet(blue.arg(keys[i] == QStringLiteral("SİL") ? std::max(s(23), 14) : std::max(s(63), 24)));
        if (rounded)
            Touch::roundCorners(key, 7, 27);
        connect(key, &QPushButton::clicked, this, [this, k = keys[i]] { keyClick(k); });
    }
    if (rounded)
        Touch::roundCorners(m_display, 7, 7);

    move(Screen::area().center() - rect().center());
}

TFormTUTARGIR* TFormTUTARGIR::current() { return openPad; }

void TFormTUTARGIR::showLine(const QString& number, const QString& price, const QString& quantity, const QString& total)
{
    const QList<QPair<const char*, QString>> texts{
        {"UrunNo", number}, {"UrunFiyat", price}, {"UrunMiktar", quantity}, {"LabelToplamTutar", total}};
    for (const auto& [name, text] : texts)
        findChild<QLabel*>(QString::fromLatin1(name))->setText(text);
}

QCheckBox* TFormTUTARGIR::mode(const QString& name) const { return findChild<QCheckBox*>(name); }

void TFormTUTARGIR::fitDigits()
{
    // A value longer than the display shrinks the type, so every digit typed stays in sight.
    QFont f = m_display->font();
    f.setBold(true);
    const int px = Touch::fittingPixelSize(f, m_display->text(), m_display->width() - 12, m_digitPx);
    // clGradientInactiveCaption behind the keys.
    const QString sheet = QStringLiteral("QWidget#FormTUTARGIR { background: #d7e4f2; }"
                                         "QLineEdit#sEdit1 { font-size: %1px; font-weight: bold; padding: 0px;"
                                         " min-height: 0px; }")
                              .arg(px);
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}

bool TFormTUTARGIR::disablesOpener() const
{
    return mode(QStringLiteral("Fiyattangeldi"))->isChecked() || mode(QStringLiteral("Miktardangeldi"))->isChecked();
}

void TFormTUTARGIR::tick(const QString& name, InputTarget target)
{
    m_target = std::move(target);
    if (QCheckBox* box = mode(name))
        box->setChecked(true);
    if (disablesOpener() && m_target.window)
        m_target.window->setEnabled(false);
}

void TFormTUTARGIR::keyClick(const QString& key)
{
    if (key == QStringLiteral("SİL")) {
        QString t = m_display->text();
        t.chop(1);
        m_display->setText(t);
        return;
    }
    // The comma key adds one whatever the display holds; TAMAM checks the value.
    m_display->setText(m_display->text() + key);
}

void TFormTUTARGIR::TamamClick()
{
    if (m_display->text().isEmpty()) {
        Messages::show(QStringLiteral("Değer Boş Gönderemezsiniz. Lütfen Değer giriniz."));
        return;
    }
    QString value = m_display->text();
    // A barcode is handed over as typed: its leading zeros and its length are its own.
    const bool barcode =
        mode(QStringLiteral("UrunSatisBARKOD"))->isChecked() || mode(QStringLiteral("UrunKayit2BARKOD"))->isChecked();
    // The pad's keys type no "." and no "-": whatever else reached the display ("1.5" pasted, say)
    // is refused whole, never read as another number.
    if (!barcode) {
        const AmountInput::Reading reading = AmountInput::read(value, m_target.rule);
        if (!reading) {
            Messages::show(reading.message);
            return;
        }
    }
    // The opener is enabled before its handler runs, as the handler may open another window.
    if (m_target.window)
        m_target.window->setEnabled(true);
    if (m_target.text)
        m_target.text(value);
    if (m_target.done)
        m_target.done();
    close();
}

void TFormTUTARGIR::VazgecClick() { close(); }

void TFormTUTARGIR::closeEvent(QCloseEvent* event)
{
    if (disablesOpener() && m_target.window)
        m_target.window->setEnabled(true);
    if (openPad == this)
        openPad = nullptr;
    event->accept();
}
