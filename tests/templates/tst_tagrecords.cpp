/*
 * Tests the tag functions on a Schedule's tag table: creating, editing, deleting, reading, the
 * next ID and the listed entries. It also tests how calculateHours applies an adjustment tag that
 * has been deleted. TagsFixture opens an empty tag table and spies on tagsChanged. The spy is
 * cleared after setup, so each count starts at zero. The tests compare stored values and their
 * types, the IDs handed out, the records read back and the entries listed. Refused tags and
 * refused edits must leave the table in Browse state with nothing stored or changed.
 */
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "schedule/Schedule.h"
#include "staff/HoursTotals.h"
#include "templates/TagRecords.h"

#include <QSignalSpy>
#include <QtTest>

using namespace rtb;

// Lets TagRecord travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(rtb::TagRecord)

namespace {

// A schedule whose tag table is open and empty.
struct TagsFixture {
    Schedule schedule;
    DataSet& tags = schedule.tags();
    // Counts tagsChanged signals; the constructor clears it after creating the table, so opening
    // the table does not count.
    QSignalSpy changed{&schedule, &Schedule::tagsChanged};

    TagsFixture() {
        tags.createDataSet();
        changed.clear();
    }

    // Returns createTag's ID; the refusal test shows that 0 means the tag was dropped.
    int add(const QString& name, bool adjustment = false) {
        TagRecord tag = newTagRecord();
        tag.name = name;
        tag.adjustment = adjustment;
        return createTag(schedule, tag);
    }

    // The stored values of the row of tag `id`, by column name.
    QVariantMap row(int id) const {
        // Scans all stored rows, deleted ones included, for the ID column's match; with no match
        // the map is empty.
        for (int i = 0; i < tags.storedRowCount(); ++i) {
            const QList<QVariant>& v = tags.storedRow(i);
            if (v.at(tags.field(u"ID")).toInt() != id)
                continue;
            QVariantMap m;
            for (int f = 0; f < tags.fieldCount(); ++f)
                m.insert(tags.fieldDef(f).name, v.at(f));
            return m;
        }
        return {};
    }

    QStringList captions() const {
        QStringList names;
        // Uses tagEntries, so deleted tags are missing from the captions.
        for (const TagEntry& e : tagEntries(tags))
            names << e.caption;
        return names;
    }
};

// Builds an adjustment tag named "Break" from the operation, amount and unit given, on top of
// newTagRecord's defaults.
TagRecord adjustmentTag(const QString& op, int amount, const QString& unit) {
    TagRecord tag = newTagRecord();
    tag.name = "Break";
    tag.adjustment = true;
    tag.operation = op;
    tag.amount = amount;
    tag.unit = unit;
    return tag;
}

} // namespace

