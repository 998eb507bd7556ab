#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

class QAbstractItemView;
class QMenu;

// A grid's context menu: shown where the right button is released over the grid, or where a
// finger rests on a row for a moment on a touch screen.
class GridMenu : public QObject
{
    Q_OBJECT
public:
    GridMenu(QAbstractItemView* grid, QMenu* menu);

signals:
    // Before the menu shows: the grid's row under the point is current by then.
    void aboutToPopup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void popup(const QPoint& globalPos);

    QAbstractItemView* m_grid;
    QMenu* m_menu;
    QTimer m_hold;
    QPoint m_pressedAt;
};
