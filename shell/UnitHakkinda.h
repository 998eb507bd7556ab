#pragma once

#include <QPointer>
#include <QWidget>

class TMdiForm;

// The about box: thanks, and three support links read from the about-box links row.
class TFormHakkinda : public QWidget
{
    Q_OBJECT
public:
    explicit TFormHakkinda(TMdiForm* mainWindow);

public slots:
    void UzaktanBaglantiClick();
    void WhatsappClick();
    void YorumClick();
    void CerceveClick();
    void TamamClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString link(const QString& column) const;
    QPointer<TMdiForm> m_main;
};
