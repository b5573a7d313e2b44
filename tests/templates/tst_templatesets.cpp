#include "board/PlacingFixture.h"
#include "templates/TemplateSetListModel.h"
#include "templates/TemplateSets.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace rtb;
using namespace rtb::test;

namespace {

const QDate kMon = BoardFixture::monday(); // the first day the board shows

// What a template item holds, as a set keeps it.
struct Slot {
    QDateTime start;
    QDateTime end;
    QStringList notes;
    int layer = 0;
    QString tags;
    int image = -1;

    bool operator==(const Slot&) const = default;
};

char* toString(const Slot& s) {
    return QTest::toString(
        QStringLiteral("%1 - %2 %3 layer %4 tags %5 image %6")
            .arg(s.start.toString(Qt::ISODate), s.end.toString(Qt::ISODate), s.notes.join(u'|'))
            .arg(s.layer)
            .arg(s.tags)
            .arg(s.image));
}

// A board holding two template items, on the first and third day (the second one overnight),
// and an employee's shift on the second day between them.
struct SetFixture : PlacingFixture {
    const Slot open{QDateTime(kMon, QTime(9, 0)),
                    QDateTime(kMon, QTime(17, 30)),
                    {"Open", "Bring keys"},
                    1,
                    "3,12",
                    4};
    const Slot night{QDateTime(kMon.addDays(2), QTime(22, 0)),
                     QDateTime(kMon.addDays(3), QTime(6, 0)),
                     {"Night"},
                     2,
                     "7",
                     -1};

    SetFixture() {
        addEmp(1);
        addSlot(open);
        dropEmployee(1, 1, 20);
        addSlot(night);
    }

    int addSlot(const Slot& s) {
        PlannerItem& item = model().createItem();
        item.setTimes(toOleDateTime(s.start), toOleDateTime(s.end));
        item.employeeId = -1;
        item.notes = s.notes;
        item.layer = s.layer;
        item.tagList = s.tags;
        item.imageId = s.image;
        item.captionBkg = item.captionBkgTo = item.trackColor = kTemplateColor;
        const int id = item.id;
        model().updateItem(id);
        return id;
    }

    // Every template item stored in CDSPlan, on the board or not, earliest first.
    QList<Slot> storedSlots() {
        QList<Slot> found;
        for (int i = 0; i < plan.storedRowCount(); ++i) {
            const QList<QVariant>& row = plan.storedRow(i);
            if (row.at(plan.field(u"EmpID")).toInt() != -1)
                continue;
            found.append({fromOleDateTime(row.at(plan.field(u"StartTime")).toDouble()),
                          fromOleDateTime(row.at(plan.field(u"EndTime")).toDouble()),
                          row.at(plan.field(u"Notes")).toString().split(u'\n'),
                          row.at(plan.field(u"Layer")).toInt(),
                          row.at(plan.field(u"Tags")).toString(),
                          row.at(plan.field(u"Image")).toInt()});
        }
        std::sort(found.begin(), found.end(),
                  [](const Slot& a, const Slot& b) { return a.start < b.start; });
        return found;
    }

    void clearTemplateItems() {
        for (const PlannerItem* item = itemOf(-1); item; item = itemOf(-1))
            model().freeItem(item->id);
    }

    void dropSet(int setId, int column) {
        const DragSource src = DragSource::templateSet(setId);
        placing->dragStarted(src);
        placing->dragOver(src, true, nullptr);
        placing->dropOnCell(src, column, 30);
    }
};

Slot movedBy(const Slot& s, int days) {
    Slot moved = s;
    moved.start = s.start.addDays(days);
    moved.end = s.end.addDays(days);
    return moved;
}

QStringList setNames(const TemplateSetListModel& model) {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row).data().toString();
    return names;
}

} // namespace

