/*
 * Drives the first-run wizard through simulated mouse clicks and key presses, and checks the
 * answers it reports through chosenDay, chosenTime and chosenName. The Wizard helper builds and
 * shows one dialog per test and finds its controls by object name, so each test reaches a control
 * by name rather than by layout. Most tests pair a _data slot that fills rows with a slot of the
 * same name that QtTest runs once per row. Tests that send input first wait for the window to
 * become active. Tests that end the wizard do so through end(), in one of three ways.
 */
#include "app/ui/FirstRunWizard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QtMath>
#include <QtTest>

#include <cmath>
#include <memory>

using rtb::FirstRunWizard;

namespace {

// The three ways a test leaves the wizard, handled by end(); the answers and exec() tests expect
// Accepted from each of them.
enum class Ending { CloseButton, Escape, Continue };

// The wizard shown and active, with its controls found by name as start-up's users see them.
struct Wizard {
    // The dialog member is fully built before this body runs, so show() and activateWindow() act
    // on a complete wizard; activation is only requested here and is awaited by ready().
    Wizard() {
        dialog.show();
        dialog.activateWindow();
    }
    // Returns false if the window is not active before QtTest's timeout; tests that simulate input
    // check this first, since key and mouse events to an inactive window may not land where a
    // user's would.
    bool ready() { return QTest::qWaitForWindowActive(&dialog); }

    // Searches the whole tree below the dialog and gives nullptr when no child has that name and
    // type.
    template <typename T> T* child(const QString& name) const { return dialog.findChild<T*>(name); }
    // Four pages: index 0 is the opening page and indexes 1 to 3 match steps 1 to 3.
    QStackedWidget* pages() const { return child<QStackedWidget>("AdvSmoothPageSlider1"); }
    // The step buttons are named step1Button to step3Button, so n runs from 1 to 3.
    QAbstractButton* step(int n) const {
        return child<QAbstractButton>(QStringLiteral("step%1Button").arg(n));
    }
    QComboBox* day() const { return child<QComboBox>("ComboBox1"); }
    QTimeEdit* time() const { return child<QTimeEdit>("AdvTimePickerDropDown1"); }
    QLineEdit* name() const { return child<QLineEdit>("Edit1"); }
    QPushButton* accept() const { return child<QPushButton>("btnAccept"); }
    QPushButton* next() const { return child<QPushButton>("btnContinue"); }
    // Gives 0 when no step is checked, the step number when exactly one is, and -1 when two or
    // more are. For example, with steps 1 and 3 checked, n=1 sets active to 1 and n=3 finds it
    // non-zero and sets -1; any later check leaves -1 because -1 is not 0.
    int activeStep() const {
        int active = 0;
        for (int n = 1; n <= 3; ++n)
            if (step(n)->isChecked())
                active = active == 0 ? n : -1; // two active steps show up as -1
        return active;
    }

    // Owned by the Wizard and destroyed with it, so each test gets a fresh wizard with default
    // answers.
    FirstRunWizard dialog;
};

// Accepts a descendant as well as the widget itself, because composite controls such as the
// editable drop-down and the time picker put focus on an inner line edit. False when nothing has
// focus.
bool focusIn(QWidget* widget) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

// Ctrl+A selects everything so the typed text replaces it. An empty text is handled with Backspace
// because typing an empty string sends no keys and would leave the old text selected.
void selectAllAndType(QWidget* target, const QString& text) {
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(target, Qt::Key_Backspace);
    else
        QTest::keyClicks(target, text);
}

// Each ending must end the wizard; answers() and endsAcceptedFromExec() then check that it
// finished Accepted.
void end(Wizard& w, Ending ending) {
    switch (ending) {
    case Ending::CloseButton:
        w.dialog.close(); // the same close event the title bar's button sends
        break;
    case Ending::Escape:
        // Esc goes to whatever has focus, as a real key press would, so the inner editors get the
        // first chance at it; the dialog takes it only when nothing is focused.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.dialog,
                        Qt::Key_Escape);
        break;
    case Ending::Continue:
        // Continue sits on the last page, so step 3 is clicked first to bring that page up.
        QTest::mouseClick(w.step(3), Qt::LeftButton);
        QTest::mouseClick(w.next(), Qt::LeftButton);
        break;
    }
}

} // namespace

// Lets Ending be held in a QVariant, which QTest::addColumn and QFETCH need for a data column of
// this type.
Q_DECLARE_METATYPE(Ending)

