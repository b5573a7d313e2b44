#include "schedule/Schedule.h"
#include "templates/PositionTemplateEntries.h"

#include <QSignalSpy>
#include <QtTest>

using namespace rtb;

namespace {

// The entries as the panel shows them: caption and description.
QStringList shown(const PositionTemplateEntries& entries) {
    QStringList rows;
    for (int row = 0; row < entries.rowCount(); ++row) {
        const QModelIndex index = entries.index(row);
        rows << index.data().toString() + " / " +
                    index.data(PositionTemplateEntries::DescriptionRole).toString();
    }
    return rows;
}

QString entry(const QString& position) {
    return position + " / " + position + " Position Template Item";
}

} // namespace

class TestPositionTemplateEntries : public QObject {
    Q_OBJECT

private slots:
    void entriesOfAnOpenedSchedule_data() {
        QTest::addColumn<bool>("fromSettings");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("positions");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("as the settings name them, a missing name as Error")
            << true << QStringList{"Cook", "Error", "Host"} << QStringList{"Cook", "Host"}
            << QStringList{"Cook", "Error", "Host"};
        QTest::newRow("no settings: one per position")
            << false << QStringList() << QStringList{"Cook", "Waiter"}
            << QStringList{"Cook", "Waiter"};
        QTest::newRow("nothing") << true << QStringList() << QStringList() << QStringList();
    }
    void entriesOfAnOpenedSchedule() {
        QFETCH(bool, fromSettings);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, positions);
        QFETCH(QStringList, captions);
        Schedule schedule;
        PositionTemplateEntries entries(schedule);
        if (fromSettings)
            entries.startUpCaptions = [&] { return settings; };
        schedule.setPositions(positions);
        schedule.markOpened();
        QCOMPARE(entries.captions(), captions);
        for (int row = 0; row < captions.size(); ++row)
            QCOMPARE(shown(entries).at(row), entry(captions.at(row)));
    }

    // After opening, the entries follow the position list: the dialog's new position gets one
    // entry whether the list or the dialog tells first, a position taken off the list takes its
    // entry along, and entries naming no position stay until removed.
    void entriesFollowThePositionList() {
        Schedule schedule;
        PositionTemplateEntries entries(schedule);
        entries.startUpCaptions = [] { return QStringList{"Cook", "Error"}; };
        schedule.setPositions({"Cook"});
        schedule.markOpened();
        QSignalSpy resets(&entries, &QAbstractItemModel::modelReset);

        schedule.addPosition("Server"); // told at once
        entries.addTemplateItem("Server");
        {
            const auto changes = schedule.changes(); // told when the dialog's handler ends
            schedule.addPosition("Baker");
            entries.addTemplateItem("Baker");
        }
        QCOMPARE(shown(entries),
                 (QStringList{entry("Cook"), entry("Error"), entry("Server"), entry("Baker")}));
        schedule.addPosition("cook"); // names differ by case
        QCOMPARE(entries.captions().last(), QStringLiteral("cook"));

        schedule.setPositions({"Server", "Baker", "cook"});
        QCOMPARE(entries.captions(), (QStringList{"Error", "Server", "Baker", "cook"}));
        QVERIFY(entries.removeEntry("Error"));
        QVERIFY(!entries.removeEntry("Error"));
        QCOMPARE(entries.captions(), (QStringList{"Server", "Baker", "cook"}));
        QCOMPARE(resets.size(), 0); // the panel keeps its place while entries come and go

        schedule.markClosed();
        QVERIFY(entries.captions().isEmpty());
    }
};

QTEST_MAIN(TestPositionTemplateEntries)
#include "tst_positiontemplateentries.moc"
