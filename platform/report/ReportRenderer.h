#pragma once

#include "Money.h"
#include "ReportData.h"
#include "ReportDesign.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>

#include <memory>

class QPainter;

// What one design made of its data: pages of placed items, in millimetres from the page's top
// left corner. Painting it (preview, printer, PDF) reads nothing from the data any more.
struct RenderedItem
{
    enum class Kind { Text, Line, Box, Picture };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;  // may hold PageCountMark
    QFont font;    // point size
    int flags = 0; // Qt alignment and word-wrap flags
    QColor color = Qt::black;
    QColor fill;   // Box: the filled rectangle; Text: the background
    QString frame; // Text: "", all, or left,top,right,bottom
    double frameWidth = 0.2;
    QLineF line;
    double lineWidth = 0.2;
    std::shared_ptr<const QByteArray> picture; // encoded image or SVG
};

struct RenderedPage
{
    QSizeF size; // mm
    QList<RenderedItem> items;
};

struct RenderedReport
{
    QString title;
    QList<RenderedPage> pages;

    // Every text on every page in the order laid out, one item a line (tests, previews).
    QString plainText() const;
};

// A figure of a row of the data band (or a total with that row added) beyond what an amount
// holds: the row it was met on, so that the caller, who knows what the rows stand for, names it.
class ReportRowOverflow : public MoneyOverflow
{
public:
    ReportRowOverflow(QString dataset, int row) : m_dataset(std::move(dataset)), m_row(row) {}
    const QString& dataset() const { return m_dataset; }
    int row() const { return m_row; }

private:
    QString m_dataset;
    int m_row;
};

// Lays the design out over the data. Throws ReportError when the design names a dataset or a
// field that the data does not have, ReportRowOverflow when a row's figure cannot be computed.
RenderedReport renderReport(const ReportDesign& design, const ReportData& data);

// Paints one page with `dotsPerMm` device pixels per millimetre; the device's logical DPI must
// match (25.4 × dotsPerMm) so that point sizes come out right.
void paintPage(QPainter& painter, const RenderedReport& report, int pageIndex, double dotsPerMm);
