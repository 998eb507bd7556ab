#pragma once

#include "SmsSettings.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class DataModel;
class Database;
class Dataset;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TouchGrid;

// "SMS": the gateway account, the standard message texts and their switches (first tab), and one
// text sent to a hand-picked list of customers (second tab). One window at a time; the main
// window is disabled while it is open. The list table is emptied when it opens and closes.
//
// Controls without a name of their own in the design carry these names: PageControl1 with
// TabSheet1 and TabSheet2; the customers grid DBGrid1 with its search box Edit5 and clear key
// SpeedButton1; the list grid DBGrid2 with Edit6 and SpeedButton2; the keys between the grids
// BitBtnKaraListeHaricEkle, BitBtnTumunuEkle, BitBtnKaraListeCikar, BitBtnTumunuCikar.
class TFormSMSAYARI : public QWidget
{
    Q_OBJECT
public:
    TFormSMSAYARI(QWidget* mainWindow, DataModel& model);
    ~TFormSMSAYARI() override;

    // The open window is raised rather than a second one made.
    static TFormSMSAYARI* open(QWidget* mainWindow, DataModel& model);
    static TFormSMSAYARI* instance();

    Dataset& musteriler() const { return *m_customers; }
    Dataset& liste() const { return *m_list; }

public slots:
    void FormCreate();
    void FormClose();
    void Button2Click(); // KAYDET
    void Button1Click(); // KAPAT (first tab)
    void Button5Click(); // KAPAT (second tab)
    void Button4Click(); // GÖNDER
    void Edit5Change();  // customers search
    void SpeedButton1Click();
    void Edit6Change(); // list search
    void SpeedButton2Click();
    void DBGrid1DblClick(); // add the current customer
    void DBGrid2DblClick(); // remove the current list row
    void KaraListeHaricEkleClick();
    void TumunuEkleClick();
    void KaraListeCikarClick();
    void TumunuCikarClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildSettingsTab();
    QWidget* buildBulkTab();
    void load();
    void addShown(bool skipBlackListed);
    void addCustomers(const QList<TopluSmsListesi::Musteri>& customers, bool skipBlackListed);
    void emptyList();

    QPointer<QWidget> m_main;
    DataModel& m_model;
    Dataset* m_customers = nullptr;
    Dataset* m_list = nullptr;
    QTabWidget* m_pages = nullptr;
    TouchGrid* m_customerGrid = nullptr;
    TouchGrid* m_listGrid = nullptr;
    bool m_closed = false;
};
