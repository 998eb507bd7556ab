/*
 * Shows a rendered report one page at a time in a scroll area, under a row of keys for paging and
 * zooming. The keys only change the page index or the zoom factor; showPage then repaints the
 * current page from the report into a fresh image and updates the label and the paging keys. The
 * report is held by pointer, so it has to stay alive until setReport replaces it or clears it with
 * null.
 */
#include "ReportPageView.h"

#include "ReportRenderer.h"
#include "Screen.h"
#include "Touch.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr double ZoomStep = 1.25;
// A narrow receipt fitted to the width is not blown up beyond this.
constexpr double FitLimit = 2.5;
} // namespace

int ReportPageView::keyFontSize()
{
    const int width = Screen::layoutWidth();
    // Whatever the scaling gives stays within 11 to 15 points: 9 becomes 11, 18 becomes 15.
    return std::clamp(Touch::scaled(13, width, 1024), 11, 15);
}

ReportPageView::ReportPageView(Keys keys, QWidget* parent) : QWidget(parent)
{
    const bool full = keys == Keys::Full;
    // Below 1024 pixels the words would push the row off the screen: arrows alone there.
    const bool words = full && Screen::layoutWidth() >= 1024;
    m_keys = new QHBoxLayout;
    m_prev = addKey(QStringLiteral("buttonPrevPage"), words ? QStringLiteral("◀  ÖNCEKİ") : QStringLiteral("◀"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("labelPage"));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_pageLabel->setStyleSheet(QStringLiteral("font-size: %1pt;").arg(keyFontSize()));
    m_next = addKey(QStringLiteral("buttonNextPage"), words ? QStringLiteral("SONRAKİ  ▶") : QStringLiteral("▶"));
    QPushButton* out = addKey(QStringLiteral("buttonZoomOut"), QStringLiteral("−"));
    QPushButton* in = addKey(QStringLiteral("buttonZoomIn"), QStringLiteral("+"));
    // Replaces the 96 pixel minimum width set in addKey; the height of 60 stays.
    for (QPushButton* b : {m_prev, m_next, out, in})
        b->setMinimumWidth(64);
    m_keys->addWidget(m_prev);
    // Without the full key set the label takes the spare width, which pushes the keys to both
    // ends.
    m_keys->addWidget(m_pageLabel, full ? 0 : 1);
    m_keys->addWidget(m_next);
    m_keys->addSpacing(12);
    m_keys->addWidget(out);
    m_keys->addWidget(in);
    if (full) {
        QPushButton* fit = addKey(QStringLiteral("buttonFitWidth"), QStringLiteral("SIĞDIR"));
        m_keys->addWidget(fit);
        connect(fit, &QPushButton::clicked, this, &ReportPageView::fitWidth);
    }
    connect(m_prev, &QPushButton::clicked, this, &ReportPageView::previousPage);
    connect(m_next, &QPushButton::clicked, this, &ReportPageView::nextPage);
    connect(out, &QPushButton::clicked, this, &ReportPageView::zoomOut);
    connect(in, &QPushButton::clicked, this, &ReportPageView::zoomIn);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_pageView = new QLabel;
    m_pageView->setObjectName(QStringLiteral("pageView"));
    // The scroll area takes ownership of the label and, not being widget-resizable, leaves its
    // size to showPage.
    m_scroll->setWidget(m_pageView);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_keys);
    layout->addWidget(m_scroll, 1);
    showPage();
}

// Only creates and styles the key; its place in the row comes from the caller's addWidget.
QPushButton* ReportPageView::addKey(const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setMinimumSize(96, 60);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("font-size: %1pt; font-weight: bold;").arg(keyFontSize()));
    return b;
}

void ReportPageView::setReport(const RenderedReport* report)
{
    m_report = report;
    // The page index is kept when the new report still has that page: index 2 survives in a report
    // of three pages but returns to 0 in one of two.
    if (!m_report || m_page >= m_report->pages.size())
        m_page = 0;
    showPage();
}

void ReportPageView::showPage()
{
    const int count = m_report ? int(m_report->pages.size()) : 0;
    m_pageLabel->setText(count == 0 ? QStringLiteral("Sayfa yok")
                                    : QStringLiteral("Sayfa %1 / %2").arg(m_page + 1).arg(count));
    m_prev->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < count);
    if (count == 0) {
        m_pageView->clear();
        m_pageView->resize(0, 0);
        return;
    }
    const double dpr = devicePixelRatioF();
    // Device pixels per millimetre: at zoom 1 and ratio 1 it is about 3.78, so a page 210 mm wide
    // becomes 794 pixels.
    const double k = 96.0 / 25.4 * m_zoom * dpr;
    const QSizeF mm = m_report->pages[m_page].size;
    // At least one pixel each way, because a null image cannot be painted on.
    QImage img(qMax(1, qRound(mm.width() * k)), qMax(1, qRound(mm.height() * k)), QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(k * 1000));
    img.setDotsPerMeterY(qRound(k * 1000));
    img.fill(Qt::white);
    {
        // The painter must end before the image is converted, hence the inner block.
        QPainter p(&img);
        paintPage(p, *m_report, m_page, k);
    }
    // Set only after painting: k already holds the ratio, and the painter would otherwise scale by
    // it again.
    img.setDevicePixelRatio(dpr);
    m_pageView->setPixmap(QPixmap::fromImage(img));
    m_pageView->resize(m_pageView->sizeHint());
}

void ReportPageView::nextPage()
{
    if (m_report && m_page + 1 < m_report->pages.size()) {
        ++m_page;
        showPage();
        m_scroll->verticalScrollBar()->setValue(0);
    }
}

void ReportPageView::previousPage()
{
    if (m_page > 0) {
        --m_page;
        showPage();
        m_scroll->verticalScrollBar()->setValue(0);
    }
}

void ReportPageView::zoomIn()
{
    // Multiplying here and dividing in zoomOut makes one step undo the other, until a limit cuts
    // it short.
    m_zoom = qMin(m_zoom * ZoomStep, MaxZoom);
    showPage();
}

void ReportPageView::zoomOut()
{
    m_zoom = qMax(m_zoom / ZoomStep, MinZoom);
    showPage();
}

void ReportPageView::fitWidth()
{
    if (m_report && !m_report->pages.isEmpty()) {
        const double widthMm = m_report->pages[m_page].size.width();
        const double available = m_scroll->viewport()->width() - 24;
        // Fits the current page only; paging keeps the zoom. With 794 pixels available, a 210 mm
        // page gets about 1.0, while an 80 mm one would get 2.63 and is held at 2.5.
        m_zoom = qBound(MinZoom, available / (widthMm * 96.0 / 25.4), FitLimit);
    }
    showPage();
}
