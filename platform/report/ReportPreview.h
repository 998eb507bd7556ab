#pragma once

#include "ReportOutput.h"

#include <QDialog>
#include <QList>

#include <functional>

class ReportPageView;

// The modal preview: page through, zoom, print from it. Previews go through here so that tests
// can answer them without a modal loop, as they answer message boxes.
namespace ReportPreview {

struct Shown
{
    QString title;
    int pageCount = 0;
    QString text;                           // every text of the report (RenderedReport::plainText)
    const RenderedReport* report = nullptr; // valid only while the responder runs
    bool printed = false;
};

enum class Choice { Close, Print };

// Shows the preview and waits until it is closed. Printing from it goes to `target`; a print
// that fails is told to the operator there and the preview stays open. True when it printed.
bool show(const RenderedReport& report, const PrintTarget& target, QWidget* parent = nullptr);

// Test seam: while a responder is set no window appears; the responder sees the report (and can
// look at the data while the preview is "open") and says whether the operator prints.
void setResponder(std::function<Choice(const Shown&)> responder);
void clearResponder();
QList<Shown> shown(); // `report` is null in the record
void clearShown();

} // namespace ReportPreview

class ReportPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    ReportPreviewDialog(const RenderedReport& report, const PrintTarget& target, QWidget* parent = nullptr);
    bool printed() const { return m_printed; }
    int currentPage() const;
    double zoom() const;

public slots:
    void nextPage();
    void previousPage();
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void printReport();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const RenderedReport& m_report;
    PrintTarget m_target;
    bool m_printed = false;
    ReportPageView* m_view = nullptr;
};
