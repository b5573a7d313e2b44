/*
 * Checks the employee feature inside a full window. Each test builds a Window harness holding the
 * employee data set, schedule, position templates, feature and window, adds any employees, starts
 * the feature and shows the window. Modal dialogs are driven by handlers passed to whenModal.
 * These type and click, then set a flag or capture a value, which the test waits on with QTRY
 * macros after triggering the action that opens the dialog. Results are read from the data set,
 * the schedule's positions and sort, the filter checks and the feature's list view.
 */
#include "EmployeesWindow.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"
#include "schedule/Schedule.h"
#include "staff/PositionFilters.h"
#include "staff/PositionTemplates.h"
#include "staff/ui/EmployeeDialog.h"
#include "staff/ui/EmployeeListView.h"
#include "staff/ui/EmployeesFeature.h"
#include "staff/ui/TerminationDialog.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace rtb;

class TestEmployeesUi : public QObject {
    Q_OBJECT

private slots:
    // Adds an employee with the keyboard only: an explicit ID, first and last names, a new
    // position and a phone, ended by Return.
    void addThroughActionWithKeys() {
        Window w;
        w.feature->startUp();
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QAction* add = w.window.findChild<QAction*>("ActAddEmp");
        QVERIFY(add);
        QCOMPARE(add->text(), QStringLiteral("&Add Employee"));
        QCOMPARE(add->statusTip(), QStringLiteral("Click to add an employee."));

        bool done = false;
        whenModal<EmployeeDialog>([&](EmployeeDialog* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Add Employee"));
            QCOMPARE(dlg->findChild<QLabel*>("lblNextAvailable")->text(),
                     QStringLiteral("The Next Available Employee ID is 1"));
            auto* id = dlg->findChild<QLineEdit*>("DBEdit3");
            QTRY_VERIFY(id->hasFocus());
            QTest::keyClicks(id, "42");
            // Tab from the ID goes to the Use Next Available control rather than the names, so the
            // test moves focus to the first name itself.
            QTest::keyClick(id, Qt::Key_Tab); // to "Use Next Available"
            auto* first = dlg->findChild<QLineEdit*>("DBEdit1");
            first->setFocus();
            QTRY_VERIFY(first->hasFocus());
            QTest::keyClicks(first, "Ann");
            QTest::keyClick(first, Qt::Key_Tab);
            auto* last = dlg->findChild<QLineEdit*>("DBEdit2");
            QTRY_VERIFY(last->hasFocus());
            QTest::keyClicks(last, "Lee");
            QTest::keyClick(last, Qt::Key_Tab);
            auto* level = dlg->findChild<QComboBox*>("DBComboBox1");
            QTRY_VERIFY(level->lineEdit()->hasFocus());
            QTest::keyClicks(level->lineEdit(), "Baker");
            auto* phone = dlg->findChild<QLineEdit*>("DBEditPhone");
            phone->setFocus(); // leaving the position box adds the position
            QTRY_VERIFY(phone->hasFocus());
            // Home first, so the ten digits start at the beginning of the field; they are stored
            // in the bracketed, dashed form checked below.
            QTest::keyClick(phone, Qt::Key_Home);
            QTest::keyClicks(phone, "5551234567");
            QTest::keyClick(phone, Qt::Key_Return); // OK is the default button
            done = true;
        });
        add->trigger();
        QTRY_VERIFY(done);
        // One stored record, under the typed ID 42 rather than the offered next ID 1.
        QCOMPARE(w.emp.storedRowCount(), 1);
        QVERIFY(w.emp.locate(u"ID", 42));
        QCOMPARE(w.emp.asString(u"FLName"), QStringLiteral("Ann Lee"));
        QCOMPARE(w.emp.asString(u"Level"), QStringLiteral("Baker"));
        QCOMPARE(w.emp.asString(u"Phone"), QStringLiteral("(555) 123-4567"));
        QCOMPARE(oleDateToDate(w.emp.asFloat(u"DateHired")), QDate(2024, 3, 14));
        QCOMPARE(w.emp.value(u"Terminated"), QVariant(false));
        // Baker joins the schedule's positions after the two already there and is passed to the
        // templates, and a third filter check appears for it.
        QCOMPARE(w.schedule.positions(), (QStringList{"Cook", "Server", "Baker"}));
        QCOMPARE(w.templates.added, QStringList{"Baker"});
        QVERIFY(w.window.findChild<QCheckBox*>("Filter3Check"));
        QCOMPARE(w.feature->list()->panels().size(), 1);
    }

