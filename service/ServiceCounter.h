#pragma once

#include "CounterCustomer.h"
#include "CounterHold.h"
#include "CounterLayout.h"
#include "CounterPanel.h"
#include "Money.h"
#include "OrderCommit.h"

#include <QStringList>

class DataModel;
class QWidget;

// The processing-service counter on the main window: customer and crop inputs, the operation and
// quantity buttons, the lines grid with its total, the payment keys and the delivery board.
class ServiceCounter : public CounterPanel
{
    Q_OBJECT
public:
    ServiceCounter(QWidget* mainWindow, DataModel& model);

    void buildOperationButtons() override;
    void finishCreate() override;
    void layoutForScreen(int screenWidth) override;
    QWidget* firstBox() const override;
    void discardLines() override;
    void refreshDeliveryBoard() override;
    void clearOrder() override;
    void smsSwitched(bool on) override;
    void orderNoteSwitched(bool on) override;
    void showTemplateCaption(int number, const QString& text) override;

    Money hizmetToplami() const { return m_hizmetToplami; }
    Money sonSatirMiktari() const { return m_sonSatirMiktari; }

    // The hold window's hand-over: what a park stores, what a recall puts back, the hold key.
    CounterState holdState();
    void showRecalled(const CounterState& state);
    void setHoldKeyCaption(const QString& caption);
    QString shownTotal() const;

public slots:
    void TeslimatTakviminiYenile();
    void labelTemplateButtons();

    // Lines and totals.
    void ButtonGroup1ButtonClicked(int index);
    void Button301Click();
    void Button302Click();
    void Button303Click();
    void Button304Click();
    void Button305Click();
    void Button306Click();
    void Button307Click();
    void Button308Click();
    void Button309Click();
    void Button310Click();
    void Button311Click();
    void Button312Click();
    void Button313Click();
    void Button314Click();
    void Button315Click();
    void Button316Click();
    void Button317Click();
    void Button318Click();
    void Button26Click(); // SATIR SİL
    void Button27Click(); // SATIR MİKTAR
    void Button28Click(); // SATIR FİYAT
    void SatisMiktarClick();
    void SatisFiyatClick();
    void beklemeyeAlClick();
    void Button29Click(); // HİZMET İPTAL: the clear
    void Edit6Change();
    void Edit6Exit();
    void Edit1Change();
    void Edit2Change();
    void sSlider1Changing(bool oldState);

    // Customer lookup and the intake SMS text.
    void comboMusteriAdiKeyDown(int key);
    void comboMusteriAdiChange();
    void Edit5KeyDown(int key);
    void Edit5Exit();
    void Timer2Timer();
    void Button25Click(); // MÜŞTERİ LİSTESİ
    void DateTimePicker1Change();
    void sTimePicker1Change();
    void rebuildIntakeSms(bool fromCropBox = false);

    // Commits.
    void Button24Click(); // NAKİT
    void Button23Click(); // KART
    void Button22Click(); // VERESİYE
    void Button30Click(); // ÜRÜNÜ TESLİM AL
    void CokluOdemeButonClick();
    void Button38Click(); // SON FİŞİ YAZDIR

    // Templates and openers.
    void Button35Click(); // ŞABLON 1
    void Button33Click(); // ŞABLON 2
    void Button34Click(); // ŞABLON 3
    void Button32Click(); // ŞABLON 4
    void Button31Click(); // MÜŞTERİ BEKLET
    void Button36Click(); // ÇOKLU ÖDEME
    void Button2Click();  // GELEN ZELVAK
    void Button37Click(); // HAZIR TESLİM
    void Button4Click();  // SİPARİŞ ARAMA
    void Button1Click();  // KLAVYE

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireHandlers();
    void quantityButton(const QString& value);
    void showTotal();
    void recomputeTotal(Money* quantitySum = nullptr);
    void showLines();
    void selectLastLine();
    void lowerRemaining(Money by);
    void showRemaining(Money remaining);
    void openPad(bool quantity);
    void setSlider1(bool on);
    void proposeDelivery();
    MainWindowControls& mainControls();
    OrderInput gatherInput(CommitKind kind);
    // The name and phone boxes' texts in the form the customer's row keeps them.
    QString storedName() const;
    QString storedPhone() const;
    // True once the order is stored; otherwise the reason has been shown.
    bool commit(CommitKind kind);
    void sendIntakeSms();
    void templatePress(int number);
    // The quantity an operation or template key adds, read from Edit26 once the crop is given;
    // none, the refusal shown, when either box does not allow it.
    std::optional<Money> operationQuantity();
    void openWindow(const QString& windowClass);
    void editSelectedLine(const QString& mailbox, bool quantity);

    QWidget* m_mainWindow;
    DataModel& m_model;
    CounterControls m_ui;
    MainWindowControls m_main;
    CounterCustomer m_customer;
    QStringList m_operationNames;
    Money m_hizmetToplami;   // HizmetToplami: the running total of the lines
    Money m_toplamTutar;     // the total labelToplamTutar shows: the lines less the discount
    Money m_sonSatirMiktari; // SonSatirMiktari: the quantity of the line last added
    Money m_kalanMiktar;     // what kalanMiktar shows: the crop not yet taken by a line
};

// Makes the main window host this counter.
void registerServiceCounter();
