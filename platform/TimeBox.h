#pragma once

#include <QTimeEdit>

// The one time box of the program: "HH:mm". As with the date box, its value changes through
// typed digits only: no step keys, no wheel and no press on its frame, so a finger sliding over
// it cannot move a promised time unseen.
class TimeBox : public QTimeEdit
{
    Q_OBJECT
public:
    TimeBox(const QString& objectName, QWidget* parent = nullptr);

protected:
    StepEnabled stepEnabled() const override;
    void wheelEvent(QWheelEvent* event) override;
};
