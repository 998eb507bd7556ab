#include "QuickButtonPages.h"

#include "QuickButtons.h"
#include "ReadableFile.h"
#include "Skins.h"
#include "TouchGrid.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>

namespace {

// The tiles' colour at design: $C56F21, red 33, green 111, blue 197.
const QColor DesignColour{33, 111, 197};

// Windows' system colours by their index, as the palette gives them here.
QColor systemColour(int index)
{
    const QPalette p = QApplication::palette();
    switch (index) {
    case 1:  // background (the desktop)
    case 12: // application workspace
    case 15: // button face
        return p.color(QPalette::Button);
    case 2:  // active caption
    case 13: // highlight
    case 27: // gradient of the active caption
    case 29: // menu highlight
        return p.color(QPalette::Highlight);
    case 3:  // inactive caption
    case 28: // gradient of the inactive caption
        return p.color(QPalette::Mid);
    case 4:  // menu
    case 30: // menu bar
        return p.color(QPalette::Window);
    case 5: // window
        return p.color(QPalette::Base);
    case 6:  // window frame
    case 21: // dark 3D shadow
        return p.color(QPalette::Shadow);
    case 7: // menu text
    case 8: // window text
        return p.color(QPalette::WindowText);
    case 9:  // caption text
    case 14: // highlighted text
        return p.color(QPalette::HighlightedText);
    case 10: // active border
    case 11: // inactive border
    case 22: // 3D light
        return p.color(QPalette::Midlight);
    case 16: // button shadow
        return p.color(QPalette::Dark);
    case 17: // grey text
    case 19: // inactive caption text
        return p.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return p.color(QPalette::ButtonText);
    case 20: // button highlight
        return p.color(QPalette::Light);
    case 23: // tooltip text
        return p.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return p.color(QPalette::ToolTipBase);
    case 26: // hot-tracked item
        return p.color(QPalette::Link);
    default: // scroll bar
        return p.color(QPalette::Mid);
    }
}

QColor colourOf(const QuickButtons::TileColour& c)
{
    return c.system ? systemColour(c.systemIndex) : QColor(c.red, c.green, c.blue);
}

// Captions in the menu-text colour where that reads on the tile, otherwise in black or white,
// whichever stands out more: a tile may be given any colour.
QColor captionColour(const QColor& tile)
{
    const QColor menuText = systemColour(7);
    if (GridColours::contrast(menuText, tile) >= 4.5)
        return menuText;
    const QColor black(Qt::black), white(Qt::white);
    return GridColours::contrast(black, tile) >= GridColours::contrast(white, tile) ? black : white;
}

// A picture is read only from a regular file of a picture's size: a pipe or a device named there
// would stall the till.
bool loadPicture(QLabel* box, const QString& path)
{
    if (path.isEmpty() || !readableFileProblem(path, qint64(16) * 1024 * 1024).isEmpty())
        return false;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    box->setPixmap(QPixmap::fromImage(image));
    return true;
}

} // namespace

int TileCaption::drawnPointSize() const
{
    QFont f = font();
    for (int pt = font().pointSize(); pt > m_smallest; --pt) {
        f.setPointSize(pt);
        if (fits(f))
            return pt;
    }
    return std::min(m_smallest, font().pointSize());
}

QStringList TileCaption::drawnLines() const
{
    QFont f = font();
    f.setPointSize(drawnPointSize());
    return layOut(f);
}