    // ID 7 is already taken, so typing it and leaving the field brings up a message. Once the
    // message is accepted, the dialog stays modal with the ID cleared and focus back on it. Escape
    // then closes the dialog without storing anything, which leaves one record and the data set
    // still filtered.
    void escapeCancelsAndDuplicateIdIsRefused() {
        Window w;
        w.add("Bo", "Kim", "Cook", 7);
        w.feature->startUp();
        w.window.show();
        QString refused;
        bool done = false;
        whenModal<EmployeeDialog>([&](EmployeeDialog* dlg) {
            auto* id = dlg->findChild<QLineEdit*>("DBEdit3");
            QTRY_VERIFY(id->hasFocus());
            QTest::keyClicks(id, "7");
            whenModal<QMessageBox>([&](QMessageBox* box) {
                refused = box->text();
                box->accept();
            });
            dlg->findChild<QLineEdit*>("DBEdit1")->setFocus();
            QTRY_VERIFY(!refused.isEmpty());
            QTRY_VERIFY(QApplication::activeModalWidget() == dlg);
            dlg->activateWindow(); // no window manager gives it back on this platform
            QTRY_VERIFY(id->hasFocus());
            QCOMPARE(id->text(), QString());
            QTest::keyClick(id, Qt::Key_Escape);
            done = true;
        });
        w.feature->action("ActAddEmp")->trigger();
        QTRY_VERIFY(done);
        QCOMPARE(refused, QStringLiteral("Employee ID must be unique. Please enter a new value."));
        QCOMPARE(w.emp.storedRowCount(), 1);
        QVERIFY(w.emp.filtered());
    }

    void messagesComeOverTheWindowOrTheOpenDialog() {
        // Sixteen stored positions: the filters' maximum message at start-up comes over the
        // window; the one for a position entered in the employee dialog comes over the dialog.
        const QString maximum = "Maximum number of Positions / Employment Levels exceded.";
        Window w;
        w.schedule.clearPositions();
        for (int i = 1; i <= 16; ++i)
            w.schedule.addPosition(QStringLiteral("P%1").arg(i));
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QStringList texts;
        QList<QWidget*> parents;
        // One handler serves both messages, so texts and parents fill in the order the messages
        // appear, and the title is checked each time.
        const std::function<void(QMessageBox*)> note = [&](QMessageBox* box) {
            texts << box->text();
            parents << box->parentWidget();
            QCOMPARE(box->windowTitle(), QStringLiteral("Rotabeam"));
            box->accept();
        };
        whenModal<QMessageBox>(note);
        w.feature->startUp();
        QTRY_COMPARE(texts, QStringList{maximum});
        QCOMPARE(parents.at(0), &w.window);

        EmployeeDialog* dialog = nullptr;
        bool done = false;
        whenModal<EmployeeDialog>([&](EmployeeDialog* dlg) {
            dialog = dlg;
            auto* level = dlg->findChild<QComboBox*>("DBComboBox1");
            level->lineEdit()->setFocus();
            QTRY_VERIFY(level->lineEdit()->hasFocus());
            QTest::keyClicks(level->lineEdit(), "P17");
            // Registered only after the position is typed, so it is ready for the message raised
            // when focus leaves the box.
            whenModal<QMessageBox>(note);
            dlg->findChild<QLineEdit*>("DBEdit1")->setFocus(); // leaving adds the position
            QTRY_COMPARE(texts.size(), 2);
            done = true;
        });
        w.feature->action("ActAddEmp")->trigger();
        QTRY_VERIFY(done);
        QCOMPARE(texts.at(1), maximum);
        QCOMPARE(parents.at(1), dialog);
        // The seventeenth position is still added even though the message was shown.
        QCOMPARE(w.schedule.positions().size(), 17);
    }

