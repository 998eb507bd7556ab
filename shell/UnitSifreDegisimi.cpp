/*
 * Lets the operator replace a stored PIN after proving knowledge of the old one. The constructor
 * builds three masked boxes and reads the digest of user row 1 once into m_expectedDigest.
 * TamamClick() checks the entries against each other and against that digest, and only then has
 * UserPins store the new PIN and the shared users' list requeried. Every refusal leaves the window
 * open with its entries; success closes it, and closing emits `closed` and frees the window.
 */
#include "UnitSifreDegisimi.h"

#include "DataErrorText.h"
#include "DataModel.h"
#include "DataSchema.h"
#include "MD5.h"
#include "Messages.h"
#include "ModelOwner.h"
#include "OutsideKeyboard.h"
#include "Screen.h"
#include "Touch.h"
#include "UserPins.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int DesignWidth = 1177;

QLineEdit* pinBox(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(255);
    return e;
}

// Compares with '0' to '9' because QChar::isDigit() would also accept digits of other scripts. An
// empty text passes, so TamamClick() has to refuse that beforehand.
bool digitsOnly(const QString& text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

TformSifreDegisimi::TformSifreDegisimi(ModelOwner* opener)
    : QWidget(nullptr), m_model(opener ? &opener->model() : nullptr)
{
    setObjectName(QStringLiteral("formSifreDegisimi"));
    setWindowTitle(QStringLiteral("GÜVENLİK - KULLANICI"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    const int w = Screen::layoutWidth();

    auto* grid = new QGridLayout(this);
    const int margin = Touch::scaled(24, w, DesignWidth);
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setVerticalSpacing(Touch::scaled(14, w, DesignWidth));
    m_old = pinBox(this, QStringLiteral("tsifre"));
    m_new = pinBox(this, QStringLiteral("ysifrem"));
    m_confirm = pinBox(this, QStringLiteral("ysifred"));
    const QList<QPair<QString, QLineEdit*>> rows{
        {"Eski Şifre :", m_old}, {"Yeni Şifre :", m_new}, {"Şifre Doğrula :", m_confirm}};
    for (int i = 0; i < rows.size(); ++i) {
        auto* caption = new QLabel(rows[i].first, this);
        grid->addWidget(caption, i, 0, Qt::AlignRight);
        rows[i].second->setMinimumWidth(Touch::scaled(300, w, DesignWidth));
        grid->addWidget(rows[i].second, i, 1);
    }

    auto* note = new QLabel(this);
    note->setObjectName(QStringLiteral("labelVarsayilanSifre"));
    note->setProperty("role", "caption");
    note->setWordWrap(true);
    // Takes row 3 across both columns, and stays without text unless the constructor finds the
    // default PIN in use.
    grid->addWidget(note, 3, 0, 1, 2);

    // "Kapat" right of "Klavye", "Tamam" right of "Kapat", with a gap of a share of the screen.
    auto* keys = new QHBoxLayout;
    // 0.99 percent of the layout width: 1920 gives 19.008, so 19 pixels.
    keys->setSpacing(Touch::roundHalfEven(w * 0.99 / 100));
    auto* klavye = new TouchButton(QStringLiteral("btnKlavye"), QStringLiteral("Klavye"), this);
    auto* kapat = new TouchButton(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this);
    auto* tamam = new TouchButton(QStringLiteral("btnTamam"), QStringLiteral("Tamam"), this);
    for (QPushButton* b : {klavye, kapat, tamam}) {
        b->setMinimumSize(Touch::scaled(150, w, DesignWidth), Touch::scaled(60, w, DesignWidth));
        keys->addWidget(b);
    }
    grid->addLayout(keys, 4, 0, 1, 2);
    connect(klavye, &QPushButton::clicked, this, &TformSifreDegisimi::KlavyeClick);
    connect(kapat, &QPushButton::clicked, this, &TformSifreDegisimi::KapatClick);
    connect(tamam, &QPushButton::clicked, this, &TformSifreDegisimi::TamamClick);

    // Without a model the digest stays empty, and TamamClick() then refuses whatever old PIN is
    // entered.
    if (m_model) {
        // The first user's row, read apart from the login's list of users.
        Dataset users(m_model->baglanti(), QStringLiteral("Kullanicilar"));
        users.setBaseFilter(Filter().eq(QStringLiteral("no"), 1));
        users.open();
        if (UserPins::defaultPinInUse(users))
            note->setText(QStringLiteral("İlk kurulum şifresi: %1").arg(defaultPin()));
        // Kept for the window's lifetime and not read again. A successful change closes the
        // window, so the next one starts with the new digest.
        m_expectedDigest = users.text(QStringLiteral("Sifre"));
    }
    adjustSize();
    move(Screen::area().center() - rect().center());
}

void TformSifreDegisimi::TamamClick()
{
    // Two empty new boxes count as equal here and are caught by the empty check further down.
    if (m_new->text() != m_confirm->text()) {
        Messages::show(QStringLiteral("Girdiğiniz Şifreler Farklı. Lütfen Kontrol Edin !"));
        m_confirm->setFocus();
        return;
    }
    if (m_old->text().isEmpty()) {
        Messages::show(QStringLiteral("Lütfen Eski Şifreyi Giriniz."));
        return;
    }
    if (m_new->text().isEmpty()) {
        Messages::show(QStringLiteral("Lütfen Yeni Şifreyi Giriniz."));
        return;
    }
    // The PIN pad can type nothing but digits: any other PIN would lock the operator out.
    if (!digitsOnly(m_new->text())) {
        Messages::show(QStringLiteral("Şifre sadece rakamlardan oluşmalıdır."));
        m_new->setFocus();
        return;
    }
    // The digest of the typed PIN is compared, as the row's column holds a digest and not the PIN.
    // An empty expected digest gets the same message as a wrong PIN.
    if (m_expectedDigest.isEmpty() || MD5Hesapla(m_old->text()) != m_expectedDigest) {
        Messages::show(QStringLiteral("Eski Sifrenizi Yanlış Girdiniz. Lütfen Kontrol Edin !"));
        m_old->setFocus();
        return;
    }
    // Reached only with a digest that was read from a model, so a null pointer here means the
    // model was destroyed while the window was open.
    if (!m_model)
        return;
    // A DataError from either call shows its text and returns, so the success message appears only
    // after both went through.
    try {
        UserPins::change(m_model->baglanti(), m_new->text());
        // The users' list shows the stored row from now on.
        m_model->dataset(QStringLiteral("tableKullanicilar")).requery();
    } catch (const DataError& e) {
        Messages::show(dataErrorText(e));
        return;
    }
    Messages::show(QStringLiteral("Güvenlik Bilgileri Güncellenmiştir."));
    close();
}

void TformSifreDegisimi::KapatClick() { close(); }

void TformSifreDegisimi::KlavyeClick() { startOutsideKeyboard(); }

// Runs for "Kapat", for a successful "Tamam" and for the title bar's close button, so the opener
// gets `closed` whichever way the window goes. The signal is sent before Qt deletes the window on
// the accepted event.
void TformSifreDegisimi::closeEvent(QCloseEvent* event)
{
    emit closed();
    event->accept();
}