void TileCaption::paintEvent(QPaintEvent*)
{
    if (text().isEmpty())
        return;
    QFont f = font();
    f.setPointSize(drawnPointSize());
    QPainter p(this);
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    const QStringList lines = layOut(f);
    const int lineHeight = QFontMetrics(f).lineSpacing();
    int y = (height() - lineHeight * int(lines.size())) / 2;
    for (const QString& line : lines) {
        p.drawText(QRect(0, y, width(), lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}

int TileCaption::room() const { return std::max(1, width() - 4); }

QStringList TileCaption::layOut(const QFont& f) const
{
    QStringList lines;
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QString all = text();
    all.remove(QLatin1Char('\r'));
    for (const QString& paragraph : all.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, f);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room());
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return lines;
}

bool TileCaption::fits(const QFont& f) const
{
    const QFontMetrics fm(f);
    const QStringList lines = layOut(f);
    if (fm.lineSpacing() * lines.size() > height())
        return false;
    for (const QString& line : lines)
        if (fm.horizontalAdvance(line) > room())
            return false;
    return true;
}

QuickButtonPages::QuickButtonPages(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QuickButtonPages"));
    auto* stack = new QGridLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    // Both pages lie at the same place; the page keys show one and hide the other.
    m_page1 = buildPage(1, QStringLiteral("Panel1"));
    m_page2 = buildPage(2, QStringLiteral("Panel2"));
    stack->addWidget(m_page1, 0, 0);
    stack->addWidget(m_page2, 0, 0);
    // At opening page 2 lies in front.
    m_page1->hide();
}

QString QuickButtonPages::panelName(int n)
{
    int panel = n + 15;
    if (n == 2)
        panel = 25;
    else if (n <= 8)
        panel = n + 23;
    else if (n <= 12)
        panel = n;
    else if (n <= 16)
        panel = n + 8;
    return QStringLiteral("sPanel%1").arg(panel);
}

QString QuickButtonPages::pictureName(int n)
{
    int image = n + 6;
    if (n == 2)
        image = 8;
    else if (n <= 8)
        image = n + 14;
    else if (n <= 16)
        image = n;
    return QStringLiteral("Image%1").arg(image);
}

QWidget* QuickButtonPages::buildPage(int pageNumber, const QString& name)
{
    auto* page = new QWidget(this);
    page->setObjectName(name);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 4; ++column) {
            const int n = QuickButtons::buttonAt(pageNumber, row, column);
            Tile t;
            t.panel = new QFrame(page);
            t.panel->setObjectName(panelName(n));
            t.panel->setFrameShape(QFrame::StyledPanel);
            t.panel->setCursor(Qt::PointingHandCursor);
            t.panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            t.panel->setMinimumSize(40, 30);
            // The picture and the caption each fill the whole tile, the caption on top.
            auto* cell = new QGridLayout(t.panel);
            cell->setContentsMargins(1, 1, 1, 1);
            t.picture = new QLabel(t.panel);
            t.picture->setObjectName(pictureName(n));
            t.picture->setScaledContents(true);
            t.picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
            t.caption = new TileCaption(t.panel);
            t.caption->setObjectName(QStringLiteral("Label%1").arg(n));
            t.caption->setAlignment(Qt::AlignCenter);
            t.caption->setWordWrap(true);
            t.caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
            t.caption->installEventFilter(this);
            cell->addWidget(t.picture, 0, 0);
            cell->addWidget(t.caption, 0, 0);
            grid->addWidget(t.panel, row, column);
            m_tiles.insert(n, t);
            setTileColour(n, DesignColour);
        }
    return page;
}

void QuickButtonPages::setTileColour(int n, const QColor& colour)
{
    const Tile& t = m_tiles[n];
    t.panel->setProperty("tileColour", colour);
    t.panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 3px; }"
                                          "QLabel { background: transparent; border: none; color: %4; "
                                          "font-family: Arial, 'Liberation Sans', sans-serif; font-weight: bold; %5 }")
                               .arg(t.panel->objectName(), colour.name(), colour.darker(160).name(),
                                    captionColour(colour).name(),
                                    t.caption->property("points").isValid()
                                        ? QStringLiteral("font-size: %1pt;").arg(t.caption->property("points").toInt())
                                        : QString()));
}

void QuickButtonPages::fill(const Database& db, int screenWidth)
{
    const QHash<int, QuickButtons::OnButton> products = QuickButtons::productsOnButtons(db);
    // The grids' type, down to the screen's caption size where a long name needs it (8 points at
    // most: a 50-letter name with a ten-digit price stays within its tile on a wide screen too).
    const int smallest = std::min(QuickButtons::fontPoints(screenWidth), 8);
    const int points = std::max(Skins::baseFontSize(screenWidth), smallest);
    for (int n = QuickButtons::First; n <= QuickButtons::Last; ++n) {
        const Tile& t = m_tiles[n];
        t.caption->setSmallestPoints(smallest);
        t.caption->setProperty("points", points);
        QFont f = t.caption->font();
        f.setFamily(QStringLiteral("Arial"));
        f.setBold(true);
        f.setPointSize(points);
        t.caption->setFont(f);
        QColor colour = t.panel->property("tileColour").value<QColor>();
        const auto it = products.constFind(n);
        if (it == products.constEnd()) {
            t.caption->clear();
        } else {
            loadPicture(t.picture, it->picture);
            if (const auto c = QuickButtons::tileColour(it->colour))
                colour = colourOf(*c);
            t.caption->setText(QuickButtons::caption(it->name, it->price1));
        }
        setTileColour(n, colour);
    }
}

void QuickButtonPages::showPrices(const Database& db, bool level2)
{
    const QHash<int, QuickButtons::OnButton> products = QuickButtons::productsOnButtons(db);
    for (auto it = products.constBegin(); it != products.constEnd(); ++it)
        m_tiles[it.key()].caption->setText(QuickButtons::caption(it->name, level2 ? it->price2 : it->price1));
}

void QuickButtonPages::resetTile(int button)
{
    const Tile& t = m_tiles[button];
    t.caption->clear();
    t.picture->clear();
    setTileColour(button, DesignColour);
}

bool QuickButtonPages::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        bool ok = false;
        const int n = watched->objectName().mid(5).toInt(&ok);
        if (ok && qobject_cast<QLabel*>(watched)) {
            const auto* e = static_cast<QMouseEvent*>(event);
            emit pressed(n, e->button(), e->globalPosition().toPoint());
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* label = qobject_cast<QLabel*>(watched);
        if (label && label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            // The button's number is in its caption label's name.
            bool ok = false;
            const int n = label->objectName().mid(5).toInt(&ok);
            if (ok)
                emit touched(n);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
