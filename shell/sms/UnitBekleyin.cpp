/*
 * Builds a frameless popup that stays on top of its owner window, and packs it as the pair of
 * callbacks a bulk send takes. The show callback creates the popup, ticks its hidden box, which
 * disables the owner, and lets it paint; the close callback closes it, and closeEvent enables the
 * owner again. Both callbacks share one guarded pointer, so close finds the popup that show made,
 * or nothing if it has already gone.
 */
#include "UnitBekleyin.h"

#include "Screen.h"
#include "SmsGateway.h"
#include "Touch.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int DesignWidth = 1024;

} // namespace

TFormBekleyin::TFormBekleyin(QWidget* owner)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_owner(owner)
{
    // The popup has no Qt parent that would delete it, so it follows the owner by this connection,
    // which ends by itself if the popup goes first.
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
    setObjectName(QStringLiteral("FormBekleyin"));
    setWindowTitle(QStringLiteral("LÜTFEN BEKLEYİNİZ"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);

    const int sw = Screen::layoutWidth();
    auto s = [sw](int design) { return Touch::scaled(design, sw, DesignWidth); };
    setFixedSize(s(381), s(182));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* message = new QPushButton(
        Touch::caption(QStringLiteral("İŞLEMİNİZ BİRAZ ZAMAN ALABİLİR\\r\\nLÜTFEN BEKLEYİNİZ...")), this);
    message->setObjectName(QStringLiteral("Button1"));
    // Tahoma 23 px, scaled; a machine without Tahoma substitutes a wider face, and then the type
    // is made just small enough for both lines to stay inside the rounded corners.
    QFont font(QStringLiteral("Tahoma"));
    int px = s(23);
    const int room = width() - 2 * 16;
    // The first size whose widest line fits ends the loop. 10 px is the floor and is taken
    // unmeasured, even if a line is still too wide.
    for (; px > 10; --px) {
        font.setPixelSize(px);
        const QFontMetrics fm(font);
        int widest = 0;
        for (const QString& line : message->text().split(QLatin1Char('\n')))
            widest = std::max(widest, fm.horizontalAdvance(line));
        if (widest <= room)
            break;
    }
    font.setPixelSize(px);
    message->setFont(font);
    message->setFocusPolicy(Qt::NoFocus);
    message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The skins' button rule would set its own type size.
    message->setStyleSheet(
        QStringLiteral("QPushButton { font-family: Tahoma; font-size: %1px; font-weight: normal; }").arg(px));
    layout->addWidget(message);

    // The hidden mode box of the SMS settings window.
    m_smsayar = new QCheckBox(QStringLiteral("SMSAYAR"), this);
    m_smsayar->setObjectName(QStringLiteral("SMSAYAR"));
    m_smsayar->hide();
    connect(m_smsayar, &QCheckBox::toggled, this, &TFormBekleyin::SMSAYARClick);

    move(Screen::area().center() - rect().center());
}

void TFormBekleyin::SMSAYARClick()
{
    if (m_smsayar->isChecked() && m_owner)
        m_owner->setEnabled(false);
}

void TFormBekleyin::closeEvent(QCloseEvent* event)
{
    // An owner this popup did not disable is left as it is.
    if (m_smsayar->isChecked() && m_owner)
        m_owner->setEnabled(true);
    event->accept();
}

SmsWait TFormBekleyin::waitOver(QWidget* smsWindow)
{
    // The shared_ptr is needed because the lambdas capture by value: a plain QPointer would be
    // copied into close while still null.
    auto popup = std::make_shared<QPointer<TFormBekleyin>>();
    QPointer<QWidget> owner(smsWindow);
    SmsWait wait;
    wait.show = [popup, owner] {
        auto* w = new TFormBekleyin(owner);
        *popup = w;
        w->show();
        Touch::roundCorners(w, 7, 27);
        w->m_smsayar->setChecked(true);
        // Painted before the post holds the thread.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    wait.close = [popup] {
        if (*popup)
            (*popup)->close();
    };
    return wait;
}
