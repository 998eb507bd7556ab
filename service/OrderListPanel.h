#pragma once

#include "Dataset.h"
#include "DatasetModel.h"
#include "Filter.h"
#include "Money.h"
#include "OrderFigures.h"

#include <QWidget>

#include <optional>

#include <memory>

class DataModel;

class QDateEdit;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TouchGrid;

// How one window of the order family lists its orders.
struct OrderListConfig
{
    QString ordersTable = QStringLiteral("uretim_hizmet");
    QString linesTable = QStringLiteral("uretim_hizmette_islemler");
    Filter listCondition; // which orders the window is about
    SortKey listOrder;    // the order of the whole list
    QList<DatasetModel::ColumnSpec> orderColumns;
    QString ordersHeading = QStringLiteral("İşleme Ait Fişler");
    QString dateHeading; // over the date pickers ("Teslimat"); none when empty
    QString fromCaption = QStringLiteral("Başlangıç");
    QString toCaption = QStringLiteral("Bitiş");
    bool quantityFilter = false; // the crop-quantity range and its button
    bool digitBoxes = false;     // the receipt-number and phone boxes take digits only
    QString searchNoteName;      // the note under the search boxes (its object name), when there is one
    QString searchNote;
};

// What the windows that follow orders share: the search boxes, the range pickers, the order grid
// with the lines of the selected order beside it, and the four figures. The orders are a dataset
// whose fixed condition is the list (or a search within it) and whose filter is a range narrowing
// what is loaded. Each window decides when it searches, what a search without match shows, and
// whether its figures describe the rows shown or a range of the whole list.
class OrderListPanel : public QWidget
{
    Q_OBJECT
public:
    OrderListPanel(DataModel& model, OrderListConfig config, QWidget* parent);
    ~OrderListPanel() override;

    Dataset& orders() { return *m_orders; }
    Dataset& lines() { return *m_lines; }
    const OrderListConfig& config() const { return m_config; }

    QLineEdit* searchBox(int box) const; // 1 receipt number, 2 name, 3 phone
    QDateEdit* fromDate() const { return m_tarih1; }
    QDateEdit* toDate() const { return m_tarih2; }
    QDoubleSpinBox* fromQuantity() const { return m_spin1; }
    QDoubleSpinBox* toQuantity() const { return m_spin2; }
    TouchGrid* ordersGrid() const { return m_grid; }
    TouchGrid* linesGrid() const { return m_linesGrid; }
    QGridLayout* topArea() const { return m_top; } // a window may add its own controls
    // Under the figures (a note, a window's own controls) and at the far right beside the lines
    // (a window's keys): the orders keep the height.
    QVBoxLayout* underFigures() const { return m_underFigures; }
    QVBoxLayout* besideLines() const { return m_besideLines; }
    // The captions of the order windows: large enough to read from a step away.
    static QLabel* caption(const QString& text, QWidget* parent);

    // The whole list, unfiltered, first order current.
    void loadList();
    // The orders of the list whose box column contains the text, in that column's order.
    void loadSearch(int box, const QString& text);
    Filter searchCondition(int box, const QString& text) const;

    // The rows of the date range (whole days) or of the quantity range (bounds included) on a column.
    Filter dateRange(const QString& column) const;
    Filter quantityRange() const;
    // Narrows what is loaded to a range, without reading the list again; drops the range.
    void narrow(const Filter& range);
    void dropRange();
    // The list's condition, with the search and range in force.
    Filter viewCondition() const;

    // The figures of the orders `where` selects; none when a sum cannot be held, which is said
    // naming the figures, and the figures then show no number.
    std::optional<OrderFigures> figures(const Filter& where) const;
    void showFigures(const std::optional<OrderFigures>& figures);

    // The lines of the current order, or none when there is no order.
    void followSelection();
    bool hasOrders();
    qint64 currentNumber();
    // The range pickers to the last 30 days.
    void proposeLastMonth();
    // The clear: the last 30 days proposed, the search boxes emptied (without a search of their
    // own), the quantities 0.
    void resetInputs();
    void setQuantities(double from, double to);

signals:
    // The operator moved to another order in the grid.
    void orderPicked();
    // The grid now shows other rows (a load, a search, a range) or another current order.
    void ordersShown();
    void searchTextChanged(int box, const QString& text);
    void searchEntered(int box);
    void rightReleased(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void fitFigures();

    DataModel& m_model;
    OrderListConfig m_config;
    std::unique_ptr<Dataset> m_orders;
    std::unique_ptr<Dataset> m_lines;
    QLineEdit* m_boxes[3] = {};
    QDateEdit* m_tarih1 = nullptr;
    QDateEdit* m_tarih2 = nullptr;
    QDoubleSpinBox* m_spin1 = nullptr;
    QDoubleSpinBox* m_spin2 = nullptr;
    TouchGrid* m_grid = nullptr;
    TouchGrid* m_linesGrid = nullptr;
    QGridLayout* m_top = nullptr;
    QVBoxLayout* m_underFigures = nullptr;
    QVBoxLayout* m_besideLines = nullptr;
    QLabel* m_figureLabels[4] = {};
    QFont m_figureFont; // the figures' largest type
    bool m_resetting = false;
};

// The column a search box matches: 1 HizmetNo, 2 MusteriAdi, 3 MusteriTelefon.
QString orderSearchColumn(int box);
