/*
 * Drives the main window end to end: ribbon layout and titles, saving on close and failed saves,
 * position filters, dragging employees, tags and templates onto the board, and switching schedules
 * through the recent list and the New and Open dialogs. Each test builds a Fixture, whose open()
 * answers the first-run wizard in code and returns a started, shown window; the schedule's files
 * land in the folder schedule(name) returns. Message boxes and dialogs are answered from zero
 * timers armed before the call that shows them, because that call returns only once they close.
 * The drag tests copy the data off the QDrag object and replay enter, move and drop events on the
 * board by hand.
 */
#include "TempAppFolders.h"
#include "app/AppFolders.h"
#include "app/ProgramName.h"
#include "app/ui/MainWindow.h"
#include "app/ui/OpenScheduleDialog.h"
#include "app/ui/Ribbon.h"
#include "app/ui/SidePanelBar.h"
#include "board/BoardPlacing.h"
#include "board/ui/BoardFeature.h"
#include "board/ui/HelpViewer.h"
#include "board/ui/PlannerWidget.h"
#include "data/CdsFile.h"
#include "data/DateTimeUtil.h"
#include "data/IniFile.h"
#include "data/MimeTypes.h"
#include "data/Schemas.h"
#include "staff/PositionFilters.h"
#include "staff/ui/EmployeesFeature.h"
#include "templates/TagListModel.h"
#include "templates/TagRecords.h"
#include "templates/ui/TagListView.h"
#include "templates/ui/TagsFeature.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDrag>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

using namespace rtb;

