// Help: every command, control and page carries its topic, each topic has a page, and F1 opens
// the topic of what the user points at, clicked, or works in.
#include "TempAppFolders.h"
#include "app/ui/MainWindow.h"
#include "app/ui/Ribbon.h"
#include "board/ui/HelpViewer.h"
#include "board/ui/PlannerWidget.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

using namespace rtb;

namespace {

// Topic numbers the help collection must cover. Each one becomes a data row of
// everyTopicHasItsPage, so a topic listed here without a page of its own fails there under its
// number.
const int kTopics[] = {10,  110, 120, 500, 510, 520, 530, 540, 550, 560, 570, 580,  700,  710, 720,
                       730, 740, 800, 810, 820, 830, 840, 850, 860, 870, 880, 1000, 1100, 1200};

// Gives each test a started, shown main window. The first-run wizard is answered in code, and the
// window is widened so that every ribbon command has a button of its own, which buttonFor and the
// hover tests rely on.
class Fixture : public TempAppFolders {
public:
    std::unique_ptr<MainWindow> open() {
        auto form = std::make_unique<MainWindow>();
        // The wizard hook is set before startUp is called, so the start takes these fixed answers
        // instead of waiting on a dialog.
        form->runWizard = [] { return FirstRunAnswers{"Friday", QTime(0, 0), "Main Schedule"}; };
        form->startUp();
        form->show();
        // Once framed (a new window is fitted to the screen then): every ribbon group at its
        // full size, so that each command has a button of its own.
        (void)QTest::qWaitForWindowExposed(form.get());
        form->resize(1920, 700);
        // The window is made active so that QApplication::focusWidget, which pressF1 falls back
        // on, names a widget of this window.
        form->activateWindow();
        return form;
    }
};

// Returns the first visible viewer, or null when none shows. It looks among the windows first and
// then among every widget, so a viewer that is not a window of its own, or that sits over a
// dialog, is still found.
HelpViewer* shownViewer() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<HelpViewer*>(w); v && v->isVisible())
            return v;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* v = qobject_cast<HelpViewer*>(w); v && v->isVisible())
            return v;
    return nullptr;
}

// Does nothing when no viewer shows, so cleanup can call it after every test.
void closeViewer() {
    if (HelpViewer* v = shownViewer())
        v->close(); // deletes itself
}

// F1 typed where the keyboard is, as a user would, with `window` back in front once a viewer
// left open is closed; the topic of the viewer it opened.
// Closes a viewer left open and brings `window` back in front.
bool dismissViewer(QWidget* window) {
    // With nothing open it reports success at once and leaves the activation alone.
    if (!shownViewer())
        return true;
    closeViewer();
    // While a modal dialog is up, the main window is not brought back. The dialog keeps the front
    // and the keyboard, which f1InADialog needs so that F1 reaches the dialog.
    if (QApplication::activeModalWidget())
        return true;
    window->activateWindow();
    // False when the window does not become active in time; pressF1 turns this into -1.
    return QTest::qWaitForWindowActive(window);
}

// Returns -1 when a leftover viewer could not be dismissed, 0 when no viewer comes up after F1,
// and the viewer's topic otherwise. A failed QCOMPARE against a topic therefore shows which of the
// three steps went wrong.
int pressF1(QWidget* window) {
    if (!dismissViewer(window))
        return -1;
    // The key goes where a user's key would go: to an open popup menu first, then to the focus
    // widget, and only then to the window itself.
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = window;
    QTest::keyClick(target, Qt::Key_F1);
    HelpViewer* viewer = nullptr;
    // The assignment inside the polled condition keeps the viewer that was found for the topic
    // read below.
    if (!QTest::qWaitFor([&] { return (viewer = shownViewer()) != nullptr; }))
        return 0;
    return viewer->topic();
}

