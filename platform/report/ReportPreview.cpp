#include "ReportPreview.h"

#include "Messages.h"
#include "ReportError.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ReportPreview {

namespace {
std::function<Choice(const Shown&)> responder;
QList<Shown> record;

void remember(Shown s)
{
    s.report = nullptr;
    record.append(s);
    if (record.size() > 100) record.removeFirst();
}
} // namespace

bool show(const RenderedReport& report, const PrintTarget& target, QWidget* parent)
{
    Shown s{report.title, int(report.pages.size()), report.plainText(), &report, false};
    if (responder) {
        if (responder(s) == Choice::Print) {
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

void setResponder(std::function<Choice(const Shown&)> r)
{
    responder = std::move(r);
}
void clearResponder()
{
    responder = nullptr;
}
QList<Shown> shown()
{
    return record;
}
void clearShown()
{
    record.clear();
}

} // namespace ReportPreview

ReportPreviewDialog::ReportPreviewDialog(const RenderedReport& report, const PrintTarget& target,
                                         QWidget* parent)
    : QDialog(parent), m_report(report), m_target(target)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(report.title.isEmpty() ? QStringLiteral("Önizleme") : report.title);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);

    auto* bar = new QHBoxLayout;
    m_prev = button(QStringLiteral("buttonPrevPage"), QStringLiteral("◀  ÖNCEKİ"));
    m_next = button(QStringLiteral("buttonNextPage"), QStringLiteral("SONRAKİ  ▶"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("labelPage"));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_pageLabel->setMinimumWidth(150);
    m_pageLabel->setStyleSheet(QStringLiteral("font-size: 15pt;"));
    QPushButton* out = button(QStringLiteral("buttonZoomOut"), QStringLiteral("−"));
    QPushButton* in = button(QStringLiteral("buttonZoomIn"), QStringLiteral("+"));
    QPushButton* fit = button(QStringLiteral("buttonFitWidth"), QStringLiteral("SIĞDIR"));
    QPushButton* print = button(QStringLiteral("buttonPrint"), QStringLiteral("YAZDIR"));
    QPushButton* close = button(QStringLiteral("buttonClose"), QStringLiteral("KAPAT"));
    m_prev->setMinimumWidth(190);
    m_next->setMinimumWidth(190);
    out->setMinimumWidth(72);
    in->setMinimumWidth(72);
    bar->addWidget(m_prev);
    bar->addWidget(m_pageLabel);
    bar->addWidget(m_next);
    bar->addStretch();
    bar->addWidget(out);
    bar->addWidget(in);
    bar->addWidget(fit);
    bar->addStretch();
    bar->addWidget(print);
    bar->addWidget(close);
    connect(m_prev, &QPushButton::clicked, this, &ReportPreviewDialog::previousPage);
    connect(m_next, &QPushButton::clicked, this, &ReportPreviewDialog::nextPage);
    connect(out, &QPushButton::clicked, this, &ReportPreviewDialog::zoomOut);
    connect(in, &QPushButton::clicked, this, &ReportPreviewDialog::zoomIn);
    connect(fit, &QPushButton::clicked, this, &ReportPreviewDialog::fitWidth);
    connect(print, &QPushButton::clicked, this, &ReportPreviewDialog::printReport);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_pageView = new QLabel;
    m_pageView->setObjectName(QStringLiteral("pageView"));
    m_scroll->setWidget(m_pageView);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    if (const QScreen* screen = QApplication::primaryScreen())
        resize(screen->availableGeometry().size() * 0.9);
    else
        resize(1000, 700);
}

QPushButton* ReportPreviewDialog::button(const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setMinimumHeight(60);
    b->setMinimumWidth(120);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold;"));
    return b;
}

void ReportPreviewDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fitWidth();
}

void ReportPreviewDialog::showPage()
{
    const int count = int(m_report.pages.size());
    m_pageLabel->setText(count == 0 ? QStringLiteral("Sayfa yok")
                                    : QStringLiteral("Sayfa %1 / %2").arg(m_page + 1).arg(count));
    m_prev->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < count);
    if (count == 0) return;
    const double dpr = devicePixelRatioF();
    const double k = 96.0 / 25.4 * m_zoom * dpr;
    const QSizeF mm = m_report.pages[m_page].size;
    QImage img(qMax(1, qRound(mm.width() * k)), qMax(1, qRound(mm.height() * k)), QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(k * 1000));
    img.setDotsPerMeterY(qRound(k * 1000));
    img.fill(Qt::white);
    {
        QPainter p(&img);
        paintPage(p, m_report, m_page, k);
    }
    img.setDevicePixelRatio(dpr);
    m_pageView->setPixmap(QPixmap::fromImage(img));
    m_pageView->resize(m_pageView->sizeHint());
}

void ReportPreviewDialog::nextPage()
{
    if (m_page + 1 < m_report.pages.size()) {
        ++m_page;
        showPage();
        m_scroll->verticalScrollBar()->setValue(0);
    }
}

void ReportPreviewDialog::previousPage()
{
    if (m_page > 0) {
        --m_page;
        showPage();
        m_scroll->verticalScrollBar()->setValue(0);
    }
}

void ReportPreviewDialog::zoomIn()
{
    m_zoom = qMin(m_zoom * 1.25, 6.0);
    showPage();
}

void ReportPreviewDialog::zoomOut()
{
    m_zoom = qMax(m_zoom / 1.25, 0.25);
    showPage();
}

void ReportPreviewDialog::fitWidth()
{
    if (!m_report.pages.isEmpty()) {
        const double widthMm = m_report.pages[m_page].size.width();
        const double available = m_scroll->viewport()->width() - 24;
        // A narrow receipt is not blown up beyond twice its size.
        m_zoom = qBound(0.25, available / (widthMm * 96.0 / 25.4), 2.5);
    }
    showPage();
}

void ReportPreviewDialog::printReport()
{
    try {
        if (!ReportOutput::print(m_report, m_target, this).isEmpty()) {
            m_printed = true;
            accept();
        }
    } catch (const ReportError& e) {
        Messages::show(e.message(), Messages::DefaultCaption, Messages::Icon::Warning);
    }
}
