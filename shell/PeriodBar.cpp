/*
 * Lays out a grid with the period keys in row 0 and, in row 1, the two dates followed by the
 * owner's keys. The bar does no date arithmetic: the two date boxes are the only store of the
 * period, written by setPeriod and read by from and to.
 */
#include "PeriodBar.h"

#include "DateBox.h"
#include "Touch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QLabel* caption(const QString& text, QWidget* parent)
{
    return Touch::caption(text, parent, Qt::AlignRight | Qt::AlignVCenter, Touch::CaptionType::Bold);
}

} // namespace

PeriodBar::PeriodBar(const QStringList& keyNames, const QString& fromName, const QString& toName, QWidget* parent)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("QDateEdit { min-height: 44px; }"
                                 "QDateEdit::drop-down { width: 44px; }"
                                 "QPushButton[touch=\"true\"] { min-height: 50px; }"));
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(6);
    const QString captions[KeyCount] = {QStringLiteral("Bugün"),    QStringLiteral("Dün"),
                                        QStringLiteral("Bu Hafta"), QStringLiteral("Bu Ay"),
                                        QStringLiteral("Bu Yıl"),   QStringLiteral("Tüm Zamanlar")};
    // keyNames must hold at least KeyCount names, as at() has no fallback for a missing one.
    for (int i = 0; i < KeyCount; ++i) {
        m_keys.append(new TouchButton(keyNames.at(i), captions[i], this));
        m_grid->addWidget(m_keys.last(), 0, i);
    }
    m_from = new DateBox(fromName, this);
    m_to = new DateBox(toName, this);
    auto* dates = new QHBoxLayout;
    dates->addWidget(caption(QStringLiteral("Başlangıç"), this));
    dates->addWidget(m_from, 1);
    dates->addWidget(caption(QStringLiteral("Bitiş"), this));
    dates->addWidget(m_to, 1);
    // One row high and three columns wide: the dates take columns 0 to 2, which is why
    // m_nextColumn starts at 3.
    m_grid->addLayout(dates, 1, 0, 1, 3);
}

QPushButton* PeriodBar::addKey(const QString& objectName, const QString& caption)
{
    auto* b = new TouchButton(objectName, caption, this);
    // The first added key lands in column 3, under "Bu Ay", and the third in column 5; a fourth
    // would widen the grid past the period keys.
    m_grid->addWidget(b, 1, m_nextColumn++);
    return b;
}

QDate PeriodBar::from() const { return m_from->date(); }
QDate PeriodBar::to() const { return m_to->date(); }

void PeriodBar::setPeriod(const QDate& from, const QDate& to)
{
    m_from->setDate(from);
    m_to->setDate(to);
}
