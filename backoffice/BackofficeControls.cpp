/*
 * Adds tap handling to widgets and sets up the columns, stripes and headings of grids. The grid
 * functions only hand settings to the TouchGrid, which applies them itself; onTap() leaves an
 * event filter behind that lives as long as its widget.
 */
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
    // The widget becomes the filter's parent, so the filter and its action are destroyed with it.
    TapFilter(QWidget* widget, std::function<void()> action) : QObject(widget), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            auto* w = static_cast<QWidget*>(watched);
            // The position is relative to the widget, so a finger that slides off before lifting
            // cancels the tap.
            if (e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint())) {
                m_action();
                // The release stops here: the widget's own release handling doesn't run, nor does
                // a filter installed earlier on it.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

void keepColumnShares(TouchGrid* grid, const QList<int>& tenThousandths, const QList<int>& givesWay)
{
    // Shares count in ten-thousandths of the width: 2500 is a quarter.
    grid->setColumnShares(TouchGrid::ColumnShares{tenThousandths, givesWay, true, 9});
}

void fitColumns(TouchGrid* grid, const QList<int>& stretch, const QList<int>& givesWay)
{
    // Measured in the type the grid is shown in, on its rows, whenever they or its width change.
    TouchGrid::ColumnFit fit;
    fit.stretch = stretch;
    fit.givesWay = givesWay;
    // The type doesn't step down below 9 points; past that the grid scrolls sideways.
    fit.smallestPointSize = 9;
    grid->setColumnFit(fit);
}

void onTap(QWidget* widget, std::function<void()> action)
{
    widget->installEventFilter(new TapFilter(widget, std::move(action)));
}

FittingLabel* figure(const QString& objectName, QWidget* parent)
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
    // A sheet set on the header itself wins over the window's, so these headings are black even
    // where AccountsLook::apply() has set another title colour.
    grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: #000000; font-weight: bold; "
                       "padding: 2px; border: 1px solid #3d8ee6; }")
            .arg(AccountsLook::Selected.name()));
}

} // namespace BackofficeControls
