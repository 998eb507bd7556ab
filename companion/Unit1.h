#pragma once

#include <QWidget>

class QLabel;
class QStackedLayout;
class QWebEngineLoadingInfo;
class QWebEngineView;

// NOVARDA's only window: a browser over the whole work area that opens the address left for it
// in TarayiciUrl once and forgets it on closing.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

public slots:
    void FormCreate();
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void open(const QString& address);
    void loadingChanged(const QWebEngineLoadingInfo& info);
    static QString pageMissing(const QString& address, const QString& reason);
    void showMessage(const QString& text);
    void showBrowser();

    QStackedLayout* pages;
    QWebEngineView* EdgeBrowser1;
    // Stands in for the page when there is none to show, so the window is never left empty.
    QLabel* labelHata;
    bool pageProcessGone = false;
};