class TstFirstRun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each x_data slot fills named rows that QtTest feeds, one run per row, to the slot x of the
    // same name.
    void window();
    void pageTexts_data();
    void pageTexts();
    void questions();
    void answers_data();
    void answers();
    void endsAcceptedFromExec_data();
    void endsAcceptedFromExec();
    void stepsAndPagesStayInStep_data();
    void stepsAndPagesStayInStep();
    void enterPressesAccept_data();
    void enterPressesAccept();
    void tabGoesThroughTheQuestions();
    void clockSetsTime_data();
    void clockSetsTime();
    void refusedNameIsNotTaken_data();
    void refusedNameIsNotTaken();
};

// Checks the window frame: a fixed size (minimum equal to maximum), kept on top, with a close
// button but no maximize button, and centred on its screen.
void TstFirstRun::window() {
    Wizard w;
    QVERIFY(w.ready());
    QCOMPARE(w.dialog.windowTitle(), QStringLiteral("Getting Started"));
    QCOMPARE(w.dialog.minimumSize(), w.dialog.maximumSize());
    QVERIFY(w.dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(w.dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.dialog.windowFlags() & Qt::WindowCloseButtonHint);
    // availableGeometry leaves out task bars, so the centre is that of the usable area.
    const QPoint screenCentre = w.dialog.screen()->availableGeometry().center();
    // A Manhattan distance of up to 2 pixels allows for integer rounding when an odd size is
    // halved.
    QVERIFY2((w.dialog.frameGeometry().center() - screenCentre).manhattanLength() <= 2,
             "the wizard is centred on the screen");

    QVERIFY(w.child<QWidget>("AdvSmoothStepControl1"));
    QVERIFY(w.pages());
    // The wizard opens on the opening page with no step checked, which activeStep reports as 0.
    QCOMPARE(w.pages()->count(), 4);
    QCOMPARE(w.pages()->currentIndex(), 0);
    QCOMPARE(w.activeStep(), 0);
    for (int n = 1; n <= 3; ++n) {
        QVERIFY(w.step(n));
        QVERIFY(w.step(n)->isVisible());
        QCOMPARE(w.step(n)->text(), QStringLiteral("Step %1").arg(n));
    }
    QCOMPARE(w.step(1)->accessibleDescription(), QStringLiteral("A Few Quick Questions"));
    QCOMPARE(w.step(2)->accessibleDescription(), QStringLiteral("A Few Tips"));
    QCOMPARE(w.step(3)->accessibleDescription(), QStringLiteral("What To Do Next"));

    // The answers before anything is touched; the day is only filled in when the wizard ends.
    QCOMPARE(w.dialog.chosenDay(), QString());
    // The defaults: midnight, and the name "Main Schedule" even though the name field itself
    // starts empty, as questions() checks.
    QCOMPARE(w.dialog.chosenTime(), QTime(0, 0));
    QCOMPARE(w.dialog.chosenName(), QStringLiteral("Main Schedule"));
}

// Each row gives a page index, its header text and every paragraph that page must show.
void TstFirstRun::pageTexts_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("opening") << 0 << "Thank You"
                             << QStringList{
                                    "Thank you for downloading Rotabeam.",
                                    "The program is designed to be very simple to use.  In fact, "
                                    "after entering employee information, the majority of the "
                                    "work is literally drag and drop.  You have enough on your "
                                    "plate as it is.  There is no need to learn a complicated "
                                    "program to get the job done.",
                                    "Just click on Step 1 up top to set up your scheduler.",
                                };
    QTest::newRow("step 1") << 1 << "Step 1 - A Few Quick Questions"
                            << QStringList{
                                   "Which day does your workweek start on?",
                                   "What time does your workweek start?",
                                   "What do you want to call your first Schedule?",
                                   "Rotabeam works on a Workweek paradigm.  That is, it keeps "
                                   "track of employee hours on a workweek schedule, or every 7 "
                                   "days.  This Workweek paradigm is for visual scheduling "
                                   "purposes only, and it allows you to view how many hours each "
                                   "employee is scheduled for, on a weekly basis, as you work with "
                                   "the scheduler.",
                                   "Rotabeam automatically saves your work for you.  If you need "
                                   "separate schedules for multiple locations or departments, all "
                                   "you need to do is provide a name for each location / "
                                   "department.",
                                   "Tip: Click outside the clock for minutes, and inside for "
                                   "hours.",
                               };
    QTest::newRow("step 2")
        << 2 << "Step 2 - A Few Tips"
        << QStringList{
               "The Settings Tab on the Ribbon will allow you to customize Rotabeam and change the "
               "workweek settings you answered on the previous page.",
               "Use the Filter and Sort features on the Home Tab often.  Just a click will "
               "organize everything.",
               QString::fromUtf8(
                   "Templates allow you to create schedules for the day, or week or anytime in "
                   "between by using Positions, not employees.  Create a template once and use it "
                   "anytime.  Just drag a template onto the scheduler and drag employees to each "
                   "template item to fill that shift.  Use them every day you schedule to save "
                   "time.  Create them for those special days when you know you need more help "
                   "(or less) so you don\u2019t have to think about it the next time that day "
                   "comes around."),
               QString::fromUtf8(
                   "The Terminate Employee button doesn\u2019t remove an employee from the "
                   "program, It just marks them as terminated so that employee won\u2019t show up "
                   "in the available employee list."),
           };
    QTest::newRow("step 3")
        << 3 << "Step 3 - What To Do Next"
        << QStringList{
               QString::fromUtf8(
                   "Fill out the employee information by clicking on the Add Employee button on "
                   "the Home tab.  Selecting a color for each employee helps to easily identify "
                   "them.  Pay special attention to the employee Position  field.  It\u2019s used "
                   "for templates and filtering the view of the planner."),
               "Rotabeam is a visual program.  Watching a video of its features, and recommended "
               "use is the quickest way to understand it.  Visit our website and view a video, it "
               "only takes a few minutes.",
           };
}

