#include "BackofficeControls.h"

#include "AccountsLook.h"
#include "FittingLabel.h"
#include "Touch.h"
#include "TouchGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>

namespace BackofficeControls {

namespace {

class TapFilter : public QObject
{
public:
    TapFilter(QWidget* widget, std::function<void()> action) : QObject(widget), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            auto* w = static_cast<QWidget*>(watched);
            if (e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint())) {
                m_action();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

class SharesFilter : public QObject
{
public:
    SharesFilter(TouchGrid* grid, QList<int> shares) : QObject(grid), m_grid(grid), m_shares(std::move(shares)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
            apply();
        return QObject::eventFilter(watched, event);
    }

public:
    // The shares divide what the rows can use (the scroll bar left out) among the columns, in
    // their proportions, so that the columns fill the grid.
    void apply()
    {
        qint64 sum = 0;
        for (int share : m_shares)
            sum += share;
        const qint64 w = m_grid->viewport()->width();
        for (int i = 0; i < m_shares.size() && sum > 0; ++i)
            m_grid->setColumnWidth(i, int(Touch::roundHalfEven(w * m_shares[i], sum)));
    }

private:
    TouchGrid* m_grid;
    QList<int> m_shares;
};

} // namespace

void keepColumnShares(TouchGrid* grid, const QList<int>& tenThousandths)
{
    auto* filter = new SharesFilter(grid, tenThousandths);
    grid->viewport()->installEventFilter(filter);
    filter->apply();
}

void fitColumns(TouchGrid* grid, const QList<int>& stretch)
{
    // Measured in the type the grid is shown in, on its rows, whenever they or its width change.
    TouchGrid::ColumnFit fit;
    fit.stretch = stretch;
    fit.smallestPointSize = 9;
    grid->setColumnFit(fit);
}

void onTap(QWidget* widget, std::function<void()> action)
{
    widget->installEventFilter(new TapFilter(widget, std::move(action)));
}

QLabel* figure(const QString& objectName, QWidget* parent)
{
    auto* label = new FittingLabel(QStringLiteral("0,00"), parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

void stripedList(TouchGrid* grid)
{
    // Records count from 1: the first row is odd.
    grid->setStriped(true);
    grid->setColours({QColor(Qt::black), AccountsLook::ActiveCaptionGradient, AccountsLook::InactiveCaptionGradient,
                      AccountsLook::Selected, QColor(Qt::black), QColor()});
}

void blueHeadings(TouchGrid* grid)
{
    grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: #000000; font-weight: bold; "
                       "padding: 2px; border: 1px solid #3d8ee6; }")
            .arg(AccountsLook::Selected.name()));
}

} // namespace BackofficeControls
