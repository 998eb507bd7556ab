#include "UnitTUTARGIR.h"

#include "KeyFilters.h"
#include "Messages.h"
#include "Money.h"
#include "Skins.h"
#include "Touch.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int DesignWidth = 1335;

const QStringList& modeNames()
{
    static const QStringList names{"Fiyattangeldi",     "Miktardangeldi",   "Fiyattangeldi2",   "Miktardangeldi2",
                                   "UrunSatisBARKOD",   "UrunKayit2BARKOD", "UrunKayit2MIKTAR", "UrunKayit2MIKTAR2",
                                   "UrunKayit2AFIYAT",  "UrunKayit2SFIYAT1", "UrunKayit2SFIYAT2"};
    return names;
}

QWidget* topLevelNamed(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

} // namespace

TFormTUTARGIR::TFormTUTARGIR(QWidget* owner) : QWidget(nullptr), m_owner(owner)
{
    setObjectName(QStringLiteral("FormTUTARGIR"));
    setWindowTitle(QStringLiteral("TUTAR GİR"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#FormTUTARGIR { background: #d7e4f2; }"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int w = screen ? screen->geometry().width() : 1024;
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
    QFont big = m_display->font();
    big.setPixelSize(std::max(s(80), 24));
    big.setBold(true);
    m_display->setFont(big);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    installTutarTusuFiltrele(m_display);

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
    vazgec->setGeometry(s(272), s(74), s(120), s(45));
    vazgec->setStyleSheet(red.arg(std::max(s(20), 12)));
    connect(tamam, &QPushButton::clicked, this, &TFormTUTARGIR::TamamClick);
    connect(vazgec, &QPushButton::clicked, this, &TFormTUTARGIR::VazgecClick);

    const QStringList keys{"1", "2", "3", "4", "5", "6", "7", "8", "9", ",", "0", "SİL"};
    const bool rounded = !Skins::active();
    for (int i = 0; i < keys.size(); ++i) {
        auto* key = new QPushButton(keys[i], this);
        key->setObjectName(keys[i] == "," ? QStringLiteral("tusVirgul")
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

    if (screen)
        move(screen->geometry().center() - rect().center());
}

QCheckBox* TFormTUTARGIR::mode(const QString& name) const { return findChild<QCheckBox*>(name); }

QWidget* TFormTUTARGIR::mainWindow() const
{
    if (m_owner && m_owner->objectName() == QLatin1String("MdiForm"))
        return m_owner;
    return topLevelNamed(QStringLiteral("MdiForm"));
}

void TFormTUTARGIR::tick(const QString& name)
{
    if (QCheckBox* box = mode(name))
        box->setChecked(true);
    if ((name == QLatin1String("Fiyattangeldi") || name == QLatin1String("Miktardangeldi")) && mainWindow())
        mainWindow()->setEnabled(false);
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
    value.remove(QLatin1Char('.'));
    // A lone "," or two commas would fail in the receiving handler after it put the line in edit.
    if (!Money::parse(value)) {
        Messages::show(QStringLiteral("Lütfen geçerli bir değer giriniz."));
        return;
    }
    struct HandOver
    {
        const char* mode;
        const char* window;
        const char* label;
        const char* handler;
    };
    static const HandOver order[] = {{"Fiyattangeldi2", "FormUrunSatis", "SatisFiyatiGizli", "SatisFiyatClick"},
                                     {"Miktardangeldi2", "FormUrunSatis", "SatirMiktariGizli", "SatisMiktarClick"},
                                     {"Fiyattangeldi", "MdiForm", "SatisFiyatiGizli", "SatisFiyat"},
                                     {"Miktardangeldi", "MdiForm", "SatirMiktariGizli", "SatisMiktar"}};
    for (const HandOver& h : order) {
        if (!mode(QString::fromLatin1(h.mode))->isChecked())
            continue;
        QWidget* target = QString::fromLatin1(h.window) == QLatin1String("MdiForm")
                              ? mainWindow()
                              : topLevelNamed(QString::fromLatin1(h.window));
        if (!target)
            continue;
        target->setEnabled(true);
        if (auto* label = target->findChild<QLabel*>(QString::fromLatin1(h.label)))
            label->setText(value);
        // The main window's handlers sit behind its hidden buttons; the till's are its slots.
        if (auto* button = target->findChild<QPushButton*>(QString::fromLatin1(h.handler)))
            button->click();
        else
            QMetaObject::invokeMethod(target, h.handler);
    }
    close();
}

void TFormTUTARGIR::VazgecClick() { close(); }

void TFormTUTARGIR::closeEvent(QCloseEvent* event)
{
    if ((mode(QStringLiteral("Fiyattangeldi"))->isChecked() || mode(QStringLiteral("Miktardangeldi"))->isChecked()) &&
        mainWindow())
        mainWindow()->setEnabled(true);
    event->accept();
}
