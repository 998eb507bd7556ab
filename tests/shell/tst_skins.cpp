// The colours every skin gives the windows, as they are drawn: each text readable on what it is
// drawn on (at least 4.5:1), whichever skin the operator picks.
#include "Contrast.h"
#include "Fit.h"
#include "QtTurkish.h"
#include "ReportCatalog.h"
#include "ReportDesignerWindow.h"
#include "Settings.h"
#include "Skins.h"
#include "Touch.h"
#include "TouchGrid.h"
#include "Windows.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

// What a widget's text is drawn on, where no letter is: the middle of its top and bottom edge
// and of its right side, a few pixels in (a key's fill runs from top to bottom).
QList<QColor> grounds(QWidget* w)
{
    // Grabbing draws the widget together with whatever lies behind it, so a label with no fill of
    // its own is measured on the window's background. The sizes below come from the image and not
    // the widget, since a scaled display gives the grab more pixels than the widget's own size.
    const QImage image = w->grab().toImage();
    const int x = image.width(), y = image.height();
    // A label of 400 by 44 is read at (200, 3), (200, 40) and (396, 22). The widget must be roomy
    // enough for its text to stay clear of these points, which is why the tests set minimum sizes
    // first.
    return {image.pixelColor(x / 2, 3), image.pixelColor(x / 2, y - 4), image.pixelColor(x - 4, y / 2)};
}

// The text colour against the worst of the grounds.
void checkText(QWidget* w, QPalette::ColorRole role, const QString& what)
{
    // Taken from the palette because the edges of drawn letters blend into the ground. The palette
    // answers for the widget's present state, so a disabled key gives its disabled colour.
    const QColor text = w->palette().color(role);
    // A failure returns from this helper only: the test is marked failed, but the caller goes on
    // to its next check.
    for (const QColor& ground : grounds(w))
        QVERIFY2(Contrast::ratio(text, ground) >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                                                      .arg(what, text.name(), ground.name())
                                                                      .arg(Contrast::ratio(text, ground), 0, 'f', 1)));
}

void checkPair(const QColor& text, const QColor& ground, const QString& what)
{
    QVERIFY2(Contrast::ratio(text, ground) >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                                                  .arg(what, text.name(), ground.name())
                                                                  .arg(Contrast::ratio(text, ground), 0, 'f', 1)));
}

QLabel* label(const QString& text, const char* role, QWidget* parent)
{
    // The parent must already have its layout, or the addWidget() below has nothing to call. The
    // parent owns the label.
    auto* l = new QLabel(text, parent);
    if (role)
        l->setProperty("role", role);
    l->setMinimumSize(400, 44);
    parent->layout()->addWidget(l);
    return l;
}

} // namespace

