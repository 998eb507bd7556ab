#include "UnitGUVENLIK.h"

#include "DataModel.h"
#include "DataSchema.h"
#include "Desktop.h"
#include "FittingLabel.h"
#include "MD5.h"
#include "Messages.h"
#include "ModelOwner.h"
#include "Screen.h"
#include "Skins.h"
#include "Touch.h"
#include "UserPins.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int KeySize = 100;
constexpr int KeyGap = 10;
constexpr int Origin = 20;
// A word's room inside its key each side.
constexpr int KeyMargin = 4;
} // namespace

TFormGUVENLIK::TFormGUVENLIK(ModelOwner* opener) : QWidget(nullptr), m_model(opener ? &opener->model() : nullptr)
{
    setObjectName(QStringLiteral("FormGUVENLIK"));
    setWindowTitle(QStringLiteral("TELVORA ZELVAK v.5.7.1"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    Skins::prepareFont();
    setFont(QFont());
    const int w = Screen::layoutWidth();
    Screen::fill(this);

    m_pin = new QLineEdit(this);
    m_pin->setObjectName(QStringLiteral("tsifre"));
    m_pin->setEchoMode(QLineEdit::Password);
    m_pin->hide();

    // Keys at their design places: 1 2 3 / 4 5 6 / 7 8 9 / VAZGEÇ 0 SİSTEME GİR.
    const QStringList captions{"1", "2", "3", "4", "5", "6", "7", "8", "9", "VAZGEÇ", "0", "SİSTEME\\r\\nGİR"};
    QList<QPushButton*> keys;
    for (int i = 0; i < captions.size(); ++i) {
        QString name;
        if (i == 9)
            name = QStringLiteral("btnVazgec");
        else if (i == 11)
            name = QStringLiteral("btnSistemeGir");
        else
            name = QStringLiteral("tus") + captions[i];
        auto* key = new TouchButton(name, captions[i], this);
        key->setProperty("role", i == 9 || i == 11 ? "" : "pad");
        // "SİSTEME" in a wider screen's type takes the whole key: no padding cuts its ends.
        if (i == 9 || i == 11)
            key->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
        keys << key;
    }
    // The keys are as large as the design's, or as their type needs on a wider screen: the words'
    // type grows with the screen, and a key cut its ends off. The gaps grow with them.
    int side = KeySize;
    for (QPushButton* key : {keys[9], keys[11]}) {
        key->ensurePolished();
        for (const QString& line : key->text().split(QLatin1Char('\n')))
            side = std::max(side, key->fontMetrics().horizontalAdvance(line) + 2 * KeyMargin);
    }
    const int gap = Touch::roundHalfEven(qint64(KeyGap) * side, KeySize);
    for (int i = 0; i < keys.size(); ++i)
        keys[i]->setGeometry(Origin + (i % 3) * (side + gap), Origin + (i / 3) * (side + gap), side, side);
    const QRect key3 = keys[2]->geometry();
    const QRect key6 = keys[5]->geometry();

    // 1, 2. The business name beside the keys, in the band above them once they have moved down.
    const int down = int(Touch::roundHalfEven(qint64(w) * 61, 1000));
    const int right = int(Touch::roundHalfEven(qint64(w) * 71, 1000));
    const int band = down + Origin;
    // A long name takes smaller type in its band rather than running off the screen.
    auto* business = new FittingLabel(this);
    business->setObjectName(QStringLiteral("sLabelFX2"));
    QFont big = business->font();
    big.setBold(true);
    big.setPointSize(36);
    if (w == 1024) {
        business->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        business->setGeometry(key3.right() + 1 + 33, 0, w - (key3.right() + 1 + 33), band);
        big.setPointSize(Touch::roundHalfEven(w * 0.061));
    } else {
        business->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        business->setGeometry(key6.right() + 1, 0, w - (key6.right() + 1) - 20, band);
    }
    business->setFont(big);
    if (m_model) {
        Dataset& uretici = m_model->dataset(QStringLiteral("tableUreticiler"));
        if (uretici.isOpen())
            business->setText(uretici.text(QStringLiteral("UreticiAdi")));
    }

    m_welcome = new QLabel(QStringLiteral("HOŞGELDİN ADMİN"), this);
    m_welcome->setObjectName(QStringLiteral("sLabelFX1"));
    QFont welcomeFont = m_welcome->font();
    welcomeFont.setBold(true);
    welcomeFont.setPointSize(24);
    m_welcome->setFont(welcomeFont);
    m_welcome->setGeometry(key6.right() + 34, key6.top(), std::max(w - key6.right() - 54, 200), side);
    m_welcome->hide();

    // 3, 4. Rounded keys, moved down and right by a share of the screen width.
    for (QPushButton* key : keys) {
        Touch::roundCorners(key, 2, 15);
        key->move(key->x() + right, key->y() + down);
    }
    m_welcome->move(m_welcome->x(), m_welcome->y() + down);

    // 5. The default PIN is told only while some user still has it.
    auto* note = new QLabel(this);
    note->setObjectName(QStringLiteral("labelVarsayilanSifre"));
    note->setProperty("role", "caption");
    if (m_model && UserPins::defaultPinInUse(m_model->dataset(QStringLiteral("tableKullanicilar"))))
        note->setText(QStringLiteral("İlk kurulum şifresi: %1").arg(defaultPin()));
    const QRect cancel = keys[9]->geometry();
    note->setGeometry(cancel.left(), cancel.bottom() + 1 + 4, 3 * side + 2 * gap + 200, 40);

    for (int i = 0; i < keys.size(); ++i) {
        if (i == 9)
            connect(keys[i], &QPushButton::clicked, this, &TFormGUVENLIK::VazgecClick);
        else if (i == 11)
            connect(keys[i], &QPushButton::clicked, this, &TFormGUVENLIK::SistemeGirClick);
        else
            connect(keys[i], &QPushButton::clicked, this, [this, d = captions[i].toInt()] { digitClick(d); });
    }
}

void TFormGUVENLIK::digitClick(int digit) { m_pin->setText(m_pin->text() + QString::number(digit)); }

void TFormGUVENLIK::SistemeGirClick()
{
    if (m_pin->text().isEmpty()) {
        Messages::show(QStringLiteral("Lütfen Önce Şifreyi Giriniz."));
        return;
    }
    if (!m_model)
        return;
    Dataset& users = m_model->dataset(QStringLiteral("tableKullanicilar"));
    users.setFiltered(false);
    if (users.isEmpty())
        return;
    users.applyFilter(Filter().add(QStringLiteral("Sifre"), Op::EqExact, MD5Hesapla(m_pin->text())));
    if (!users.isEmpty()) {
        m_welcome->show();
        m_accepted = true;
        close();
        return;
    }
    m_pin->clear();
    Messages::show(QStringLiteral("Şifreniz doğru değildir."));
}

void TFormGUVENLIK::VazgecClick()
{
    // The run ends at once; the main window is not closed, so its closing step does not run.
    m_ending = true;
    Desktop::quitProgram();
    hide();
}

void TFormGUVENLIK::keyPressEvent(QKeyEvent* event)
{
    // Escape gives up, like VAZGEÇ.
    if (event->key() == Qt::Key_Escape) {
        VazgecClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormGUVENLIK::closeEvent(QCloseEvent* event)
{
    if (m_accepted) {
        emit pinAccepted();
        event->accept();
        return;
    }
    // Nothing but a matching PIN may open the main window: any other close ends the program.
    if (!m_ending) {
        m_ending = true;
        Desktop::quitProgram();
    }
    event->accept();
}
