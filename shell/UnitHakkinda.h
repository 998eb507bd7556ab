#pragma once

#include <QPointer>
#include <QWidget>

class DataModel;
class Dataset;
class ModelOwner;

// The about box: thanks, and three support links read from the about-box links row. The opener
// holds itself disabled while the box is up and takes input again at `closed`.
class TFormHakkinda : public QWidget
{
    Q_OBJECT
public:
    explicit TFormHakkinda(ModelOwner* opener);

public slots:
    void UzaktanBaglantiClick();
    void WhatsappClick();
    void YorumClick();
    void CerceveClick();
    void TamamClick();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString link(const QString& column) const;
    QPointer<DataModel> m_model;
    Dataset* m_links = nullptr; // row 1 of the about box's links
};