    // Two employees in two positions. Checking Cook clears All, sets the layer value to 1 and
    // emits it, and cuts the list to the one cook. Unchecking Cook checks All again, drops the
    // layer value to 0 and brings both employees back.
    void filterChecksDriveListAndLayer() {
        Window w;
        w.add("Ann", "Adams", "Cook", 1);
        w.add("Bob", "Baker", "Server", 2);
        w.feature->startUp();
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QSignalSpy layers(w.feature, &EmployeesFeature::layerValueChanged);
        auto* cook = w.window.findChild<QCheckBox*>("Filter1Check");
        auto* all = w.window.findChild<QCheckBox*>("AllCheck");
        QVERIFY(cook && all);
        QCOMPARE(cook->text(), QStringLiteral("Cook"));
        QVERIFY(all->isChecked());
        QTest::mouseClick(cook, Qt::LeftButton);
        QVERIFY(cook->isChecked());
        QVERIFY(!all->isChecked());
        QCOMPARE(w.feature->layerValue(), 1);
        QCOMPARE(layers.last().at(0).toInt(), 1);
        // The panel count is polled, since the list may update after the click returns.
        QTRY_COMPARE(w.feature->list()->panels().size(), 1);
        QTest::mouseClick(cook, Qt::LeftButton);
        QVERIFY(all->isChecked());
        QCOMPARE(w.feature->layerValue(), 0);
        QTRY_COMPARE(w.feature->list()->panels().size(), 2);
    }

    // The sort commands show the list's order, whoever chose it: a click on one of them, or
    // anything else that sets the schedule's sort (a report).
    void sortCommandsShowTheListsOrder() {
        Window w;
        w.add("Ann", "Adams", "Cook", 1);
        w.add("Bob", "Baker", "Server", 2);
        w.feature->startUp();
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // Returns the names of those of the six sort commands that are now checked; with no sort
        // chosen, the list is empty.
        const auto checked = [&w] {
            QStringList names;
            for (const char* name : {"ActByName", "ActByNameDecending", "ActByLevel",
                                     "ActByLevelDecending", "BySeniority", "BySeniorityDecending"})
                if (w.feature->action(name)->isChecked())
                    names << name;
            return names;
        };
        QCOMPARE(checked(), QStringList());

        auto* byLevel = w.window.findChild<QToolButton*>("ActByLevelButton");
        QVERIFY(byLevel);
        QTest::mouseClick(byLevel, Qt::LeftButton);
        // By level changes the data set's index and sets the schedule's sort to 2. The two values
        // seen, 2 for ActByLevel and 5 for BySeniorityDecending, match each command's place in the
        // list above, counting from 0.
        QCOMPARE(w.emp.indexName(), QString(Schemas::kIndxLevel));
        QCOMPARE(w.schedule.view().sort, 2);
        QCOMPARE(checked(), QStringList{"ActByLevel"});
        QVERIFY(byLevel->isChecked());
        // A second click keeps the order and its check.
        QTest::mouseClick(byLevel, Qt::LeftButton);
        QCOMPARE(checked(), QStringList{"ActByLevel"});

        // Setting the sort on the schedule directly moves the check too, and -1 clears every one.
        w.schedule.setSort(5);
        QCOMPARE(checked(), QStringList{"BySeniorityDecending"});
        QVERIFY(!byLevel->isChecked());
        w.schedule.setSort(-1);
        QCOMPARE(checked(), QStringList());
    }

    // A single click on the second panel selects ID 2 and emits the feature's employeeClicked
    // once. A double click on it opens the dialog for editing, with the ID read-only and the Add
    // Another button hidden.
    void listClickSelectsAndDoubleClickEdits() {
        Window w;
        w.add("Ann", "Adams", "Cook", 1);
        w.add("Bob", "Baker", "Server", 2);
        w.feature->startUp();
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        EmployeeListView* list = w.feature->list();
        QCOMPARE(list->rowCount(), 10); // (373 - 23) div 35
        QCOMPARE(list->viewport()->cursor().shape(), Qt::PointingHandCursor);
        QSignalSpy clicked(w.feature, &EmployeesFeature::employeeClicked);
        const QPoint second = list->panelRect(1).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(w.emp.asInteger(u"ID"), 2);

        QString caption;
        whenModal<EmployeeDialog>([&](EmployeeDialog* dlg) {
            caption = dlg->windowTitle();
            QVERIFY(dlg->findChild<QLineEdit*>("DBEdit3")->isReadOnly());
            QVERIFY(!dlg->findChild<QPushButton*>("btnAddAnother")->isVisible());
            dlg->reject();
        });
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
        QTRY_COMPARE(caption, QStringLiteral("Editing Bob Baker"));
    }

