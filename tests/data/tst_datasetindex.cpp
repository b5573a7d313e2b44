#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/Schemas.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <map>

using namespace rtb;

namespace {

// The shift table with two orderings, so that indexed look-ups meet ordered views too.
Schema orderedPlan() {
    Schema s = Schemas::plan();
    s.indexes = {{QStringLiteral("ByStart"), {QStringLiteral("StartTime")}, false, false},
                 {QStringLiteral("ByKeyDesc"), {QStringLiteral("Key")}, true, true}};
    return s;
}

// The same table twice: one keeps the indexes, the other walks. Every step is done to both.
struct TwinTables {
    DataSet walked{orderedPlan()};
    DataSet indexed{orderedPlan()};

    TwinTables() {
        indexed.keepKeyIndex(u"Key");
        indexed.keepKeyIndex(u"Layer");
        indexed.keepRangeIndex(u"StartTime", u"EndTime");
        walked.createDataSet();
        indexed.createDataSet();
    }
    template <typename Step> void both(Step step) {
        step(walked);
        step(indexed);
    }
};

void addShift(DataSet& t, const QVariant& key, const QVariant& start, const QVariant& end,
              int layer = 0) {
    t.append();
    t.setValue(u"Key", key);
    t.setValue(u"StartTime", start);
    t.setValue(u"EndTime", end);
    t.setValue(u"Layer", layer);
    t.post();
}

// The walk's answer: rows in the view whose value lies in [from, to), by value, then as added.
std::vector<int> bruteRange(DataSet& t, double from, double to) {
    struct Hit {
        double value;
        DataSet::Bookmark mark;
        int recNo;
    };
    std::vector<Hit> hits;
    for (t.first(); !t.eof(); t.next()) {
        const QVariant v = t.value(u"StartTime");
        if (!v.isNull() && v.toDouble() >= from && v.toDouble() < to)
            hits.push_back({v.toDouble(), t.bookmark(), t.recNo()});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.value != b.value ? a.value < b.value : a.mark < b.mark;
    });
    std::vector<int> out;
    for (const Hit& h : hits)
        out.push_back(h.recNo);
    return out;
}

QString keyOf(int n) {
    return QStringLiteral("{K%1}").arg(n);
}

} // namespace

