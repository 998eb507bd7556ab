#pragma once

#include "OwnedWindow.h"

class DataModel;
class Dataset;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class TouchGrid;

// "Masraflar & Giderler": records an expense, shows today's and the last 30 days' totals,
// lists the expenses newest first, narrows the list to a period with its total, deletes the
// chosen row and prints the list.
class TFormMasraflarGiderler : public SoleOwnedWindow<TFormMasraflarGiderler>
{
    Q_OBJECT
public:
    TFormMasraflarGiderler(QWidget* mainWindow, DataModel& model);

    Dataset& tableMasraflarGiderler() const { return *m_expenses; }
    QMenu* listMenu() const { return m_menu; }

public slots:
    void FormCreate();
    void BitBtn1Click(); // Masraf & Gideri Kaydet
    void LabelGunlukClick();
    void LabelAylikClick();
    void Label6Click();
    void BtnZamanagoreClick(); // Filtrele
    void BitBtn3Click();       // Yenile
    void S1Click();            // Sil
    void BitBtn2Click();       // RAPORLA
    void Button2Click();       // KAPAT

    void GunlukGiderHesapla();
    void AylikGiderHesapla();
    void FiltreliGiderHesapla();

private:
    void showAll();
    void applyListFilter(const class Filter& filter);

    Dataset* m_expenses = nullptr;
    TouchGrid* m_grid = nullptr;
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QLineEdit* m_amount = nullptr;
    QLabel* m_daily = nullptr;
    QLabel* m_monthly = nullptr;
    QLabel* m_periodCaption = nullptr; // Label7
    QLabel* m_periodTotal = nullptr;   // Label6
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QMenu* m_menu = nullptr;
};
