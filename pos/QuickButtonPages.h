#pragma once

#include <QHash>
#include <QLabel>
#include <QWidget>

class Database;
class QFrame;

// A quick button's caption: drawn in its font where the whole text fits the tile, wrapped at the
// blanks; a long name shrinks the type down to the smallest size and breaks inside a word where it
// must, so no letter runs out of the key. Its text stays the caption as given.
class TileCaption : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    void setSmallestPoints(int points) { m_smallest = points; }
    // The point size and the lines the caption is drawn in at its present size.
    int drawnPointSize() const;
    QStringList drawnLines() const;
    // The tile's size is the grid's: a long name shrinks its type, never grows its row.
    bool hasHeightForWidth() const override { return false; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int room() const;
    QStringList layOut(const QFont& font) const;
    bool fits(const QFont& font) const;

    int m_smallest = 6;
};

// The till's 64 quick buttons on their two pages, Panel1 (buttons 2 to 33) and Panel2 (34 to
// 65), each a grid of 4 × 8 tiles. A tile is its panel (sPanel…), its picture box (Image…) and,
// on top, its caption label (Label2 to Label65), which takes the touch.
class QuickButtonPages : public QWidget
{
    Q_OBJECT
public:
    explicit QuickButtonPages(QWidget* parent);

    // Fills every button from the catalogue as the till opens: caption "name\r\nprice" at price
    // level 1, the tile's colour from BUTON_RENK (a text that is no colour is passed over) and
    // its picture from URUN_RESIM (one that does not load is passed over); then sizes every
    // caption for the screen width.
    void fill(const Database& db, int screenWidth);

    TileCaption* caption(int button) const { return m_tiles.value(button).caption; }
    QLabel* picture(int button) const { return m_tiles.value(button).picture; }
    QFrame* tile(int button) const { return m_tiles.value(button).panel; }
    QWidget* page(int page) const { return page == 1 ? m_page1 : m_page2; }

    // Captions only, at a price level: every button that holds a product shows that level's
    // price; the others keep what they show.
    void showPrices(const Database& db, bool level2);
    // A button emptied by its menu: no caption, no picture, the design colour.
    void resetTile(int button);

    // The names of button N's panel and picture box.
    static QString panelName(int button);
    static QString pictureName(int button);

signals:
    void touched(int button);
    // Any mouse button going down on a caption, where on the screen.
    void pressed(int button, Qt::MouseButton mouseButton, QPoint globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tile
    {
        QFrame* panel = nullptr;
        QLabel* picture = nullptr;
        TileCaption* caption = nullptr;
    };
    QWidget* buildPage(int page, const QString& name);
    void setTileColour(int button, const QColor& colour);

    QWidget* m_page1 = nullptr;
    QWidget* m_page2 = nullptr;
    QHash<int, Tile> m_tiles;
};
