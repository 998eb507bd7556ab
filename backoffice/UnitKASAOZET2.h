#pragma once

#include "CashSummary.h"
#include "OwnedWindow.h"

#include <QHash>
#include <QStringList>

class DataModel;
class Dataset;
class PeriodBar;
class FittingLabel;
class QGroupBox;
class QLabel;
class QTabWidget;
class TouchGrid;

// "KASA": what the business took in and paid out over a period of whole days. The "Üretim" tab
// totals the service orders by their promised delivery, the "Satış" tab the till's sales and
// returns, the expenses and the customers' collections and payments; each lists the rows behind
// its figures and prints them as a day summary on roll paper. The window writes nothing but the
// scratch rows of its summaries.
class TformKASAOZET2 : public SoleOwnedWindow<TformKASAOZET2>
{
    Q_OBJECT
public:
    TformKASAOZET2(QWidget* mainWindow, DataModel& model);

    // The window's own datasets by their names ("tableSatislar", "tableHazirUretimHizmet", …).
    Dataset* dataset(const QString& name) const { return m_datasets.value(name); }
    QTabWidget* pages() const { return m_tabs; }

public slots:
    void FormCreate();
    void FormClose() override;
    void SatisFiltrele();
    void SatisToplamlariHesapla();
    void UretimFiltrele();
    void UretimToplamlariHesapla();

    void sBitBtn1Click(); // Bugün
    void sBitBtn2Click(); // Dün
    void sBitBtn3Click(); // Bu Hafta
    void sBitBtn4Click(); // Bu Ay
    void sBitBtn5Click(); // Bu Yıl
    void sBitBtn6Click(); // Tüm Zamanlar
    void hesaplaClick();  // İki Tarih Arası
    void BitBtn2Click();  // Raporla (sales)
    void KapatClick();

    void sBitBtn7Click();
    void sBitBtn8Click();
    void sBitBtn9Click();
    void sBitBtn10Click();
    void sBitBtn11Click();
    void sBitBtn12Click();
    void Button1Click(); // İki Tarih Arası (service)
    void BitBtn3Click(); // Raporla (service)
    void BitBtn5Click(); // KAPAT (service)

private:
    using Handler = void (TformKASAOZET2::*)();
    // A tab's period bar. `names`: the six period keys, the two dates, then "İki Tarih Arası",
    // "Raporla" and "KAPAT"; `handlers`: the keys' handlers in the same order.
    PeriodBar* periodBar(QWidget* page, const QStringList& names, const QList<Handler>& handlers);
    void buildSalesTab(QWidget* page);
    void buildServiceTab(QWidget* page);
    // The sales tab is built and filled the first time it comes to the front, over the day the
    // window opened on: until then its lists, figures and period keys are not needed.
    void showSales();
    // The service tab's lists of one state: the orders on their tab, the lines of the order
    // chosen beside the figures. Those of the tabs behind the first are built the first time
    // their tab comes to the front.
    struct ServiceList
    {
        QString state;
        bool withDate = false;
        QGroupBox* orders = nullptr;
        QGroupBox* lines = nullptr;
        bool built = false;
    };
    void buildServiceList(ServiceList& list);
    // A dataset of the window over `table`, in the order of `sort`, not yet open.
    Dataset* own(const QString& name, const QString& table, const QList<SortKey>& sort = {});
    // The list `name` narrowed to `filter`, on its last row when `atLast`; opened here the first time.
    void narrow(const QString& name, const Filter& filter, bool atLast = false);
    TouchGrid* grid(const QString& name, Dataset* dataset, const QList<QPair<QString, QString>>& columns,
                    QWidget* parent);
    void follow(Dataset* master, Dataset* detail, const QString& key);
    void setSalesSpan(CashSummary::Span span);
    void setServiceSpan(CashSummary::Span span);
    void recomputeSales();
    void receiptsAtStart();
    // The figures `names` show no number.
    void clearFigures(const QStringList& names);
    void recomputeService();
    void printSummary(const QString& component, const CashSummary::SummaryRows& rows);
    FittingLabel* figureLabel(const QString& name, QWidget* parent);
    // On a screen higher than the layout's, the captions under the lists grow no more than the
    // screen's added rows carry: decided on the service tab's frames, whose ten rows are the
    // tallest, and kept for the sales tab's.
    void keepRowsForLists(int screenHeight);
    void keepRows(QWidget* page);

    QTabWidget* m_tabs = nullptr;
    PeriodBar* m_salesBar = nullptr;   // tarih1, tarih2
    PeriodBar* m_serviceBar = nullptr; // tarihim1, tarihim2
    QHash<QString, Dataset*> m_datasets;
    QHash<QString, FittingLabel*> m_figures;
    QString m_figureSheet;
    QString m_framesSheet; // the figure frames' rule on a high screen; empty where none is needed
    QWidget* m_salesPage = nullptr;
    QList<ServiceList> m_serviceLists;
    QDate m_openedOn;
    // What the figures were last computed over: the reports print these, not the pickers.
    CashSummary::Period m_salesPeriod;
    CashSummary::Period m_servicePeriod;
    // While the service tab is recomputed, and once its lists stand on the period.
    bool m_recomputingService = false;
    bool m_serviceListsNarrowed = false;
    CashSummary::SalesFigures m_sales;
    CashSummary::ServiceFigures m_service;
};