namespace {

// Answers the next message box with `button` once it appears, and keeps its text.
void answerNextMessageBox(QMessageBox::StandardButton button, QString* text) {
    // The timer must be armed before the call that shows the box, since it fires inside that
    // call's nested loop. If no box comes, the QTRY_VERIFY returns from the lambda and the text is
    // left untouched.
    QTimer::singleShot(0, [button, text] {
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        *text = box->text();
        // Clicking the button closes the box, and the call that showed it returns with that
        // answer.
        box->button(button)->click();
    });
}

class Fixture : public TempAppFolders {
public:
    // Unlike the help tests' fixture, the window is neither resized nor activated. Tests that need
    // it exposed wait for that themselves.
    std::unique_ptr<MainWindow> open(const QString& name = "Main Schedule") {
        auto form = std::make_unique<MainWindow>();
        form->runWizard = [name] { return FirstRunAnswers{"Friday", QTime(0, 0), name}; };
        form->startUp();
        form->show();
        return form;
    }
    // The schedule folder turns into a file: no table can be written there.
    void blockScheduleFolder() const {
        // The schedule folder is replaced by an empty file at the same path without the trailing
        // slash, so every table written there fails. The folder has to exist first, which open()
        // ensures.
        QDir(schedule()).removeRecursively();
        // schedule() always ends in a slash; chopped(1) removes it to name the folder itself.
        QFile blocker(schedule().chopped(1));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    QString schedule(const QString& name = "Main Schedule") const {
        // The result always ends in the schedule's name and a slash, so callers append file names
        // directly, as in schedule() + "rtb.ini".
        return docs.path() + "/quillfen/rtb/" + name + "/";
    }
};

// A press on entry `row` of a panel list and a move of `pixels` with the button held; the
// data of the drag that starts (the offscreen platform ends it at once) goes into `carried`.
bool dragEntry(QAbstractItemView* list, int row, int pixels, QMimeData& carried) {
    // The press, move and release all go to the viewport, which is where an item view takes mouse
    // events.
    QWidget* entries = list->viewport();
    // The press lands in the middle of the row's rectangle in column 0.
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mousePress(entries, Qt::LeftButton, {}, at);
    // The move is built by hand so that buttons() holds the left button, which is what lets the
    // list treat it as a drag.
    QMouseEvent move(QEvent::MouseMove, at + QPoint(pixels, 0),
                     entries->mapToGlobal(at + QPoint(pixels, 0)), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(entries, &move);
    QTest::mouseRelease(entries, Qt::LeftButton, {}, at + QPoint(pixels, 0));
    // The drag object is a child of the list. Its data is copied before it is deleted, so the
    // caller can still drop it, and a later findChild on the same list cannot return this stale
    // drag.
    auto* drag = list->findChild<QDrag*>();
    // False when the press and move did not start a drag, for example when the row holds nothing
    // to drag.
    if (!drag)
        return false;
    for (const QString& format : drag->mimeData()->formats())
        carried.setData(format, drag->mimeData()->data(format));
    delete drag;
    return true;
}

// Qt's drag events carrying `carried` over the board and dropped at `cell`.
bool dropOnBoard(PlannerWidget* planner, QPoint cell, QMimeData& carried) {
    // The enter event uses a fixed point; only the move and the drop carry the target cell.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &carried, Qt::LeftButton, {});
    QApplication::sendEvent(planner, &enter);
    QDragMoveEvent over(cell, Qt::CopyAction, &carried, Qt::LeftButton, {});
    QApplication::sendEvent(planner, &over);
    // A move the board does not accept means it refuses this data at this cell, so no drop is
    // sent.
    if (!over.isAccepted())
        return false;
    // Returns true once the drop was delivered, whether or not the board used the data; callers
    // check the board's items afterwards.
    QDropEvent drop(cell, Qt::CopyAction, &carried, Qt::LeftButton, {});
    QApplication::sendEvent(planner, &drop);
    return true;
}

// Display text of column 0 for each row, in model order; an empty model gives an empty list.
QStringList captions(const QAbstractItemView* list) {
    QStringList shown;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        shown << list->model()->index(row, 0).data().toString();
    return shown;
}

// The dialog named `name` once it is shown; null if it does not come.
QDialog* shownDialog(const char* name) {
    QDialog* dialog = nullptr;
    // Polls until the active modal widget is a QDialog with this name. After a timeout, only the
    // check below decides the result.
    QTest::qWaitFor([&] {
        dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return dialog && dialog->objectName() == QLatin1String(name);
    });
    // Checked again so that a different dialog still up at the timeout gives null and not the
    // wrong dialog.
    return dialog && dialog->objectName() == QLatin1String(name) ? dialog : nullptr;
}

// Appends and posts one employee, "Ann Lee", with the given ID and position, not terminated. The
// table is the one the schedule holds in memory, so nothing reaches disk until the window saves.
void addEmployee(Schedule& schedule, int id, const QString& level) {
    DataSet& emp = schedule.tables().CDSEmp;
    emp.append();
    emp.setValue(u"FName", QStringLiteral("Ann"));
    emp.setValue(u"LName", QStringLiteral("Lee"));
    emp.setValue(u"Level", level);
    emp.setValue(u"ID", id);
    emp.setValue(u"Terminated", false);
    emp.post();
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void ribbonPagesGroupsAndPanelsInOrder() {
        Fixture fx;
        auto form = fx.open();
        // The title is the schedule name followed by " - " and the program's name.
        QCOMPARE(form->windowTitle(), QStringLiteral("Main Schedule - Rotabeam"));
        Ribbon* ribbon = form->findChild<Ribbon*>("Ribbon1");
        QVERIFY(ribbon);
        QCOMPARE(ribbon->pageCaptions(), (QStringList{"Home", "Settings", "Reports"}));
        const QList<QStringList> expected = {
            {"RGSortEmployees", "RGFilterEmployees", "RGEmployee", "RGPlannerNav", "RGPlannerView",
             "RGPlannerEdit", "RGShiftDuration", "RGDelete"},
            {"RGStyles", "RGTime", "RGPlannerDisplay", "RGWorkweek"},
            {"RGWeeklyReports", "RGListReports"}};
        // Group order on each page is compared by object name against the expected lists above.
        for (int page = 0; page < 3; ++page) {
            QStringList names;
            for (RibbonGroup* g : ribbon->groups(page))
                names << g->objectName();
            QCOMPARE(names, expected.at(page));
        }
        QCOMPARE(ribbon->group("RGSortEmployees")->caption(), QStringLiteral("Sort Employees"));
        for (const char* panel : {"ATPEmployees", "ATPCreateTemplates", "ATPTemplates", "ATPTags"})
            QVERIFY2(form->findChild<QWidget*>(panel), panel);
        for (const char* box : {"ScrollBox1", "ScrollBox2", "ScrollBox3"})
            QVERIFY2(form->findChild<QWidget*>(box), box);
    }

    // Qt puts an application display name, once one is set, after every window title on X11
    // ("Add Employee — Rotabeam"). The program sets none: its display name follows the
    // application name, and a dialog's title is its caption alone.
    void dialogTitlesAreTheirCaptions() {
        // nameTheProgram sets the application name, checked on the next line. A probe name is then
        // set and read back through the display name, proving that the display name follows the
        // application name because none was set. The real name is restored before the window
        // opens.
        nameTheProgram(QStringLiteral("1.0"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Rotabeam"));
        QCoreApplication::setApplicationName("Probe");
        const QString displayName = QGuiApplication::applicationDisplayName();
        QCoreApplication::setApplicationName("Rotabeam");
        QCOMPARE(displayName, QStringLiteral("Probe"));

        Fixture fx;
        auto form = fx.open();
        QString title;
        QTimer::singleShot(0, [&title] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            QWidget* dialog = QApplication::activeModalWidget();
            // windowHandle()->title() is the title handed to the platform, the one that would
            // carry an appended display name, not the widget's windowTitle property.
            title = dialog->windowHandle()->title();
            dialog->close();
        });
        // wwDay opens the Workweek Settings dialog. trigger() returns after the timer has read its
        // title and closed it.
        form->findChild<QAction*>("wwDay")->trigger();
        QCOMPARE(title, QStringLiteral("Workweek Settings"));
        QCOMPARE(form->windowHandle()->title(), QStringLiteral("Main Schedule - Rotabeam"));
    }

    // The board's own arrows in its title move the board and the ribbon's date picker.
    void boardArrowsSetThePicker() {
        Fixture fx;
        auto form = fx.open();
        // The board's title buttons are only visible once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto* picker = form->findChild<QDateTimeEdit*>("DateTimePicker1");
        auto* next = form->findChild<QToolButton*>("PlannerNextButton");
        QVERIFY(picker && next && next->isVisible());
        const QDate start = picker->date();
        QCOMPARE(form->board()->controller().planner().firstDay(), start);
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(form->board()->controller().planner().firstDay(), start.addDays(1));
        QCOMPARE(picker->date(), start.addDays(1));
        // The picker shows a two-digit month and day with a four-digit year, separated by slashes.
        QCOMPARE(picker->text(), start.addDays(1).toString("MM/dd/yyyy"));
        QTest::mouseClick(form->findChild<QToolButton*>("PlannerPrevButton"), Qt::LeftButton);
        // Two clicks back from start + 1 end at start - 1, and the board follows the picker.
        QTest::mouseClick(form->findChild<QToolButton*>("PlannerPrevButton"), Qt::LeftButton);
        QCOMPARE(picker->date(), start.addDays(-1));
        QCOMPARE(form->board()->controller().planner().firstDay(), start.addDays(-1));
    }

    void ribbonHelpButtonOpensTheMainTopic() {
        Fixture fx;
        auto form = fx.open();
        QToolButton* help = form->ribbon()->helpButton();
        QVERIFY(help->isVisible());
        QTest::mouseClick(help, Qt::LeftButton);
        HelpViewer* viewer = nullptr;
        // The viewer is looked up among the form's children by its object name and may take a
        // moment to show.
        QTRY_VERIFY((viewer = form->findChild<HelpViewer*>("HelpViewer")) && viewer->isVisible());
        QCOMPARE(viewer->topic(), 10);
    }

    void recentListAndExit() {
        Fixture fx;
        auto form = fx.open();
        QMenu* menu = form->ribbon()->applicationMenu();
        QAction* recent = form->findChild<QAction*>("RecentItem0");
        QVERIFY(recent);
        // The recent entry's data holds the schedule name; its text is not checked.
        QCOMPARE(recent->data().toString(), QStringLiteral("Main Schedule"));
        QVERIFY(menu->actions().contains(recent));
        QAction* exit = form->findChild<QAction*>("FileExit1");
        QCOMPARE(exit->text(), QStringLiteral("E&xit"));
        QCOMPARE(menu->actions().last(), exit);
        // Exit hides the window and saves. Both the schedule's table file and its settings file
        // are checked on disk afterwards.
        exit->trigger();
        QTRY_VERIFY(!form->isVisible());
        QVERIFY(QFile::exists(fx.schedule() + "schedule.cds"));
        QVERIFY(QFile::exists(fx.schedule() + "rtb.ini"));
    }

    void closeButtonSavesTheWindowState() {
        Fixture fx;
        {
            auto form = fx.open();
            // Frame and all within the test platform's 800 x 600 screen.
            form->setGeometry(40, 50, 760, 580);
            // close() reports whether the window closed. The form is destroyed at the end of this
            // block, before the settings file is read.
            QVERIFY(form->close());
        }
        QFile settings(fx.schedule() + "rtb.ini");
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray text = settings.readAll();
        // The saved size is checked as raw text of the settings file.
        QVERIFY(text.contains("Width=760"));
        QVERIFY(text.contains("Height=580"));
        // A second open in the same folders restores the size that was saved.
        auto again = fx.open();
        QCOMPARE(again->geometry().size(), QSize(760, 580));
    }

    void failedSaveAsksBeforeClosing() {
        Fixture fx;
        auto form = fx.open();
        // The folder is blocked after startUp, so only the save on close fails.
        fx.blockScheduleFolder();

        QString text;
        // "No" means "do not close anyway": close() returns false and the window stays up.
        answerNextMessageBox(QMessageBox::No, &text);
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        QVERIFY2(text.contains("schedule.cds"), qPrintable(text));
        // The message names the table that could not be written and starts with "Cannot create
        // file".
        QVERIFY(text.startsWith("Cannot create file"));

        // With the folder back the same close saves.
        QFile::remove(fx.schedule().chopped(1));
        QDir().mkpath(fx.schedule());
        QVERIFY(form->close());
        QVERIFY(QFile::exists(fx.schedule() + "employee.cds"));
    }

    void settingsThatCannotBeWrittenAreNamedApartFromTheSavedTables() {
        Fixture fx;
        auto form = fx.open();
        // A folder named rtb.ini makes only the settings fail, while the tables can still be
        // written. employee.cds is removed first, so its coming back proves that this close wrote
        // the tables.
        QFile::remove(fx.schedule() + "rtb.ini");
        QDir().mkpath(fx.schedule() + "rtb.ini"); // a folder where the file should go
        QFile::remove(fx.schedule() + "employee.cds");

        QString text;
        answerNextMessageBox(QMessageBox::No, &text);
        QVERIFY(!form->close());
        // The message gives the settings file's full path first, then a sentence saying the tables
        // were saved, and the question last.
        QVERIFY2(text.startsWith("Cannot create file \"" + fx.schedule() + "rtb.ini\""),
                 qPrintable(text));
        QVERIFY2(text.contains("The employees, shifts, hours, templates and tags were saved."),
                 qPrintable(text));
        QVERIFY2(text.endsWith("Close anyway and lose the changes to these settings?"),
                 qPrintable(text));
        QVERIFY(QFile::exists(fx.schedule() + "employee.cds")); // and they were
    }

    void failedSaveClosesWhenTheUserSaysSo() {
        Fixture fx;
        auto form = fx.open();
        fx.blockScheduleFolder();
        QString text;
        // "Yes" closes anyway: close() returns true although the save failed.
        answerNextMessageBox(QMessageBox::Yes, &text);
        QVERIFY(form->close());
    }

    void positionListWithAnEmptyEntry() {
        Fixture fx;
        // The first open and close create the schedule folder and its rtb.ini, which is then
        // edited below.
        fx.open()->close();
        {
            // Memory mode; the edits reach the file through updateFile at the end of the block.
            IniFile ini(fx.schedule() + "rtb.ini", IniFile::Mode::Memory);
            ini.writeInteger("Level", "Count", 3);
            ini.writeString("Level", "Index0", "Cook");
            // Count says 3 entries, with an empty name between Cook and Server.
            ini.writeString("Level", "Index1", "");
            ini.writeString("Level", "Index2", "Server");
            ini.updateFile();
        }
        QFile settings(fx.schedule() + "rtb.ini");
        auto form = fx.open();
        // The empty entry is dropped on load, leaving Cook and Server.
        QCOMPARE(form->workspace().schedule().positions(), (QStringList{"Cook", "Server"}));
        // The two names get the first two position filter entries; the third stays unused.
        QAction* first = form->findChild<QAction*>("Filter1");
        QAction* second = form->findChild<QAction*>("Filter2");
        QAction* third = form->findChild<QAction*>("Filter3");
        QVERIFY(first && second && third);
        QCOMPARE(first->text(), QStringLiteral("Cook"));
        QCOMPARE(second->text(), QStringLiteral("Server"));
        // The third filter action exists but is blank, and its check widget is either absent or
        // hidden.
        QVERIFY(third->text().isEmpty());
        QVERIFY(form->findChild<QWidget*>("Filter1Check")->isVisible());
        QVERIFY(!form->findChild<QWidget*>("Filter3Check") ||
                !form->findChild<QWidget*>("Filter3Check")->isVisible());
        // A position filter of the list hides the other positions' shifts on the board.
        PlannerModel& board = form->board()->controller().planner();
        // With All the mask is 0. Each filter adds one bit: Filter2 gives 2, Filter1 then adds 1
        // for 3, and All clears it back to 0.
        QCOMPARE(board.layerMask(), 0);
        second->trigger(); // Server: the second position's layer bit
        QCOMPARE(board.layerMask(), 2);
        first->trigger();
        QCOMPARE(board.layerMask(), 3);
        form->findChild<QAction*>("All")->trigger();
        QCOMPARE(board.layerMask(), 0);

        // Saving writes the list as it now is: two names, the empty one gone.
        QVERIFY(form->close());
        // The settings file object was made before the window opened, but it is opened only now,
        // after the save.
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray text = settings.readAll();
        QVERIFY(text.contains("Count=2"));
        QVERIFY(text.contains("Index1=Server"));
    }

    void employeeDraggedFromTheListBecomesAShift() {
        Fixture fx;
        auto form = fx.open();
        DataSet& emp = form->workspace().schedule().tables().CDSEmp;
        // Two employees with IDs 1 and 2, both Cook, so the drop must pick out the first one.
        for (int id : {1, 2}) {
            emp.append();
            emp.setValue(u"FName", QStringLiteral("F%1").arg(id));
            emp.setValue(u"LName", QStringLiteral("L%1").arg(id));
            emp.setValue(u"Level", QStringLiteral("Cook"));
            emp.setValue(u"ID", id);
            emp.setValue(u"Terminated", false);
            emp.post();
        }
        auto* list = form->findChild<QWidget*>("DBCtrlGrid1");
        auto* planner = form->findChild<PlannerWidget*>("DBPlanner1");
        QVERIFY(list && planner);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        // Press on the first employee's panel and move three pixels: the list starts its drag.
        QWidget* panels = static_cast<QAbstractScrollArea*>(list)->viewport();
        // The point (40, 10) in the viewport lies on the first employee's panel.
        QTest::mousePress(panels, Qt::LeftButton, {}, QPoint(40, 10));
        QMouseEvent move(QEvent::MouseMove, QPointF(43, 10), panels->mapToGlobal(QPointF(43, 10)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(panels, &move);
        // The offscreen platform ends the drag at once; its data is still on the drag object.
        auto* drag = list->findChild<QDrag*>();
        QVERIFY(drag);
        QMimeData carried;
        for (const QString& format : drag->mimeData()->formats())
            carried.setData(format, drag->mimeData()->data(format));
        // The employee format carries the employee's ID as text, here "1".
        QCOMPARE(carried.data(MimeTypes::kEmployee), QByteArray("1"));
        QTest::mouseRelease(panels, Qt::LeftButton, {}, QPoint(43, 10));

        // Over the board and dropped on the second day at 09:00.
        const QPoint cell = planner->cellPoint(1, 18);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &carried, Qt::LeftButton, {});
        QApplication::sendEvent(planner, &enter);
        QDragMoveEvent over(cell, Qt::CopyAction, &carried, Qt::LeftButton, {});
        QApplication::sendEvent(planner, &over);
        // A move the board refuses fails here, before any drop is sent.
        QVERIFY(over.isAccepted());
        QDropEvent drop(cell, Qt::CopyAction, &carried, Qt::LeftButton, {});
        QApplication::sendEvent(planner, &drop);

        DataSet& plan = form->workspace().schedule().tables().CDSPlan;
        DataSet& hours = form->workspace().schedule().tables().CDSHours;
        // The shift may be added after the drop returns, so the count is polled.
        QTRY_COMPARE(plan.recordCount(), 1);
        plan.first();
        QCOMPARE(plan.asInteger(u"EmpID"), 1);
        QCOMPARE(fromOleDateTime(plan.asFloat(u"StartTime")).time(), QTime(9, 0));
        QCOMPARE(hours.recordCount(), 1);
        hours.first();
        // The hours record is tied to the shift by the same Key.
        QCOMPARE(hours.asString(u"Key"), plan.asString(u"Key"));
        // The dropped shift counts 8 hours, credited to employee 1 only; employee 2 stays at 0.
        QCOMPARE(hours.asFloat(u"Hours"), 8.0);
        QVERIFY(emp.locate(u"ID", 1));
        QCOMPARE(emp.asFloat(u"Hours"), 8.0);
        QVERIFY(emp.locate(u"ID", 2));
        QCOMPARE(emp.asFloat(u"Hours"), 0.0);
    }

    // The caption button of "Schedule Tags" makes tags; a tag marked deleted loses its entry
    // and keeps its row after a restart; dragging an entry tells the board a tag is coming.
    void scheduleTagsPanelMakesAndKeepsTags() {
        Fixture fx;
        {
            auto form = fx.open();
            QStringList names{"Late", "Break"};
            // Each click of the caption button takes the next name instead of showing a dialog:
            // the first makes "Late", the second "Break".
            form->tags()->runTagDialog = [&names](const TagRecord&) {
                TagRecord tag = newTagRecord();
                tag.name = names.takeFirst();
                return std::optional<TagRecord>(tag);
            };
            form->sidePanels()->setOpenPanel(SidePanelBar::Tags);
            auto* button = form->findChild<QToolButton*>("ATPTagsCaptionBtn");
            QVERIFY(button && button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::mouseClick(button, Qt::LeftButton);
            // Tag 1 is the one whose entry is gone after the restart, "Late", while the table
            // keeps both rows.
            QVERIFY(deleteTag(form->workspace().schedule(), 1));
            QVERIFY(form->close());
        }
        auto form = fx.open();
        TagListView* entries = form->tags()->list();
        // The tag list sits inside ScrollBox3.
        QVERIFY(form->findChild<QWidget*>("ScrollBox3")->isAncestorOf(entries));
        QCOMPARE(entries->listModel()->rowCount(), 1);
        QCOMPARE(entries->listModel()->index(0).data().toString(), QStringLiteral("Break"));
        QCOMPARE(form->workspace().schedule().tags().recordCount(), 2);

        form->sidePanels()->setOpenPanel(SidePanelBar::Tags);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // CreateNewItem is set by hand and must be cleared by the drag. Together with the image
        // for the first tag, this shows the drag told the board a tag is coming.
        form->board()->placing().CreateNewItem = true;
        QWidget* viewport = entries->viewport();
        const QPoint at = entries->entryRect(2).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QMouseEvent move(QEvent::MouseMove, at + QPoint(5, 0),
                         viewport->mapToGlobal(at + QPoint(5, 0)), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at + QPoint(5, 0));
        QVERIFY(!form->board()->placing().CreateNewItem);
        QVERIFY(!form->board()->planner()->imageFor(kFirstTagImage).isNull());
        QVERIFY(form->close());
    }

    // A slot made from a position entry, saved as a set through the caption button, and laid
    // out again from the Templates panel after a restart.
    void templateSlotSavedAsASetAndLaidOutAfterARestart() {
        Fixture fx;
        fx.open()->close();
        {
            IniFile ini(fx.schedule() + "rtb.ini", IniFile::Mode::Memory);
            // Count says 2 but only Index0 is written.
            ini.writeInteger("Level", "Count", 2); // Index1 missing
            ini.writeString("Level", "Index0", "Cook");
            ini.updateFile();
        }
        QTime start;
        {
            auto form = fx.open();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            form->sidePanels()->setOpenPanel(SidePanelBar::CreateTemplates);
            auto* entries = form->findChild<QAbstractItemView*>("PositionTemplateList");
            QVERIFY(entries);
            QVERIFY(form->findChild<QWidget*>("ScrollBox1")->isAncestorOf(entries));
            // The missing Index1 shows as an "Error" entry in the position template list.
            QCOMPARE(captions(entries), (QStringList{"Cook", "Error"}));
            auto* planner = form->findChild<PlannerWidget*>("DBPlanner1");
            QMimeData carried;
            // Row 0, "Cook", is dragged 5 pixels and dropped on cell (1, 18).
            QVERIFY(dragEntry(entries, 0, 5, carried));
            QVERIFY(dropOnBoard(planner, planner->cellPoint(1, 18), carried));
            const PlannerModel& board = form->board()->controller().planner();
            QTRY_COMPARE(int(board.items().size()), 1);
            const PlannerItem& slot = board.items().front();
            // The slot's note names the position it was made from.
            QCOMPARE(slot.notes, QStringList{"Template Item for Cook Position"});
            // The start time is kept to compare with the slot laid out after the restart.
            start = fromOleDateTime(slot.startTime()).time();

            auto* save = form->findChild<QToolButton*>("ATPCreateTemplatesCaptionBtn");
            QVERIFY(save && save->isVisible());
            bool done = false;
            // The save dialog is answered from the timer, which types "Week" into DBEdit1 and
            // presses OK; done records that it ran.
            QTimer::singleShot(0, [&] {
                QTRY_VERIFY(QApplication::activeModalWidget());
                QWidget* dialog = QApplication::activeModalWidget();
                QCOMPARE(dialog->objectName(), QStringLiteral("FrmSaveTemplate"));
                QTest::keyClicks(dialog->findChild<QLineEdit*>("DBEdit1"), "Week");
                QTest::mouseClick(dialog->findChild<QPushButton*>("BtnOK"), Qt::LeftButton);
                done = true;
            });
            save->click();
            QTRY_VERIFY(done);
            QVERIFY(form->close());
        }
        auto form = fx.open();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // After the restart the position list holds only Cook; the "Error" entry is gone.
        QCOMPARE(captions(form->findChild<QAbstractItemView*>("PositionTemplateList")),
                 QStringList{"Cook"});
        form->sidePanels()->setOpenPanel(SidePanelBar::Templates);
        auto* sets = form->findChild<QAbstractItemView*>("TemplateSetList");
        QVERIFY(sets);
        QVERIFY(form->findChild<QWidget*>("ScrollBox2")->isAncestorOf(sets));
        QCOMPARE(captions(sets), QStringList{"Week"});
        auto* planner = form->findChild<PlannerWidget*>("DBPlanner1");
        QMimeData carried;
        QVERIFY(dragEntry(sets, 0, 3, carried));
        form->board()->placing().LoadTemplateSet = true; // the press did this; the drag ended
        // The set is dropped on cell (3, 2).
        QVERIFY(dropOnBoard(planner, planner->cellPoint(3, 2), carried));
        const PlannerModel& board = form->board()->controller().planner();
        // Two items: the slot saved with the schedule, and the one laid out from the set, at the
        // back.
        QTRY_COMPARE(int(board.items().size()), 2);
        const PlannerItem& laidOut = board.items().back();
        // Dropped at position 3, the set's slot lands one day later, at position 4.
        QCOMPARE(board.itemPos(laidOut), 4); // the set's slot lay one day after its first day
        // The laid-out slot keeps the time of day of the slot saved in the set.
        QCOMPARE(fromOleDateTime(laidOut.startTime()).time(), start);
        QCOMPARE(laidOut.notes, QStringList{"Template Item for Cook Position"});
    }

    void switchingToARecentScheduleSavesAndOpensIt() {
        Fixture fx;
        {
            auto first = fx.open();
            first->workspace().schedule().setPositions({"Cook"});
            QVERIFY(first->close());
        }
        {
            // A second schedule made by the wizard becomes the one opened next.
            IniFile app(fx.docs.path() + "/quillfen/rtb/rtb.ini", IniFile::Mode::WriteThrough);
            app.writeString("LastOpened", "Item", "Second");
            auto second = fx.open("Second");
            second->workspace().schedule().setPositions({"Waiter", "Host"});
            QVERIFY(second->close());
        }
        auto form = fx.open();
        QCOMPARE(form->windowTitle(), QStringLiteral("Second - Rotabeam"));
        // The recent list puts the latest schedule first.
        QCOMPARE(form->workspace().recentList(), (QStringList{"Second", "Main Schedule"}));
        // Second's positions are Waiter and Host, so Host fills the second filter entry.
        QCOMPARE(form->findChild<QAction*>("Filter2")->text(), QStringLiteral("Host"));
        // An unsaved employee is added to Second; switching away must save it, as the file check
        // below shows.
        form->workspace().schedule().tables().CDSEmp.append();
        form->workspace().schedule().tables().CDSEmp.setValue(u"FName", QStringLiteral("Ann"));
        form->workspace().schedule().tables().CDSEmp.setValue(u"LName", QStringLiteral("Lee"));
        form->workspace().schedule().tables().CDSEmp.setValue(u"Level", QStringLiteral("Host"));
        form->workspace().schedule().tables().CDSEmp.setValue(u"ID", 5);
        form->workspace().schedule().tables().CDSEmp.post();

        // RecentItem1 is the second entry of the recent list.
        QAction* main = form->findChild<QAction*>("RecentItem1");
        QCOMPARE(main->data().toString(), QStringLiteral("Main Schedule"));
        main->trigger();
        QCOMPARE(form->windowTitle(), QStringLiteral("Main Schedule - Rotabeam"));
        QCOMPARE(form->workspace().schedule().positions(), QStringList{"Cook"});
        QCOMPARE(form->findChild<QAction*>("Filter1")->text(), QStringLiteral("Cook"));
        // Main Schedule has one position, so the second filter entry is blank and its check widget
        // removed.
        QVERIFY(form->findChild<QAction*>("Filter2")->text().isEmpty());
        QVERIFY(!form->findChild<QWidget*>("Filter2Check"));
        // The employee table is now Main Schedule's, which has no employees.
        QVERIFY(form->workspace().schedule().tables().CDSEmp.isEmpty());
        // The list keeps its order and only LastOpened moved; the first schedule was saved.
        QCOMPARE(form->workspace().recentList(), (QStringList{"Second", "Main Schedule"}));
        DataSet saved(Schemas::employee());
        // Second's employee file on disk holds the employee added before the switch.
        CdsFile::load(saved, fx.schedule("Second") + "employee.cds");
        QCOMPARE(saved.recordCount(), 1);
        QVERIFY(form->close());
        // LastOpened now names Main Schedule, so a fresh open goes there.
        QCOMPARE(fx.open()->windowTitle(), QStringLiteral("Main Schedule - Rotabeam"));
    }

    void applicationMenuStartsWithNewAndOpen() {
        Fixture fx;
        auto form = fx.open();
        const QList<QAction*> actions = form->ribbon()->applicationMenu()->actions();
        // At least five entries, so that at(4) is valid.
        QVERIFY(actions.size() > 4);
        QCOMPARE(actions.at(0)->objectName(), QStringLiteral("ActNew"));
        QCOMPARE(actions.at(1)->objectName(), QStringLiteral("ActOpen"));
        QCOMPARE(actions.at(2)->objectName(), QStringLiteral("DialogPrintDlg1"));
        QVERIFY(actions.at(3)->isSeparator());
        QCOMPARE(actions.at(4)->objectName(), QStringLiteral("RecentItem0"));
        QCOMPARE(actions.at(0)->text(), QStringLiteral("&New"));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("&Open"));
        QCOMPARE(actions.at(0)->toolTip(), QStringLiteral("Create a new Schedule."));
        QCOMPARE(actions.at(1)->toolTip(), QStringLiteral("Open an existing Schedule."));
        // Both carry 110 in their helpContext property, the topic the application menu answers
        // with in tst_help.
        for (int i : {0, 1})
            QCOMPARE(actions.at(i)->property("helpContext").toInt(), 110);
    }

    void newScheduleThroughTheDialog() {
        Fixture fx;
        {
            auto first = fx.open();
            // Two positions and one employee are saved into Main Schedule before the restart.
            first->workspace().schedule().setPositions({"Cook", "Waiter"});
            addEmployee(first->workspace().schedule(), 1, "Cook");
            QVERIFY(first->close());
        }
        auto form = fx.open();
        QCOMPARE(captions(form->findChild<QAbstractItemView*>("PositionTemplateList")),
                 (QStringList{"Cook", "Waiter"}));
        // Filter1 unchecks "all" here, so the reset to all checked in the new schedule can be
        // seen.
        form->findChild<QAction*>("Filter1")->trigger();
        QVERIFY(!form->employees()->filters()->allChecked());

        QString refusal;
        bool stayedOpen = false;
        // Inside the dialog, answerNextMessageBox arms a second timer before OK is clicked, so the
        // refusal box is answered from within that click.
        QTimer::singleShot(0, [&] {
            QDialog* dialog = shownDialog("TFrmNewSchedule");
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("New Schedule"));
            auto* edit = dialog->findChild<QLineEdit*>("Edit1");
            auto* ok = dialog->findChild<QPushButton*>("OKBtn");
            QVERIFY(edit->text().isEmpty());
            // A name containing "/" is refused: the message quotes the "/", and the dialog stays
            // open.
            QTest::keyClicks(edit, "Main Schedule/2");
            answerNextMessageBox(QMessageBox::Ok, &refusal);
            QTest::mouseClick(ok, Qt::LeftButton);
            // Read right after the click, once the refusal box has closed.
            stayedOpen = dialog->isVisible();
            edit->clear();
            // With a valid name, OK closes the dialog and the window switches to the new schedule.
            QTest::keyClicks(edit, "Branch");
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        form->findChild<QAction*>("ActNew")->trigger();

        QVERIFY(refusal.contains("\"/\""));
        QVERIFY(stayedOpen);
        QCOMPARE(form->windowTitle(), QStringLiteral("Branch - Rotabeam"));
        // The new schedule goes to the front of the recent list.
        QCOMPARE(form->workspace().recentList(), (QStringList{"Branch", "Main Schedule"}));
        QCOMPARE(form->findChild<QAction*>("RecentItem0")->data().toString(),
                 QStringLiteral("Branch"));
        // Nothing of the last schedule shows.
        QVERIFY(form->workspace().schedule().tables().CDSEmp.isEmpty());
        QVERIFY(form->findChild<QAction*>("Filter1")->text().isEmpty());
        QVERIFY(form->employees()->filters()->allChecked());
        QVERIFY(captions(form->findChild<QAbstractItemView*>("PositionTemplateList")).isEmpty());
        // The first position of the new schedule gets the first filter entry.
        form->workspace().schedule().addPosition("Host");
        form->employees()->filters()->addFilter("Host");
        QCOMPARE(form->findChild<QAction*>("Filter1")->text(), QStringLiteral("Host"));
        // The last schedule was saved first.
        DataSet saved(Schemas::employee());
        // Main Schedule's employee file on disk holds its one employee, so the switch saved it
        // first.
        CdsFile::load(saved, fx.schedule() + "employee.cds");
        QCOMPARE(saved.recordCount(), 1);

        // The New dialog offers to open a schedule that is there instead of replacing it.
        QString offer;
        QTimer::singleShot(0, [&] {
            QDialog* dialog = shownDialog("TFrmNewSchedule");
            QVERIFY(dialog);
            QVERIFY(dialog->findChild<QLineEdit*>("Edit1")->text().isEmpty());
            QTest::keyClicks(dialog->findChild<QLineEdit*>("Edit1"), "Main Schedule");
            // "Yes" to the offer opens the existing schedule instead of making a new one.
            answerNextMessageBox(QMessageBox::Yes, &offer);
            QTest::mouseClick(dialog->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        });
        form->findChild<QAction*>("ActNew")->trigger();
        QVERIFY(offer.contains("open it instead"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Main Schedule - Rotabeam"));
        QCOMPARE(form->workspace().schedule().tables().CDSEmp.recordCount(), 1);
        // Opening an existing schedule this way leaves the recent list's order as it was.
        QCOMPARE(form->workspace().recentList(), (QStringList{"Branch", "Main Schedule"}));
    }

    void openDialogSwitchesAndRefreshesTheWindow() {
        Fixture fx;
        // A is made first; B is made by naming it in LastOpened before open("B").
        fx.open("A")->close();
        {
            IniFile app(fx.docs.path() + "/quillfen/rtb/rtb.ini", IniFile::Mode::WriteThrough);
            app.writeString("LastOpened", "Item", "B");
            fx.open("B")->close();
            // A's settings are edited: three positions with an empty middle, a window size, and an
            // ActionBar Hours of 5.
            IniFile a(fx.schedule("A") + "rtb.ini", IniFile::Mode::Memory);
            a.writeInteger("Level", "Count", 3);
            a.writeString("Level", "Index0", "Cook");
            a.writeString("Level", "Index1", "");
            a.writeString("Level", "Index2", "Host");
            a.writeInteger("Window", "State", 0);
            // Frame and all within the test platform's 800 x 600 screen.
            a.writeInteger("Window", "Width", 760);
            a.writeInteger("Window", "Height", 580);
            a.writeInteger("ActionBar", "Hours", 5);
            a.updateFile();
        }
        // A schedule folder that is not on the recent list: a copy of B's.
        QDir().mkpath(fx.schedule("Extra"));
        // Extra is a copy of B's files and is not on the recent list.
        for (const QString& file : QDir(fx.schedule("B")).entryList(QDir::Files))
            QVERIFY(QFile::copy(fx.schedule("B") + file, fx.schedule("Extra") + file));

        auto form = fx.open();
        QCOMPARE(form->windowTitle(), QStringLiteral("B - Rotabeam"));
        // Switching to A applies its settings to the same window: filters, size and the Hours spin
        // box.
        form->findChild<QAction*>("RecentItem1")->trigger();
        QCOMPARE(form->windowTitle(), QStringLiteral("A - Rotabeam"));
        QCOMPARE(form->findChild<QAction*>("Filter1")->text(), QStringLiteral("Cook"));
        QCOMPARE(form->findChild<QAction*>("Filter2")->text(), QStringLiteral("Host"));
        QVERIFY(form->findChild<QAction*>("Filter3")->text().isEmpty());
        // The resize arrives through events, so the size is polled.
        QTRY_COMPARE(form->size(), QSize(760, 580));
        QCOMPARE(form->findChild<QSpinBox*>("RSEHours")->value(), 5);

        // OK without a selection opens the top entry.
        QStringList offered;
        QTimer::singleShot(0, [&] {
            QDialog* dialog = shownDialog("TFrmOpen");
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Open An Existing Schedule"));
            auto* list = dialog->findChild<QListWidget*>("ListBox1");
            for (int row = 0; row < list->count(); ++row)
                offered << list->item(row)->text();
            QTest::mouseClick(dialog->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        });
        form->findChild<QAction*>("ActOpen")->trigger();
        // The dialog lists the recent schedules first, B then A, followed by folders not on the
        // list, here Extra.
        QCOMPARE(offered, (QStringList{"B", "A", "Extra"}));
        QCOMPARE(form->windowTitle(), QStringLiteral("B - Rotabeam"));
        // Back on B, whose settings were never edited, the Hours spin box shows 8.
        QCOMPARE(form->findChild<QSpinBox*>("RSEHours")->value(), 8);

        // A schedule folder that is not on the list opens too; the list stays as it was.
        QTimer::singleShot(0, [&] {
            QDialog* dialog = shownDialog("TFrmOpen");
            QVERIFY(dialog);
            auto* list = dialog->findChild<QListWidget*>("ListBox1");
            // Row 2 is Extra.
            list->setCurrentRow(2);
            QTest::mouseClick(dialog->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        });
        form->findChild<QAction*>("ActOpen")->trigger();
        QCOMPARE(form->windowTitle(), QStringLiteral("Extra - Rotabeam"));
        // Extra opens without joining the recent list, but LastOpened names it.
        QCOMPARE(form->workspace().recentList(), (QStringList{"B", "A"}));
        IniFile app(fx.docs.path() + "/quillfen/rtb/rtb.ini", IniFile::Mode::Memory);
        QCOMPARE(app.readString("LastOpened", "Item", ""), QStringLiteral("Extra"));
    }

    void openDialogWithNothingToOpen() {
        // With no names, OK is disabled and nothing is chosen; with names, the first one is chosen
        // without any selection.
        OpenScheduleDialog empty({});
        QVERIFY(!empty.findChild<QPushButton*>("OKBtn")->isEnabled());
        QVERIFY(empty.chosenName().isEmpty());
        OpenScheduleDialog two({"B", "A"});
        QVERIFY(two.findChild<QPushButton*>("OKBtn")->isEnabled());
        QCOMPARE(two.chosenName(), QStringLiteral("B"));
    }

    void goneRecentScheduleIsOfferedForRemoval() {
        Fixture fx;
        fx.open("A")->close();
        {
            IniFile app(fx.docs.path() + "/quillfen/rtb/rtb.ini", IniFile::Mode::WriteThrough);
            app.writeString("LastOpened", "Item", "B");
        }
        fx.open("B")->close();
        // A's folder is deleted while A is still on the recent list.
        QVERIFY(QDir(fx.schedule("A")).removeRecursively());
        auto form = fx.open();
        int wizardRuns = 0;
        // The wizard is replaced after the window opens, to count runs: removing the gone entry
        // must not start the wizard for A.
        form->runWizard = [&wizardRuns] {
            ++wizardRuns;
            return FirstRunAnswers{"Friday", QTime(0, 0), "A"};
        };
        QCOMPARE(form->workspace().recentList(), (QStringList{"B", "A"}));
        QString text;
        // "Yes" to the removal offer drops A from the list, and the window stays on B.
        answerNextMessageBox(QMessageBox::Yes, &text);
        form->findChild<QAction*>("RecentItem1")->trigger();
        QVERIFY(text.contains("\"A\""));
        QCOMPARE(wizardRuns, 0);
        QCOMPARE(form->windowTitle(), QStringLiteral("B - Rotabeam"));
        QCOMPARE(form->workspace().recentList(), QStringList{"B"});
        QVERIFY(!form->findChild<QAction*>("RecentItem1"));
        IniFile app(fx.docs.path() + "/quillfen/rtb/rtb.ini", IniFile::Mode::Memory);
        // The program-wide settings now record one recent entry.
        QCOMPARE(app.readInteger("Count", "Count", 0), 1);
        // A's folder was not made again.
        QVERIFY(!QFileInfo::exists(fx.schedule("A")));
    }

    void startErrorIsShownAndTheWindowOpens() {
        Fixture fx;
        fx.open()->close();
        // template.cds is overwritten with bytes that are not a valid table.
        QFile corrupt(fx.schedule() + "template.cds");
        QVERIFY(corrupt.open(QIODevice::WriteOnly | QIODevice::Truncate));
        corrupt.write("garbage");
        corrupt.close();
        QString text;
        // Armed before open(), since the error box comes up during startUp.
        answerNextMessageBox(QMessageBox::Ok, &text);
        auto form = fx.open();
        // The error names the file in quotes, with its full path.
        QVERIFY(text.startsWith("Cannot open file \"" + fx.schedule() + "template.cds\""));
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("Main Schedule - Rotabeam"));
        QVERIFY(form->close());
        QFile after(fx.schedule() + "template.cds");
        QVERIFY(after.open(QIODevice::ReadOnly));
        // Closing after the failed load leaves the unreadable file exactly as it was.
        QCOMPARE(after.readAll(), QByteArray("garbage"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
