/*
 * Tests the ribbon commands that drive the board: their layout and help topics, how their number
 * boxes and actions write into the schedule, the workweek dialog hook, planning-week and day
 * navigation, and the lookup of help pages. The Ribbon helper builds a fixture, a host window and
 * BoardCommands over the fixture's board. It starts the board and then syncs the commands from
 * settings, so every control shows the stored values before a test touches it. Tests reach
 * controls by objectName through spin() and action(). Some tests replace the chooseStyle and
 * runWorkweekDialog hooks with lambdas, so no real style change or modal dialog runs.
 */
#include "board/BoardFixture.h"
#include "board/ui/BoardCommands.h"
#include "board/ui/HelpViewer.h"
#include "board/ui/PlannerWidget.h"
#include "board/ui/RibbonSpinEdit.h"
#include "board/ui/WorkweekDialog.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

using namespace rtb;
using namespace rtb::test;

// Calls `seen` for every event `target` receives.
class EventWatch : public QObject {
public:
    // The watch has no parent, so it lives only as long as the scope that declares it.
    EventWatch(QObject* target, std::function<void(QEvent*)> seen) : m_seen(std::move(seen)) {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        m_seen(event);
        // Returning false lets every event go on to the target, so watching does not change the
        // behaviour under test.
        return false;
    }

private:
    std::function<void(QEvent*)> m_seen;
};

// The member order matters: the fixture and window must exist before `commands` is built from
// *f.board and &window.
struct Ribbon {
    BoardFixture f;
    QWidget window;
    BoardCommands commands{*f.board, &window};
    // The board is started before the sync, so the controls read values from a running board.
    Ribbon() {
        f.board->startUp();
        commands.syncFromSettings();
    }
    RibbonSpinEdit* spin(const char* name) { return commands.spin(name); }
    QAction* action(const char* name) { return commands.action(name); }
};

class TestBoardCommands : public QObject {
    Q_OBJECT

private slots:
    // Builds one line per entry: group, objectName, caption, help topic and display flags. An
    // entry whose widget holds a RibbonSpinEdit is reported by the spin box's name and its label's
    // text. The date picker is neither an action nor a spin box, so its caption is empty.
    void ribbonEntriesInTheirGroups() {
        // Each entry: its group, objectName, caption, help topic and how it is shown; the
        // ribbon places them in this order and tests and help pages find them by name.
        Ribbon r;
        QStringList shown;
        for (const RibbonEntry& e : r.commands.entries()) {
            // An entry carries either an action or a widget, and the action takes precedence.
            QObject* o = e.action ? static_cast<QObject*>(e.action) : e.widget;
            QString caption = e.action ? e.action->text() : QString();
            if (auto* s = e.widget ? e.widget->findChild<RibbonSpinEdit*>() : nullptr) {
                o = s;
                caption = e.widget->findChild<QLabel*>()->text();
            }
            QString how = e.large ? "large" : "small";
            if (e.action && e.action->isCheckable())
                how += " checkable";
            if (e.action && !e.action->icon().isNull())
                how += " icon";
            shown << QStringList{e.group, o->objectName(), caption,
                                 o->property("helpContext").toString(), how}
                         .join(" | ");
        }
        const QStringList expected{
            "RGPlannerNav | DateTimePicker1 |  | 540 | small",
            "RGPlannerNav | ActBackwardAWeek |  | 540 | small icon",
            "RGPlannerNav | ActBackwardADay |  | 540 | small icon",
            "RGPlannerNav | ActForwardADay |  | 540 | small icon",
            "RGPlannerNav | ActForwardAWeek |  | 540 | small icon",
            "RGPlannerView | RSEDays | # &of Days to View | 550 | small",
            "RGPlannerView | HoursByView | &Show Hours by View | 550 | small checkable icon",
            "RGShiftDuration | RSEHours | &Hours | 570 | small",
            "RGShiftDuration | RSEMinutes | &Minutes | 570 | small",
            "RGStyles | WindowsStyle | &Windows Style | 710 | small checkable icon",
            "RGStyles | ObsidianStyle | &Obsidian Style | 710 | small checkable icon",
            "RGStyles | LunaStyle | &Luna Style | 710 | small checkable icon",
            "RGStyles | SilverStyle | &Silver Style | 710 | small checkable icon",
            "RGTime | ActShow15 | &Show Every 15 Minutes | 720 | small checkable icon",
            "RGTime | ActShow30 | S&how Every 30 Minutes | 720 | small checkable icon",
            "RGTime | ActShow60 | Sh&ow Every 60 Minutes | 720 | small checkable icon",
            "RGPlannerDisplay | RSETopRow | &Top Row | 730 | small",
            "RGPlannerDisplay | RSEShading1 | &Shading Start | 730 | small",
            "RGPlannerDisplay | RSEShading2 | S&hading End | 730 | small",
            "RGWorkweek | wwDay | Workweek Starts On Monday | 740 | small icon",
            "RGWorkweek | wwTime | At The Time Of 12:00 AM | 740 | small icon",
            "RGWorkweek | ActChangeWW | Change Planning Week | 740 | large icon",
        };
        QCOMPARE(shown, expected);
        QStringList menu;
        // The large ActChangeWW button carries a drop-down menu with the previous-week and
        // next-week actions.
        for (QAction* a : r.action("ActChangeWW")->menu()->actions())
            menu << a->objectName() + " | " + a->text() + " | " +
                        a->property("helpContext").toString();
        QCOMPARE(menu,
                 (QStringList{"ActWWDec | &Previous Week | 740", "ActWWInc | &Next Week | 740"}));
        // These bounds are what later tests rely on, such as the clamping of the days box and the
        // empty box reading as 1.
        QCOMPARE(r.spin("RSEDays")->minimum(), 1);
        QCOMPARE(r.spin("RSEMinutes")->maximum(), 59);
        QCOMPARE(r.spin("RSETopRow")->maximum(), 18);
        QCOMPARE(r.action("LunaStyle")->property("keyTip").toString(), QString("R1"));
    }

