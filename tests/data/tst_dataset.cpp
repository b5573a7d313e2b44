/*
 * Exercises DataSet tables built from the Schemas definitions: column defaults, nulls kept apart
 * from empty values, values turned into each column's stored form, required-column checks on post,
 * named index orderings, filter expressions, cursor navigation, bookmarks, implicit posts,
 * deletes, auto-increment keys and closing. Each test builds its own DataSet and calls
 * createDataSet before any row work. Rows are then added with append or insert, given values with
 * setValue and committed with post. Failures come back as DataError exceptions. One test drives
 * random steps and checks every resulting view against a stable sort worked out apart from the
 * table by the local helpers.
 */
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/Schemas.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>

using namespace rtb;

namespace {

// Appends and posts one employee with every required column set. hired defaults to an invalid
// QVariant, a null date, and terminated defaults to false.
void addEmployee(DataSet& emp, const QString& first, const QString& last, int id,
                 const QString& level = QStringLiteral("Cook"), QVariant hired = {},
                 QVariant terminated = false) {
    emp.append();
    emp.setValue(u"FName", first);
    emp.setValue(u"LName", last);
    emp.setValue(u"Level", level);
    emp.setValue(u"ID", id);
    emp.setValue(u"DateHired", hired);
    emp.setValue(u"Terminated", terminated);
    emp.post();
}

// Walks the current view from first to eof and returns each row's value as text. It moves the
// cursor, leaving it at eof.
QStringList column(DataSet& ds, const char* name) {
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.value(QString::fromLatin1(name)).toString();
    return out;
}

// The ordering an index promises, worked out apart from the table: rows by the index's
// columns (nulls first, texts by the letter-case rule, numbers by value), equal rows as they
// were added; descending is the exact reverse.
struct ViewRow {
    // Identifies the row whatever the view's order, so the expected and actual orders can be
    // compared mark by mark.
    DataSet::Bookmark mark;
    // The row's values for the index's fields, in the index's field order.
    QList<QVariant> keys;
};

// Nulls come before every other value and two nulls tie. Texts follow the index's case rule, and
// all other types are compared as doubles. For example, null against 0.0 gives -1, and "cook"
// against "Cook" gives 0 when case is ignored.
int compareKey(const QVariant& a, const QVariant& b, bool caseInsensitive) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (a.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(),
                                    caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
}

// Sorting by bookmark first sets the order that ties keep, because the stable sort never swaps
// equal rows. Reversing the whole list for a descending index reverses ties as well. For example,
// two equal rows with marks 1 and 2 come out as 1, 2 ascending and 2, 1 descending.
std::vector<DataSet::Bookmark> expectedOrder(std::vector<ViewRow> rows, const IndexDef& index) {
    std::ranges::sort(rows, {}, &ViewRow::mark);
    // Keys are compared in turn and the first difference decides. All-equal rows return false, so
    // stable_sort leaves them where they are.
    std::ranges::stable_sort(rows, [&](const ViewRow& a, const ViewRow& b) {
        for (int k = 0; k < a.keys.size(); ++k)
            if (const int c = compareKey(a.keys[k], b.keys[k], index.caseInsensitive); c != 0)
                return c < 0;
        return false;
    });
    if (index.descending)
        std::ranges::reverse(rows);
    std::vector<DataSet::Bookmark> out;
    for (const ViewRow& r : rows)
        out.push_back(r.mark);
    return out;
}

std::vector<DataSet::Bookmark> viewMarks(DataSet& ds) {
    std::vector<DataSet::Bookmark> out;
    for (ds.first(); !ds.eof(); ds.next())
        out.push_back(ds.bookmark());
    return out;
}

} // namespace

