// Typing into the item editor as a user does: a click into a part of a date or time, then
// digits.
#include "board/ui/ItemEditorDialog.h"
#include "data/DateTimeUtil.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QtTest>

using namespace rtb;

class TestItemEditor : public QObject {
    Q_OBJECT

private slots:
    void clickedPartTakesTypedDigits_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("character"); // the character of the shown text clicked
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Shown at first: date 04/16/2014, start 9:00 AM, end 5:00 PM.
        QTest::newRow("start minutes") << "EditStart" << 3 << "30"
                                       << "9:30 AM";
        QTest::newRow("start hour") << "EditStart" << 0 << "11"
                                    << "11:00 AM";
        QTest::newRow("end hour") << "EditEnd" << 0 << "6"
                                  << "6:00 PM";
        QTest::newRow("date day") << "EditDate" << 4 << "20"
                                  << "04/20/2014";
        QTest::newRow("date year") << "EditDate" << 8 << "2015"
                                   << "04/16/2015";
    }
    void clickedPartTakesTypedDigits() {
        QFETCH(QString, box);
        QFETCH(int, character);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Clock::setNow(QDateTime(QDate(2014, 4, 1), QTime(10, 0)));
        ItemEditorDialog d;
        ItemEditValues v;
        v.subject = "Opening";
        v.date = QDate(2014, 4, 16);
        v.start = QTime(9, 0);
        v.end = QTime(17, 0);
        d.setValues(v);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* edit = d.findChild<QDateTimeEdit*>(box);
        // The window system hands the click to the text field under the mouse.
        auto* field = edit->findChild<QLineEdit*>();
        const QString text = field->text();
        const int x = field->fontMetrics().horizontalAdvance(text.left(character)) +
                      field->fontMetrics().horizontalAdvance(text.at(character)) / 2 + 3;
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x, field->height() / 2));
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), shown);
        Clock::reset();
    }
};

QTEST_MAIN(TestItemEditor)
#include "tst_itemeditor.moc"
