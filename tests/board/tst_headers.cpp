/*
 * Tests the footer values, the locale-dependent day captions and the week header. footerAdjust
 * gets items of column, mask and a third number. The value for a column is the percentage of items
 * not marked −1, e.g. 7 of 8 gives 88. A layer argument picks which masks are counted. The header
 * tests check caption text and the title's wrapping.
 */
#include "board/Headers.h"

#include <QtTest>

using namespace rtb;

class TestHeaders : public QObject {
    Q_OBJECT

private slots:
    void footerValues_data() {
        QTest::addColumn<int>("templates");
        QTest::addColumn<int>("shifts");
        QTest::addColumn<int>("expected");
        // With one −1 item and seven others the result is 88; three and five give 62; no items at
        // all give 100.
        QTest::newRow("1 of 8 open") << 1 << 7 << 88;
        QTest::newRow("3 of 8 open") << 3 << 5 << 62;
        QTest::newRow("1 of 3 open") << 1 << 2 << 67;
        QTest::newRow("1 of 4 open") << 1 << 3 << 75;
        QTest::newRow("no shifts") << 0 << 0 << 100;
        QTest::newRow("all open") << 2 << 0 << 0;
    }
    void footerValues() {
        QFETCH(int, templates);
        QFETCH(int, shifts);
        QFETCH(int, expected);
        std::vector<FooterItem> items;
        for (int i = 0; i < templates; ++i)
            items.push_back({2, 1, -1});
        for (int i = 0; i < shifts; ++i)
            items.push_back({2, 1, 5});
        items.push_back({9, 1, -1}); // a column past the seventh is not counted
        const auto values = footerAdjust(items, 0);
        QCOMPARE(values[2], expected);
        // Column 0 has no items and gives 100, as "no shifts" does.
        QCOMPARE(values[0], 100);
    }

    void footerCountsOnlyTheMasksSingleBits() {
        std::vector<FooterItem> items{{0, 4, -1}, {0, 1, 5}, {0, 0, 5},
                                      {0, 5, -1}, {0, 4, 7}, {1, 2, -1}};
        // With layer 0 every item of column 0 counts, whatever its mask: 3 of 5 are not −1, giving
        // 60.
        QCOMPARE(footerAdjust(items, 0)[0], 60);
        QCOMPARE(footerAdjust(items, 4)[0], 50);  // layer 4 only: one of two open
        QCOMPARE(footerAdjust(items, 5)[0], 67);  // layers 1 and 4; layer 5 is no single bit
        QCOMPARE(footerAdjust(items, 4)[1], 100); // layer 2 is not counted
    }

    // The day captions take the locale's date separator; a short date pattern without one
    // (the C locale's "d MMM yyyy") gives the slash.
    void dayCaptionSeparator_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("caption");
        // The month always comes first; only the day name and the separator follow the locale.
        QTest::newRow("C") << QLocale::c() << "Monday 12/14/2026";
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                               << "Monday 12/14/2026";
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "Montag 12.14.2026";
        QTest::newRow("nl_NL") << QLocale(QLocale::Dutch, QLocale::Netherlands)
                               << "maandag 12-14-2026";
    }
    void dayCaptionSeparator() {
        QFETCH(QLocale, locale);
        QFETCH(QString, caption);
        QCOMPARE(headerCaption(QDate(2026, 12, 14), locale), caption);
    }

    void headers() {
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        // Captions run seven days from the given date. Index 0 stays empty, index 1 is Friday 18
        // April and index 7 is Thursday 24 April.
        const HeaderTexts h = updateHeaders(QDate(2014, 4, 18), QDate(2014, 4, 18), -1, us);
        QCOMPARE(h.captions.size(), 8);
        QCOMPARE(h.captions.at(0), QString());
        QCOMPARE(h.captions.at(1), QString("Friday 04/18/2014"));
        QCOMPARE(h.captions.at(7), QString("Thursday 04/24/2014"));
        // The title opens with two spaces and wraps the date in bold markup.
        QVERIFY(h.title.startsWith("  Planning Schedule for Week Of <b>"));
        QVERIFY(h.title.endsWith("2014</b>"));
        QVERIFY(h.title.contains("April"));
    }
};

QTEST_GUILESS_MAIN(TestHeaders)
#include "tst_headers.moc"