// Needs no active window because it only reads label properties.
void TstFirstRun::pageTexts() {
    QFETCH(int, page);
    QFETCH(QString, header);
    QFETCH(QStringList, texts);

    Wizard w;
    QWidget* shown = w.pages()->widget(page);
    QLabel* title = shown->findChild<QLabel*>(QStringLiteral("pageHeader"));
    QVERIFY(title);
    QCOMPARE(title->text(), header);
    QLabel* footer = shown->findChild<QLabel*>(QStringLiteral("pageFooter"));
    QVERIFY(footer);
    QCOMPARE(footer->text(), QStringLiteral("Rotabeam"));

    // findChildren also returns labels nested in inner layouts; if two labels carry the same text,
    // the last one found is checked.
    const QList<QLabel*> labels = shown->findChildren<QLabel*>();
    for (const QString& text : texts) {
        QLabel* found = nullptr;
        for (QLabel* label : labels)
            if (label->text() == text)
                found = label;
        QVERIFY2(found, qPrintable("not shown: " + text));
        QCOMPARE(found->textFormat(), Qt::PlainText); // shown as written, never as markup
        QVERIFY(found->wordWrap());
        QVERIFY(!(found->textInteractionFlags() & Qt::TextEditable));
    }
}

// Checks the initial state and placement of the questions on step 1's page.
void TstFirstRun::questions() {
    Wizard w;
    QComboBox* day = w.day();
    QVERIFY(day);
    // The drop-down is editable, so any text can be typed into it; the "Someday" row in
    // answers_data relies on this.
    QVERIFY(day->isEditable());
    QStringList items;
    for (int i = 0; i < day->count(); ++i)
        items << day->itemText(i);
    QCOMPARE(items, (QStringList{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
                                 "Sunday"}));
    QCOMPARE(day->currentText(), QStringLiteral("Friday"));
    QCOMPARE(day->toolTip(),
             QStringLiteral("For Scheduling purposes, which day does your workweek start?"));

    QTimeEdit* time = w.time();
    QVERIFY(time);
    // A 24-hour format with seconds, so 00:00:00 is midnight.
    QCOMPARE(time->displayFormat(), QStringLiteral("HH:mm:ss"));
    QCOMPARE(time->text(), QStringLiteral("00:00:00"));
    QCOMPARE(time->toolTip(), QStringLiteral("00:00:00 is the begining of the day. Click inside "
                                             "the clock for hours, outside for minutes."));

    QVERIFY(w.name());
    QCOMPARE(w.name()->text(), QString());
    QCOMPARE(w.accept()->text(), QStringLiteral("Accept"));
    QCOMPARE(w.next()->text(), QStringLiteral("Continue"));
    // The questions and Accept share a page; Continue closes the last one.
    QVERIFY(w.pages()->widget(1)->isAncestorOf(day));
    QVERIFY(w.pages()->widget(1)->isAncestorOf(w.accept()));
    QVERIFY(w.pages()->widget(3)->isAncestorOf(w.next()));
}