    // End moves to ID 3 and Up to 2, each raising the feature's click signal; Return on the list
    // then opens the edit dialog for the current employee.
    void keysSelectAndReturnEdits() {
        Window w;
        w.add("Ann", "Adams", "Cook", 1);
        w.add("Bob", "Baker", "Server", 2);
        w.add("Cy", "Cole", "Cook", 3);
        w.emp.first();
        w.feature->startUp();
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        EmployeeListView* list = w.feature->list();
        QSignalSpy clicked(w.feature, &EmployeesFeature::employeeClicked);
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(w.emp.asInteger(u"ID"), 3);
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(w.emp.asInteger(u"ID"), 2);
        QCOMPARE(clicked.size(), 2);

        QString caption;
        whenModal<EmployeeDialog>([&](EmployeeDialog* dlg) {
            caption = dlg->windowTitle();
            dlg->reject();
        });
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_COMPARE(caption, QStringLiteral("Editing Bob Baker"));
    }

    void terminateOpensOnTodayAndRemovesFromList() {
        Window w;
        w.add("Ann", "Adams", "Cook", 1);
        w.add("Bob", "Baker", "Server", 2);
        w.feature->startUp();
        w.window.show();
        w.emp.locate(u"ID", 1);
        int opened = 0;
        // Registers a handler for the next termination dialog. It checks the label and default
        // date, picks another date, types a note and presses OK or Cancel. ok is copied into the
        // handler because the handler runs after answer has returned.
        auto answer = [&](bool ok) {
            whenModal<TerminationDialog>([&, ok](TerminationDialog* dlg) {
                ++opened;
                QCOMPARE(dlg->findChild<QLabel*>("Label1")->text(),
                         QStringLiteral("Select Termination Date for Ann Adams"));
                auto* calendar = dlg->findChild<QCalendarWidget*>("MonthCalendar1");
                QCOMPARE(calendar->selectedDate(), QDate(2024, 3, 14));
                calendar->setSelectedDate(QDate(2024, 3, 11));
                QTest::keyClicks(dlg->findChild<QPlainTextEdit*>("DBMemo1"), "moved");
                dlg->findChild<QPushButton*>(ok ? "BtnOK" : "BtnCancel")->click();
            });
        };
        answer(false);
        w.feature->action("ActDeleteEmp")->trigger();
        QTRY_COMPARE(opened, 1);
        QCOMPARE(w.feature->list()->panels().size(), 2);
        // Cancel leaves both employees listed and stores no termination note.
        QVERIFY(w.emp.isNull(u"TermNotes"));
        answer(true);
        w.feature->action("ActDeleteEmp")->trigger();
        QTRY_COMPARE(opened, 2);
        // OK drops ID 1 from the filtered list. The filter is switched off to find that record and
        // read back its note and chosen date.
        QCOMPARE(w.feature->list()->panels().size(), 1);
        w.emp.setFiltered(false);
        QVERIFY(w.emp.locate(u"ID", 1));
        QCOMPARE(w.emp.asString(u"TermNotes"), QStringLiteral("moved"));
        QCOMPARE(oleDateToDate(w.emp.asFloat(u"TermDate")), QDate(2024, 3, 11));
    }

    // A single employee with ID 17, so the drag signal's argument is checked against the ID rather
    // than a row.
    void dragCarriesTheEmployeeId() {
        Window w;
        w.add("Ann", "Adams", "Cook", 17);
        w.feature->startUp();
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        EmployeeListView* list = w.feature->list();
        QSignalSpy drags(w.feature, &EmployeesFeature::dragStarted);
        QSignalSpy clicks(w.feature, &EmployeesFeature::employeeClicked);
        const QPoint at = list->panelRect(0).center();
        // Two pixels is still a click; the drag starts at three.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QMouseEvent small(QEvent::MouseMove, at + QPoint(2, 0),
                          list->viewport()->mapToGlobal(at + QPoint(2, 0)), Qt::NoButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &small);
        QCOMPARE(drags.size(), 0);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at + QPoint(2, 0));
        QCOMPARE(clicks.size(), 1);

        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        // The drag runs its own loop; end it as soon as it has started.
        QTimer::singleShot(0, [] {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, {});
            if (QWidget* focus = QApplication::focusWidget())
                QApplication::sendEvent(focus, &esc);
        });
        QMouseEvent far(QEvent::MouseMove, at + QPoint(3, 0),
                        list->viewport()->mapToGlobal(at + QPoint(3, 0)), Qt::NoButton,
                        Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &far);
        QCOMPARE(drags.size(), 1);
        QCOMPARE(drags.at(0).at(0).toInt(), 17);
        QVERIFY(w.feature->CreateNewItem);
    }
};

// Provides main, which creates the application the widgets need and runs each private slot as a
// test.
QTEST_MAIN(TestEmployeesUi)
#include "tst_employeesui.moc"
