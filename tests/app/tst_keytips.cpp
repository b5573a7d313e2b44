/*
 * Checks KeyTips::assign, which gives each command on a page a key tip, and the caption helpers
 * mnemonic and withoutMnemonic. Each test lists requests in page order and compares the tips
 * returned at the same positions. Declared tips are kept and &-marked letters come next, with a
 * large button winning a clash. The remaining commands get distinct tips, and prefixFree shows
 * that none is the start of another.
 */
#include "app/KeyTips.h"

#include <QtTest>

using namespace rtb;
using KeyTips::Request;

namespace {

// No tip is shared, and none is the start of another.
bool prefixFree(const QStringList& tips) {
    // Compares every ordered pair, so each tip is tested as a prefix of every other. An empty tip
    // fails only when a second tip exists, since i and j must differ.
    for (qsizetype i = 0; i < tips.size(); ++i)
        for (qsizetype j = 0; j < tips.size(); ++j)
            if (i != j && (tips.at(i).isEmpty() || tips.at(j).startsWith(tips.at(i))))
                return false;
    return true;
}

} // namespace

class TestKeyTips : public QObject {
    Q_OBJECT

private slots:
    // &All and &Add Employee both mark A; the large button keeps it and All is expected to take L.
    // B&y gives Y, Cook with no mark gets K, and V1 and V2 are kept as declared.
    void declaredLettersFirstThenLargeButtons() {
        // A page like Home: "All" and "Add Employee" both declare A; the large button keeps it.
        const QList<Request> page{
            {"&By Name", {}, false},
            {"B&y Name Decending", {}, false},
            {"&All", {}, false},
            {"Cook", {}, false},
            {"&Add Employee", {}, true},
            {"&Edit Employee", {}, true},
            {"&Cut Planner Item", {}, false},
            {"C&opy Planner Item", {}, false},
            {"", "V1", false},
            {"", "V2", false},
            {"&Hours", {}, false},
        };
        const QStringList tips = KeyTips::assign(page);
        QCOMPARE(tips, (QStringList{"B", "Y", "L", "K", "A", "E", "C", "O", "V1", "V2", "H"}));
    }

    // The four declared R tips stay. Show, S&how and Sh&ow take S, H and O, and &Top Row takes T.
    // The clashing Shading captions and Reports need only be distinct and, for Reports, not start
    // with R.
    void clashesAndDeclaredTipsResolved() {
        // A page like Settings: the styles declare R1 to R4, so no other tip may be R; two
        // captions mark S and two mark H.
        const QList<Request> page{
            {"&Windows Style", "R4"},
            {"&Obsidian Style", "R3"},
            {"&Luna Style", "R1"},
            {"&Silver Style", "R2"},
            {"&Show Every 15 Minutes"},
            {"S&how Every 30 Minutes"},
            {"Sh&ow Every 60 Minutes"},
            {"&Top Row"},
            {"&Shading Start"},
            {"S&hading End"},
            {"Reports"},
            {"Change Planning Week", {}, true},
        };
        const QStringList tips = KeyTips::assign(page);
        QCOMPARE(tips.mid(0, 8), (QStringList{"R4", "R3", "R1", "R2", "S", "H", "O", "T"}));
        QCOMPARE(tips.at(11), QStringLiteral("C"));
        QVERIFY(prefixFree(tips));
        QVERIFY(!tips.at(10).startsWith(u'R')); // "Reports" may not take the styles' R
    }

    // Only 35 single characters are allowed (A to Z and 1 to 9) for 44 requests, so some tips must
    // be longer. Of the clashing declared R1 and r1, the first keeps R1.
    void anyNumberOfCommandsGetsDistinctTips() {
        // Forty positions of one name, a declared clash and captions without letters.
        QList<Request> page;
        for (int i = 0; i < 40; ++i)
            page << Request{"Cook"};
        page << Request{"", "R1"} << Request{"", "r1"} << Request{"!!"} << Request{""};
        const QStringList tips = KeyTips::assign(page);
        QCOMPARE(tips.size(), page.size());
        QCOMPARE(tips.at(40), QStringLiteral("R1"));
        QVERIFY(prefixFree(tips));
        for (const QString& tip : tips)
            for (const QChar c : tip)
                QVERIFY2((c >= u'A' && c <= u'Z') || (c >= u'1' && c <= u'9'), qPrintable(tip));
    }

    // && shows a single & and marks nothing. A trailing & stays in the shown text and marks
    // nothing. A caption that starts with a non-letter still gives the letter after its &.
    void captions_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first") << "&Add Employee"
                               << "A"
                               << "Add Employee";
        QTest::newRow("inside") << "S&hading End"
                                << "H"
                                << "Shading End";
        QTest::newRow("digit") << "&1 Cafe"
                               << "1"
                               << "1 Cafe";
        QTest::newRow("shown ampersand") << "R&&D"
                                         << ""
                                         << "R&D";
        QTest::newRow("after a shown ampersand") << "R&&D &Team"
                                                 << "T"
                                                 << "R&D Team";
        QTest::newRow("none") << "Cook"
                              << ""
                              << "Cook";
        QTest::newRow("at the end") << "Cook&"
                                    << ""
                                    << "Cook&";
        QTest::newRow("no letter") << "# &of Days to View"
                                   << "O"
                                   << "# of Days to View";
    }
    void captions() {
        QFETCH(QString, caption);
        QFETCH(QString, letter);
        QFETCH(QString, shown);
        QCOMPARE(KeyTips::mnemonic(caption), letter);
        QCOMPARE(KeyTips::withoutMnemonic(caption), shown);
    }
};

QTEST_GUILESS_MAIN(TestKeyTips)
#include "tst_keytips.moc"
