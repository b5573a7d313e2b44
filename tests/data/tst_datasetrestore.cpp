/*
 * Checks that undoing one recorded step gives back an employee table exactly: the same stored rows
 * in storage order, the same last-name ordered view, and the same current row where it survives.
 * While a recorder is set, each change lands in a list of RowChange entries. `reverse` then
 * replays that list last first through removeRowById, restoreRow and setRowValues. It does this
 * either row by row or between beginRestores and endRestores, while a change listener counts the
 * Rows notifications each way produces.
 */
#include "data/DataSet.h"
#include "data/Schemas.h"

#include <QtTest>

using namespace rtb;

namespace {

void addEmployee(DataSet& emp, int id, const QString& last) {
    emp.append();
    emp.setValue(u"ID", id);
    emp.setValue(u"FName", QStringLiteral("F%1").arg(id));
    emp.setValue(u"LName", last);
    emp.setValue(u"Level", QStringLiteral("Cook"));
    emp.post();
}

// Joins each stored row, in storage order, into one "a|b|c" string, so the comparison checks
// values and storage positions apart from any view ordering.
QStringList storedRows(const DataSet& t) {
    QStringList rows;
    for (int r = 0; r < t.storedRowCount(); ++r) {
        QStringList cells;
        for (const QVariant& v : t.storedRow(r))
            cells << v.toString();
        rows << cells.join(u'|');
    }
    return rows;
}

// The view's rows by last name, in the view's order; the current row stays.
QStringList viewNames(DataSet& t) {
    // first/next move the cursor, so the current row is remembered first and gone back to
    // afterwards; a bookmark that tests false is not gone back to.
    const DataSet::Bookmark current = t.bookmark();
    QStringList names;
    for (t.first(); !t.eof(); t.next())
        names << t.asString(u"LName");
    if (current)
        t.gotoBookmark(current);
    return names;
}

// Reverses `changes`, last first, as undo does.
void reverse(DataSet& t, const std::vector<DataSet::RowChange>& changes) {
    using Kind = DataSet::RowChange::Kind;
    // Last first, because each recorded before-state assumes that the later changes are already
    // undone; the remove is undone before the edit, which is undone before the append.
    for (auto c = changes.rbegin(); c != changes.rend(); ++c) {
        switch (c->kind) {
        case Kind::Inserted:
            QVERIFY(t.removeRowById(c->id));
            // Resetting the auto-increment counter after removing the inserted row makes the
            // counter part of the state again match the state before the step.
            t.setAutoIncLast(c->autoIncBefore);
            break;
        case Kind::Removed:
            // The removed row goes back at its recorded storage index, so storedRows lists it in
            // its old place, not at the end.
            QVERIFY(t.restoreRow(c->id, c->storageIndex, c->values, c->foreignValues));
            break;
        case Kind::Edited:
            QVERIFY(t.setRowValues(c->id, c->fields, c->before));
            break;
        case Kind::Reset:
            // QFAIL leaves only this helper; the caller checks currentTestFailed itself.
            QFAIL("a reset cannot be reversed");
        }
    }
}

} // namespace

class TestDataSetRestore : public QObject {
    Q_OBJECT

private slots:
    // A step's rows put back one by one, or all together with the view built once at the end:
    // the same stored rows, the ordered view in order, the current row kept while it lives.
    void reversingAStepGivesBackTheRows_data() {
        QTest::addColumn<bool>("together");
        // Id 3 is the edited row, which survives the undo; id 5 is the appended row, which the
        // undo removes.
        QTest::addColumn<int>("currentId");
        QTest::newRow("one by one, current edited") << false << 3;
        QTest::newRow("together, current edited") << true << 3;
        QTest::newRow("one by one, current added") << false << 5;
        QTest::newRow("together, current added") << true << 5;
    }
    void reversingAStepGivesBackTheRows() {
        QFETCH(bool, together);
        QFETCH(int, currentId);
        DataSet emp(Schemas::employee());
        emp.createDataSet();
        // The index orders the view by last name, so the new last name "Zed" moves row 3 to the
        // end of the view.
        emp.setIndexName(QStringLiteral("CDSEmpIndxName"));
        addEmployee(emp, 1, QStringLiteral("Cole"));
        addEmployee(emp, 2, QStringLiteral("Avery"));
        addEmployee(emp, 3, QStringLiteral("Bell"));
        addEmployee(emp, 4, QStringLiteral("Dunn"));
        const QStringList rows = storedRows(emp);
        const QStringList view = viewNames(emp);
        QCOMPARE(view, (QStringList{"Avery", "Bell", "Cole", "Dunn"}));

        std::vector<DataSet::RowChange> changes;
        emp.setRecorder([&](const DataSet::RowChange& c) { changes.push_back(c); });
        addEmployee(emp, 5, QStringLiteral("Eve"));
        QVERIFY(emp.locate(u"ID", 3));
        emp.edit();
        emp.setValue(u"LName", QStringLiteral("Zed")); // to the end of the view
        emp.post();
        QVERIFY(emp.locate(u"ID", 1));
        emp.remove();
        emp.setRecorder(nullptr);
        // One change each for the append, the edit and the remove.
        QCOMPARE(changes.size(), size_t(3));

        int told = 0;
        // Adding the bool counts only Rows notifications; other kinds add zero.
        emp.setChangeListener([&](DataSet::Change c) { told += c == DataSet::Change::Rows; });
        QVERIFY(emp.locate(u"ID", currentId));
        if (together)
            emp.beginRestores();
        reverse(emp, changes);
        if (QTest::currentTestFailed())
            return;
        if (together) {
            QCOMPARE(told, 0); // nothing is told before the view is built
            emp.endRestores();
        }
        // Row by row there is one notification per reversed change, 3 in all; together there is
        // just one.
        QCOMPARE(told, together ? 1 : 3);
        QCOMPARE(storedRows(emp), rows);
        QCOMPARE(viewNames(emp), view);
        QCOMPARE(emp.recordCount(), 4);
        QVERIFY(!emp.eof());
        // The current row must be in the view (not eof); only the surviving edited row can still
        // be checked by id.
        if (currentId == 3)
            QCOMPARE(emp.asInteger(u"ID"), 3);
    }
};

QTEST_GUILESS_MAIN(TestDataSetRestore)
#include "tst_datasetrestore.moc"