class TestDataSetIndex : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each case is a view and a set of rows; every probe must find the same row both ways.
    void locateFindsTheWalksRow_data() {
        QTest::addColumn<QString>("ordering");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("heldKeys"); // keys in the form the table holds as bytes
        for (bool held : {false, true}) {
            const char* keys = held ? "keys held as bytes" : "plain keys";
            QTest::addRow("rows as added, %s", keys) << QString() << QString() << held;
            QTest::addRow("ordered by start, %s", keys) << "ByStart" << QString() << held;
            QTest::addRow("ordered by key, descending, %s", keys)
                << "ByKeyDesc" << QString() << held;
            QTest::addRow("filtered, %s", keys) << QString() << "Layer = 1" << held;
            QTest::addRow("ordered and filtered, %s", keys) << "ByStart"
                                                            << "Layer = 1" << held;
        }
    }
    void locateFindsTheWalksRow() {
        QFETCH(QString, ordering);
        QFETCH(QString, filter);
        QFETCH(bool, heldKeys);
        const auto keyOf = [heldKeys](int n) {
            return heldKeys ? QStringLiteral("{%1-ABCD-0000-0000-00000000000A}")
                                  .arg(n, 8, 10, QChar(u'0'))
                            : ::keyOf(n);
        };
        TwinTables t;
        t.both([&](DataSet& d) {
            addShift(d, keyOf(1), 10.0, 10.5, 1);
            addShift(d, keyOf(2), 9.0, 9.5, 0);
            addShift(d, keyOf(1), 8.0, 8.5, 1);   // a duplicate key, earlier in start order
            addShift(d, QVariant(), 7.0, 7.5, 1); // no key
            addShift(d, QString(), 6.0, 6.5, 0);  // an empty key
            addShift(d, keyOf(3), 5.0, 5.5, 0);
            addShift(d, keyOf(1), 4.0, 4.5, 0); // a duplicate the filter hides
            if (!ordering.isEmpty())
                d.setIndexName(ordering);
            if (!filter.isEmpty()) {
                d.setFilter(filter);
                d.setFiltered(true);
            }
        });
        const QList<QVariant> probes{keyOf(1),   keyOf(2),           keyOf(3),
                                     QVariant(), QString(),          keyOf(99),
                                     1,          keyOf(1).toLower(), QString(u' ' + keyOf(1))};
        auto check = [&](const char* when) {
            for (const QVariant& probe : probes) {
                const bool walkedFound = t.walked.locate(u"Key", probe);
                QCOMPARE(t.indexed.locate(u"Key", probe), walkedFound);
                QVERIFY2(t.indexed.recNo() == t.walked.recNo(),
                         qPrintable(QStringLiteral("%1: %2").arg(when, probe.toString())));
            }
            for (int layer : {0, 1, 2}) {
                QCOMPARE(t.indexed.locate(u"Layer", layer), t.walked.locate(u"Layer", layer));
                QCOMPARE(t.indexed.recNo(), t.walked.recNo());
            }
        };
        check("as made");
        // The key edited away from a duplicate, onto another and onto nothing.
        t.both([&](DataSet& d) {
            d.locate(u"Key", keyOf(2));
            d.edit();
            d.setValue(u"Key", keyOf(1));
            d.setValue(u"Layer", 1);
            d.post();
            d.locate(u"Key", keyOf(3));
            d.edit();
            d.setValue(u"Key", QVariant());
            d.post();
        });
        check("after edits");
        t.both([&](DataSet& d) {
            if (d.locate(u"Key", keyOf(1)))
                d.remove();
            d.first();
            d.insert(); // a row added in the middle of the storage order
            d.setValue(u"Key", keyOf(1));
            d.setValue(u"StartTime", 3.0);
            d.setValue(u"EndTime", 3.5);
            d.setValue(u"Layer", 1);
            d.post();
        });
        check("after a remove and an insert");
        t.both([&](DataSet& d) {
            d.setFiltered(false);
            d.setIndexName(QString());
        });
        check("plain view again");
    }

    // A key held as a number in the text column (as a file may hold it) still matches like the
    // walk; the index survives loads, emptying and closing.
    void indexFollowsLoadsAndClears() {
        TwinTables t;
        auto load = [](DataSet& d) {
            std::vector<QList<QVariant>> rows;
            rows.push_back({1.0, 1.5, 5, QVariant(), QVariant(), 0});
            rows.push_back({2.0, 2.5, keyOf(7), QVariant(), QVariant(), 0});
            d.loadRows(std::move(rows), 0);
        };
        t.both(load);
        for (const QVariant& probe : {QVariant(QStringLiteral("5")), QVariant(keyOf(7))}) {
            QCOMPARE(t.indexed.locate(u"Key", probe), t.walked.locate(u"Key", probe));
            QCOMPARE(t.indexed.recNo(), t.walked.recNo());
        }
        QCOMPARE(t.indexed.recordsInRange(u"StartTime", 0, 3), (std::vector<int>{0, 1}));
        QCOMPARE(t.indexed.longestSpan(u"StartTime"), 0.5);

        t.indexed.emptyDataSet();
        QVERIFY(!t.indexed.locate(u"Key", keyOf(7)));
        QVERIFY(t.indexed.recordsInRange(u"StartTime", 0, 3).empty());
        QCOMPARE(t.indexed.longestSpan(u"StartTime"), 0.0);
        addShift(t.indexed, keyOf(8), 4.0, 6.0);
        QVERIFY(t.indexed.locate(u"Key", keyOf(8)));
        QCOMPARE(t.indexed.longestSpan(u"StartTime"), 2.0);

        t.indexed.close();
        t.indexed.createDataSet();
        QVERIFY(!t.indexed.locate(u"Key", keyOf(8)));
        load(t.indexed);
        QVERIFY(t.indexed.locate(u"Key", keyOf(7)));
        QCOMPARE(t.indexed.recNo(), 1);
        QVERIFY_THROWS_EXCEPTION(DataError, t.indexed.recordsInRange(u"EndTime", 0, 3));
    }

    // Random appends, inserts, edits of start, end and key, removes and view changes (fixed
    // seed); after each step the range query equals the brute-force filter of the view, the
    // longest span equals the longest of the rows, and look-ups agree with the walk.
    void rangeAndKeyFollowRandomEdits_data() {
        QTest::addColumn<quint32>("seed");
        QTest::newRow("seed 1") << 1u;
        QTest::newRow("seed 2") << 2u;
    }
    void rangeAndKeyFollowRandomEdits() {
        QFETCH(quint32, seed);
        TwinTables t;
        QRandomGenerator rng(seed);
        std::map<DataSet::Bookmark, QVariant> marks; // each seen row's key when last seen
        auto someTime = [&]() -> QVariant {
            return rng.bounded(12) == 0 ? QVariant() : QVariant(rng.bounded(40) / 4.0);
        };
        for (int step = 0; step < 400; ++step) {
            const int op = rng.bounded(10);
            const QVariant key =
                rng.bounded(8) == 0 ? QVariant() : QVariant(keyOf(rng.bounded(30)));
            const QVariant start = someTime();
            const QVariant end = someTime();
            const int layer = rng.bounded(2);
            const int pick = rng.bounded(1000);
            t.both([&](DataSet& d) {
                if (op <= 3 || d.isEmpty()) {
                    addShift(d, key, start, end, layer);
                } else if (op == 4) {
                    d.setRecNo(pick % d.recordCount());
                    d.insert();
                    d.setValue(u"Key", key);
                    d.setValue(u"StartTime", start);
                    d.setValue(u"EndTime", end);
                    d.post();
                } else if (op <= 7) {
                    d.setRecNo(pick % d.recordCount());
                    d.edit();
                    d.setValue(op == 5   ? u"StartTime"
                               : op == 6 ? u"EndTime"
                                         : u"Key",
                               op == 7 ? key : start);
                    d.setValue(u"Layer", layer);
                    d.post();
                } else if (op == 8) {
                    d.setRecNo(pick % d.recordCount());
                    d.remove();
                } else {
                    static const QStringList orderings{QString(), QStringLiteral("ByStart"),
                                                       QStringLiteral("ByKeyDesc")};
                    d.setIndexName(orderings.at(pick % 3));
                    d.setFilter(QStringLiteral("Layer = 1"));
                    d.setFiltered(pick % 2 == 1);
                }
            });
            const double from = rng.bounded(40) / 4.0 - 1;
            const double to = from + rng.bounded(20) / 4.0;
            QCOMPARE(t.indexed.recordsInRange(u"StartTime", from, to),
                     bruteRange(t.walked, from, to));
            double longest = 0;
            for (int i = 0; i < t.walked.storedRowCount(); ++i) {
                const QList<QVariant>& row = t.walked.storedRow(i);
                if (!row.at(0).isNull() && !row.at(1).isNull())
                    longest = std::max(longest, row.at(1).toDouble() - row.at(0).toDouble());
            }
            QCOMPARE(t.indexed.longestSpan(u"StartTime"), longest);
            // Bookmarks lead back to their rows while they are in the view, also after rows
            // were inserted in the middle of the table; removed rows' marks lead nowhere.
            for (int recNo = 0; recNo < t.indexed.recordCount(); ++recNo) {
                t.indexed.setRecNo(recNo);
                const DataSet::Bookmark mark = t.indexed.bookmark();
                marks[mark] = t.indexed.value(u"Key");
                QVERIFY(t.indexed.bookmarkValid(mark));
            }
            for (auto it = marks.begin(); it != marks.end();) {
                if (!t.indexed.bookmarkValid(it->first)) {
                    QVERIFY_THROWS_EXCEPTION(DataError, t.indexed.gotoBookmark(it->first));
                    it = marks.erase(it);
                    continue;
                }
                t.indexed.gotoBookmark(it->first);
                QCOMPARE(t.indexed.value(u"Key"), it->second);
                ++it;
            }
            // (The brute force moved the walked table: positions agree only after a find.)
            const QVariant probe = keyOf(rng.bounded(30));
            const bool found = t.walked.locate(u"Key", probe);
            QCOMPARE(t.indexed.locate(u"Key", probe), found);
            if (found)
                QCOMPARE(t.indexed.recNo(), t.walked.recNo());
            else if (t.walked.recNo() >= 0)
                t.indexed.setRecNo(t.walked.recNo());
        }
    }
};

QTEST_GUILESS_MAIN(TestDataSetIndex)
#include "tst_datasetindex.moc"
