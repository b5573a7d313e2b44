/*
 * Drives EmployeeDialogLogic through EmployeeCommands the way the window would, but with no
 * widgets. The recorder's employeeDialog callback plays the user: it sets fields and presses
 * buttons through the logic, then returns true for OK or false for Cancel. Office wires one
 * schedule, its position filters, the dialog logic and the commands together, fixes the clock and
 * sorts employees by name. Tests then look at the stored rows, the dataset state and filter, and
 * the messages recorded. Checks inside callbacks sit in a lambda that is called at once, because
 * QCOMPARE returns without a value and so cannot be used in a bool callback.
 */
#include "StaffFixture.h"
#include "data/DataError.h"
#include "staff/EmployeeCommands.h"
#include "staff/EmployeeDialogLogic.h"
#include "staff/PositionFilters.h"

#include <QSignalSpy>
#include <QtTest>

using namespace rtb;

namespace {

// Members are built in declaration order, after the StaffFixture base. The filters, the dialog and
// the commands can therefore each take the parts declared before them.
struct Office : StaffFixture {
    PositionFilters filters{schedule, prompts};
    EmployeeDialogLogic dialog{schedule, filters, prompts, prompts};
    EmployeeCommands commands{emp, dialog, prompts};

    Office() {
        Clock::setNow(QDateTime(QDate(2024, 3, 14), QTime(10, 0)));
        emp.setIndexName(Schemas::kIndxName);
    }
    // Resetting the clock keeps the fixed time from leaking into other tests.
    ~Office() { Clock::reset(); }

    // What the user types into a new record's boxes.
    void fill(const QString& first, const QString& last, const QString& level, int id) {
        dialog.setField("FName", first);
        dialog.setField("LName", last);
        dialog.setField("Level", level);
        dialog.setField("ID", id);
    }
    // Counts every stored row, including terminated employees that the filtered list hides.
    int storedRows() const { return emp.storedRowCount(); }
};

} // namespace

class TestEmployeeDialog : public QObject {
    Q_OBJECT

private slots:
    void nextAvailableId_data() {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("terminated"); // index into ids, -1 none
        QTest::addColumn<int>("next");
        // The next ID is the highest stored ID plus one, terminated employees included. Gaps are
        // not filled: IDs 1 and 5 give 6, and 3, 10 and 7 with 10 terminated give 11.
        QTest::newRow("no employees") << QList<int>{} << -1 << 1;
        QTest::newRow("3 10 7, 10 terminated") << QList<int>{3, 10, 7} << 1 << 11;
        QTest::newRow("gap not filled") << QList<int>{1, 5} << -1 << 6;
    }
    void nextAvailableId() {
        QFETCH(QList<int>, ids);
        QFETCH(int, terminated);
        QFETCH(int, next);
        Office o;
        for (int i = 0; i < ids.size(); ++i)
            o.add("F", QStringLiteral("L%1").arg(i), "Cook", ids.at(i), i == terminated);
        o.filters.showAllPositions(); // the list hides the terminated one
        QString label;
        int offered = 0;
        o.prompts.employeeDialog = [&] {
            label = o.dialog.idLabel;
            offered = o.dialog.useNextAvailableId();
            return false;
        };
        o.commands.addEmployee();
        QCOMPARE(offered, next);
        QCOMPARE(label, QStringLiteral("The Next Available Employee ID is %1").arg(next));
        // The list is unfiltered while the dialog runs and is filtered again after Cancel. Cancel
        // also stores nothing new.
        QVERIFY(o.emp.filtered()); // restored after the dialog
        QCOMPARE(o.storedRows(), ids.size());
    }

