#pragma once

#include <QPointer>
#include <QWidget>

class DataModel;
class Dataset;
class TouchGrid;

// "FİŞ LİSTESİ": every completed till receipt, newest first, reprinted on screen, straight to
// the printer, or the newest one with one touch. It changes no data; the till waits disabled
// while it is open.
class TFormFIS_LISTESI : public QWidget
{
    Q_OBJECT
public:
    TFormFIS_LISTESI(QWidget* till, DataModel& model);

    // What the till's "FİŞ LİSTESİ" key does: the list, shown and rounded.
    static TFormFIS_LISTESI* open(QWidget* till, DataModel& model);

signals:
    // The list closed and the till is enabled again.
    void closed();

public slots:
    void sSpeedButton27Click(); // "SEÇİLİ FİŞİ GÖSTER"
    void sSpeedButton2Click();  // "SEÇİLİ FİŞİ DİREKT YAZDIR"
    void sSpeedButton3Click();  // "SON FİŞİ YAZDIR"
    void sSpeedButton1Click();  // "ÇIKIŞ"

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reprintCurrent(bool preview);

    QPointer<QWidget> m_till;
    DataModel& m_model;
    Dataset* m_receipts = nullptr; // dsFIS_LISTESI
    TouchGrid* m_grid = nullptr;   // DBGrid1
    QList<QWidget*> m_panels;
    bool m_closed = false;
};
