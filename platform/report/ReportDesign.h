#pragma once

#include "ReportExpression.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

// A report design in the program's own declarative format (files "*.tzr"; see docs/behaviour.md).
// One line per item, attributes as name=value, flags as bare words, a text's content as the
// quoted string at the end; objects belong to the band above them; "#" starts a comment line:
//
//   tzreport 1
//   report title="STOK" font="DejaVu Sans" size=9
//   page size=A4 orientation=portrait margins=10
//   band title height=12
//     text x=0 y=0 w=190 h=8 size=14 bold align=center "STOK/ÜRÜN ENVANTER"
//   band data dataset=frxDBDatasetURUNLER height=5
//     text x=0 y=0 w=60 h=5 "[frxDBDatasetURUNLER.UrunAdi]"
//
// Every length is in millimetres, from the band's top left corner inside the page margins.

enum class BandType { Title, PageHeader, ColumnHeader, GroupHeader, Data, GroupFooter, Summary, PageFooter };

enum class ObjectKind { Text, Line, Picture, Barcode, Chart };

struct DesignObject
{
    ObjectKind kind = ObjectKind::Text;
    double x = 0, y = 0, w = 0, h = 0; // a line runs from (x, y) to (x2, y2)
    double x2 = 0, y2 = 0;
    QString content; // text and barcode: the template; picture: unused

    // text (and the human-readable line of a barcode)
    QString fontFamily;  // empty: the report's font
    double fontSize = 0; // 0: the report's size
    bool bold = false, italic = false, underline = false;
    QString align = QStringLiteral("left"); // left, center, right
    QString valign = QStringLiteral("top"); // top, middle, bottom
    QString frame;                          // "", all, or a list of left,top,right,bottom
    double frameWidth = 0.2;
    bool wrap = false;         // wrap at the width; the band grows to hold the text
    bool hideRepeated = false; // leave a value equal to the row above blank
    QColor color;              // invalid: black
    QColor fill;               // invalid: none

    double lineWidth = 0.2; // line

    QString src;     // picture: a file, or a resource (":/...")
    QByteArray data; // picture: kept in the design itself (base64 in the text)

    QString barcodeType = QStringLiteral("code128"); // code128, ean13
    bool showText = true;                            // the digits under the bars

    QString dataset, label, value, title;  // chart: one bar per row of dataset
    QString sort = QStringLiteral("desc"); // desc, asc, none
    QString valueFormat = QStringLiteral("money");
    QColor barColor;

    // Compiled from content / label / value when the design is read.
    TextTemplate compiled, compiledLabel, compiledValue;
};

struct DesignBand
{
    BandType type = BandType::Title;
    double height = 0;
    QString dataset; // data band
    QColor stripe;   // data band: the fill of every second row (the 2nd, 4th, …), the others white
    QString groupBy; // group header: the template whose change starts a group
    TextTemplate compiledGroupBy;
    QList<DesignObject> objects;
    int sourceLine = 0;
};

struct ReportDesign
{
    int version = 1;
    QString title;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9;

    QString paperName; // A4, A5, A3, Letter; empty when width and height are given
    bool landscape = false;
    double width = 210, height = 297; // mm; height 0 = endless roll, as long as its content
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;

    QList<DesignBand> bands;

    bool isRoll() const { return height <= 0; }
    double printableWidth() const { return width - marginLeft - marginRight; }
    const DesignBand* band(BandType type) const;

    // Throws DesignError naming the line and the problem.
    static ReportDesign parse(const QString& text);
    // The canonical text of the design: parse(toText()) gives the same design, and the
    // canonical text of a design read from its canonical text is that text again.
    QString toText() const;
};

QString bandTypeName(BandType type);

// Design and picture files are read only up to these sizes: a bigger one (or a device that never
// ends) would hold the window for as long as it takes.
inline constexpr qint64 MaxDesignFileBytes = 4 * 1024 * 1024;
inline constexpr qint64 MaxPictureBytes = 16 * 1024 * 1024;

// Reads a design file as UTF-8 text. False when there is no regular file to open; throws
// ReportError "Tasarım dosyası çok büyük: <shownName>" above MaxDesignFileBytes.
bool readDesignFile(const QString& path, const QString& shownName, QString& text);
