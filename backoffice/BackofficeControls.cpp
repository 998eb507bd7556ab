#include "BackofficeControls.h"

#include "Clock.h"
#include "FittingLabel.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QLocale>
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

} // namespace

QDateEdit* datePicker(const QString& objectName, QWidget* parent)
{
    auto* box = new QDateEdit(Clock::today(), parent);
    box->setObjectName(objectName);
    box->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    box->setCalendarPopup(true);
    box->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    box->setMinimumWidth(150);
    // The month to pick from, large enough to tap a day.
    box->calendarWidget()->setMinimumSize(400, 320);
    return box;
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

} // namespace BackofficeControls
