#include "WheelGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace {

class Guard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel || !watched->isWidgetType())
            return false;
        if (!qobject_cast<QAbstractSpinBox*>(watched) && !qobject_cast<QComboBox*>(watched))
            return false;
        // Taken from the box but left unaccepted, so the application hands it to the box's parent.
        event->ignore();
        return true;
    }
};

} // namespace

namespace WheelGuard {

void install(QApplication* app)
{
    if (!app || app->property("tzWheelGuard").toBool())
        return;
    app->setProperty("tzWheelGuard", true);
    app->installEventFilter(new Guard(app));
}

} // namespace WheelGuard