// Each row is what a user does on the questions page, then how the wizard is left.
void TstFirstRun::answers_data() {
    // Each action is "kind" or "kind:value"; the ending and the three expected answers follow.
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("name");

    // Rows with no actions leave the wizard from the opening page without ever showing the
    // questions.
    const QTime midnight(0, 0);
    QTest::newRow("closed at once with the close button")
        << QStringList{} << Ending::CloseButton << "Friday" << midnight << "Main Schedule";
    QTest::newRow("closed at once with Esc")
        << QStringList{} << Ending::Escape << "Friday" << midnight << "Main Schedule";
    QTest::newRow("Continue at once")
        << QStringList{} << Ending::Continue << "Friday" << midnight << "Main Schedule";
    // Typing alone does not set the name; only Accept takes it, so the default remains.
    QTest::newRow("name typed without Accept, then Continue")
        << QStringList{"name:North Store"} << Ending::Continue << "Friday" << midnight
        << "Main Schedule";
    QTest::newRow("Accept with an empty name")
        << QStringList{"accept"} << Ending::Continue << "Friday" << midnight << "Main Schedule";
    QTest::newRow("Accept after typing a name")
        << QStringList{"name:North Store", "accept"} << Ending::CloseButton << "Friday" << midnight
        << "North Store";
    // The name field then reads "North Store", but the answer stays "North" because no second
    // Accept follows.
    QTest::newRow("name changed after Accept keeps the accepted one")
        << QStringList{"name:North", "accept", "name: Store"} << Ending::Continue << "Friday"
        << midnight << "North";
    // Clearing the field after Accept sends the answer back to the default, although Accept is not
    // pressed again.
    QTest::newRow("name emptied after Accept")
        << QStringList{"name:North Store", "accept", "clearName"} << Ending::Escape << "Friday"
        << midnight << "Main Schedule";
    QTest::newRow("empty Accept, then a name typed without Accept")
        << QStringList{"accept", "name:North Store"} << Ending::Continue << "Friday" << midnight
        << "Main Schedule";
    QTest::newRow("Sunday typed into the drop-down")
        << QStringList{"day:Sunday"} << Ending::CloseButton << "Sunday" << midnight
        << "Main Schedule";
    QTest::newRow("a text that is not a day is kept")
        << QStringList{"day:Someday"} << Ending::Continue << "Someday" << midnight
        << "Main Schedule";
    // Down moves the selection one item, from Friday to Saturday.
    QTest::newRow("next day chosen with the arrow key")
        << QStringList{"down"} << Ending::Escape << "Saturday" << midnight << "Main Schedule";
    // Unlike the name, the time is taken without Accept.
    QTest::newRow("9:30 set without Accept") << QStringList{"time:09:30:00"} << Ending::Continue
                                             << "Friday" << QTime(9, 30) << "Main Schedule";
    QTest::newRow("every question answered and accepted")
        << QStringList{"day:Monday", "time:06:15:00", "name:Depot", "accept"} << Ending::CloseButton
        << "Monday" << QTime(6, 15) << "Depot";
}

