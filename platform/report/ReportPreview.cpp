/*
 * Shows a rendered report in a modal dialog, or hands it to a responder function when one is set,
 * and tells the caller whether it was printed. Both routes in show() end the same way: an entry
 * with its printed flag filled in goes into the record. The dialog passes paging and zooming on to
 * its page view, and prints through ReportOutput::print with itself as parent.
 */
#include "ReportPreview.h"

#include "Messages.h"
#include "ReportError.h"
#include "ReportPageView.h"
#include "Screen.h"
#include "Stacking.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ReportPreview {

namespace {
std::function<Choice(const Shown&)> responder;
QList<Shown> record;

// The report pointer is dropped before the entry is kept, because the record can outlive the
// report. Beyond 100 entries the oldest goes, so a long session does not grow the list without
// end.
void remember(Shown s)
{
    s.report = nullptr;
    record.append(s);
    if (record.size() > 100)
        record.removeFirst();
}
} // namespace

bool show(const RenderedReport& report, const PrintTarget& target, QWidget* parent)
{
    Shown s{report.title, int(report.pages.size()), report.plainText(), &report, false};
    if (responder) {
        if (responder(s) == Choice::Print) {
            // A print error ends here as a warning with `printed` still false, so the entry is
            // recorded either way.
            try {
                s.printed = !ReportOutput::print(report, target, parent).isEmpty();
            } catch (const ReportError& e) {
                Messages::show(e.message(), Messages::DefaultCaption, Messages::Icon::Warning);
            }
        }
        remember(s);
        return s.printed;
    }
    ReportPreviewDialog dialog(report, target, parent);
    dialog.exec();
    s.printed = dialog.printed();
    remember(s);
    return s.printed;
}

void setResponder(std::function<Choice(const Shown&)> r) { responder = std::move(r); }
void clearResponder() { responder = nullptr; }
QList<Shown> shown() { return record; }
void clearShown() { record.clear(); }

} // namespace ReportPreview

ReportPreviewDialog::ReportPreviewDialog(const RenderedReport& report, const PrintTarget& target, QWidget* parent)
    : QDialog(parent), m_report(report), m_target(target)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(report.title.isEmpty() ? QStringLiteral("Önizleme") : report.title);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);
    // A preview asked for without a window stands over the one in use.
    if (!parent)
        Stacking::openFrom(this, Stacking::currentWindow());

    m_view = new ReportPageView(ReportPageView::Keys::Full, this);
    QHBoxLayout* bar = m_view->keyRow();
    bar->addStretch();
    QPushButton* print = m_view->addKey(QStringLiteral("buttonPrint"), QStringLiteral("YAZDIR"));
    QPushButton* close = m_view->addKey(QStringLiteral("buttonClose"), QStringLiteral("KAPAT"));
    bar->addWidget(print);
    bar->addWidget(close);
    connect(print, &QPushButton::clicked, this, &ReportPreviewDialog::printReport);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // m_report is a reference, so the view gets the address of the caller's own report, which must
    // live as long as the dialog.
    m_view->setReport(&m_report);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view);

    // The whole window, its keys included, on the screen.
    const QRect area = Screen::area();
    resize(area.size() * 0.9);
    setMaximumSize(area.size());
}

int ReportPreviewDialog::currentPage() const { return m_view->currentPage(); }
double ReportPreviewDialog::zoom() const { return m_view->zoom(); }
void ReportPreviewDialog::nextPage() { m_view->nextPage(); }
void ReportPreviewDialog::previousPage() { m_view->previousPage(); }
void ReportPreviewDialog::zoomIn() { m_view->zoomIn(); }
void ReportPreviewDialog::zoomOut() { m_view->zoomOut(); }
void ReportPreviewDialog::fitWidth() { m_view->fitWidth(); }

void ReportPreviewDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Fitting waits for the show event because in the constructor the view has not yet been laid
    // out to its width.
    fitWidth();
}

void ReportPreviewDialog::printReport()
{
    try {
        // An empty result counts as not printed and leaves the dialog open for another try.
        if (!ReportOutput::print(m_report, m_target, this).isEmpty()) {
            m_printed = true;
            accept();
        }
    } catch (const ReportError& e) {
        Messages::show(e.message(), Messages::DefaultCaption, Messages::Icon::Warning);
    }
}