class TestTagRecords : public QObject {
    Q_OBJECT

private slots:
    // Each kind is stored with exactly the values the tag's readers compare: Type as a
    // boolean, the words as they are, the amount as an integer, empty texts as no value.
    void kindsAreStoredAsTheyAreRead_data() {
        QTest::addColumn<TagRecord>("tag");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariantMap>("stored");
        // A null QVariant marks columns that must hold no value.
        const QVariant none;
        TagRecord note = newTagRecord();
        note.note = "Opens the shop";
        // Only the note is set, so the expected Name, Description and Image are the values
        // newTagRecord starts with.
        QTest::newRow("note") << note << int(TagRecord::Kind::Note)
                              << QVariantMap{{"Name", "Tag Name"},
                                             {"Description", "Tag Description"},
                                             {"Image", 22},
                                             {"Type", false},
                                             {"Note", "Opens the shop"},
                                             {"Adjustment1", none},
                                             {"Adjustment2", none},
                                             {"Adjustment3", none},
                                             {"Deleted", false}};
        TagRecord time = adjustmentTag("Subtract", 30, "Minutes");
        time.image = 28;
        QTest::newRow("subtract 30 minutes") << time << int(TagRecord::Kind::TimeAdjustment)
                                             << QVariantMap{{"Name", "Break"},
                                                            {"Image", 28},
                                                            {"Type", true},
                                                            {"Note", none},
                                                            {"Adjustment1", "Subtract"},
                                                            {"Adjustment2", 30},
                                                            {"Adjustment3", "Minutes"}};
        // Only the listed columns are compared; the others are not checked for this row.
        QTest::newRow("add 5 dollars")
            << adjustmentTag("Add", 5, "Dollars") << int(TagRecord::Kind::PayAdjustment)
            << QVariantMap{{"Type", true},
                           {"Adjustment1", "Add"},
                           {"Adjustment2", 5},
                           {"Adjustment3", "Dollars"}};
        // A note tag keeps adjustment values that were entered before its type was chosen.
        TagRecord noteWithValues = adjustmentTag("Equals", 240, "Minutes");
        // Switching adjustment off makes the tag a Note, yet the adjustment values entered earlier
        // are still stored.
        noteWithValues.adjustment = false;
        QTest::newRow("note keeps adjustment values")
            << noteWithValues << int(TagRecord::Kind::Note)
            << QVariantMap{{"Type", false}, {"Adjustment1", "Equals"}, {"Adjustment2", 240}};
        // An empty unit makes the kind OtherAdjustment and stores Adjustment3 as no value rather
        // than an empty text.
        QTest::newRow("adjustment without unit")
            << adjustmentTag("Add", 10, "") << int(TagRecord::Kind::OtherAdjustment)
            << QVariantMap{{"Adjustment3", none}};
    }
    void kindsAreStoredAsTheyAreRead() {
        QFETCH(TagRecord, tag);
        QFETCH(int, kind);
        QFETCH(QVariantMap, stored);
        TagsFixture f;
        QCOMPARE(int(tag.kind()), kind);
        const int id = createTag(f.schedule, tag);
        // The first tag in an empty table gets ID 1.
        QCOMPARE(id, 1);
        QCOMPARE(f.changed.size(), 1);
        const QVariantMap row = f.row(id);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            const QVariant& v = row.value(it.key());
            // Null-ness must agree first; then both value and type must match, so for example an
            // amount of 30 stored as a double would fail.
            QCOMPARE(v.isNull(), it.value().isNull());
            if (!it.value().isNull())
                QVERIFY2(v == it.value() && v.typeId() == it.value().typeId(),
                         qPrintable(it.key() + ": " + v.toString()));
        }
        TagRecord expected = tag;
        expected.id = id;
        // value_or turns a missing tag into a default record, so the comparison fails instead of
        // reading an empty optional.
        QCOMPARE(readTag(f.tags, id).value_or(TagRecord()), expected);
    }

    void createEditAndDeleteKeepIds() {
        TagsFixture f;
        QCOMPARE(nextTagId(f.tags), 1);
        QCOMPARE(f.add("Late"), 1);
        QCOMPARE(f.add("Early"), 2);
        // After IDs 1 and 2 the next ID is 3.
        QCOMPARE(nextTagId(f.tags), 3);

        // Edit: the ID stays, the values change.
        TagRecord late = *readTag(f.tags, 1);
        late.name = "Late start";
        late.adjustment = true;
        // editTag keeps ID 1 and rewrites the values; Type becomes true because adjustment was
        // switched on.
        QVERIFY(editTag(f.schedule, 1, late));
        QCOMPARE(readTag(f.tags, 1)->name, QStringLiteral("Late start"));
        QCOMPARE(f.row(1).value("Type"), QVariant(true));

        // Delete: only marked; the row, its ID and its values stay.
        f.changed.clear();
        QVERIFY(deleteTag(f.schedule, 1));
        QCOMPARE(f.changed.size(), 1);
        // Both rows remain after the delete; only the Deleted column changes.
        QCOMPARE(f.tags.storedRowCount(), 2);
        QCOMPARE(f.row(1).value("Deleted"), QVariant(true));
        QCOMPARE(readTag(f.tags, 1)->name, QStringLiteral("Late start"));
        QCOMPARE(f.captions(), QStringList{"Early"});

        // IDs are never given twice, not even a deleted tag's.
        QCOMPARE(f.add("Split"), 3);
        QCOMPARE(f.captions(), (QStringList{"Early", "Split"}));

        // No such tag.
        QVERIFY(!editTag(f.schedule, 9, late));
        QVERIFY(!deleteTag(f.schedule, 9));
        QVERIFY(!readTag(f.tags, 9));
    }

    // A tag without a name is dropped without a word; a required value left empty is the
    // table's error, and nothing of the tag is stored.
    void refusedTagsStoreNothing() {
        TagsFixture f;
        // An empty name gives ID 0, with no row stored and no signal sent.
        QCOMPARE(f.add(""), 0);
        QCOMPARE(f.tags.storedRowCount(), 0);
        QCOMPARE(f.changed.size(), 0);

        TagRecord noDescription = newTagRecord();
        noDescription.description.clear();
        // QVERIFY_THROWS_EXCEPTION checks only the exception's type, so the second call catches it
        // to check the message.
        QVERIFY_THROWS_EXCEPTION(DataError, createTag(f.schedule, noDescription));
        try {
            createTag(f.schedule, noDescription);
        } catch (const DataError& e) {
            QCOMPARE(e.message(), QStringLiteral("Field 'Description' must have a value"));
        }
        QCOMPARE(f.tags.storedRowCount(), 0);
        // Browse state shows that the failed append was cancelled rather than left half-done.
        QCOMPARE(f.tags.state(), DataSet::State::Browse);
        // The failed create used up no ID, so the next one is still 1.
        QCOMPARE(nextTagId(f.tags), 1);

        // An edit refused the same ways leaves the tag as it was.
        QCOMPARE(f.add("Late"), 1);
        const TagRecord before = *readTag(f.tags, 1);
        TagRecord unnamed = before;
        unnamed.name.clear();
        QVERIFY(!editTag(f.schedule, 1, unnamed));
        QVERIFY_THROWS_EXCEPTION(DataError, editTag(f.schedule, 1, noDescription));
        QCOMPARE(f.tags.state(), DataSet::State::Browse);
        QCOMPARE(readTag(f.tags, 1).value_or(TagRecord()), before);
    }

    // Start-up lists one entry per tag row from the first row to the last, without the
    // deleted ones; rows read from a file may lack an image or an amount.
    void entriesFollowTheRowsSkippingDeletedOnes() {
        TagsFixture f;
        const QVariant none;
        // Builds a stored row in column order with Type true, no note and no amount, leaving only
        // the name, image, ID and deleted mark free.
        auto row = [&](const QString& name, int id, const QVariant& image, bool deleted) {
            return QList<QVariant>{
                name, QString(name + " d"), image, true, none, "Add", none, "Minutes", id, deleted};
        };
        std::vector<QList<QVariant>> rows;
        rows.push_back(row("Seven", 7, 30, false));
        rows.push_back(row("Three", 3, 22, true));
        rows.push_back(row("Five", 5, none, false));
        // The rows are loaded as given; the checks below show nextTagId giving 8, one past the
        // highest ID of 7.
        f.tags.loadRows(std::move(rows), 7);
        // Entries keep row order (7, then 5) rather than ID order, drop the deleted tag 3, and
        // read a missing image as 0.
        const QList<TagEntry> expected = {{7, "Seven", "Seven d", 30}, {5, "Five", "Five d", 0}};
        QCOMPARE(tagEntries(f.tags), expected);
        QCOMPARE(nextTagId(f.tags), 8);
        // A missing amount reads back as an empty optional.
        QVERIFY(!readTag(f.tags, 5)->amount);
        QCOMPARE(readTag(f.tags, 5)->image, 0);
        // Once the table is closed there are no entries and no tag can be read.
        f.tags.close();
        QVERIFY(tagEntries(f.tags).isEmpty());
        QVERIFY(!readTag(f.tags, 7));
    }

    // A deleted tag keeps acting on the shifts that carry it.
    void deletedTagStillCountsInTheTotals() {
        TagsFixture f;
        DataSet& emp = f.schedule.employees();
        DataSet& hours = f.schedule.hours();
        emp.createDataSet();
        hours.createDataSet();
        emp.append();
        emp.setValue(u"FName", "Ann");
        emp.setValue(u"LName", "Lee");
        emp.setValue(u"Level", "Cook");
        emp.setValue(u"ID", 1);
        emp.post();
        const int id = createTag(f.schedule, adjustmentTag("Subtract", 30, "Minutes"));
        const double start = toOleDateTime(QDateTime(QDate(2024, 3, 2), QTime(9, 0)));
        hours.append();
        hours.setValue(u"EmpID", 1);
        hours.setValue(u"Date", start);
        hours.setValue(u"DateEnd", start + 8 / 24.0);
        hours.setValue(u"Hours", 8);
        hours.setValue(u"Tags", QString::number(id));
        hours.post();
        // The window runs from one day before the shift's start to six days after it, so the
        // 8-hour shift falls inside.
        const CountingWindow week{start - 1, start + 6};

        // The tag subtracts 30 minutes from the 8 hours, giving 7.5.
        calculateHours(emp, hours, f.tags, week);
        QCOMPARE(emp.asFloat(u"Hours"), 7.5);
        // Deleting only marks the tag, so the shift still carries it and the total stays at 7.5.
        QVERIFY(deleteTag(f.schedule, id));
        calculateHours(emp, hours, f.tags, week);
        QCOMPARE(emp.asFloat(u"Hours"), 7.5);
    }
};

QTEST_GUILESS_MAIN(TestTagRecords)
#include "tst_tagrecords.moc"
