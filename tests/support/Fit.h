#pragma once

#include "Contrast.h"
#include "FittingLabel.h"
#include "TouchGrid.h"
#include "WrappingOption.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTest>

// Whether a shown window is whole on the shop's screen for a finger: the window inside the
// screen, and every control a finger uses inside the window and at least 40 pixels high.
namespace Fit {

constexpr int LeastFingerHeight = 40;

inline bool fingerControl(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p))
            return false; // a grid's corner key, a box's own line
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w);
}

struct HeaderSize : QHeaderView
{
    using QHeaderView::sectionSizeFromContents;
    static constexpr QSize (QHeaderView::*of)(int) const = &HeaderSize::sectionSizeFromContents;
};

// Every heading of a shown grid whole in its column, in the type and margins the grid shows it in,
// and readable on its ground.
inline void checkHeadings(QWidget* window)
{
    for (QTableView* g : window->findChildren<QTableView*>()) {
        if (!g->isVisible() || !g->model() || g->window() != window)
            continue;
        QHeaderView* head = g->horizontalHeader();
        if (!head->isVisible())
            continue;
        if (const int first = head->logicalIndexAt(0); first >= 0 && head->sectionSize(first) > 8) {
            const QImage drawn = head->grab().toImage();
            const auto [ground, text] =
                Contrast::drawn(drawn, QRect(0, 0, head->sectionSize(first), head->height()).adjusted(1, 1, -1, -1));
            QVERIFY2(Contrast::ratio(ground, text) >= 4.5,
                     qPrintable(QStringLiteral("%1.%2 headings %3 on %4, %5:1")
                                    .arg(window->objectName(), g->objectName(), text.name(), ground.name())
                                    .arg(Contrast::ratio(ground, text), 0, 'f', 1)));
        }
        for (int c = 0; c < head->count(); ++c) {
            // A grid that scrolls sideways shows the columns within its width.
            const int left = head->sectionViewportPosition(c);
            if (head->isSectionHidden(c) || head->sectionSize(c) == 0 || left < 0 ||
                left + head->sectionSize(c) > g->viewport()->width())
                continue;
            const QString heading = g->model()->headerData(c, Qt::Horizontal).toString();
            const int needed = (head->*HeaderSize::of)(c).width();
            // The measure holds the heading's margins with a little air to spare.
            QVERIFY2(needed <= head->sectionSize(c) + 4,
                     qPrintable(QStringLiteral("%1.%2 \"%3\" %4 < %5")
                                    .arg(window->objectName(), g->objectName(), heading)
                                    .arg(head->sectionSize(c))
                                    .arg(needed)));
        }
    }
}

// The window inside the screen and every control a finger uses inside the window; with
// `fingerSized`, each at least a finger high too.
inline void checkReachable(QWidget* window, bool fingerSized)
{
    QVERIFY(window && window->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(window->frameGeometry()), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                                      .arg(window->objectName())
                                                                      .arg(window->frameGeometry().x())
                                                                      .arg(window->frameGeometry().y())
                                                                      .arg(window->frameGeometry().width())
                                                                      .arg(window->frameGeometry().height())));
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(window) || !c->isVisible() || c->window() != window || !fingerControl(c))
            continue;
        const QString name =
            QStringLiteral("%1.%2 (%3) %4x%5")
                .arg(window->objectName(), c->objectName(), QString::fromLatin1(c->metaObject()->className()))
                .arg(c->width())
                .arg(c->height());
        if (fingerSized)
            QVERIFY2(c->height() >= LeastFingerHeight, qPrintable(name));
        QVERIFY2(window->rect().contains(QRect(c->mapTo(window, QPoint(0, 0)), c->size())), qPrintable(name));
    }
}

inline void checkWhole(QWidget* window)
{
    checkReachable(window, true);
    if (QTest::currentTestFailed())
        return;
    checkHeadings(window);
}

// What a grid shows whole with a shop's longest data: every amount, date and time, and the
// start of every name (its first NameStart letters), in a column the grid shows without a
// sideways scroll. Notes and addresses may give way.
constexpr int NameStart = 20;

inline bool givesWay(const QString& heading)
{
    const QString h = QLocale(QLocale::Turkish).toLower(heading);
    for (const char* word : {"not", "açıklama", "adres"})
        if (h.contains(QString::fromUtf8(word)))
            return true;
    return false;
}

// The part of a value that must be seen: a figure, a date or a time whole; a text's start.
inline QString mustShow(const QString& value)
{
    static const QRegularExpression figure(QStringLiteral("^-?[0-9.]+(,[0-9]+)?$"));
    static const QRegularExpression moment(QStringLiteral("^[0-9]{2}[.:][0-9]{2}([.:][0-9]{2,4})?( [0-9:]+)?$"));
    const QString v = value.trimmed();
    if (figure.match(v).hasMatch() || moment.match(v).hasMatch())
        return v;
    return v.left(NameStart).trimmed();
}

// Every amount a shown box holds that the operator reads but is not typing (a total, what is
// left, an amount the window filled in) whole in the box, in the type it is drawn in.
inline void checkShownAmounts(QWidget* window)
{
    static const QRegularExpression amount(QStringLiteral("\\d,\\d\\d$"));
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisible() || box->window() != window || !amount.match(box->text()).hasMatch())
            continue;
        if (!box->isReadOnly() &&
            (box->hasFocus() || box == QApplication::focusWidget() || box == window->focusWidget()))
            continue; // being typed: it shows where the operator types

        QStyleOptionFrame frame;
        frame.initFrom(box);
        const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box).width() - 4;
        const int needed = box->fontMetrics().horizontalAdvance(box->text());
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1.%2 \"%3\" %4 < %5")
                                                .arg(window->objectName(), box->objectName(), box->text())
                                                .arg(room)
                                                .arg(needed)));
    }
}

