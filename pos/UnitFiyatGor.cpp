/*
 * Shows one product's name and price on a card above the till and closes by itself after five
 * seconds, or sooner at a touch of its close key. The constructor builds and sizes the card,
 * disables the till and starts the timer; showing the card is left to the caller. Both ways out
 * end in closeEvent, which enables the till, emits closed and schedules the deletion.
 */
#include "UnitFiyatGor.h"

#include "FittingLabel.h"
#include "Screen.h"
#include "Touch.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The popup is drawn for a 1335-pixel screen and scales with the screen width.
constexpr int DesignWidth = 1335;
} // namespace

TFormFiyatGor::TFormFiyatGor(QWidget* till, const QString& name, const QString& price) : QWidget(nullptr), m_till(till)
{
    setObjectName(QStringLiteral("FormFiyatGor"));
    setWindowTitle(QStringLiteral("FİYAT GÖR"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_StyledBackground);
    // The card has no parent, so nothing would delete it together with the till without this
    // connection.
    if (till)
        connect(till, &QObject::destroyed, this, &QObject::deleteLater);

    const int sw = Screen::layoutWidth();
    const auto s = [sw](int size) { return Touch::scaled(size, sw, DesignWidth); };
    // A light card in every skin, so that the price reads the same whatever the till wears.
    setStyleSheet(QStringLiteral("QWidget#FormFiyatGor { background: #d7e4f2; border: 3px solid #216fc5; "
                                 "border-radius: %1px; }"
                                 "#FormFiyatGor QLabel { background: transparent; color: #10304a; }"
                                 "QLabel#UrunAdi { font-size: %2px; font-weight: bold; }"
                                 "QLabel#UrunFiyati { font-size: %3px; font-weight: bold; color: #0b5d1e; }"
                                 "QLabel#Label1 { font-size: %4px; }"
                                 "QPushButton#Image1 { font-size: %5px; font-weight: bold; color: #ffffff; "
                                 "background: #c62828; border: 1px solid #8e1c1c; border-radius: %6px; }")
                      .arg(s(40))
                      .arg(s(44))
                      .arg(s(96))
                      .arg(s(22))
                      .arg(s(34))
                      .arg(s(30)));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(s(48), s(30), s(30), s(24));
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    // The close picture.
    auto* closeKey = new QPushButton(QStringLiteral("✕"), this);
    closeKey->setObjectName(QStringLiteral("Image1"));
    closeKey->setFixedSize(s(60), s(60));
    closeKey->setFocusPolicy(Qt::NoFocus);
    top->addWidget(closeKey);
    root->addLayout(top);
    auto* product = new QLabel(name, this);
    product->setObjectName(QStringLiteral("UrunAdi"));
    product->setAlignment(Qt::AlignCenter);
    product->setWordWrap(true);
    root->addWidget(product);
    auto* amount = new FittingLabel(price, this);
    amount->setObjectName(QStringLiteral("UrunFiyati"));
    amount->setAlignment(Qt::AlignCenter);
    root->addWidget(amount, 1);
    auto* foot = new QLabel(QStringLiteral("5 sn sonra otomatik kapanacaktır."), this);
    foot->setObjectName(QStringLiteral("Label1"));
    foot->setAlignment(Qt::AlignCenter);
    root->addWidget(foot);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(5000);
    connect(m_timer, &QTimer::timeout, this, &QWidget::close);
    connect(closeKey, &QPushButton::clicked, this, &QWidget::close);

    // A long name breaks over more lines than the design has room for: the card grows to hold
    // them, within the screen, rather than cut the first line's accents off.
    const int wanted = root->hasHeightForWidth() ? root->totalHeightForWidth(s(700)) : 0;
    // The height is at least s(420) and at most the screen's. Where s(420) is 420, a name that
    // needs 500 gets 500, one that needs 300 stays at 420, and on an area 480 high the 500 is cut
    // to 480. A layout whose height does not depend on its width gives 0 and so takes s(420).
    resize(s(700), std::min(std::max(s(420), wanted), Screen::area().height()));
    move(Screen::area().center() - rect().center());
    if (m_till)
        m_till->setEnabled(false);
    // The five seconds run from here, not from the show, so the caller should show the card
    // straight away.
    m_timer->start();
}

void TFormFiyatGor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Touch::roundCorners(this, 0, Screen::scaled(60, DesignWidth));
}

// The timer is stopped so that it cannot close the card again while the deletion is pending. The
// till is enabled before closed is emitted, since the handler connected in priceCheck moves the
// focus to the barcode box, which an enabled till alone accepts.
void TFormFiyatGor::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        m_closed = true;
        m_timer->stop();
        if (m_till)
            m_till->setEnabled(true);
        emit closed();
        deleteLater();
    }
    event->accept();
}
