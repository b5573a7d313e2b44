#include "StaffFixture.h"
#include "staff/PositionFilters.h"
#include "staff/PositionLayers.h"

#include <QSignalSpy>
#include <QtTest>

using namespace rtb;

namespace {

// Cooks and servers, one terminated cook and one employee of a position without an entry.
struct Kitchen : StaffFixture {
    PositionFilters filters{schedule, prompts};
    Kitchen() {
        schedule.setPositions({"Cook", "Server"});
        filters.addFiltersForPositions();
        emp.setIndexName(Schemas::kIndxName);
        add("Ann", "Adams", "Cook", 1);
        add("Bob", "Baker", "Server", 2);
        add("Cid", "Clark", "Cook", 3, true);
        add("Dee", "Dunn", "Host", 4);
        add("Eve", "Evans", "cook", 5);
        filters.showAllPositions();
    }
};

} // namespace

class TestPositionFilters : public QObject {
    Q_OBJECT

private slots:
    void cookServerSequence() {
        Kitchen k;
        QSignalSpy layers(&k.filters, &PositionFilters::layerValueChanged);
        QVERIFY(k.filters.allChecked());
        QCOMPARE(k.listed(), (QStringList{"Ann Adams", "Bob Baker", "Dee Dunn", "Eve Evans"}));

        k.filters.clickEntry(1); // Cook
        QVERIFY(!k.filters.allChecked());
        QCOMPARE(k.filters.layerValue(), 1);
        QCOMPARE(k.listed(), QStringList{"Ann Adams"}); // "cook" differs in letter case

        k.filters.clickEntry(2); // Server
        QCOMPARE(k.filters.layerValue(), 3);
        QCOMPARE(k.emp.filter(), QStringLiteral("Terminated = False and Level = 'Cook'or "
                                                "Terminated = False and Level = 'Server'"));
        QCOMPARE(k.listed(), (QStringList{"Ann Adams", "Bob Baker"}));

        k.filters.clickEntry(1); // Cook again
        QCOMPARE(k.filters.layerValue(), 2);
        QCOMPARE(k.listed(), QStringList{"Bob Baker"});

        k.filters.clickEntry(2); // Server again: nothing checked
        QVERIFY(k.filters.allChecked());
        QCOMPARE(k.filters.layerValue(), 0);
        QCOMPARE(k.emp.filter(), QStringLiteral("Terminated = False"));
        QCOMPARE(k.listed(), (QStringList{"Ann Adams", "Bob Baker", "Dee Dunn", "Eve Evans"}));

        QCOMPARE(layers.size(), 4);
        QCOMPARE(layers.at(1).at(0).toInt(), 3);
    }

    void uncheckingAllChangesNothing() {
        Kitchen k;
        k.filters.clickEntry(2);
        k.filters.clickAll(); // checks "All": everything shown again
        QVERIFY(k.filters.allChecked());
        QVERIFY(!k.filters.entries().at(1).checked);
        QSignalSpy layers(&k.filters, &PositionFilters::layerValueChanged);
        QSignalSpy listView(&k.schedule, &Schedule::employeeViewChanged);
        const QString before = k.emp.filter();
        k.filters.clickAll(); // unchecks it
        QVERIFY(!k.filters.allChecked());
        QCOMPARE(k.emp.filter(), before);
        QCOMPARE(k.listed().size(), 4);
        QCOMPARE(layers.size(), 0);
        QCOMPARE(listView.size(), 0);
    }

    void eachClickChangesTheListOnce() {
        // The list and its totals follow the filter once it is whole: "All" sets it in steps
        // (unfiltered, new expression, filtered again), which must not be told one by one.
        Kitchen k;
        QSignalSpy listView(&k.schedule, &Schedule::employeeViewChanged);
        k.filters.clickEntry(1);
        QCOMPARE(listView.size(), 1);
        k.filters.clickEntry(1); // back to every position through the filter
        QCOMPARE(listView.size(), 2);
        k.filters.clickAll();
        k.filters.clickAll();
        QCOMPARE(listView.size(), 3); // checking "All" sets the filter again
    }

    void sixteenthPositionHasNoEntry() {
        StaffFixture f;
        PositionFilters filters(f.schedule, f.prompts);
        for (int i = 1; i <= 16; ++i) {
            f.schedule.addPosition(QStringLiteral("P%1").arg(i));
            filters.addFilter(f.schedule.positions().last());
        }
        QCOMPARE(f.prompts.messages,
                 QStringList{"Maximum number of Positions / Employment Levels exceded."});
        QCOMPARE(f.schedule.positions().size(), 16);
        QCOMPARE(filters.entries().size(), 15);
        QCOMPARE(filters.entries().last().command, 15);
        QCOMPARE(filters.entries().last().name, QStringLiteral("P15"));

        // Its employee disappears whenever a position entry is checked.
        f.add("Sue", "Stone", "P16", 1);
        f.add("Tom", "Tate", "P1", 2);
        filters.showAllPositions();
        QCOMPARE(f.listed().size(), 2);
        filters.clickEntry(1);
        QCOMPARE(f.listed(), QStringList{"Tom Tate"});
        QCOMPARE(filters.layerValue(), 1);
        filters.clickEntry(15);
        QCOMPARE(filters.layerValue(), 1 + 16384);
    }