// Checks that finished is emitted once, that it carries Accepted whatever the ending, and that the
// three answers match the row.
void TstFirstRun::answers() {
    QFETCH(QStringList, actions);
    QFETCH(Ending, ending);

    Wizard w;
    QVERIFY(w.ready());
    // Created before any input so that every finished signal is counted.
    QSignalSpy finished(&w.dialog, &QDialog::finished);
    // The questions are on page 1, so step 1 is shown only when there is something to answer.
    if (!actions.isEmpty())
        QTest::mouseClick(w.step(1), Qt::LeftButton);
    for (const QString& action : actions) {
        // section(':', 1) keeps everything after the first colon, so "time:09:30:00" gives
        // "09:30:00" and "name: Store" keeps its leading space.
        const QString value = action.section(QLatin1Char(':'), 1);
        if (action.startsWith(QLatin1String("day:"))) {
            selectAllAndType(w.day()->lineEdit(), value);
        } else if (action == QLatin1String("down")) {
            QTest::keyClick(w.day(), Qt::Key_Down);
        } else if (action.startsWith(QLatin1String("time:"))) {
            // Tabbing in selects the hours; the digits then fill one part after the other.
            QTest::mouseClick(w.day()->lineEdit(), Qt::LeftButton);
            // Clicking the day's line edit first gives the Tab a known starting point; Tab from
            // the day lands on the time picker with its hours selected.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(focusIn(w.time()));
            // "09:30:00" is typed as "093000"; each two digits fill one part, and the picker then
            // moves on to the next part.
            QTest::keyClicks(QApplication::focusWidget(), QString(value).remove(QLatin1Char(':')));
            QCOMPARE(w.time()->time(), QTime::fromString(value, QStringLiteral("HH:mm:ss")));
        } else if (action.startsWith(QLatin1String("name:"))) {
            QTest::mouseClick(w.name(), Qt::LeftButton);
            // End puts the cursor after any existing text, so a later name action appends,
            // wherever the click landed.
            QTest::keyClick(w.name(), Qt::Key_End);
            QTest::keyClicks(w.name(), value);
        } else if (action == QLatin1String("clearName")) {
            selectAllAndType(w.name(), QString());
        } else if (action == QLatin1String("accept")) {
            QTest::mouseClick(w.accept(), Qt::LeftButton);
        } else {
            QFAIL(qPrintable("unknown action " + action));
        }
        // No action may end the wizard, not even Accept.
        QVERIFY2(w.dialog.isVisible(), qPrintable("closed by " + action));
    }
    end(w, ending);

    // QTRY_VERIFY keeps processing events until the wizard is hidden or the timeout passes, in
    // case closing is deferred.
    QTRY_VERIFY(!w.dialog.isVisible());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QCOMPARE(w.dialog.result(), int(QDialog::Accepted));
    // QTEST compares the value against the row's column of that name.
    QTEST(w.dialog.chosenDay(), "day");
    QTEST(w.dialog.chosenTime(), "time");
    QTEST(w.dialog.chosenName(), "name");
}

void TstFirstRun::endsAcceptedFromExec_data() {
    QTest::addColumn<Ending>("ending");
    QTest::newRow("close button") << Ending::CloseButton;
    QTest::newRow("Esc") << Ending::Escape;
    QTest::newRow("Continue") << Ending::Continue;
}

// Start-up shows the wizard with exec(); whatever way it is left, exec() answers Accepted.
void TstFirstRun::endsAcceptedFromExec() {
    QFETCH(Ending, ending);
    auto w = std::make_unique<Wizard>();
    // exec() shows the dialog itself; hiding it first means the first timer waits on the window
    // that exec() opens.
    w->dialog.hide();
    // exec() runs its own event loop, which fires this zero-delay timer once the dialog is up.
    QTimer::singleShot(0, &w->dialog, [&] {
        if (QTest::qWaitForWindowActive(&w->dialog))
            end(*w, ending);
    });
    // Should the ending fail to close the wizard, this ends exec() without an answer so that
    // the comparison below fails instead of the test hanging.
    QTimer::singleShot(10000, &w->dialog, [&] { w->dialog.hide(); });
    QCOMPARE(w->dialog.exec(), int(QDialog::Accepted));
    // The day is written only when the wizard ends, so Friday here shows that every ending fills
    // it in.
    QCOMPARE(w->dialog.chosenDay(), QStringLiteral("Friday"));
}

// Only the last click decides the page; clicking the step that is already shown keeps it shown.
void TstFirstRun::stepsAndPagesStayInStep_data() {
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("page");
    QTest::newRow("step 1") << QList<int>{1} << 1;
    QTest::newRow("step 3") << QList<int>{3} << 3;
    QTest::newRow("step 2 after step 3") << QList<int>{3, 2} << 2;
    QTest::newRow("the shown step clicked again") << QList<int>{2, 2} << 2;
    QTest::newRow("back to step 1") << QList<int>{1, 2, 3, 1} << 1;
}

// Checks that a clicked step shows the page of the same number. Then, turning the page area
// directly must check the matching step, and index 0 must check none.
void TstFirstRun::stepsAndPagesStayInStep() {
    QFETCH(QList<int>, clicks);
    QFETCH(int, page);

    Wizard w;
    QVERIFY(w.ready());
    for (int step : clicks)
        QTest::mouseClick(w.step(step), Qt::LeftButton);
    QCOMPARE(w.pages()->currentIndex(), page);
    QCOMPARE(w.activeStep(), page);
    QVERIFY(w.pages()->widget(page)->isVisible());

    // The page area turning by itself takes the step bar with it, back to no step at all.
    for (int other : {3, 1, 2, 0}) {
        w.pages()->setCurrentIndex(other);
        QCOMPARE(w.activeStep(), other);
    }
}