    // After the sync the controls show the stored settings: 7 days, shading end 20, 30-minute
    // lines and the Windows style. Changing a control writes straight into the schedule and the
    // model.
    void controlsShowAndChangeTheStoredValues() {
        Ribbon r;
        QCOMPARE(r.spin("RSEDays")->value(), 7);
        QCOMPARE(r.spin("RSEShading2")->value(), 20);
        QVERIFY(r.action("ActShow30")->isChecked());
        QVERIFY(r.action("WindowsStyle")->isChecked());
        r.spin("RSEHours")->setValue(7);
        r.spin("RSEMinutes")->setValue(30);
        QCOMPARE(r.f.schedule.defaultShiftHours(), 7);
        QCOMPARE(r.f.schedule.defaultShiftMinutes(), 30);
        r.spin("RSEDays")->setValue(9); // past the range: the nearest bound
        // 9 is above the days box's maximum, so it clamps to 7.
        QCOMPARE(r.spin("RSEDays")->value(), 7);
        r.spin("RSEDays")->setValue(3);
        QCOMPARE(r.f.schedule.view().days, 3);
        QCOMPARE(r.f.model().numberOfDays(), 3);
        r.action("ActShow60")->trigger();
        QCOMPARE(r.f.schedule.view().timeLine, 60);
        QCOMPARE(r.f.board->activeStart(), 8);
    }

    void aLetterIsRefusedAndAnEmptyDaysBoxReadsAsOne() {
        // A number box takes digits only; a text that is no number (left empty) reads as the
        // minimum.
        Ribbon r;
        RibbonSpinEdit* days = r.spin("RSEDays");
        days->selectAll();
        // The letter replaces nothing, so Return commits the unchanged 7.
        QTest::keyClicks(days, "x");
        QTest::keyClick(days, Qt::Key_Return);
        QCOMPARE(days->value(), 7);
        days->selectAll();
        // Deleting the selected text leaves the box empty. Return then commits the minimum, 1,
        // which also reaches the schedule.
        QTest::keyClick(days, Qt::Key_Delete);
        QTest::keyClick(days, Qt::Key_Return);
        QCOMPARE(days->value(), 1);
        QCOMPARE(r.f.schedule.view().days, 1);
    }