// Ribbon buttons are looked up by their command's object name with "Button" appended, for example
// "ActAddEmp" becomes "ActAddEmpButton". The result is null when no such button exists.
QToolButton* buttonFor(MainWindow& form, const QString& command) {
    return form.findChild<QToolButton*>(command + QStringLiteral("Button"));
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function and data row, so a viewer that a failed check left open does
    // not answer the next row's F1.
    void cleanup() { closeViewer(); }

    // One row per topic, named by its number, so a failure names the topic.
    void everyTopicHasItsPage_data() {
        QTest::addColumn<int>("topic");
        for (int topic : kTopics)
            QTest::newRow(qPrintable(QString::number(topic))) << topic;
    }
    void everyTopicHasItsPage() {
        QFETCH(int, topic);
        QVERIFY(HelpViewer::hasPage(topic));
        // Each page must be the resource ":/RTBHelp/topic-N.html"; topic 530, for example, maps to
        // ":/RTBHelp/topic-530.html".
        QCOMPARE(HelpViewer::pageFor(topic), QStringLiteral(":/RTBHelp/topic-%1.html").arg(topic));
        QFile page(HelpViewer::pageFor(topic));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        // Every link leads to a page of the collection.
        const QRegularExpression link(QStringLiteral("href=\"topic-(\\d+)\\.html\""));
        for (const auto& m : link.globalMatch(html))
            QVERIFY2(HelpViewer::hasPage(m.captured(1).toInt()), qPrintable(m.captured(0)));
        // A viewer that is never shown still has to fill its text browser for the topic, which
        // checks more than the file merely existing.
        HelpViewer viewer;
        viewer.openTopic(topic);
        QCOMPARE(viewer.windowTitle(), QStringLiteral("RTBHelp"));
        // The first QTextBrowser child is read; a page of only whitespace fails.
        QVERIFY(!viewer.findChild<QTextBrowser*>()->toPlainText().trimmed().isEmpty());
    }

    void everyControlCarriesItsTopic_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("topic");
        // Each row pairs an object name with the topic it must carry. The name may be the window
        // itself, a panel, a ribbon group, a widget or an action, and each kind is checked
        // differently below.
        const std::pair<const char*, int> rows[] = {
            {"Form2", 10},
            {"RibbonHelpButton", 10},
            {"ATPEmployees", 10},
            {"DBCtrlGrid1", 10},
            {"RibbonApplicationMenuBar1", 110},
            {"ApplicationMenu", 110},
            {"DialogPrintDlg1", 110},
            {"FileExit1", 110},
            {"RecentItem0", 110},
            {"Ribbon1", 500},
            {"RGSortEmployees", 510},
            {"ActByName", 510},
            {"BySeniorityDecending", 510},
            {"RGFilterEmployees", 520},
            {"All", 520},
            {"AllCheck", 520},
            {"Filter1", 520},
            {"RGEmployee", 530},
            {"ActAddEmp", 530},
            {"ActEditEmp", 530},
            {"ActDeleteEmp", 530},
            {"FrmEmp", 530},
            {"FrmEmpTerm", 530},
            {"RGPlannerNav", 540},
            {"DateTimePicker1", 540},
            {"ActForwardADay", 540},
            {"RGPlannerView", 550},
            {"RSEDays", 550},
            {"HoursByView", 550},
            {"RGPlannerEdit", 560},
            {"PlannerCut1", 560},
            {"PlannerPaste1", 560},
            {"RGShiftDuration", 570},
            {"RSEMinutes", 570},
            {"RGDelete", 580},
            {"Image1", 580},
            {"RGStyles", 710},
            {"ObsidianStyle", 710},
            {"RGTime", 720},
            {"ActShow15", 720},
            {"RGPlannerDisplay", 730},
            {"RSETopRow", 730},
            {"RGWorkweek", 740},
            {"wwDay", 740},
            {"ActWWInc", 740},
            {"RGWeeklyReports", 800},
            {"RGListReports", 800},
            {"ACTWeeklySchedule", 810},
            {"ActTermEmpRpt", 880},
            {"ATPCreateTemplates", 1000},
            {"PositionTemplateList", 1000},
            {"ATPTemplates", 1000},
            {"TemplateSetList", 1000},
            {"ActSaveTemplate", 1000},
            {"ATPCreateTemplatesCaptionBtn", 1000},
            {"FrmSaveTemplate", 1000},
            {"ATPTags", 1100},
            {"TagEntries", 1100},
            {"ActNewTag", 1100},
            {"ActEditTag", 1100},
            {"ATPTagsCaptionBtn", 1100},
            {"DBPlanner1", 1200},
        };
        // Rows are named by the object name.
        for (const auto& [name, topic] : rows)
            QTest::newRow(name) << QString::fromLatin1(name) << topic;
    }
    void everyControlCarriesItsTopic() {
        QFETCH(QString, name);
        QFETCH(int, topic);
        Fixture fx;
        auto form = fx.open();
        // findChild searches only the descendants, so the window's own name ("Form2") has to be
        // matched against the window first.
        QObject* found = form->objectName() == name ? form.get() : form->findChild<QObject*>(name);
        QVERIFY2(found, qPrintable(name));
        // For a command, the topic is asked for through every widget that shows the action,
        // skipping the main window itself, and then also from each tool button on its own. The
        // second loop is what the F1 tests rely on when the mouse rests on a button.
        if (auto* action = qobject_cast<QAction*>(found)) {
            // The command and every control that shows it.
            const QList<QObject*> shownIn = action->associatedObjects();
            // An action that no widget shows fails here instead of passing with no checks.
            QVERIFY(!shownIn.isEmpty());
            for (QObject* o : shownIn)
                if (auto* w = qobject_cast<QWidget*>(o); w && w != form.get())
                    QCOMPARE(helpTopicFor(action, w), topic);
            for (QObject* o : shownIn)
                if (auto* button = qobject_cast<QToolButton*>(o))
                    QCOMPARE(helpTopicFor(button), topic);
        } else {
            // Anything else must be a widget; a non-widget object would reach helpTopicFor as
            // null.
            QCOMPARE(helpTopicFor(qobject_cast<QWidget*>(found)), topic);
        }
        // Ties this table to everyTopicHasItsPage: a topic that any control carries must have a
        // page.
        QVERIFY(HelpViewer::hasPage(topic));
    }

    void ribbonPagesCarryTheirTopics() {
        Fixture fx;
        auto form = fx.open();
        // Pages 0, 1 and 2 are the Home, Settings and Reports pages, in the order tst_mainwindow
        // checks.
        QCOMPARE(helpTopicFor(form->ribbon()->pageWidget(0)), 500);
        QCOMPARE(helpTopicFor(form->ribbon()->pageWidget(1)), 700);
        QCOMPARE(helpTopicFor(form->ribbon()->pageWidget(2)), 800);
    }

    // Ribbon buttons never take the focus: F1 answers for the one under the mouse, or for the
    // last one clicked until the next click elsewhere. The board holds the focus throughout.
    void f1OnARibbonButton_data() {
        // Columns are the command's object name, the ribbon page the command sits on, whether its
        // button is clicked or only hovered, and the topic F1 must open.
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("click");
        QTest::addColumn<int>("topic");
        QTest::newRow("hover Add Employee") << "ActAddEmp" << 0 << false << 530;
        QTest::newRow("hover By Name") << "ActByName" << 0 << false << 510;
        QTest::newRow("hover Weekly Schedule") << "ACTWeeklySchedule" << 2 << false << 810;
        QTest::newRow("hover Show 15") << "ActShow15" << 1 << false << 720;
        QTest::newRow("click Forward a Day") << "ActForwardADay" << 0 << true << 540;
        QTest::newRow("click Show Hours by View") << "HoursByView" << 0 << true << 550;
        QTest::newRow("click Silver Style") << "SilverStyle" << 1 << true << 710;
    }
    void f1OnARibbonButton() {
        QFETCH(QString, command);
        QFETCH(int, page);
        QFETCH(bool, click);
        QFETCH(int, topic);
        Fixture fx;
        auto form = fx.open();
        // A button is visible, and takes the mouse, only while its page is the current one.
        form->ribbon()->setCurrentPage(page);
        PlannerWidget* board = form->findChild<PlannerWidget*>("DBPlanner1");
        board->setFocus();
        // Focus changes arrive through the event loop, so the check waits for the board to take
        // the focus.
        QTRY_COMPARE(QApplication::focusWidget(), board);
        QToolButton* button = buttonFor(*form, command);
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible());
        if (click) {
            QTest::mouseClick(button, Qt::LeftButton);
            // After a click the mouse moves off to the board. The answer in the click rows can
            // then only come from the remembered click, not from the hover.
            QTest::mouseMove(board, board->rect().center());
        } else {
            QTest::mouseMove(button);
        }
        // Hovering must leave the focus on the board. The click rows do not check the focus here.
        if (!click)
            QCOMPARE(QApplication::focusWidget(), board);
        QCOMPARE(pressF1(form.get()), topic);
        // The mouse on the board: the board's own topic again, once the user clicked there.
        QTest::mouseMove(board, board->rect().center());
        // A click on the board ends the remembered ribbon click. With the mouse and the focus both
        // on the board, F1 gives 1200, the topic DBPlanner1 carries in the control table.
        QTest::mouseClick(board, Qt::LeftButton, {}, board->rect().center());
        QCOMPARE(pressF1(form.get()), 1200);
    }

    void f1WithTheFocusedControl_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("topic");
        QTest::newRow("days") << "RSEDays" << 550;
        QTest::newRow("top row") << "RSETopRow" << 730;
        QTest::newRow("employee list") << "DBCtrlGrid1" << 10;
        QTest::newRow("board") << "DBPlanner1" << 1200;
    }
    void f1WithTheFocusedControl() {
        QFETCH(QString, control);
        QFETCH(int, topic);
        Fixture fx;
        auto form = fx.open();
        QWidget* widget = form->findChild<QWidget*>(control);
        QVERIFY(widget);
        // A control on a ribbon page is visible only once its page is current, so pages 0 to 2 are
        // tried in turn until it shows. A control outside the ribbon is already visible, and the
        // loop does not run.
        for (int page = 0; page < 3 && !widget->isVisible(); ++page)
            form->ribbon()->setCurrentPage(page);
        widget->setFocus();
        QTRY_VERIFY(widget->hasFocus());
        // The mouse rests on the side panels' tab strip, which answers for nothing.
        QTest::mouseMove(form->findChild<QWidget*>("SidePanelTabs"), QPoint(5, 5));
        QCOMPARE(pressF1(form.get()), topic);
    }

    void f1InAMenuAnswersForTheEntryOrTheMenu() {
        Fixture fx;
        auto form = fx.open();
        // With the board focused, F1 without a menu would give 1200, so 110 can only come from the
        // menu.
        form->findChild<PlannerWidget*>("DBPlanner1")->setFocus();
        QMenu* menu = form->ribbon()->applicationMenu();
        // The viewer coming up closes the menu, as a new window does.
        const auto openMenu = [&](QMenu* m, const char* entry) {
            if (!dismissViewer(form.get()))
                return false;
            // The menu pops up near the window's top-left corner; popup takes global coordinates,
            // hence the mapping.
            m->popup(form->mapToGlobal(QPoint(10, 30)));
            // With a null entry no action is active, and F1 answers for the menu itself.
            if (entry)
                m->setActiveAction(form->findChild<QAction*>(entry));
            // The menu counts as open only once it is the active popup, which is where pressF1
            // sends the key.
            return QTest::qWaitFor([m] { return QApplication::activePopupWidget() == m; });
        };
        QVERIFY(openMenu(menu, nullptr));
        QCOMPARE(pressF1(form.get()), 110);
        QVERIFY(openMenu(menu, "FileExit1"));
        // The Exit entry gives the same 110 as the application menu it belongs to.
        QCOMPARE(pressF1(form.get()), 110);
        // Closed so that the week menu does not open over it.
        menu->close();

        // The planning week's drop-down belongs to the window; its entries carry their own topic.
        QMenu* week = form->findChild<QAction*>("ActChangeWW")->menu();
        QVERIFY(week);
        QVERIFY(openMenu(week, "ActWWInc"));
        QCOMPARE(pressF1(form.get()), 740);
        week->close();
    }

    // F1 in a dialog opens the dialog's topic and the viewer over it, though the mouse rests on a
    // ribbon command of another topic behind it.
    void f1InADialog_data() {
        // Columns are the command that opens the dialog, the dialog's object name and the topic F1
        // must open inside it.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("topic");
        QTest::newRow("employee") << "ActAddEmp"
                                  << "FrmEmp" << 530;
        QTest::newRow("workweek") << "wwDay"
                                  << "FrmWorkWeekSettings" << 740;
        QTest::newRow("save template") << "ActSaveTemplate"
                                       << "FrmSaveTemplate" << 1000;
        QTest::newRow("new tag") << "ActNewTag"
                                 << "FrmTagEdit" << 1100;
    }
    void f1InADialog() {
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        QFETCH(int, topic);
        Fixture fx;
        auto form = fx.open();
        QToolButton* sortButton = buttonFor(*form, "ActByName");
        QTRY_VERIFY(sortButton->isVisible());
        // The mouse rests on the sort button, which carries 510, so a hover-based answer would
        // differ from every dialog's topic.
        QTest::mouseMove(sortButton);
        int seen = 0;
        bool over = false;
        // The results are read right after trigger() returns, so the dialog runs its own modal
        // loop. The zero timer fires inside that loop, while the dialog is up.
        QTimer::singleShot(0, [&] {
            // A failed QTRY_VERIFY or QCOMPARE only returns from the lambda, leaving seen at 0 and
            // over false. The dialog then stays open, and the checks after trigger() fail.
            QTRY_VERIFY(QApplication::activeModalWidget());
            QWidget* modal = QApplication::activeModalWidget();
            QCOMPARE(modal->objectName(), dialog);
            seen = pressF1(modal);
            HelpViewer* viewer = shownViewer();
            // True only when the viewer's parent is the dialog, that is, when it opened over the
            // dialog rather than over the main window.
            over = viewer && viewer->parentWidget() == modal;
            closeViewer();
            // Closing the dialog ends its modal loop, so trigger() can return.
            modal->close();
        });
        QAction* action = form->findChild<QAction*>(command);
        QVERIFY(action);
        action->trigger();
        QCOMPARE(seen, topic);
        QVERIFY(over);
    }
};

// Builds the application and runs each private slot in turn, with cleanup after every test
// function and data row.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