// Enter is tried in each of the three question controls.
void TstFirstRun::enterPressesAccept_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("in the name field") << "Edit1";
    QTest::newRow("in the day drop-down") << "ComboBox1";
    QTest::newRow("in the time picker") << "AdvTimePickerDropDown1";
}

// Return or keypad Enter must take the typed name as Accept would, without ending the wizard or
// turning the page.
void TstFirstRun::enterPressesAccept() {
    QFETCH(QString, where);
    Wizard w;
    QVERIFY(w.ready());
    QTest::mouseClick(w.step(1), Qt::LeftButton);
    QTest::mouseClick(w.name(), Qt::LeftButton);
    QTest::keyClicks(w.name(), QStringLiteral("Depot"));
    QWidget* target = w.child<QWidget>(where);
    // The drop-down and time picker pass focus to an inner editor, which is why focusIn is polled
    // instead of hasFocus.
    target->setFocus();
    QTRY_VERIFY(focusIn(target));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(w.dialog.chosenName(), QStringLiteral("Depot"));
    QVERIFY2(w.dialog.isVisible(), "Enter answers the questions; it does not end the wizard");
    QCOMPARE(w.pages()->currentIndex(), 1);

    // Keypad Enter arrives as Key_Enter with KeypadModifier, a different key from Return, so it is
    // tried on its own.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(w.dialog.isVisible());
    w.dialog.close();
    QCOMPARE(w.dialog.chosenName(), QStringLiteral("Depot"));
}

