#pragma once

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

// The settings row SMS_AYARI NO 1 as the SMS window edits it. A switch is on when it holds 1.
struct SmsAyari
{
    QString kullaniciNo, kullaniciAdi, sifre, orginator; // API_KUL_NO, API_KUL_ADI, API_SIFRE, ORGINATOR
    QString kabulMesaji, bittiMesaji;                    // SMS_MESAJ_KABUL, SMS_MESAJ_BITTI
    bool kabulIsim = false, kabulKg = false, kabulTarih = false, bittIsim = false;
    bool hataKoduUyari = false, okUyari = false, ok2Uyari = false; // SMS_HATAKODU_UYARI, SMS_OK_UYARI, SMS_OK2_UYARI
    bool aktif = false;                                             // AKTIFLIK

    // The main window's settings dataset, filtered to NO 1 (and left so).
    static Dataset& row(DataModel& model);
    static SmsAyari load(DataModel& model);
    // Posts the row; throws DataError (the dataset's edit is cancelled).
    void save(DataModel& model) const;
};

// The recipient list of the bulk SMS: the work table TopluSMS.
namespace TopluSmsListesi {

struct Musteri
{
    QString adiSoyadi, telefon, babaAdi; // BabaAdi "1": black-listed
};

// Appends each customer whose name is not on the list yet (judged by name only, over the whole
// table, without regard to case), with KaraListe a copy of BabaAdi; with skipBlackListed the
// black-listed customers are left out. One transaction; returns the rows added.
int ekle(Database& db, const QList<Musteri>& musteriler, bool skipBlackListed);
// Deletes the black-listed rows among the rows the dataset selects. Returns the rows deleted.
int karaListeCikar(Dataset& liste);
// The phone numbers of the rows the dataset selects, in its order, joined with "," with no
// blanks; a row without a number adds nothing.
QString numaralar(Dataset& liste);
// Empties the whole table, whatever the list shows.
void bosalt(Database& db);

} // namespace TopluSmsListesi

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
    void Button2Click();  // KAYDET
    void Button1Click();  // KAPAT (first tab)
    void Button5Click();  // KAPAT (second tab)
    void Button4Click();  // GÖNDER
    void Edit5Change();   // customers search
    void SpeedButton1Click();
    void Edit6Change();   // list search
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
