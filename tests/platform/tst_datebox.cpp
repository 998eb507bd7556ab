#include "DateBox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextCharFormat>
#include <QVBoxLayout>

class TestDateBox : public QObject
{
    Q_OBJECT

    // Where a finger lands on the box's drop-down key, as the box's style places it.
    static QPoint dropDownKey(DateBox* box)
    {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box).center();
    }

private slots:
    // A window's date boxes build no month until one is opened; the month a press on the key opens
    // has its size, its header and its red weekend, and a tap on a day sets the box.
    void monthIsBuiltWhenItFirstOpens()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* from = new DateBox(QStringLiteral("tarih1"), &window);
        auto* to = new DateBox(QStringLiteral("tarih2"), &window);
        layout->addWidget(from);
        layout->addWidget(to);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.findChild<QCalendarWidget*>());

        from->setDate(QDate(2024, 3, 15));
        QTest::mouseClick(from, Qt::LeftButton, {}, dropDownKey(from));
        auto* month = from->findChild<QCalendarWidget*>();
        QVERIFY(month);
        QTRY_VERIFY(month->isVisible());
        QVERIFY(!to->findChild<QCalendarWidget*>());
        QVERIFY(month->width() >= 400);
        QVERIFY(month->height() >= 320);
        QCOMPARE(month->minimumSize(), QSize(400, 320));
        QCOMPARE(month->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
        QCOMPARE(month->weekdayTextFormat(Qt::Sunday).foreground().color(), QColor(0xc0, 0x00, 0x00));
        QCOMPARE(month->weekdayTextFormat(Qt::Monday).foreground().color(), QColor(Qt::black));
        QCOMPARE(month->selectedDate(), QDate(2024, 3, 15));

        month->setSelectedDate(QDate(2024, 3, 20));
        QMetaObject::invokeMethod(month, "activated", Q_ARG(QDate, QDate(2024, 3, 20)));
        QCOMPARE(from->date(), QDate(2024, 3, 20));
    }

    // A press on the digits edits them and builds no month.
    void pressOnTheDigitsBuildsNoMonth()
    {
        DateBox box(QStringLiteral("tarih"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(10, box.height() / 2));
        QVERIFY(!box.findChild<QCalendarWidget*>());
    }

    // A month asked for by code, before it ever opened, is the dressed one too.
    void monthAskedForIsDressed()
    {
        DateBox box(QStringLiteral("tarih"));
        QCalendarWidget* month = box.calendarWidget();
        QVERIFY(month);
        QCOMPARE(month->minimumSize(), QSize(400, 320));
        QCOMPARE(month->weekdayTextFormat(Qt::Saturday).foreground().color(), QColor(0xc0, 0x00, 0x00));
        QCOMPARE(box.calendarWidget(), month);
    }
};

QTEST_MAIN(TestDateBox)
#include "tst_datebox.moc"