// Expected order: day, then the three parts of the time, then name, then Accept; Backtab retraces
// it.
void TstFirstRun::tabGoesThroughTheQuestions() {
    Wizard w;
    QVERIFY(w.ready());
    QTest::mouseClick(w.step(1), Qt::LeftButton);
    QTRY_VERIFY(focusIn(w.day())); // the page opens on its first question

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(focusIn(w.time()));
    // Within the time picker Tab first walks its hours, minutes and seconds.
    QCOMPARE(w.time()->currentSection(), QDateTimeEdit::HourSection);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(w.time()->currentSection(), QDateTimeEdit::MinuteSection);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(w.time()->currentSection(), QDateTimeEdit::SecondSection);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(focusIn(w.name()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(focusIn(w.accept()));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTRY_VERIFY(focusIn(w.name()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTRY_VERIFY(focusIn(w.time()));

    // Space on a step reached from the keyboard turns the page.
    w.step(3)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.step(3)->hasFocus());
    QTest::keyClick(w.step(3), Qt::Key_Space);
    QCOMPARE(w.pages()->currentIndex(), 3);
    QCOMPARE(w.activeStep(), 3);
}

// Rows give a point on the clock face and the time expected after a click there: the outer ring
// sets minutes, the middle ring sets hours 0 to 11, and the inner ring sets hours 12 to 23.
void TstFirstRun::clockSetsTime_data() {
    QTest::addColumn<qreal>("distance"); // from the centre, in half widths of the face
    QTest::addColumn<qreal>("angle");    // clockwise from twelve o'clock
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("time");

    const QTime midnight(0, 0);
    // 180 degrees is half of 360, so the minute is 30; in the same way 138 degrees gives 138/6 =
    // 23 minutes.
    QTest::newRow("outer ring at six sets 30 minutes") << 0.9 << 180.0 << midnight << QTime(0, 30);
    QTest::newRow("middle ring at nine sets hour 9") << 0.6 << 270.0 << midnight << QTime(9, 0);
    QTest::newRow("inner ring at nine sets hour 21") << 0.3 << 270.0 << midnight << QTime(21, 0);
    QTest::newRow("inner ring at twelve sets hour 12") << 0.3 << 0.0 << midnight << QTime(12, 0);
    QTest::newRow("middle ring at twelve sets hour 0") << 0.6 << 0.0 << QTime(12, 0) << QTime(0, 0);
    QTest::newRow("outside the face sets minutes") << 1.25 << 138.0 << midnight << QTime(0, 23);
    QTest::newRow("minutes keep the hour and seconds")
        << 0.9 << 270.0 << QTime(14, 10, 20) << QTime(14, 45, 20);
    QTest::newRow("hours keep the minutes and seconds")
        << 0.6 << 90.0 << QTime(14, 10, 20) << QTime(3, 10, 20);
    // A click this close to the centre must leave the time unchanged.
    QTest::newRow("the pivot sets nothing") << 0.04 << 0.0 << QTime(7, 5) << QTime(7, 5);
}

void TstFirstRun::clockSetsTime() {
    QFETCH(qreal, distance);
    QFETCH(qreal, angle);
    QFETCH(QTime, start);
    QFETCH(QTime, time);

    Wizard w;
    QVERIFY(w.ready());
    QTest::mouseClick(w.step(1), Qt::LeftButton);
    // Set before the clock opens, so each row starts from a known time.
    w.time()->setTime(start);
    QTest::mouseClick(w.child<QToolButton>("clockButton"), Qt::LeftButton);
    QFrame* popup = w.child<QFrame>("clockPopup");
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());

    QWidget* face = popup->findChild<QWidget*>(QStringLiteral("clockFace"));
    QVERIFY(face);
    // The radius is taken as half the face's width.
    const qreal half = face->width() / 2.0;
    const qreal a = qDegreesToRadians(angle);
    // Screen y grows downward, so subtracting the cosine puts 0 degrees at twelve o'clock. For
    // distance 0.6 at 270 degrees, sin is -1 and cos is about 0, so the point lies 0.6 half-widths
    // left of the centre, which is nine o'clock.
    const QPointF at = QRectF(face->rect()).center() +
                       QPointF(distance * half * std::sin(a), -distance * half * std::cos(a));
    // The point must fall inside the face widget; for the 1.25 row it lies beyond the dial but
    // must still be within the widget's rectangle.
    QVERIFY(face->rect().contains(at.toPoint()));
    QTest::mouseClick(face, Qt::LeftButton, {}, at.toPoint());

    QCOMPARE(w.time()->time(), time);
    QCOMPARE(w.dialog.chosenTime(), time); // taken without Accept
}

// answer is the StandardButton value clicked on the message; No keeps the default name and Yes
// takes the existing schedule's name.
void TstFirstRun::refusedNameIsNotTaken_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // the button that answers the message
    QTest::addColumn<QString>("name");
    QTest::newRow("bad character") << "North/South" << int(QMessageBox::Ok) << "Main Schedule";
    QTest::newRow("existing, kept apart") << "Downtown" << int(QMessageBox::No) << "Main Schedule";
    QTest::newRow("existing, opened") << "Downtown" << int(QMessageBox::Yes) << "Downtown";
}

void TstFirstRun::refusedNameIsNotTaken() {
    QFETCH(QString, typed);
    QFETCH(int, answer);
    Wizard w;
    // "Downtown" is a schedule that is there; the name rules are the program's own.
    w.dialog.checkName = [](const QString& name) {
        using P = rtb::ScheduleNameCheck::Problem;
        if (name == QLatin1String("Downtown"))
            return rtb::ScheduleNameCheck{P::ScheduleExists, QStringLiteral("exists")};
        return rtb::checkScheduleName(QStringLiteral("/nonexistent/"), name);
    };
    QVERIFY(w.ready());
    QTest::mouseClick(w.step(1), Qt::LeftButton);
    QTest::mouseClick(w.name(), Qt::LeftButton);
    QTest::keyClicks(w.name(), typed);
    QString shown;
    // The message box is modal and opens inside the Accept click, which does not return until the
    // box closes; queuing this first lets the box's own event loop run it, record the text and
    // press the row's button.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())));
        shown = box->text();
        box->button(QMessageBox::StandardButton(answer))->click();
    });
    QTest::mouseClick(w.accept(), Qt::LeftButton);
    // A non-empty text shows that a message really appeared.
    QVERIFY(!shown.isEmpty());
    QVERIFY(w.dialog.isVisible());
    // Ending the wizard is what makes chosenName final for the comparison below.
    end(w, Ending::CloseButton);
    QTRY_VERIFY(!w.dialog.isVisible());
    QTEST(w.dialog.chosenName(), "name");
}

// QTEST_MAIN builds the QApplication and runs each private slot; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstFirstRun)
#include "tst_firstrun.moc"