// The skin belongs to the whole application, so each test puts its row's skin in place before
// building its windows and ends by going back to one fixed skin. A failed check in the test body
// skips that last step, which the next test makes good by setting its own.
class TestSkins : public QObject
{
    Q_OBJECT
private slots:
    // One row per skin, shared with designerStatus() and customerWarning(), so a skin added here
    // reaches all three. The dialog test keeps its own list.
    void colourPairs_data()
    {
        QTest::addColumn<QString>("tema");
        for (const char* t : {"AÇIKYEŞİLBEYAZ (internal)", "MAVİBEYAZ (internal)", "GECEMAVİSİ (internal)", "0"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }

    // Texts on the window, captions, amounts, keys (the payment keys and keys out of use too),
    // boxes, every kind of grid row and the grid's headings.
    void colourPairs()
    {
        QFETCH(QString, tema);
        Skins::apply(tema);
        QWidget window;
        auto* v = new QVBoxLayout(&window);
        QLabel* plain = label(QStringLiteral("Fiş Sayısı : 3"), nullptr, &window);
        QLabel* caption = label(QStringLiteral("ZELVAK MİKTARI"), "caption", &window);
        QLabel* amount = label(QStringLiteral("1.250,00"), "total", &window);
        // The doubled backslashes put the characters \r\n into the text as written, not a line
        // break.
        auto* key = new TouchButton(QStringLiteral("key"), QStringLiteral("SATIR\\r\\nSİL"), &window);
        auto* pay = new TouchButton(QStringLiteral("pay"), QStringLiteral("NAKİT"), &window);
        pay->setProperty("role", "pay");
        auto* unused = new TouchButton(QStringLiteral("unused"), QStringLiteral("Cari/Müşteri"), &window);
        unused->setEnabled(false);
        auto* box = new QLineEdit(QStringLiteral("1250"), &window);
        // The list type is spelled out because the pointers are of different classes and none
        // could be deduced. The labels are absent, as label() has already sized and placed them.
        for (QWidget* w : std::initializer_list<QWidget*>{key, pay, unused, box}) {
            w->setMinimumSize(300, 52);
            v->addWidget(w);
        }
        QStandardItemModel rows(4, 2);
        rows.setHorizontalHeaderLabels({QStringLiteral("İşlem Adı"), QStringLiteral("Tutar")});
        for (int r = 0; r < 4; ++r)
            rows.setItem(r, 0, new QStandardItem(QStringLiteral("YIKAMA")));
        auto* grid = new TouchGrid(QStringLiteral("grid"), &window);
        grid->setRows(&rows, nullptr);
        grid->setStriped(true);
        // Marks only the last of the four rows, leaving rows 0 and 1 for the unmarked cases.
        grid->setMarkedRows([](int row) { return row == 3; });
        grid->setMinimumHeight(220);
        v->addWidget(grid);
        window.show();
        // Lets the pending layout and paint events run before anything is grabbed.
        QTest::qWait(20);

        checkText(plain, QPalette::WindowText, "text on the window");
        checkText(caption, QPalette::WindowText, "caption");
        checkText(amount, QPalette::WindowText, "amount");
        checkText(key, QPalette::ButtonText, "key");
        checkText(pay, QPalette::ButtonText, "payment key");
        if (tema != "0") // the plain style greys keys out in Qt's own way
            checkText(unused, QPalette::ButtonText, "key out of use");
        checkText(box, QPalette::Text, "box");
        // The grid is asked for each row's colours with the current flag passed in, so no
        // selection has to be moved. std::tuple stores the names as plain pointers, which gives
        // all five entries one type despite their different lengths.
        for (const auto& [row, current, what] : {std::tuple{0, false, "first row"}, std::tuple{1, false, "striped row"},
                                                 std::tuple{0, true, "current row"}, std::tuple{3, false, "marked row"},
                                                 std::tuple{3, true, "current marked row"}})
            checkPair(grid->rowText(row, current), grid->rowFill(row, current), QString::fromLatin1(what));
        QHeaderView* header = grid->horizontalHeader();
        // The heading's two colours are read from its drawn image, within the first section only,
        // instead of from a palette.
        const auto [fill, text] =
            Contrast::drawn(header->grab().toImage(), QRect(0, 0, header->sectionSize(0), header->height()));
        checkPair(text, fill, "heading");
        Skins::apply(QStringLiteral("AÇIKYEŞİLBEYAZ (internal)"));
    }

    // Qt's own print and file dialogs, as the preview's print and the exports open them: keys,
    // boxes and scroll bars a finger's size, the printer's name whole in its list.
    void qtDialogsForAFinger_data()
    {
        QTest::addColumn<QString>("tema");
        QTest::addColumn<QString>("dialog");
        // Four skins by two dialogs give eight rows, named like "0 file".
        for (const char* t : {"AÇIKYEŞİLBEYAZ (internal)", "MAVİBEYAZ (internal)", "GECEMAVİSİ (internal)", "0"})
            for (const char* d : {"print", "file"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QString::fromUtf8(t), d)))
                    << QString::fromUtf8(t) << QString::fromLatin1(d);
    }
    void qtDialogsForAFinger()
    {
        QFETCH(QString, tema);
        QFETCH(QString, dialog);
        QtTurkish::install();
        Skins::apply(tema);
        // Declared before the dialog so that it outlives it: the print dialog keeps a pointer to
        // this printer.
        QPrinter printer;
        std::unique_ptr<QDialog> shown;
        if (dialog == "print") {
            shown = std::make_unique<QPrintDialog>(&printer);
        } else {
            auto* files = new QFileDialog(nullptr, QStringLiteral("Kaydet"), QDir::tempPath());
            // Without this the platform may open its own file dialog, which has no Qt widgets to
            // measure. It has to be set before the dialog is shown.
            files->setOption(QFileDialog::DontUseNativeDialog);
            shown.reset(files);
        }
        shown->show();
        QTest::qWait(50);
        Fit::checkWhole(shown.get());
        // The smaller side is the bar's thickness whichever way it runs: 40 by 300 and 300 by 40
        // both count as 40. Hidden bars are passed over.
        for (QScrollBar* bar : shown->findChildren<QScrollBar*>())
            if (bar->isVisible())
                QVERIFY2(std::min(bar->width(), bar->height()) >= Fit::LeastFingerHeight,
                         qPrintable(QStringLiteral("%1x%2").arg(bar->width()).arg(bar->height())));
        // Looked up by the object name inside Qt's dialog; where there is no such list, as in the
        // file dialog, the check is skipped.
        if (auto* printers = shown->findChild<QComboBox*>(QStringLiteral("printers"))) {
            QStyleOptionComboBox option;
            option.initFrom(printers);
            // The style gives the part of the box left for text, without the arrow, and every
            // printer name must fit that width.
            const QRect text =
                printers->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, printers);
            for (int i = 0; i < printers->count(); ++i)
                QVERIFY2(printers->fontMetrics().horizontalAdvance(printers->itemText(i)) <= text.width(),
                         qPrintable(printers->itemText(i)));
        }
        shown->hide();
        Skins::apply(QStringLiteral("AÇIKYEŞİLBEYAZ (internal)"));
    }

