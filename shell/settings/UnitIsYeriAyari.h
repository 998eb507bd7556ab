#pragma once

#include "Money.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class DataModel;
class Database;
class Dataset;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimeEdit;
struct SettingDef;

// "Genel Ayarlar": the business profile, the daily capacity and appointment hours of the
// delivery scheduler, the counter's switches, and the receipt printing settings. Each group is
// saved by its own button with its own message; closing saves nothing.
class TFormIsYeriAyari : public QWidget
{
    Q_OBJECT
public:
    TFormIsYeriAyari(QWidget* mainWindow, DataModel& model);

    static TFormIsYeriAyari* open(QWidget* mainWindow, DataModel& model);
    // The PDF folder offered in the printer lists: "PDF:" and a folder beside the database.
    static QString pdfPrinterName(DataModel& model);

public slots:
    void ProfilKaydetClick(); // profile "KAYDET"
    void Button1Click();      // capacity "Kaydet"
    void sBitBtn8Click();     // hours "Kaydet"
    void Button2Click();      // switches "Kaydet"
    void SiparisFisKaydetClick();
    void HizliSatisKaydetClick();
    void BarkodKaydetClick();
    void NakitKaydetClick();
    void KrediKartKaydetClick();
    void VeresiyeKaydetClick();
    void CokluOdemeKaydetClick();
    void TamamlaKaydetClick();
    void sBitBtn10Click(); // copies "Kaydet"
    void KapatClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildProfile();
    QWidget* buildCapacity();
    QWidget* buildSwitches();
    QWidget* buildHours();
    QWidget* buildPrinterGroup(const QString& title, const QString& key, bool withDesign);
    QWidget* buildPrintMode(const QString& title, const SettingDef& def);
    QWidget* buildCopies();
    void load();
    void fillPrinters(QComboBox* list, const SettingDef& def);
    void fillDesigns(QComboBox* list, const SettingDef& def);
    void savePrinterGroup(const SettingDef& printer, QComboBox* printerList, const SettingDef* design,
                          QComboBox* designList);
    void savePrintMode(const SettingDef& def, const QString& message);
    Dataset& businessRow(); // row UreticiNo 1, read again
    Money currentCapacity();
    void showSummary();
    // Runs one save of the business row; a refused write is shown and gives false.
    bool saveBusinessRow(const std::function<void(Database&)>& save);

    QPointer<QWidget> m_main;
    DataModel& m_model;
    Dataset* m_business = nullptr;
    QHash<QString, QButtonGroup*> m_printModes;
    bool m_closed = false;
};