    void idBoxChecks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        const QString unique = "Employee ID must be unique. Please enter a new value.";
        const QString number =
            "Employee ID must be a whole number greater than 0. Please enter a new value.";
        // An ID in use is refused even when its employee is terminated. Text that is not a number,
        // zero or a negative number is refused with the other message.
        QTest::newRow("terminated employee's ID") << "10" << false << unique;
        QTest::newRow("current employee's ID") << "3" << false << unique;
        QTest::newRow("free") << "11" << true << QString();
        QTest::newRow("empty matches nothing") << "" << true << QString();
        QTest::newRow("not a number") << "12a" << false << number;
        QTest::newRow("zero") << "0" << false << number;
        QTest::newRow("template marker") << "-1" << false << number;
    }
    void idBoxChecks() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        Office o;
        o.add("Ann", "Lee", "Cook", 3);
        o.add("Bo", "Kim", "Cook", 10, true);
        o.filters.showAllPositions();
        o.prompts.employeeDialog = [&] {
            // ID is set to 77 first, so the check below shows whether a refusal cleared it: a
            // refused ID, or empty text, leaves the field null.
            o.dialog.setField("ID", 77);
            [&] {
                QCOMPARE(o.dialog.checkIdOnLeave(text), accepted);
                QCOMPARE(o.emp.isNull(u"ID"), !accepted || text.isEmpty());
            }();
            return false;
        };
        o.commands.addEmployee();
        QCOMPARE(o.prompts.messages, message.isEmpty() ? QStringList{} : QStringList{message});
    }

    void addAnotherTwiceThenCancelStoresTwo() {
        Office o;
        o.schedule.addPosition("Cook");
        QList<int> offered;
        o.prompts.employeeDialog = [&] {
            // Each record takes the next available ID. After addAnother the offer moves on, giving
            // 2 and then 3.
            o.fill("Ann", "Lee", "Cook", o.dialog.useNextAvailableId());
            o.dialog.addAnother();
            offered << o.dialog.ids.NextAvailableID;
            o.fill("Bob", "Ray", "Cook", o.dialog.useNextAvailableId());
            o.dialog.addAnother();
            offered << o.dialog.ids.NextAvailableID;
            // Cancel discards only the third, blank record. The two stored by addAnother stay.
            return false; // Cancel on the third, blank record
        };
        o.commands.addEmployee();
        QCOMPARE(o.storedRows(), 2);
        QCOMPARE(offered, (QList<int>{2, 3}));
        QCOMPARE(o.listed(), (QStringList{"Ann Lee", "Bob Ray"}));
        QVERIFY(o.prompts.messages.isEmpty());
        o.emp.first();
        QCOMPARE(o.emp.asFloat(u"Hours"), 0.0);
        QCOMPARE(o.emp.value(u"Terminated"), QVariant(false));
        // A new record is stored with Hours 0, not terminated, colour 0 and the fixed clock's day
        // as DateHired.
        QCOMPARE(o.emp.value(u"Color"), QVariant(0)); // black, what the colour box showed
        QCOMPARE(oleDateToDate(o.emp.asFloat(u"DateHired")), QDate(2024, 3, 14));
    }

    void okStoresWithChosenColourAndPayType() {
        Office o;
        o.prompts.employeeDialog = [&] {
            o.fill("Ann", "Lee", "Cook", 1);
            // The chosen colour is stored as it is, and chooseSalary stores Hourly as false.
            o.dialog.shownColor = 0x0000FF; // Red picked
            o.dialog.chooseSalary();
            o.dialog.confirm();
            return true;
        };
        o.commands.addEmployee();
        QCOMPARE(o.storedRows(), 1);
        QCOMPARE(o.emp.asInteger(u"Color"), 0x0000FF);
        QCOMPARE(o.emp.value(u"Hourly"), QVariant(false));
        QVERIFY(o.prompts.messages.isEmpty());
    }

    void okWithoutFirstNameDiscards() {
        Office o;
        o.prompts.employeeDialog = [&] {
            o.dialog.setField("LName", "Lee");
            o.dialog.confirm();
            return true;
        };
        o.commands.addEmployee();
        QCOMPARE(o.storedRows(), 0);
        // All three missing fields are reported in this order. Nothing is stored and the dataset
        // goes back to Browse.
        QCOMPARE(o.prompts.messages,
                 (QStringList{"First Name is required.", "Employee ID is required.",
                              "Position / Employment Level is required."}));
        QCOMPARE(o.emp.state(), DataSet::State::Browse);
    }

    void refusedRecordIsShownAgainNotLeftPending() {
        Office o;
        // A terminated employee with ID 1 is hidden by the filter, so the final list holds only
        // Ann.
        o.add("Old", "Hand", "Cook", 1, true);
        o.filters.showAllPositions();
        int shown = 0;
        o.prompts.employeeDialog = [&] {
            ++shown;
            if (shown == 1) {
                o.dialog.setField("FName", "Ann");
                o.dialog.setField("ID", 2);
                o.dialog.setField("Level", "Cook");
                // With no last name, the dialog reports it and the command adds the data layer's
                // refusal text, the same text addAnother throws (see
                // addAnotherWithoutLastNameStartsNothing).
                o.dialog.confirm();
                return true;
            }
            // The same pending record again, with what was typed.
            [&] {
                QCOMPARE(o.emp.state(), DataSet::State::Insert);
                QCOMPARE(o.emp.asString(u"FName"), QStringLiteral("Ann"));
                QVERIFY(!o.emp.filtered());
            }();
            o.dialog.setField("LName", "Lee");
            // The second OK happens without confirm, yet the record is still stored once the last
            // name is there.
            return true;
        };
        o.commands.addEmployee();
        QCOMPARE(shown, 2);
        QCOMPARE(o.prompts.messages,
                 (QStringList{"Last Name is required.", "Field 'Last Name' must have a value"}));
        // After storing, the filter is restored and the new record is current.
        QVERIFY(o.emp.filtered());
        QCOMPARE(o.listed(), QStringList{"Ann Lee"});
        QCOMPARE(o.emp.asString(u"FLName"), QStringLiteral("Ann Lee")); // the new one is current
    }

    void refusedThenCancelledStoresNothing() {
        Office o;
        int shown = 0;
        o.prompts.employeeDialog = [&] {
            // OK with only a first name is refused, and the following Cancel must discard the
            // pending insert and leave Browse.
            if (++shown == 1) {
                o.dialog.setField("FName", "Ann");
                return true;
            }
            return false;
        };
        o.commands.addEmployee();
        QCOMPARE(o.storedRows(), 0);
        QCOMPARE(o.emp.state(), DataSet::State::Browse);
    }

    void duplicateIdConfirmedWithoutLeavingTheBox() {
        // Enter on OK does not move the focus, so the box's check never ran.
        Office o;
        o.add("Ann", "Lee", "Cook", 5);
        int shown = 0;
        o.prompts.employeeDialog = [&] {
            if (++shown > 1)
                return false;
            o.fill("Bob", "Ray", "Cook", 5);
            return true;
        };
        o.commands.addEmployee();
        // Uniqueness is checked again on OK, so the duplicate is refused with one message and only
        // Ann is stored.
        QCOMPARE(o.storedRows(), 1);
        QCOMPARE(o.prompts.messages,
                 QStringList{"Employee ID must be unique. Please enter a new value."});
    }

    void addAnotherWithoutLastNameStartsNothing() {
        Office o;
        o.prompts.employeeDialog = [&] {
            o.dialog.setField("FName", "Ann");
            try {
                o.dialog.addAnother();
                // Fails the test if addAnother returned instead of throwing DataError.
                QTest::qFail("no refusal", __FILE__, __LINE__);
            } catch (const DataError& e) {
                o.prompts.messages << e.message();
            }
            return false;
        };
        o.commands.addEmployee();
        QCOMPARE(o.prompts.messages, QStringList{"Field 'Last Name' must have a value"});
        QCOMPARE(o.storedRows(), 0);
    }

    void editShowsRecordAndDiscardsEmptyLastName() {
        Office o;
        o.add("Ann", "Lee", "Cook", 3);
        o.emp.edit();
        o.emp.setValue(u"Hourly", false);
        o.emp.post();
        o.filters.showAllPositions();
        o.prompts.employeeDialog = [&] {
            [&] {
                QCOMPARE(o.dialog.caption, QStringLiteral("Editing Ann Lee"));
                QCOMPARE(o.dialog.idLabel, QStringLiteral("Note: Employee ID is not editable."));
                QVERIFY(!o.dialog.addAnotherVisible);
                // The dialog shows the stored Hourly value of false, and Add Another is hidden
                // when editing.
                QVERIFY(!o.dialog.hourly);
            }();
            o.dialog.setField("LName", "");
            o.dialog.setField("FName", "Anna");
            o.dialog.confirm();
            return true;
        };
        o.commands.editEmployee();
        QCOMPARE(o.prompts.messages, QStringList{"Last Name is required."});
        // A refused edit discards every change made in it, the first name included.
        QCOMPARE(o.listed(), QStringList{"Ann Lee"});
        // The ID box is not left read-only after editing ends.
        QVERIFY(!o.dialog.idReadOnly);
    }

    void editStoresAndEmptyListDoesNothing() {
        Office o;
        bool opened = false;
        o.prompts.employeeDialog = [&] {
            opened = true;
            return true;
        };
        // With no employee in the list, editEmployee opens no dialog.
        o.commands.editEmployee();
        QVERIFY(!opened);
        o.add("Ann", "Lee", "Cook", 3);
        o.prompts.employeeDialog = [&] {
            o.dialog.setField("Level", "Server");
            return true;
        };
        o.commands.editEmployee();
        QCOMPARE(o.emp.asString(u"Level"), QStringLiteral("Server"));
        QCOMPARE(o.emp.state(), DataSet::State::Browse);
    }

    void positionBox_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("positions");
        QTest::addColumn<QString>("message");
        const QStringList start{"Cook", "Server"};
        QTest::newRow("existing") << "Cook" << true << start << QString();
        // Names are compared with case, so "cook" is added as a new position next to "Cook".
        QTest::newRow("differs in case")
            << "cook" << true << (start + QStringList{"cook"}) << QString();
        QTest::newRow("empty")
            << "" << false << start
            << "Position / Employment Level must have a value. Please enter a Position / "
               "Employment Level";
        QTest::newRow("quote") << "Chef's" << false << start
                               << "Position / Employment Level may not contain ' or &. Please "
                                  "enter another name.";
        QTest::newRow("ampersand") << "R&D" << false << start
                                   << "Position / Employment Level may not contain ' or &. "
                                      "Please enter another name.";
    }
    void positionBox() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QStringList, positions);
        QFETCH(QString, message);
        Office o;
        o.schedule.setPositions({"Cook", "Server"});
        o.filters.addFiltersForPositions();
        QCOMPARE(o.dialog.checkPositionOnLeave(text), accepted);
        QCOMPARE(o.schedule.positions(), positions);
        QCOMPARE(o.prompts.messages, message.isEmpty() ? QStringList{} : QStringList{message});
        // An added position also appends a filter entry whose command is 3, and the recorder notes
        // one template item for it.
        const bool added = positions.size() > 2;
        QCOMPARE(o.filters.entries().size(), added ? 3 : 2);
        QCOMPARE(o.prompts.templateItems, added ? QStringList{text} : QStringList{});
        if (added)
            QCOMPARE(o.filters.entries().last().command, 3);
    }

    void nameBoxes() {
        Office o;
        QVERIFY(o.dialog.checkFirstNameOnLeave("Ann"));
        // Only empty names give a message. "Ann" passes with no message.
        QVERIFY(!o.dialog.checkFirstNameOnLeave(""));
        QVERIFY(!o.dialog.checkLastNameOnLeave(""));
        QCOMPARE(o.prompts.messages,
                 (QStringList{"First Name must have a value. Please enter a First Name.",
                              "Last Name must have a value. Please enter a Last Name."}));
    }

    void dateBoxes() {
        // A date or nothing is written; other text is refused and the field keeps its date.
        Office o;
        o.add("Ann", "Lee", "Cook", 1);
        QVERIFY(o.dialog.checkDateOnLeave("BirthDay", "7/4/1985"));
        QCOMPARE(oleDateToDate(o.emp.asFloat(u"BirthDay")), QDate(1985, 7, 4));
        // A date that does not exist is refused, and the field keeps the date it had.
        QVERIFY(!o.dialog.checkDateOnLeave("BirthDay", "7/32/1985"));
        QCOMPARE(o.prompts.messages,
                 QStringList{"'7/32/1985' is not a valid date. Please type it as month/day/year, "
                             "for example 3/14/1990."});
        QCOMPARE(oleDateToDate(o.emp.asFloat(u"BirthDay")), QDate(1985, 7, 4));
        // Blank text clears the date to null.
        QVERIFY(o.dialog.checkDateOnLeave("BirthDay", " "));
        QVERIFY(o.emp.isNull(u"BirthDay"));
        o.emp.post();
        // Empty text on a date that is already null changes nothing, so the record is not put into
        // edit.
        QVERIFY(o.dialog.checkDateOnLeave("BirthDay", "")); // unchanged: the record stays put
        QCOMPARE(o.emp.state(), DataSet::State::Browse);
    }

    void terminate() {
        Office o;
        o.add("Ann", "Lee", "Cook", 1);
        o.add("Bob", "Ray", "Server", 2);
        o.schedule.setPositions({"Cook", "Server"});
        o.filters.addFiltersForPositions();
        o.filters.showAllPositions();
        // Entry 1 is the Cook filter entry, so only Ann is listed and current when terminate is
        // chosen.
        o.filters.clickEntry(1); // Cook only
        QCOMPARE(o.listed(), QStringList{"Ann Lee"});
        QSignalSpy view(&o.schedule, &Schedule::employeesChanged);
        QString askedFor;
        o.prompts.terminationDialog = [&](const QString& name, const QString&) {
            askedFor = name;
            return std::optional<Termination>(Termination{QDate(2024, 3, 11), "moved away"});
        };
        o.commands.terminateEmployee();
        QCOMPARE(askedFor, QStringLiteral("Ann Lee"));
        // Terminated employees are hidden, so the list empties. One employeesChanged is emitted.
        QVERIFY(o.listed().isEmpty());
        QCOMPARE(view.size(), 1);
        o.emp.setFiltered(false);
        QVERIFY(o.emp.locate(u"ID", 1));
        QCOMPARE(o.emp.value(u"Terminated"), QVariant(true));
        QCOMPARE(o.emp.asFloat(u"TermDate"), toOleDate(QDate(2024, 3, 11)));
        QCOMPARE(o.emp.asString(u"TermNotes"), QStringLiteral("moved away"));

        // Its ID is still counted.
        o.emp.setFiltered(true);
        int offered = 0;
        o.prompts.employeeDialog = [&] {
            // ID 1 still counts: the next ID offered is 3, and typing 1 is refused.
            offered = o.dialog.ids.NextAvailableID;
            [&] { QVERIFY(!o.dialog.checkIdOnLeave("1")); }();
            return false;
        };
        o.commands.addEmployee();
        QCOMPARE(offered, 3);
    }

    void terminateCancelledOrEmpty() {
        Office o;
        bool asked = false;
        o.prompts.terminationDialog = [&](const QString&, const QString&) {
            asked = true;
            return std::optional<Termination>();
        };
        o.commands.terminateEmployee();
        // With nobody listed, the termination dialog is not shown at all.
        QVERIFY(!asked); // nobody listed
        o.add("Ann", "Lee", "Cook", 1);
        o.filters.showAllPositions();
        o.commands.terminateEmployee();
        QVERIFY(asked);
        // Cancelling, by returning no Termination, changes nothing: Ann stays listed and her
        // termination fields stay null.
        QCOMPARE(o.listed(), QStringList{"Ann Lee"});
        QVERIFY(o.emp.isNull(u"TermNotes"));
        QVERIFY(o.emp.isNull(u"TermDate"));
    }
};

QTEST_GUILESS_MAIN(TestEmployeeDialog)
#include "tst_employeedialog.moc"
