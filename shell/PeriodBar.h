#pragma once

#include <QDate>
#include <QStringList>
#include <QWidget>

class QDateEdit;
class QGridLayout;
class QPushButton;

// The period keys of a window that sums over whole days: "Bugün", "Dün", "Bu Hafta", "Bu Ay",
// "Bu Yıl" and "Tüm Zamanlar" in a row, under them the start and end dates and the window's own
// keys beside them. The keys only show; the window connects each to its handler, which works
// out the period and sets it here.
class PeriodBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int KeyCount = 6;

    // `keyNames`: the six keys' object names in the order above; the dates' names.
    PeriodBar(const QStringList& keyNames, const QString& fromName, const QString& toName, QWidget* parent);

    QPushButton* key(int index) const { return m_keys.at(index); }
    // A key of the window's own after the dates, left to right.
    QPushButton* addKey(const QString& objectName, const QString& caption);

    QDate from() const;
    QDate to() const;
    void setPeriod(const QDate& from, const QDate& to);

private:
    QGridLayout* m_grid = nullptr;
    QList<QPushButton*> m_keys;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    int m_nextColumn = 3;
};
