#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
struct RenderedReport;

// One rendered report's pages on screen: the page shown, keys to page through and to zoom, and
// the page in a scroll area. The preview and the designer show their pages through it.
class ReportPageView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double MinZoom = 0.25;
    static constexpr double MaxZoom = 6.0;

    enum class Keys {
        Full,   // "◀  ÖNCEKİ", "SONRAKİ  ▶" (arrows alone below 1024 pixels), zoom and "SIĞDIR"
        Compact // arrows and zoom, for a pane beside other work
    };

    explicit ReportPageView(Keys keys, QWidget* parent = nullptr);

    // The report to show (it must outlive the view or be replaced); the page stays where it was
    // while the report still has it.
    void setReport(const RenderedReport* report);
    int currentPage() const { return m_page; }
    double zoom() const { return m_zoom; } // 1 = 96 pixels an inch
    // The row of keys above the page, for the window to put its own keys beside them.
    QHBoxLayout* keyRow() const { return m_keys; }
    // The window's keys in the same size and type as the page keys.
    QPushButton* addKey(const QString& name, const QString& text);
    // The type size of the keys at this screen width, so that the whole row fits at 1024 pixels.
    static int keyFontSize();

public slots:
    void nextPage();
    void previousPage();
    void zoomIn();
    void zoomOut();
    void fitWidth();

private:
    void showPage();

    const RenderedReport* m_report = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
    QHBoxLayout* m_keys = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_pageView = nullptr;
    QLabel* m_pageLabel = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
};