inline void checkColumns(QWidget* window)
{
    for (QTableView* g : window->findChildren<QTableView*>()) {
        if (!g->isVisible() || !g->model() || g->window() != window)
            continue;
        QHeaderView* head = g->horizontalHeader();
        const int rows = g->model()->rowCount();
        const int room = g->viewport()->width();
        const int margins = qobject_cast<TouchGrid*>(g) ? TouchGrid::ColumnPadding - 1 : 6;
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            if (g->isColumnHidden(c) || g->columnWidth(c) == 0)
                continue;
            const QString heading = g->model()->headerData(c, Qt::Horizontal).toString();
            if (givesWay(heading))
                continue;
            // Seen as the grid opens, not after a sideways scroll.
            const int left = head->sectionPosition(c);
            const int width = g->columnWidth(c);
            for (int r = 0; r < std::min(rows, 200); ++r) {
                const QModelIndex at = g->model()->index(r, c);
                const QString shown = mustShow(at.data().toString());
                if (shown.isEmpty())
                    continue;
                QFont type = g->font();
                if (const QVariant f = at.data(Qt::FontRole); f.canConvert<QFont>())
                    type = f.value<QFont>().resolve(type);
                // The cell's margins: a few pixels each side; a touch grid's delegate draws inside
                // its own too, and its grid line takes one.
                const int needed = QFontMetrics(type).horizontalAdvance(shown) + margins;
                const QString where = QStringLiteral("%1.%2 \"%3\" row %4 \"%5\": %6 of %7 at %8 in %9")
                                          .arg(window->objectName(), g->objectName(), heading)
                                          .arg(r)
                                          .arg(shown)
                                          .arg(width)
                                          .arg(needed)
                                          .arg(left)
                                          .arg(room);
                QVERIFY2(needed <= width, qPrintable(where));
                QVERIFY2(left + std::min(width, needed) <= room, qPrintable(where));
            }
        }
    }
}

// Every shown key's caption whole on the key, line by line.
inline void checkCaptions(QWidget* window)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->window() != window || b->text().isEmpty() || !fingerControl(b))
            continue;
        if (b->property("wrapsCaption").toBool()) {
            // Broken over lines beside its indicator: every line within the key.
            const bool radio = b->inherits("QRadioButton");
            const int room = b->width() - WrappingOptions::indicatorRoom(b, radio);
            const QRect need =
                b->fontMetrics().boundingRect(QRect(0, 0, room, 100000), Qt::AlignLeft | Qt::TextWordWrap, b->text());
            QVERIFY2(WrappingOptions::longestWord(b) <= room && need.height() <= b->height(),
                     qPrintable(QStringLiteral("%1.%2 \"%3\" %4x%5 < %6x%7")
                                    .arg(window->objectName(), b->objectName(), b->text())
                                    .arg(room)
                                    .arg(b->height())
                                    .arg(need.width())
                                    .arg(need.height())));
            continue;
        }
        for (const QString& line : b->text().split(QRegularExpression(QStringLiteral("\r?\n")))) {
            const int needed = b->fontMetrics().horizontalAdvance(line.trimmed().remove(QLatin1Char('&')));
            QVERIFY2(needed <= b->width(), qPrintable(QStringLiteral("%1.%2 \"%3\" %4 < %5")
                                                          .arg(window->objectName(), b->objectName(), line)
                                                          .arg(b->width())
                                                          .arg(needed)));
        }
    }
}

// Every shown caption broken over lines whole in its label: each word within its width and
// every line within its height, in the type it is drawn in. A label of figures is FigureFit's.
inline void checkWrappedCaptions(QWidget* window)
{
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->window() != window || !l->wordWrap() || l->text().isEmpty() ||
            qobject_cast<FittingLabel*>(l) || l->textFormat() == Qt::RichText)
            continue;
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const QFontMetrics fm = l->fontMetrics();
        const QRect need =
            fm.boundingRect(QRect(0, 0, room.width(), 100000), int(l->alignment()) | Qt::TextWordWrap, l->text());
        const QString name = QStringLiteral("%1.%2 \"%3\" in %4x%5, needs %6x%7")
                                 .arg(window->objectName(), l->objectName(), l->text())
                                 .arg(room.width())
                                 .arg(room.height())
                                 .arg(need.width())
                                 .arg(need.height());
        for (const QString& word : l->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            QVERIFY2(fm.horizontalAdvance(word) <= room.width(), qPrintable(name));
        // A line's dots and tails may reach a pixel past it.
        QVERIFY2(need.height() <= room.height() + 1, qPrintable(name));
    }
}

// A window holding a shop's longest data: whole on the screen, its keys reachable and their
// captions whole, its grids' amounts, dates and names' starts in sight.
inline void checkWithLongestData(QWidget* window)
{
    checkReachable(window, false);
    if (QTest::currentTestFailed())
        return;
    checkHeadings(window);
    if (QTest::currentTestFailed())
        return;
    checkCaptions(window);
    if (QTest::currentTestFailed())
        return;
    checkShownAmounts(window);
    if (QTest::currentTestFailed())
        return;
    checkColumns(window);
}

} // namespace Fit