    // The report designer's verdict on a design, right and wrong, in the skin's colours.
    void designerStatus()
    {
        QFETCH(QString, tema);
        TestEnv env;
        Skins::apply(tema);
        ReportDesignerWindow designer(env.model());
        designer.openBuiltIn(Reports::UretimHizmetFormu);
        designer.show();
        QTest::qWait(20);
        auto* status = child<QLabel>(&designer, "checkStatus");
        QCOMPARE(status->text(), QStringLiteral("Tasarım doğru."));
        checkText(status, QPalette::WindowText, "design right");
        // Kept before the design is spoiled, to compare with the colour of the wrong verdict.
        const QColor right = status->palette().color(QPalette::WindowText);
        auto* text = child<QPlainTextEdit>(&designer, "designText");
        // The check has to refuse this text, so leave "heigth" as it is spelled.
        text->setPlainText(QStringLiteral("tzreport 1\nband summary heigth=38\n"));
        QVERIFY(!designer.checkDesign());
        QVERIFY(!status->text().isEmpty());
        checkText(status, QPalette::WindowText, "design wrong");
        // Two readable verdicts could still look alike, so the colours must differ as well.
        QVERIFY(status->palette().color(QPalette::WindowText) != right);
        designer.close();
        Skins::apply(QStringLiteral("AÇIKYEŞİLBEYAZ (internal)"));
    }
    void designerStatus_data() { colourPairs_data(); }

    // The customer's warning in the main window's banner.
    void customerWarning()
    {
        QFETCH(QString, tema);
        TestEnv env;
        // Here the skin reaches the window through the setting and not through Skins::apply(), so
        // it must be written before the window opens.
        Settings::write(Ayar::TEMA, tema);
        auto main = openMainWindow(env);
        auto* warning = child<QLabel>(main.get(), "cariUyari");
        warning->setText(QStringLiteral("BORCU VAR"));
        warning->setMinimumSize(300, 30);
        warning->show();
        QTest::qWait(20);
        const QColor text = warning->palette().color(QPalette::WindowText);
        // Red must be more than twice the stronger of the other two: (200, 40, 60) passes as 200 >
        // 120, while an orange (255, 140, 0) fails against 280.
        QVERIFY2(text.red() > 2 * std::max(text.green(), text.blue()), qPrintable(text.name())); // red
        checkText(warning, QPalette::WindowText, "customer warning");
        main->close();
        Skins::apply(QStringLiteral("AÇIKYEŞİLBEYAZ (internal)"));
    }
    void customerWarning_data() { colourPairs_data(); }
};

QTEST_MAIN(TestSkins)
#include "tst_skins.moc"