class TestTemplateSets : public QObject {
    Q_OBJECT

private slots:
    // Saved, the board cleared, and laid out again from another column: each item keeps its day
    // offset, times, text, layer, tags and image. Items that fall past the last visible day are
    // stored at once and wait for the board to reach them.
    void savedSetLaysOutAgainFromAnotherColumn_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("onBoard");
        QTest::newRow("second day") << 1 << 2;
        QTest::newRow("sixth day: the night slot lies past the week") << 5 << 1;
        QTest::newRow("first day, where it came from") << 0 << 2;
    }
    void savedSetLaysOutAgainFromAnotherColumn() {
        QFETCH(int, column);
        QFETCH(int, onBoard);
        SetFixture f;
        const std::optional<int> id = saveTemplateSet(f.schedule, f.model(), "Week", "Usual");
        QVERIFY(id);
        f.clearTemplateItems();
        QVERIFY(f.storedSlots().isEmpty());

        f.dropSet(*id, column);
        QVERIFY(!f.placing->LoadTemplateSet);
        QCOMPARE(f.storedSlots(), (QList<Slot>{movedBy(f.open, column), movedBy(f.night, column)}));
        QCOMPARE(f.itemCount(), onBoard + 1); // and the employee's shift
        QCOMPARE(f.model().itemPos(*f.itemOf(-1)), column);
        QCOMPARE(f.hours.recordCount(), 1); // template items have no hours row
        // The set is still there: a second drop lays it out once more.
        f.dropSet(*id, column);
        QCOMPARE(f.storedSlots().size(), 4);
    }

    void saveRules_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("withSlots");
        QTest::addColumn<int>("sets");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("storedDescription");
        QTest::newRow("name and description") << "Week"
                                              << "Usual" << true << 1 << 2 << "Usual";
        QTest::newRow("no description") << "Week"
                                        << "" << true << 1 << 2 << "No Description";
        QTest::newRow("no name: nothing saved") << ""
                                                << "Usual" << true << 0 << 0 << "";
        QTest::newRow("only shifts on the board") << "Week"
                                                  << "Usual" << false << 1 << 0 << "Usual";
    }
    void saveRules() {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(bool, withSlots);
        QFETCH(int, sets);
        QFETCH(int, items);
        QFETCH(QString, storedDescription);
        SetFixture f;
        if (!withSlots)
            f.clearTemplateItems();
        f.model().selectItem(f.itemOf(1)->id);
        QSignalSpy told(&f.schedule, &Schedule::templatesChanged);
        const std::optional<int> id = saveTemplateSet(f.schedule, f.model(), name, description);
        QCOMPARE(id.has_value(), sets == 1);
        QCOMPARE(f.templ.recordCount(), sets);
        QCOMPARE(f.tempItems.recordCount(), items);
        QCOMPARE(told.size(), sets); // one signal for the set and all of its items
        if (sets) {
            QCOMPARE(f.templ.asString(u"Description"), storedDescription);
            QVERIFY(!f.model().selectedItem());
        }
        // An empty set lays out nothing.
        if (id && !withSlots) {
            f.dropSet(*id, 2);
            QCOMPARE(f.itemCount(), 1);
        }
    }

    // The rows a save writes, as they come back from the files.
    void storedRowsAfterSaveAndReload() {
        SetFixture f;
        QVERIFY(saveTemplateSet(f.schedule, f.model(), QString(40, u'N'), ""));
        QTemporaryDir folder;
        f.schedule.tables().save(folder.path() + '/');
        ScheduleTables back;
        back.load(folder.path() + '/');

        QCOMPARE(back.CDSTemplate.recordCount(), 1);
        back.CDSTemplate.first();
        QCOMPARE(back.CDSTemplate.asInteger(u"ID"), 1);
        QCOMPARE(back.CDSTemplate.asString(u"Name"), QString(30, u'N'));
        QCOMPARE(back.CDSTemplate.asString(u"Description"), QStringLiteral("No Description"));

        DataSet& rows = back.CDSTempItems;
        QCOMPARE(rows.recordCount(), 2);
        const QList<Slot> expected{f.open, f.night};
        const int days[] = {0, 2};
        rows.first();
        for (int i = 0; i < 2; ++i, rows.next()) {
            QCOMPARE(rows.asInteger(u"ID"), 1);
            QCOMPARE(rows.asInteger(u"Day"), days[i]);
            QCOMPARE(rows.asString(u"Position"), QString::number(expected[i].layer));
            QCOMPARE(rows.asString(u"Text"), expected[i].notes.join(u'\n'));
            QCOMPARE(fromOleDateTime(rows.asFloat(u"Start")), expected[i].start);
            QCOMPARE(fromOleDateTime(rows.asFloat(u"End")), expected[i].end);
            QCOMPARE(rows.asInteger(u"Image"), expected[i].image);
            QCOMPARE(rows.asString(u"Name"), expected[i].tags);
        }
    }

    // Deleting a set takes its items and no other set's; a later set never gets the ID of one
    // deleted before, also after the schedule was saved and read again.
    void deleteTakesOnlyItsOwnRows() {
        SetFixture f;
        const int first = *saveTemplateSet(f.schedule, f.model(), "First", "");
        f.clearTemplateItems();
        f.addSlot(f.night);
        const int second = *saveTemplateSet(f.schedule, f.model(), "Second", "");
        QCOMPARE(f.tempItems.recordCount(), 3);

        QVERIFY(deleteTemplateSet(f.schedule, first));
        QVERIFY(!deleteTemplateSet(f.schedule, first));
        QCOMPARE(f.templ.recordCount(), 1);
        QCOMPARE(f.templ.asInteger(u"ID"), second);
        QCOMPARE(f.tempItems.recordCount(), 1);
        f.tempItems.first();
        QCOMPARE(f.tempItems.asInteger(u"ID"), second);
        QCOMPARE(f.itemCount(), 2); // the board keeps what was laid out

        QVERIFY(deleteTemplateSet(f.schedule, second));
        QVERIFY(f.tempItems.isEmpty());
        QTemporaryDir folder;
        f.schedule.tables().save(folder.path() + '/');
        f.schedule.tables().load(folder.path() + '/');
        const int third = *saveTemplateSet(f.schedule, f.model(), "Third", "");
        QVERIFY(third > second);
    }

    // The Templates panel's entries: the last row first, following every change of the sets
    // and another schedule being opened; reading them leaves the table's current row alone.
    void setListFollowsTheSchedule() {
        SetFixture f;
        TemplateSetListModel list(f.schedule);
        for (const char* name : {"A", "B", "C"})
            saveTemplateSet(f.schedule, f.model(), name, QString("Set %1").arg(name));
        QCOMPARE(setNames(list), (QStringList{"C", "B", "A"}));
        QCOMPARE(list.index(0).data(TemplateSetListModel::DescriptionRole).toString(),
                 QStringLiteral("Set C"));
        QCOMPARE(list.index(2).data(TemplateSetListModel::SetIdRole).toInt(), 1);

        f.templ.locate(u"Name", "A");
        QVERIFY(deleteTemplateSet(f.schedule, 2));
        QCOMPARE(setNames(list), (QStringList{"C", "A"}));
        f.templ.locate(u"Name", "A");
        f.templ.edit();
        f.templ.setValue(u"Name", "Early");
        f.templ.post();
        QCOMPARE(setNames(list), (QStringList{"C", "Early"}));
        QCOMPARE(f.templ.asString(u"Name"), QStringLiteral("Early"));

        QTemporaryDir folder;
        f.schedule.tables().save(folder.path() + '/');
        f.schedule.tables().closeAll();
        f.schedule.markClosed();
        QCOMPARE(list.rowCount(), 0);
        f.schedule.tables().load(folder.path() + '/');
        f.schedule.markOpened();
        QCOMPARE(setNames(list), (QStringList{"C", "Early"}));
    }
};

QTEST_MAIN(TestTemplateSets)
#include "tst_templatesets.moc"
