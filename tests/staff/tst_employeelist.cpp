/*
 * Tests the employee-list helpers: text for an hours value, how many rows fit a given height,
 * reading one panel per employee, and the phone, extension and SSN edit masks. Formatting and row
 * counting are pure functions checked against tables of inputs. Panels are read from a
 * StaffFixture table and must leave the table's current record where it was. The mask tests follow
 * typed text from how full it is, to the value stored, and back to the text shown.
 */
#include "StaffFixture.h"
#include "staff/EmployeeList.h"
#include "staff/FieldMask.h"

#include <QtTest>

using namespace rtb;

class TestEmployeeList : public QObject {
    Q_OBJECT

private slots:
    // Expected text keeps at most seven significant digits and drops trailing zeros: 123.456789
    // becomes "123.4568" and 40.0 becomes "40". A float third widened to double still shows as
    // "0.3333333". An empty variant gives empty text, not "0".
    void hours_data() {
        QTest::addColumn<QVariant>("hours");
        QTest::addColumn<QString>("shown");
        QTest::newRow("7.5") << QVariant(7.5) << "7.5";
        QTest::newRow("40") << QVariant(40.0) << "40";
        QTest::newRow("20 minutes as single") << QVariant(double(float(1.0 / 3.0))) << "0.3333333";
        QTest::newRow("zero") << QVariant(0.0) << "0";
        QTest::newRow("empty") << QVariant() << "";
        QTest::newRow("many digits") << QVariant(123.456789) << "123.4568";
    }
    void hours() {
        QFETCH(QVariant, hours);
        QFETCH(QString, shown);
        QCOMPARE(EmployeeList::formatHours(hours), shown);
    }

