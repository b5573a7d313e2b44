/*
 * Checks the weekly notes report: tagNotes joining the notes of a comma-separated tag list, and
 * the rows the report writes to the work table from the week's shifts. Tags are added through the
 * fixture, which numbers them from 1 in the order they are added, and ReportTagTable::fromTags
 * wraps them for lookup. The German default locale set per test shows that day names stay English.
 */
#include "FeederFixture.h"
#include "reports/feeders/ReportTags.h"
#include "reports/feeders/TagNotes.h"

#include <QtTest>

using namespace rtb;
using namespace feeders;

class TestWeeklyNotes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void notesOfATagList_data() {
        QTest::addColumn<QString>("tags");
        QTest::addColumn<QString>("notes");
        // Notes are joined with a newline followed by a carriage return, in the order the tags are
        // listed.
        QTest::newRow("two notes") << "1,2"
                                   << "first\n\rsecond";
        QTest::newRow("three notes, list order") << "3,2,1"
                                                 << "third\n\rsecond\n\rfirst";
        // A first note of a single character is followed by the next note with no separator
        // between them.
        QTest::newRow("a one-character first note joins the next directly") << "4,2,1"
                                                                            << "ysecond\n\rfirst";
        // Tags 5 and 6 have empty notes, so nothing is produced.
        QTest::newRow("tags without notes") << "5,6"
                                            << "";
        QTest::newRow("a time tag's and a deleted tag's notes count") << "7,8"
                                                                      << "keys\n\rgone";
        // An unknown id, an empty piece and a non-number are passed over, leaving only tag 1's
        // text.
        QTest::newRow("missing tags and other pieces are skipped") << "99,,z,1"
                                                                   << "first";
    }
    void notesOfATagList() {
        QFETCH(QString, tags);
        FeederFixture f;
        QCOMPARE(f.addTag(false, "first"), 1);
        QCOMPARE(f.addTag(false, "second"), 2);
        QCOMPARE(f.addTag(false, "third"), 3);
        QCOMPARE(f.addTag(false, "y"), 4);
        QCOMPARE(f.addTag(false, ""), 5);
        // Tag 6 is a time tag that adds 30 minutes and has no note; tag 7 is the same with a note.
        QCOMPARE(f.addTag(true, "", "Add", 30, "Minutes"), 6);
        QCOMPARE(f.addTag(true, "keys", "Add", 30, "Minutes"), 7);
        // The last argument marks tag 8 deleted, yet its note still counts.
        QCOMPARE(f.addTag(false, "gone", {}, {}, {}, true), 8);
        QTEST(tagNotes(tags, ReportTagTable::fromTags(f.tags)), "notes");
    }

    void rowsOfTheWeeksNotesByDate() {
        FeederFixture f;
        const int note = f.addTag(false, "Bring the keys");
        const int other = f.addTag(false, "Count the till");
        const int time = f.addTag(true, "", "Add", 30, "Minutes");
        f.addEmp(1, "Ann", "Baker", "Cook");
        f.addEmp(2, "Bob", "Carter", "Waiter");
        f.filterTo({"Cook"}); // the notes are everybody's, whatever the list shows
        const QDate monday = FeederFixture::monday();
        const QString both = QString("%1,%2").arg(note).arg(other);
        // A Wednesday shift carrying both notes; they land in one row, joined with a newline and a
        // carriage return.
        f.addShift(1, at(monday.addDays(2), 9), at(monday.addDays(2), 17), both, "Ann", "Baker");
        f.addShift(2, at(monday, 14), at(monday, 22), QString::number(note), "Bob", "Carter");
        // Runs overnight from Sunday into the next Monday and is listed under Sunday, its start
        // day.
        f.addShift(1, at(monday.addDays(6), 22), at(monday.addDays(7), 6), QString::number(other),
                   "Ann", "Baker");
        f.addShift(1, at(monday.addDays(-1), 22), at(monday, 6), QString::number(note), "Ann",
                   "Baker"); // begun before the week
        f.addShift(1, at(monday.addDays(7), 0), at(monday.addDays(7), 8), QString::number(note),
                   "Ann", "Baker"); // the next week's
        f.addShift(2, at(monday.addDays(1), 8), at(monday.addDays(1), 12),
                   QString::number(time));                                   // tags without notes
        f.addShift(2, at(monday.addDays(1), 13), at(monday.addDays(1), 15)); // no tags
        // The shift's own names, not Bob's from the employee table, reach the Name column, cut to
        // 30 characters.
        f.addShift(2, at(monday, 8), at(monday, 12), QString::number(other), "Maximiliana-Theodora",
                   "Castellanos-Whitfi");
        // Makes the time-tag shift current, to check that the report puts the hours cursor back
        // after the layout has walked it.
        QVERIFY(f.hours.locate(u"Tags", QString::number(time)));

        const Seen seen = f.run(ReportKind::WeeklyNotes);
        QCOMPARE(seen.layout, "Notes.fr3");
        // Four rows: the shift begun before the week, the next week's shift and the two shifts
        // without notes are left out, and the rows go by date.
        QCOMPARE(column(seen.workTable, "Name"),
                 (QStringList{"Bob Carter", "Maximiliana-Theodora Castellan", "Ann Baker",
                              "Ann Baker"}));
        QCOMPARE(column(seen.workTable, "ID"), (QStringList{"2", "2", "1", "1"}));
        QCOMPARE(column(seen.workTable, "Day"),
                 (QStringList{"Monday", "Monday", "Wednesday", "Sunday"}));
        QCOMPARE(column(seen.workTable, "Notes"),
                 (QStringList{"Bring the keys", "Count the till",
                              "Bring the keys\n\rCount the till", "Count the till"}));
        // Date is midnight of the shift's start day, whatever its start hour.
        QCOMPARE(seen.workTable[2].value("Date").toDouble(), at(monday.addDays(2), 0));
        QCOMPARE(seen.workTable[3].value("Date").toDouble(), at(monday.addDays(6), 0));
        // The layout walked the hours rows too; the current one is the one before the report.
        QCOMPARE(f.hours.asString(u"Tags"), QString::number(time));
        QVERIFY(!f.temp.active());
    }

    void longNotesAreCut() {
        FeederFixture f;
        // Two notes of 200 characters, joined with two separator characters, make 402 characters.
        const QString longNote(200, 'n');
        const QString tags =
            QString("%1,%2").arg(f.addTag(false, longNote)).arg(f.addTag(false, longNote));
        f.addEmp(1, "Ann", "Baker");
        f.addShift(1, at(FeederFixture::monday(), 9), at(FeederFixture::monday(), 17), tags);
        const Seen seen = f.run(ReportKind::WeeklyNotes);
        QCOMPARE(seen.workTable.size(), 1);
        // The Notes column keeps only the first 300 of them.
        QCOMPARE(seen.workTable[0].value("Notes").toString(),
                 QString(longNote + "\n\r" + longNote).left(300));
    }
};

QTEST_GUILESS_MAIN(TestWeeklyNotes)
#include "tst_weeklynotes.moc"
