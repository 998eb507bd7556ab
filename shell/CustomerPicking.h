#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The customer the picker hands back, as its row holds them.
struct ChosenCustomer
{
    qint64 number = 0;
    QString name;
    QString phone;
    QString note; // the warning the counter blinks; empty for none
};

// The customer picker as a part that cannot include the till's headers sees it (the counter on
// the main window opens it through the factory "TFormCARI_LISTESI"): it searches what the counter
// typed and hands the choice to the target it is given, knowing no more of its opener than that.
class CustomerPicking
{
public:
    // A customer, or none for a choice in an empty list. A black-listed one is refused before.
    using Target = std::function<void(const std::optional<ChosenCustomer>&)>;
    virtual void handChoiceTo(Target target) = 0;
    // The text put in the name or phone box and searched, as the operator's Enter there would.
    virtual void searchName(const QString& text) = 0;
    virtual void searchPhone(const QString& text) = 0;

protected:
    ~CustomerPicking() = default;
};

Q_DECLARE_INTERFACE(CustomerPicking, "telvora.CustomerPicking")