    // The count goes from 10 to 11 exactly between heights 407 and 408. Tiny and negative heights
    // still give one row, and a very tall height stops at 100.
    void rowCount_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("rows");
        QTest::newRow("373") << 373 << 10;
        QTest::newRow("407") << 407 << 10;
        QTest::newRow("408") << 408 << 11;
        QTest::newRow("tiny") << 30 << 1;
        QTest::newRow("negative") << -200 << 1;
        QTest::newRow("huge") << 100000 << 100;
    }
    void rowCount() {
        QFETCH(int, height);
        QFETCH(int, rows);
        QCOMPARE(EmployeeList::rowCount(height), rows);
    }

    // Bob gets a colour, CanWork and hours, while Ann has CanWork cleared, so the two panels cover
    // the set and unset case of each field.
    void panelsKeepCurrentRow() {
        StaffFixture f;
        f.emp.setIndexName(Schemas::kIndxName);
        f.add("Ann", "Adams", "Cook", 1);
        f.add("Bob", "Baker", "Server", 2);
        f.emp.locate(u"ID", 2);
        f.emp.edit();
        f.emp.setValue(u"Color", 0x0000FF);
        f.emp.setValue(u"CanWork", true);
        f.emp.setValue(u"Hours", 7.5);
        f.emp.post();
        f.emp.locate(u"ID", 1);
        f.emp.edit();
        f.emp.clearValue(u"CanWork");
        f.emp.post();
        // After reading, the table must still be on Ann (ID 1), and currentPlace must find her at
        // panel 0 of the name-ordered list.
        const QList<EmployeePanel> panels = EmployeeList::readPanels(f.emp);
        QCOMPARE(panels.size(), 2);
        QCOMPARE(f.emp.asInteger(u"ID"), 1);
        QCOMPARE(EmployeeList::currentPlace(f.emp, panels), 0);
        QCOMPARE(panels[0].name, QStringLiteral("Ann Adams"));
        QCOMPARE(panels[0].barColor, EmployeeList::kEmptyBarColor);
        // A cleared CanWork must come back as an empty optional, not as false.
        QVERIFY(!panels[0].canWork.has_value());
        QCOMPARE(panels[0].hours, QStringLiteral("0"));
        QCOMPARE(panels[1].id, 2);
        QCOMPARE(panels[1].level, QStringLiteral("Server"));
        QCOMPARE(panels[1].barColor, 0x0000FF);
        QCOMPARE(panels[1].canWork, std::optional<bool>(true));
        QCOMPARE(panels[1].hours, QStringLiteral("7.5"));
    }

    // Under the Qt input-mask rules, '0' is an optional digit and '9' a required one. That is why
    // a phone with no area code and a two-digit extension still count as Complete. Blanks typed as
    // '_' are stored as spaces, and text with no digits is stored as an invalid variant.
    void masks_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fill");
        QTest::addColumn<QVariant>("stored");
        using F = FieldMask::Fill;
        QTest::newRow("phone whole") << FieldMask::kPhone << "(555) 123-4567" << int(F::Complete)
                                     << QVariant("(555) 123-4567");
        QTest::newRow("phone without area code") << FieldMask::kPhone << "(___) 123-4567"
                                                 << int(F::Complete) << QVariant("(   ) 123-4567");
        QTest::newRow("phone half") << FieldMask::kPhone << "(555) 12_-____" << int(F::Partial)
                                    << QVariant("(555) 12 -    ");
        QTest::newRow("phone empty")
            << FieldMask::kPhone << "(___) ___-____" << int(F::Empty) << QVariant();
        QTest::newRow("extension two digits")
            << FieldMask::kExtension << "x 12__" << int(F::Complete) << QVariant("x 12  ");
        QTest::newRow("extension empty")
            << FieldMask::kExtension << "x ____" << int(F::Empty) << QVariant();
        QTest::newRow("ssn whole")
            << FieldMask::kSsn << "123-45-6789" << int(F::Complete) << QVariant("123-45-6789");
        QTest::newRow("ssn half") << FieldMask::kSsn << "123-4_-____" << int(F::Partial)
                                  << QVariant("123-4 -    ");
    }
    void masks() {
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QFETCH(int, fill);
        QFETCH(QVariant, stored);
        QCOMPARE(int(FieldMask::fill(mask, text)), fill);
        QCOMPARE(FieldMask::storedValue(mask, text), stored);
        // The round trip shows the stored spaces, not the typed underscores. It is checked only
        // when something was stored.
        if (stored.isValid())
            QCOMPARE(FieldMask::displayText(mask, stored), stored.toString());
    }

    // Each expected place is the index of the first '_' in the text, for example 8 in "(555)
    // 12_-____". It is -1 once no blank remains.
    void typingGoesOnAtTheFirstOpenPlace_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("place");
        QTest::newRow("empty phone: the area code") << FieldMask::kPhone << "(___) ___-____" << 1;
        QTest::newRow("phone after the area code") << FieldMask::kPhone << "(555) ___-____" << 6;
        QTest::newRow("phone half") << FieldMask::kPhone << "(555) 12_-____" << 8;
        QTest::newRow("empty SSN") << FieldMask::kSsn << "___-__-____" << 0;
        QTest::newRow("SSN full") << FieldMask::kSsn << "123-45-6789" << -1;
        QTest::newRow("empty extension: after the x") << FieldMask::kExtension << "x ____" << 2;
    }
    void typingGoesOnAtTheFirstOpenPlace() {
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QFETCH(int, place);
        QCOMPARE(FieldMask::firstOpenPlace(mask, text), qsizetype(place));
    }

    // The 'x' of the extension is escaped because it is itself an input-mask character. ";_" makes
    // '_' the blank shown for unfilled places.
    void qtMasks() {
        QCOMPARE(FieldMask::inputMask(FieldMask::kPhone), QStringLiteral("(000) 999-9999;_"));
        QCOMPARE(FieldMask::inputMask(FieldMask::kExtension), QStringLiteral("\\x 0000;_"));
        QCOMPARE(FieldMask::inputMask(FieldMask::kSsn), QStringLiteral("999-99-9999;_"));
    }
};

QTEST_GUILESS_MAIN(TestEmployeeList)
#include "tst_employeelist.moc"