    void loadedListGetsEntriesInOrder() {
        // What the settings' Count = 3 with Index1 empty leaves in the list.
        StaffFixture f;
        PositionFilters filters(f.schedule, f.prompts);
        f.schedule.setPositions({"Cook", "Server"});
        filters.addFiltersForPositions();
        QCOMPARE(filters.entries().size(), 2);
        QCOMPARE(filters.entries().at(0).name, QStringLiteral("Cook"));
        QCOMPARE(filters.entries().at(0).command, 1);
        QCOMPARE(filters.entries().at(1).command, 2);

        // Seventeen stored names: two maximum messages, fifteen entries.
        f.schedule.clearPositions();
        for (int i = 0; i < 17; ++i)
            f.schedule.addPosition(QStringLiteral("P%1").arg(i));
        filters.addFiltersForPositions();
        QCOMPARE(filters.entries().size(), 15);
        QCOMPARE(f.prompts.messages.size(), 2);
    }

    void clearRestartsNumbering() {
        Kitchen k;
        k.filters.clearPositions();
        QVERIFY(k.schedule.positions().isEmpty());
        QVERIFY(k.filters.entries().isEmpty());
        k.schedule.addPosition("Dishwasher");
        k.filters.addFilter("Dishwasher");
        QCOMPARE(k.filters.entries().at(0).command, 1);
    }

    void namesWithQuoteOrAmpersandStillFilter_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("quote") << "Chef's Aide";
        QTest::newRow("ampersand") << "R&D";
    }
    void namesWithQuoteOrAmpersandStillFilter() {
        // Such names can come from a settings file; the filter must neither break nor miss.
        QFETCH(QString, name);
        StaffFixture f;
        PositionFilters filters(f.schedule, f.prompts);
        f.schedule.setPositions({name, "Cook"});
        filters.addFiltersForPositions();
        f.add("Ann", "Adams", name, 1);
        f.add("Bob", "Baker", "Cook", 2);
        filters.showAllPositions();
        filters.clickEntry(1);
        QCOMPARE(f.listed(), QStringList{"Ann Adams"});
    }

    // Whichever single entry is checked, the board shows the shifts of exactly the employees
    // the list shows: a shift's layer is positionLayer of its employee's level, and the board
    // shows it when it shares a bit with the layer value.
    void listAndBoardShowTheSamePeople_data() {
        QTest::addColumn<QStringList>("positions");
        QTest::addColumn<QStringList>("otherLevels"); // held by employees, in no entry
        QTest::newRow("a name twice") << QStringList{"Cook", "Bar", "Cook"} << QStringList{"Host"};
        QTest::newRow("ampersands") << QStringList{"R&D", "Salt && Pepper", "&Cook"}
                                    << QStringList{"RD", "Cook", "Salt  Pepper"};
        QStringList twenty;
        for (int i = 1; i <= 20; ++i)
            twenty << QStringLiteral("P%1").arg(i);
        QTest::newRow("twenty positions") << twenty << QStringList{};
        QTest::newRow("a name again past the fifteenth")
            << twenty + QStringList{"P2"} << QStringList{};
    }
    void listAndBoardShowTheSamePeople() {
        QFETCH(QStringList, positions);
        QFETCH(QStringList, otherLevels);
        StaffFixture f;
        PositionFilters filters(f.schedule, f.prompts);
        f.schedule.setPositions(positions);
        filters.addFiltersForPositions();
        QStringList levels;
        for (const QString& level : positions + otherLevels)
            if (!levels.contains(level))
                levels << level;
        for (int i = 0; i < levels.size(); ++i)
            f.add(QStringLiteral("E%1").arg(i), QStringLiteral("L"), levels.at(i), i + 1);
        filters.showAllPositions();
        for (int place = 1; place <= filters.entries().size(); ++place) {
            filters.clickEntry(place);
            const QStringList listed = f.listed();
            const int mask = filters.layerValue();
            QVERIFY(mask > 0 && mask <= 0x7FFF);
            for (int i = 0; i < levels.size(); ++i) {
                const bool onBoard = layerVisible(positionLayer(positions, levels.at(i)), mask);
                QVERIFY2(
                    onBoard == listed.contains(QStringLiteral("E%1 L").arg(i)),
                    qPrintable(QStringLiteral("entry %1, level %2").arg(place).arg(levels.at(i))));
            }
            filters.clickEntry(place);
        }
    }

    void filterAppliesWhileTableClosedAndAfterOpen() {
        StaffFixture f;
        f.emp.close();
        PositionFilters filters(f.schedule, f.prompts);
        filters.showAllPositions();
        QVERIFY(f.emp.filtered());
        QCOMPARE(f.emp.filter(), QStringLiteral("Terminated = False"));
    }
};

QTEST_GUILESS_MAIN(TestPositionFilters)
#include "tst_positionfilters.moc"