class TestDataSet : public QObject {
    Q_OBJECT

private slots:
    // append fills the schema defaults. Phone and Hours start null, and setting an empty text or a
    // zero makes them non-null, so null stays distinct from empty and from 0.
    void newRowsGetDefaultsAndNullsStayDistinct() {
        DataSet emp(Schemas::employee());
        emp.createDataSet();
        emp.append();
        QCOMPARE(emp.value(u"Hourly"), QVariant(true));
        QCOMPARE(emp.value(u"MonAllDay"), QVariant(true));
        QCOMPARE(emp.value(u"CanWork"), QVariant(false));
        QCOMPARE(emp.value(u"Salary").toDouble(), 0.0);
        QVERIFY(emp.isNull(u"Phone"));
        QVERIFY(emp.isNull(u"Hours"));
        emp.setValue(u"Phone", QString(""));
        QVERIFY(!emp.isNull(u"Phone"));
        emp.setValue(u"Hours", 0);
        QVERIFY(!emp.isNull(u"Hours"));
    }

    // Each row gives a field, a value to set and the value expected back. Traced: 35 x's come back
    // as 30, 0.1 comes back as its float value widened, 12.345678 comes back as 12.3457, 46367.75
    // in a date column keeps 46367.0, in a time column it keeps 0.75, and the text "42" comes back
    // as 42.
    void valuesTakeTheColumnsForm_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("string cut to size")
            << "LName" << QVariant(QString(35, u'x')) << QVariant(QString(30, u'x'));
        QTest::newRow("single is 32-bit")
            << "Hours" << QVariant(0.1) << QVariant(double(float(0.1)));
        QTest::newRow("currency four decimals")
            << "Salary" << QVariant(12.345678) << QVariant(12.3457);
        QTest::newRow("date keeps the day")
            << "DateHired" << QVariant(46367.75) << QVariant(46367.0);
        QTest::newRow("time keeps the fraction")
            << "MonFrom" << QVariant(46367.75) << QVariant(0.75);
        QTest::newRow("integer from text") << "ID" << QVariant(QString("42")) << QVariant(42);
        QTest::newRow("null stays null") << "Phone" << QVariant() << QVariant();
    }
    void valuesTakeTheColumnsForm() {
        QFETCH(QString, field);
        QFETCH(QVariant, input);
        QFETCH(QVariant, stored);
        DataSet emp(Schemas::employee());
        emp.createDataSet();
        emp.append();
        emp.setValue(field, input);
        QCOMPARE(emp.value(field), stored);
    }

    // The same 25-character last name fits the employee column whole but is cut to its first 20
    // characters when copied into an hours row.
    void lastNameCutTo20InHoursRow() {
        DataSet hours(Schemas::hours());
        DataSet emp(Schemas::employee());
        hours.createDataSet();
        emp.createDataSet();
        const QString longName = QStringLiteral("Abcdefghijklmnopqrstuvwxy"); // 25
        addEmployee(emp, "Ann", longName, 1);
        QCOMPARE(emp.asString(u"LName"), longName);
        hours.append();
        hours.setValue(u"LName", emp.value(u"LName"));
        hours.post();
        QCOMPARE(hours.asString(u"LName"), longName.left(20));
    }

    // "1,2,3,4" has 7 characters and is kept whole. "1,2,3,4,5" has 9 and is cut to its first 8,
    // "1,2,3,4,".
    void tagListCutAtEightCharacters() {
        DataSet plan(Schemas::plan());
        plan.createDataSet();
        plan.append();
        plan.setValue(u"Tags", QStringLiteral("1,2,3,4"));
        QCOMPARE(plan.asString(u"Tags"), QStringLiteral("1,2,3,4"));
        plan.setValue(u"Tags", QStringLiteral("1,2,3,4,5"));
        QCOMPARE(plan.asString(u"Tags"), QStringLiteral("1,2,3,4,"));
    }

    // Each row names the one required column left without a value and the message expected, which
    // quotes the column's display label rather than its field name.
    void requiredColumnRefusesPostAndStaysInEdit_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("message");
        QTest::newRow("label") << "LName"
                               << "Field 'Last Name' must have a value";
        QTest::newRow("empty text counts as missing")
            << "Level"
            << "Field 'Position / Employment Level' must have a value";
        QTest::newRow("ID") << "ID"
                            << "Field 'Employee ID' must have a value";
    }
    void requiredColumnRefusesPostAndStaysInEdit() {
        QFETCH(QString, missing);
        QFETCH(QString, message);
        DataSet emp(Schemas::employee());
        emp.createDataSet();
        emp.append();
        emp.setValue(u"FName", QStringLiteral("Ann"));
        emp.setValue(u"LName", QStringLiteral("Lee"));
        emp.setValue(u"Level", QStringLiteral("Cook"));
        emp.setValue(u"ID", 1);
        // Only the column under test is emptied. Level gets an empty text instead of a null, to
        // show that empty text fails the check too.
        emp.setValue(missing, missing == "Level" ? QVariant(QString("")) : QVariant());
        try {
            emp.post();
            QFAIL("post accepted a row without a required value");
        } catch (const DataError& e) {
            QCOMPARE(e.message(), message);
        }
        // The refused row stays in Insert state and is not counted, so the caller can still fix it
        // or cancel it.
        QCOMPARE(emp.state(), DataSet::State::Insert);
        QCOMPARE(emp.recordCount(), 0);
        // Moving away posts implicitly, so it is refused the same way.
        QVERIFY_THROWS_EXCEPTION(DataError, emp.first());
        // cancel drops the pending insert, and the count stays 0.
        emp.cancel();
        QCOMPARE(emp.recordCount(), 0);
    }

    // Type is never set. The second post call is there only to catch the DataError and read its
    // message.
    void tagsLabelNamesTheRequiredType() {
        DataSet tags(Schemas::tags());
        tags.createDataSet();
        tags.append();
        tags.setValue(u"Name", QStringLiteral("Late"));
        tags.setValue(u"Description", QStringLiteral("Came late"));
        tags.setValue(u"Image", 22);
        QVERIFY_THROWS_EXCEPTION(DataError, tags.post());
        try {
            tags.post();
        } catch (const DataError& e) {
            QCOMPARE(e.message(), QStringLiteral("Field 'Tag Type' must have a value"));
        }
    }

    // FLName joins first and last name with a blank that is kept even when the first name is empty
    // or null, as in " Lee".
    void flNameKeepsTheBlank_data() {
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both") << QVariant("Ann") << "Lee"
                              << "Ann Lee";
        QTest::newRow("empty first") << QVariant("") << "Lee"
                                     << " Lee";
        QTest::newRow("null first") << QVariant() << "Lee"
                                    << " Lee";
    }
    void flNameKeepsTheBlank() {
        QFETCH(QVariant, first);
        QFETCH(QString, last);
        QFETCH(QString, expected);
        DataSet emp(Schemas::employee());
        emp.createDataSet();
        emp.append();
        emp.setValue(u"FName", first);
        emp.setValue(u"LName", last);
        QCOMPARE(emp.asString(u"FLName"), expected);
    }

    // Four employees are added in the order Baker, adams, Cole, baker. The expected last names
    // follow from their levels, last names and hire dates.
    void namedOrderings_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QStringList>("expected");
        // rows: (first, last, level, hired)
        QTest::newRow("name, letter case ignored")
            << "CDSEmpIndxName" << QStringList{"adams", "Baker", "baker", "Cole"};
        QTest::newRow("name descending is the exact reverse")
            << "CDSEmpIndxNameDec" << QStringList{"Cole", "baker", "Baker", "adams"};
        // "Cook" and "cook" tie here, so last name breaks the tie: Baker, Cole, then the Server
        // rows adams, baker.
        QTest::newRow("level, then last and first name")
            << "CDSEmpIndxLevel" << QStringList{"Baker", "Cole", "adams", "baker"};
        QTest::newRow("level descending")
            << "CDSEmpIndxLevelDec" << QStringList{"baker", "adams", "Cole", "Baker"};
        // Traced: Cole has no hire date and comes first, then baker at 100, adams at 200 and Baker
        // at 300.
        QTest::newRow("seniority, empty date first")
            << "CDSEmpIndxSeniority" << QStringList{"Cole", "baker", "adams", "Baker"};
        QTest::newRow("seniority descending")
            << "CDSEmpIndxSeniorityDec" << QStringList{"Baker", "adams", "baker", "Cole"};
    }
    void namedOrderings() {
        QFETCH(QString, index);
        QFETCH(QStringList, expected);
        DataSet emp(Schemas::employee());
        emp.createDataSet();
        addEmployee(emp, "Bo", "Baker", 1, "Cook", 300.0);
        addEmployee(emp, "Al", "adams", 2, "Server", 200.0);
        addEmployee(emp, "Cy", "Cole", 3, "cook", QVariant());
        addEmployee(emp, "Zed", "baker", 4, "Server", 100.0);
        // Switching the index reorders the view over the same rows.
        emp.setIndexName(index);
        QCOMPARE(column(emp, "LName"), expected);
        // Rows posted later land in order too.
        addEmployee(emp, "Ed", "Eve", 5, "Cook", 250.0);
        QCOMPARE(emp.recordCount(), 5);
        QCOMPARE(emp.asString(u"LName"), QStringLiteral("Eve")); // the posted row is current
        // An empty index name goes back to the order in which the rows were added.
        emp.setIndexName(QString());
        QCOMPARE(column(emp, "LName"), (QStringList{"Baker", "adams", "Cole", "baker", "Eve"}));
    }

    // Random appends, inserts, edits of the ordering's columns (repeated values, letter case,
    // nulls), removes and filter changes (fixed seeds). After each step the view is the stable
    // sort of its rows, and a posted row that stays in the view is the current one.
    void postedRowsKeepTheIndexOrder_data() {
        // Four schema indexes, each with two seeds, make eight data rows.
        QTest::addColumn<QString>("index");
        QTest::addColumn<quint32>("seed");
        for (const char* name : {Schemas::kIndxLevel, Schemas::kIndxLevelDec,
                                 Schemas::kIndxSeniority, Schemas::kIndxTerminate})
            for (quint32 seed : {1u, 2u})
                QTest::addRow("%s seed %u", name, seed) << QString::fromLatin1(name) << seed;
    }
    void postedRowsKeepTheIndexOrder() {
        QFETCH(QString, index);
        QFETCH(quint32, seed);
        DataSet emp(Schemas::employee());
        emp.createDataSet();
        // The filter is set but not switched on. Later steps toggle it, so rows drop in and out of
        // the view.
        emp.setFilter(QStringLiteral("Terminated = False"));
        emp.setIndexName(index);
        // The keys are read from the same schema definition the table uses for the index.
        const IndexDef& def = *std::ranges::find_if(
            emp.schema().indexes, [&](const IndexDef& d) { return d.name == index; });
        QRandomGenerator rng(seed);
        const QStringList names{"ann", "Ann", "bo", "Bo", "cy"};
        const auto someDate = [&]() -> QVariant {
            // About one time in five the date is null, otherwise it is one of 0 to 3, so nulls and
            // ties are frequent.
            return rng.bounded(5) == 0 ? QVariant() : QVariant(double(rng.bounded(4)));
        };
        for (int step = 0; step < 300; ++step) {
            // Ops 0 to 4 append, op 5 inserts at a random row, and ops 6 to 8 edit a random row.
            // Op 9 removes a row or toggles the filter. An empty view adds a row whatever the op.
            const int op = rng.bounded(10);
            if (op <= 5 || emp.isEmpty()) {
                if (op == 5 && !emp.isEmpty()) {
                    emp.setRecNo(rng.bounded(emp.recordCount()));
                    emp.insert();
                } else {
                    emp.append();
                }
                emp.setValue(u"FName", names.at(rng.bounded(5)));
                emp.setValue(u"LName", names.at(rng.bounded(5)));
                emp.setValue(u"Level", names.at(rng.bounded(5)));
                // IDs come from the step number, so each is unique and identifies the posted row
                // afterwards.
                emp.setValue(u"ID", step);
            } else if (op <= 8) {
                emp.setRecNo(rng.bounded(emp.recordCount()));
                emp.edit();
            }
            if (op <= 8) {
                // The names differ only in letter case in some pairs, so the index's case rule is
                // exercised on every edit.
                static const char* const edited[] = {"Level", "LName", "FName"};
                emp.setValue(QString::fromLatin1(edited[rng.bounded(3)]), names.at(rng.bounded(5)));
                emp.setValue(u"DateHired", someDate());
                emp.setValue(u"TermDate", someDate());
                emp.setValue(u"Terminated", rng.bounded(8) == 0);
                // Worked out before post. A terminated row leaves the view when the "Terminated =
                // False" filter is on.
                const bool staysInView = !emp.filtered() || !emp.asBoolean(u"Terminated");
                const int postedId = emp.asInteger(u"ID");
                emp.post();
                // A posted row that stays visible must remain the current row after the view
                // reorders.
                if (staysInView)
                    QCOMPARE(emp.asInteger(u"ID"), postedId);
            } else if (rng.bounded(2) == 0) {
                emp.setRecNo(rng.bounded(emp.recordCount()));
                emp.remove();
            } else {
                emp.setFiltered(!emp.filtered());
            }

            // The actual order is taken before the index is cleared below, which would change it.
            const std::vector<DataSet::Bookmark> actual = viewMarks(emp);
            std::vector<ViewRow> rows;
            // With the index cleared, the same rows are read in added order together with their
            // key values. The bookmarks let expectedOrder line them up with the view.
            emp.setIndexName(QString());
            for (emp.first(); !emp.eof(); emp.next()) {
                ViewRow r{emp.bookmark(), {}};
                for (const QString& f : def.fields)
                    r.keys << emp.value(f);
                rows.push_back(r);
            }
            // The index is restored so the next step works on the indexed view.
            emp.setIndexName(index);
            QCOMPARE(actual, expectedOrder(std::move(rows), def));
        }
    }

    void unknownIndexRefused() {
        DataSet emp(Schemas::employee());
        emp.createDataSet();
        // A name not among the schema's indexes is refused with a DataError.
        QVERIFY_THROWS_EXCEPTION(DataError, emp.setIndexName("NoSuchIndex"));
    }

    // Rows A to E: A and B are Cook with hire dates, C is a terminated Cook, D is Server with no
    // date, E is "Chef's Aide" with no date.
    void filterExpressions_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("not terminated") << "Terminated = False" << QStringList{"A", "B", "D", "E"};
        // The result A, B, D shows that "and" binds tighter than "or". Reading the expression left
        // to right instead would leave only D. The text also parses with no blank before "or".
        QTest::newRow("two positions, no blank before or")
            << "Terminated = False and Level = 'Cook'or Terminated = False and Level = 'Server'"
            << QStringList{"A", "B", "D"};
        QTest::newRow("case-sensitive text")
            << "Terminated = False and Level = 'cook'" << QStringList{};
        QTest::newRow("quote inside a name")
            << "Terminated = False and Level = " + FilterExpression::quoted("Chef's Aide")
            << QStringList{"E"};
        QTest::newRow("terminated") << "Terminated = True" << QStringList{"C"};
        QTest::newRow("not, parentheses, is null")
            << "not (Level = 'Cook') and DateHired is null" << QStringList{"D", "E"};
    }
    // With the filter on, both the walk and recordCount see only matching rows. Switching it off
    // brings back all five.
    void filterExpressions() {
        QFETCH(QString, expression);
        QFETCH(QStringList, expected);
        DataSet emp(Schemas::employee());
        emp.createDataSet();
        addEmployee(emp, "a", "A", 1, "Cook", 1.0);
        addEmployee(emp, "b", "B", 2, "Cook", 2.0);
        addEmployee(emp, "c", "C", 3, "Cook", 3.0, true);
        addEmployee(emp, "d", "D", 4, "Server");
        addEmployee(emp, "e", "E", 5, "Chef's Aide");
        emp.setFilter(expression);
        emp.setFiltered(true);
        QCOMPARE(column(emp, "LName"), expected);
        QCOMPARE(emp.recordCount(), expected.size());
        emp.setFiltered(false);
        QCOMPARE(emp.recordCount(), 5);
    }

    // Each expression is malformed: an unclosed quote, a field not in the schema, or an "and" with
    // nothing after it.
    void badFilterRefusedWithMessage_data() {
        QTest::addColumn<QString>("expression");
        QTest::newRow("unterminated") << "Level = 'Cook";
        QTest::newRow("unknown field") << "Rank = 'Cook'";
        QTest::newRow("dangling and") << "Terminated = False and";
    }
    // A refused expression leaves the earlier filter in place.
    void badFilterRefusedWithMessage() {
        QFETCH(QString, expression);
        DataSet emp(Schemas::employee());
        emp.createDataSet();
        emp.setFilter("Terminated = False");
        QVERIFY_THROWS_EXCEPTION(DataError, emp.setFilter(expression));
        QCOMPARE(emp.filter(), QStringLiteral("Terminated = False"));
    }

    // Editing a visible row so that it fails the filter removes it from the view when it is
    // posted.
    void postedRowLeavesFilteredView() {
        DataSet emp(Schemas::employee());
        emp.createDataSet();
        emp.setFilter("Terminated = False");
        emp.setFiltered(true);
        addEmployee(emp, "a", "A", 1);
        addEmployee(emp, "b", "B", 2);
        emp.first();
        emp.edit();
        emp.setValue(u"Terminated", true);
        emp.post();
        QCOMPARE(column(emp, "LName"), QStringList{"B"});
    }

    // prior on the first row and next on the last row keep the cursor where it is, with bof or eof
    // set. locate matches text case-sensitively, finds nothing for text that is not a number in a
    // whole-number column, and leaves the cursor where the last match put it.
    void navigationAndLocate() {
        DataSet emp(Schemas::employee());
        emp.createDataSet();
        QVERIFY(emp.eof() && emp.bof() && emp.isEmpty());
        for (int i = 1; i <= 3; ++i)
            addEmployee(emp, "f", QString("L%1").arg(i), i * 10);
        emp.first();
        QVERIFY(emp.bof());
        emp.prior();
        QVERIFY(emp.bof());
        QCOMPARE(emp.asInteger(u"ID"), 10);
        emp.last();
        QVERIFY(emp.eof());
        QCOMPARE(emp.asInteger(u"ID"), 30);
        emp.next();
        QVERIFY(emp.eof());
        QCOMPARE(emp.asInteger(u"ID"), 30);
        QVERIFY(emp.locate(u"ID", 20));
        QCOMPARE(emp.asString(u"LName"), QStringLiteral("L2"));
        QVERIFY(emp.locate(u"LName", QStringLiteral("L3")));
        QVERIFY(!emp.locate(u"LName", QStringLiteral("l3")));
        QVERIFY(!emp.locate(u"ID", QStringLiteral("not a number")));
        QCOMPARE(emp.asString(u"LName"), QStringLiteral("L3"));
    }

    // A bookmark taken in added order still finds Zed after the name index moves Amy first. Once
    // the row is removed, the bookmark is invalid and going to it throws.
    void bookmarksSurviveReordering() {
        DataSet emp(Schemas::employee());
        emp.createDataSet();
        addEmployee(emp, "a", "Zed", 1);
        addEmployee(emp, "b", "Amy", 2);
        emp.first();
        const auto mark = emp.bookmark();
        emp.setIndexName(Schemas::kIndxName);
        emp.first();
        QCOMPARE(emp.asString(u"LName"), QStringLiteral("Amy"));
        emp.gotoBookmark(mark);
        QCOMPARE(emp.asString(u"LName"), QStringLiteral("Zed"));
        emp.remove();
        QVERIFY(!emp.bookmarkValid(mark));
        QVERIFY_THROWS_EXCEPTION(DataError, emp.gotoBookmark(mark));
    }

    // append and first each post a pending row first. cancel undoes an edit, and insert places the
    // new row before the current one, so "{0}" lands ahead of "{A}".
    void pendingInsertIsPostedByTheNextOperation() {
        DataSet plan(Schemas::plan());
        plan.createDataSet();
        plan.append();
        plan.setValue(u"Key", QStringLiteral("{A}"));
        plan.append(); // posts the first
        plan.setValue(u"Key", QStringLiteral("{B}"));
        QCOMPARE(plan.recordCount(), 1);
        plan.first(); // posts the second
        QCOMPARE(plan.recordCount(), 2);
        plan.edit();
        plan.setValue(u"Key", QStringLiteral("{C}"));
        plan.cancel();
        QCOMPARE(column(plan, "Key"), (QStringList{"{A}", "{B}"}));
        plan.first();
        plan.insert();
        plan.setValue(u"Key", QStringLiteral("{0}"));
        plan.post();
        QCOMPARE(column(plan, "Key"), (QStringList{"{0}", "{A}", "{B}"}));
    }

    // Removing b moves the cursor to the next row, c. Removing c, which has no row after it, moves
    // to a. Removing from an empty table throws.
    void deleteMovesToTheNextRow() {
        DataSet plan(Schemas::plan());
        plan.createDataSet();
        for (const char* k : {"a", "b", "c"}) {
            plan.append();
            plan.setValue(u"Key", QString::fromLatin1(k));
            plan.post();
        }
        plan.first();
        plan.next();
        plan.remove();
        QCOMPARE(plan.asString(u"Key"), QStringLiteral("c"));
        plan.remove();
        QCOMPARE(plan.asString(u"Key"), QStringLiteral("a"));
        plan.remove();
        QVERIFY(plan.isEmpty());
        QVERIFY_THROWS_EXCEPTION(DataError, plan.remove());
    }

    // Removing ID 2 does not free it: the next tag gets 3. Setting the key by hand is refused.
    void autoIncKeysAreNeverReused() {
        DataSet tags(Schemas::tags());
        tags.createDataSet();
        auto addTag = [&](const QString& name) {
            tags.append();
            tags.setValue(u"Name", name);
            tags.setValue(u"Description", name);
            tags.setValue(u"Image", 22);
            tags.setValue(u"Type", false);
            tags.post();
            return tags.asInteger(u"ID");
        };
        QCOMPARE(addTag("one"), 1);
        QCOMPARE(addTag("two"), 2);
        tags.last();
        tags.remove();
        QCOMPARE(addTag("three"), 3);
        // Both calls run inside the one exception check, and setValue on ID is the step expected
        // to throw.
        QVERIFY_THROWS_EXCEPTION(DataError, (tags.edit(), tags.setValue(u"ID", 9)));
    }

    // A table is unusable before createDataSet. close drops its rows, so creating it again starts
    // empty.
    void closedTableRefusesWork() {
        DataSet temp(Schemas::temp());
        QVERIFY(!temp.active());
        QVERIFY_THROWS_EXCEPTION(DataError, temp.first());
        temp.createDataSet();
        temp.append();
        temp.setValue(u"Name", QStringLiteral("x"));
        temp.post();
        temp.close();
        temp.createDataSet();
        QVERIFY(temp.isEmpty()); // closing drops every row
    }

    // The result 20, 30, 10 puts the first month's rows ahead of the second month's and orders
    // them by date within the month, even though 30 was added before 20 and 10 is the smallest
    // date.
    void workTableOrderedByIndxDate() {
        DataSet temp(Schemas::temp());
        temp.createDataSet();
        const QList<std::tuple<int, QString, double>> rows = {
            {2, "February", 10.0}, {1, "January", 30.0}, {1, "January", 20.0}};
        for (const auto& [num, month, date] : rows) {
            temp.append();
            temp.setValue(u"MonthNum", num);
            temp.setValue(u"Month", month);
            temp.setValue(u"Date", date);
            temp.post();
        }
        temp.setIndexName(Schemas::kIndxDate);
        QStringList seen;
        for (temp.first(); !temp.eof(); temp.next())
            seen << QString::number(temp.asFloat(u"Date"));
        QCOMPARE(seen, (QStringList{"20", "30", "10"}));
    }
};

QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
