#pragma once

#include <QDateEdit>

// The one date box of the program: "dd.MM.yyyy", set to today, with a month large enough to tap a
// day. Its value changes through that month or typed digits only: no step keys, no wheel, and no
// press on its frame (an imprecise tap there would shift a range by a year unseen). It reads the
// same in every skin, and looks greyed out while disabled. The month is built the first time it
// opens, so a window with several date boxes does not build a calendar for each.
class DateBox : public QDateEdit
{
    Q_OBJECT
public:
    DateBox(const QString& objectName, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

    // The month as it opens (built and dressed now if it has not been yet).
    QCalendarWidget* calendarWidget();

protected:
    StepEnabled stepEnabled() const override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool monthDressed_ = false;
};