    // Letters are dropped and digits kept, so "1x2" becomes 12. Any key with Alt goes on to the
    // window and leaves the value at its default of 8, even a digit.
    void numberBoxesTakeDigitsOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("withAlt");
        QTest::addColumn<int>("hours");
        QTest::newRow("letters") << "str" << false << 8;
        QTest::newRow("Alt and letters: for the window") << "str" << true << 8;
        QTest::newRow("Alt and digits: for the window") << "6" << true << 8;
        QTest::newRow("digits") << "6" << false << 6;
        QTest::newRow("digits among letters") << "1x2" << false << 12;
    }
    void numberBoxesTakeDigitsOnly() {
        QFETCH(QString, typed);
        QFETCH(bool, withAlt);
        QFETCH(int, hours);
        Ribbon r;
        // Placing the spin boxes' containers in the window's layout makes the window the parent
        // that passed-on key events reach.
        auto* row = new QHBoxLayout(&r.window);
        for (const char* name : {"RSEHours", "RSEMinutes"})
            row->addWidget(r.spin(name)->parentWidget());
        // What the box passes on reaches the window, where the shortcuts and key tips are.
        int altKeysAtWindow = 0;
        // Counts only key presses with Alt that arrive at the window, not those the box itself
        // consumed.
        EventWatch watch(&r.window, [&](QEvent* e) {
            if (e->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(e)->modifiers().testFlag(Qt::AltModifier))
                ++altKeysAtWindow;
        });
        r.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r.window));
        RibbonSpinEdit* box = r.spin("RSEHours");
        QCOMPARE(box->value(), 8);
        box->setFocus(Qt::TabFocusReason);
        // Focus arrives through the event loop, so the check polls instead of testing at once.
        QTRY_VERIFY(box->hasFocus());
        box->selectAll();
        for (const QChar c : typed)
            QTest::keyClick(box, c.toLatin1(), withAlt ? Qt::AltModifier : Qt::NoModifier);
        QCOMPARE(altKeysAtWindow > 0, withAlt);
        // Tab takes focus away, which commits the typed text. The wait for focus loss makes sure
        // the commit has happened before the value is read.
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_VERIFY(!box->hasFocus());
        QCOMPARE(box->value(), hours);
        QCOMPARE(r.f.schedule.defaultShiftHours(), hours);
    }

    // Style values follow the ribbon order: Windows 0, Obsidian 1, Luna 2 and Silver 3.
    void stylesStoreTheirValues_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("value");
        QTest::newRow("Windows") << "WindowsStyle" << 0;
        QTest::newRow("Obsidian") << "ObsidianStyle" << 1;
        QTest::newRow("Luna") << "LunaStyle" << 2;
        QTest::newRow("Silver") << "SilverStyle" << 3;
    }
    void stylesStoreTheirValues() {
        QFETCH(QString, command);
        QFETCH(int, value);
        Ribbon r;
        int stored = -1;
        // The hook is replaced so the test captures the chosen value instead of restyling the
        // application.
        r.commands.chooseStyle = [&](int s) { stored = s; };
        r.commands.action(command)->trigger();
        QCOMPARE(stored, value);
        QCOMPARE(r.f.schedule.view().style, value);
    }

    // The dialog hook fills its out-parameters and returns true to accept. The captions then show
    // the new day, and the time in 12-hour form: 18:30 reads "6:30 PM". The picker and board move
    // to Friday 18 April at that time. When the hook returns false, whatever it wrote is ignored.
    void workweekDialogAndCaptions() {
        Ribbon r;
        r.commands.runWorkweekDialog = [](QString& day, QTime& time) {
            day = "Friday";
            time = QTime(18, 30);
            return true;
        };
        r.action("wwTime")->trigger();
        QCOMPARE(r.action("wwDay")->text(), QString("Workweek Starts On Friday"));
        QCOMPARE(r.action("wwTime")->text(), QString("At The Time Of 6:30 PM"));
        QCOMPARE(r.commands.picker()->dateTime(), QDateTime(QDate(2014, 4, 18), QTime(18, 30)));
        QCOMPARE(r.f.model().firstDay(), QDate(2014, 4, 18));
        r.commands.runWorkweekDialog = [](QString& day, QTime&) {
            day = "Sunday";
            return false; // Cancel
        };
        r.action("wwDay")->trigger();
        QCOMPARE(r.f.schedule.workweekStartDay(), QString("Friday"));
        QCOMPARE(r.action("wwDay")->text(), QString("Workweek Starts On Friday"));
    }

    // A day name is preselected only on an exact match. With lower-case "monday", no button is
    // checked and day() is empty until a button is chosen.
    void workweekDialogSelection() {
        WorkweekDialog exact("Tuesday", QTime(6, 0));
        QCOMPARE(exact.windowTitle(), QString("Workweek Settings"));
        QCOMPARE(exact.day(), QString("Tuesday"));
        WorkweekDialog lower("monday", QTime(6, 0));
        QCOMPARE(lower.day(), QString()); // no item selected
        lower.findChild<QRadioButton*>("Day6")->setChecked(true);
        QCOMPARE(lower.day(), QString("Sunday"));
    }

    // Planning-week actions add to the offset: +3 and -1 give 2, and the picker shows monday+14. A
    // week step then moves the board's first day 7 days on from there, to monday+21. Setting the
    // picker's date directly moves the board's first day to that date.
    void planningWeekCommands() {
        Ribbon r;
        QVERIFY(r.action("ActWWInc"));
        QCOMPARE(r.action("ActWWInc")->text(), QString("&Next Week"));
        r.action("ActWWInc")->trigger();
        r.action("ActWWInc")->trigger();
        r.action("ActWWInc")->trigger();
        r.action("ActWWDec")->trigger();
        QCOMPARE(r.f.schedule.planningWeekOffset(), 2);
        QCOMPARE(r.commands.picker()->date(), BoardFixture::monday().addDays(14));
        r.action("ActForwardAWeek")->trigger();
        QCOMPARE(r.f.model().firstDay(), BoardFixture::monday().addDays(21));
        QCOMPARE(r.action("ActBackwardADay")->statusTip(), QString("Go back a day."));
        QVERIFY(r.action("ActBackwardADay")->text().isEmpty()); // icon only
        r.commands.picker()->setDate(QDate(2014, 5, 1));
        QCOMPARE(r.f.model().firstDay(), QDate(2014, 5, 1));
    }

    // Every navigation sets the picker, the board's own arrows in its title too.
    void boardArrowsSetThePicker() {
        Ribbon r;
        PlannerWidget board(*r.f.board);
        board.resize(700, 500);
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        const QDate start = r.commands.picker()->date();
        QCOMPARE(start, BoardFixture::monday());
        // One click forward and two back leave a net step of -1, and the picker follows each
        // click.
        QTest::mouseClick(board.findChild<QToolButton*>("PlannerNextButton"), Qt::LeftButton);
        QCOMPARE(r.f.model().firstDay(), start.addDays(1));
        QCOMPARE(r.commands.picker()->date(), start.addDays(1));
        QTest::mouseClick(board.findChild<QToolButton*>("PlannerPrevButton"), Qt::LeftButton);
        QTest::mouseClick(board.findChild<QToolButton*>("PlannerPrevButton"), Qt::LeftButton);
        QCOMPARE(r.f.model().firstDay(), start.addDays(-1));
        QCOMPARE(r.commands.picker()->date(), start.addDays(-1));
    }

    // The shift runs Monday 09:00 to 17:00, and the board then shows only Tuesday. With hours by
    // view off, employee 1 is credited 8 hours. With it on, only the shown day counts, so the
    // total is 0, and it returns to 8 when the option is switched off again.
    void hoursByView() {
        Ribbon r;
        r.f.addEmp(1);
        r.f.addShift(1, at(BoardFixture::monday(), 9), at(BoardFixture::monday(), 17));
        r.action("RSEDays"); // not an action: no crash
        r.spin("RSEDays")->setValue(1);
        r.action("ActForwardADay")->trigger(); // board shows Tuesday only
        QCOMPARE(r.f.hoursOf(1), 8.0f);
        r.action("HoursByView")->setChecked(true);
        QCOMPARE(r.f.hoursOf(1), 0.0f);
        r.action("HoursByView")->setChecked(false);
        QCOMPARE(r.f.hoursOf(1), 8.0f);
    }

    // helpTopicFor reads the widget's helpContext property. The bare window has none set and
    // yields 10. A topic number maps to a page in the RTBHelp resources, and openTopic loads that
    // page into the viewer's text browser.
    void helpTopics() {
        Ribbon r;
        QCOMPARE(helpTopicFor(r.spin("RSEShading1")), 730);
        QCOMPARE(helpTopicFor(r.commands.picker()), 540);
        QCOMPARE(helpTopicFor(&r.window), 10);
        PlannerWidget board(*r.f.board);
        board.setProperty("helpContext", 1200);
        QCOMPARE(helpTopicFor(&board), 1200);
        QCOMPARE(HelpViewer::pageFor(730), QString(":/RTBHelp/topic-730.html"));
        QCOMPARE(HelpViewer::pageFor(999),
                 QString(":/RTBHelp/topic-10.html")); // no page of its own
        HelpViewer viewer;
        viewer.openTopic(1200);
        QVERIFY(viewer.findChild<QTextBrowser*>()->toPlainText().contains("The board"));
    }
};

// These tests create widgets, so they need the full GUI application that QTEST_MAIN sets up.
QTEST_MAIN(TestBoardCommands)
#include "tst_boardcommands.moc"
