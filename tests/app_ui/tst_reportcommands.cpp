/*
 * Qt Test checks for the report commands on ribbon page 2 of a MainWindow running over temporary
 * folders. Fixture saves a schedule with three employees and two positions, can drop layout files
 * into the application folder, and then starts a fresh window. Tests click ribbon buttons only
 * after closeNextModal has armed a zero-delay timer. While the click blocks in the modal loop of
 * the preview or message box, that timer inspects and closes the window. Checks cover captions,
 * tips, icons, help topics, button order, preview texts and the employee list's filter and sort
 * afterwards.
 */
#include "TempAppFolders.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ReportCommands.h"
#include "app/ui/Ribbon.h"
#include "board/ui/HelpViewer.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "data/IniFile.h"
#include "reports/ui/ReportPreview.h"
#include "staff/ui/EmployeeListView.h"
#include "staff/ui/EmployeesFeature.h"

#include <QAction>
#include <QMessageBox>
#include <QPainter>
#include <QToolButton>
#include <QtTest>

using namespace rtb;

namespace {

// Seed row that Fixture::open writes as one record of the schedule's employee data set.
struct Person {
    const char* first;
    const char* last;
    const char* level;
    int id;
    QDate hired;
    QDate terminated; // null: still employed
};

// Two cooks (one of them gone) and a server.
const Person kPeople[] = {
    {"Ann", "Adams", "Cook", 1, QDate(2020, 5, 1), QDate()},
    {"Bob", "Baker", "Server", 2, QDate(2010, 3, 1), QDate()},
    {"Cid", "Cole", "Cook", 3, QDate(2012, 1, 9), QDate(2023, 6, 30)},
};

// Uses docs from TempAppFolders as the root of the application folder.
class Fixture : public TempAppFolders {
public:
    // The window over a saved schedule with the positions Cook and Server and kPeople, and
    // layouts of our own (name, text) in the application folder, where the reports read them.
    std::unique_ptr<MainWindow> open(const QList<std::pair<QString, QByteArray>>& layouts = {}) {
        {
            // The first window creates Main Schedule through the stubbed wizard and is closed at
            // the end of this block, before the ini and layouts are written and a second window
            // starts.
            auto first = start();
            DataSet& emp = first->workspace().schedule().employees();
            for (const Person& p : kPeople) {
                // Each record is appended, filled and then committed by post; without post the
                // values would stay pending.
                emp.append();
                emp.setValue(u"FName", QString::fromLatin1(p.first));
                emp.setValue(u"LName", QString::fromLatin1(p.last));
                emp.setValue(u"Level", QString::fromLatin1(p.level));
                emp.setValue(u"ID", p.id);
                emp.setValue(u"DateHired", toOleDate(p.hired));
                // The flag follows the date: only employees with a valid terminated date get
                // TermDate, so current ones carry none.
                emp.setValue(u"Terminated", p.terminated.isValid());
                if (p.terminated.isValid())
                    emp.setValue(u"TermDate", toOleDate(p.terminated));
                emp.post();
            }
            first->close();
        }
        // In Memory mode nothing reaches disk until updateFile. Count 2 with Index0 Cook and
        // Index1 Server makes Cook the first position, which Filter1Check later selects.
        IniFile ini(schedule() + "rtb.ini", IniFile::Mode::Memory);
        ini.writeInteger("Level", "Count", 2);
        ini.writeString("Level", "Index0", "Cook");
        ini.writeString("Level", "Index1", "Server");
        ini.updateFile();
        // Layouts are written between the two starts. A file that cannot be opened makes open
        // return nullptr, so callers check the form.
        for (const auto& [name, text] : layouts) {
            QFile f(app() + name);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return nullptr;
            f.write(text);
        }
        auto form = start();
        form->ribbon()->setCurrentPage(2);
        return form;
    }
    QString app() const { return docs.path() + "/quillfen/rtb/"; }
    QString schedule() const { return app() + "Main Schedule/"; }

private:
    std::unique_ptr<MainWindow> start() {
        auto form = std::make_unique<MainWindow>();
        // Fixed answers replace the interactive wizard; the schedule name must match schedule().
        form->runWizard = [] { return FirstRunAnswers{"Friday", QTime(0, 0), "Main Schedule"}; };
        form->startUp();
        // Wide enough for every ribbon group at its full size.
        form->resize(1920, 700);
        form->show();
        return form;
    }
};

// Ribbon buttons are named after their command plus "Button"; null when no such child exists.
QToolButton* buttonOf(MainWindow& form, const QString& command) {
    return form.findChild<QToolButton*>(command + "Button");
}

// The texts of the prepared pages.
QStringList pageTexts(const ReportDocument& document) {
    QStringList texts;
    for (const ReportPage& page : document.pages)
        for (const Primitive& item : page.items)
            if (const auto* text = std::get_if<TextBox>(&item))
                texts << text->text();
    return texts;
}

// Closes the next modal window that comes up, whatever it is (a wrong one must not leave the
// test waiting), after `look` has seen it.
void closeNextModal(const std::function<void(QWidget*)>& look) {
    // A zero-delay timer fires only once the event loop runs, which here is the modal loop the
    // caller's click enters. QTRY_VERIFY keeps polling until a modal widget is active.
    QTimer::singleShot(0, [look] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        QWidget* modal = QApplication::activeModalWidget();
        look(modal);
        // Ending a dialog with done makes its exec return; a plain modal widget is closed instead.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Accepted);
        else
            modal->close();
    });
}

// Clicks the command's ribbon button and closes the preview that it opens; the preview's texts
// go into `shown`. False when no preview came.
bool runFromRibbon(MainWindow& form, const QString& command, QStringList* shown = nullptr) {
    bool previewed = false;
    // Armed before the click because mouseClick does not return until the modal window closes, so
    // previewed is already set when it is read.
    closeNextModal([&](QWidget* modal) {
        if (auto* preview = qobject_cast<ReportPreview*>(modal)) {
            previewed = true;
            if (shown)
                *shown = pageTexts(preview->document());
        }
    });
    QToolButton* button = buttonOf(form, command);
    // A missing or hidden button counts as no preview.
    if (!button || !button->isVisible())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return previewed;
}

// Names in the order of the list view's panels, which reflects its current filter and sort.
QStringList listedNames(MainWindow& form) {
    QStringList names;
    for (const EmployeePanel& panel : form.employees()->list()->panels())
        names << panel.name;
    return names;
}

// Renders the icon at 32x32 and reports whether any pixel has nonzero alpha; an icon that draws
// nothing gives false.
bool hasPaint(const QIcon& icon) {
    const QImage image = icon.pixmap(32, 32).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

class TestReportCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the command's object name, its caption with mnemonic, its ribbon group, its
    // place in that group and its help topic.
    void commandsOnTheReportsPage_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("place"); // in its group, from the left
        QTest::addColumn<int>("topic");
        const auto row = [](const char* command, const char* caption, const char* group, int place,
                            int topic) {
            QTest::newRow(command)
                << QString(command) << QString(caption) << QString(group) << place << topic;
        };
        row("ACTWeeklySchedule", "&Weekly Schedule", "RGWeeklyReports", 0, 810);
        row("ActWeeklyNotes", "W&eekly Notes", "RGWeeklyReports", 1, 820);
        row("ACTWeeklyHoursReport", "&Hours Report", "RGWeeklyReports", 2, 830);
        row("ActEmpContactList", "&Employee Contact List", "RGListReports", 0, 840);
        row("ActSeniority", "&Seniority Report", "RGListReports", 1, 850);
        row("ActMailingLabels", "&Mailing Labels", "RGListReports", 2, 860);
        row("ActBirthday", "Em&ployee Birthday List", "RGListReports", 3, 870);
        row("ActTermEmpRpt", "&Terminated Employees", "RGListReports", 4, 880);
    }
    void commandsOnTheReportsPage() {
        QFETCH(QString, command);
        QFETCH(QString, caption);
        QFETCH(QString, group);
        QFETCH(int, place);
        QFETCH(int, topic);
        Fixture fx;
        auto form = fx.open();
        // Actions are looked up by object name, the same name the button uses.
        auto* action = form->findChild<QAction*>(command);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QVERIFY(!action->toolTip().isEmpty());
        // The status bar must show the same text as the tooltip.
        QCOMPARE(action->statusTip(), action->toolTip());
        QCOMPARE(action->property("helpContext").toInt(), topic);
        QVERIFY(hasPaint(action->icon()));

        RibbonGroup* ribbonGroup = form->ribbon()->group(group);
        QToolButton* button = buttonOf(*form, command);
        QVERIFY(button);
        QVERIFY(ribbonGroup->isAncestorOf(button));
        QCOMPARE(button->defaultAction(), action);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon); // a large button
        QTRY_VERIFY(button->isVisible());
        // Sorting the group's buttons by x turns place into a left-to-right index. For example,
        // ActSeniority with place 1 must be second in RGListReports.
        QList<QToolButton*> inGroup = ribbonGroup->content()->findChildren<QToolButton*>();
        std::sort(inGroup.begin(), inGroup.end(),
                  [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        QCOMPARE(inGroup.indexOf(button), place);

        // F1 on the button, on its group and on the page.
        QCOMPARE(helpTopicFor(button), topic);
        QCOMPARE(helpTopicFor(ribbonGroup), 800);
        QCOMPARE(helpTopicFor(form->ribbon()->pageWidget(2)), 800);
        // A help topic maps to a resource page by number, e.g. 850 gives
        // ":/RTBHelp/topic-850.html".
        QCOMPARE(HelpViewer::pageFor(topic), QString(":/RTBHelp/topic-%1.html").arg(topic));
        QCOMPARE(HelpViewer::pageFor(800), QString(":/RTBHelp/topic-800.html"));
    }

    void clickShowsThePreviewAndClosesTheWorkTable_data() {
        QTest::addColumn<QString>("command");
        for (const char* command :
             {"ACTWeeklySchedule", "ActWeeklyNotes", "ACTWeeklyHoursReport", "ActEmpContactList",
              "ActSeniority", "ActMailingLabels", "ActBirthday", "ActTermEmpRpt"})
            QTest::newRow(command) << QString(command);
    }
    void clickShowsThePreviewAndClosesTheWorkTable() {
        QFETCH(QString, command);
        Fixture fx;
        auto form = fx.open();
        // The work table is inactive both before the report runs and after its preview closes.
        QVERIFY(!form->reportWorkTable().active());
        QVERIFY(runFromRibbon(*form, command));
        QVERIFY(!form->reportWorkTable().active());
        // The list shows current employees only, whatever the report did while it ran.
        QVERIFY(!listedNames(*form).contains("Cid Cole"));
    }

    // The terminated employees are listed whatever the position filter; afterwards the list
    // shows every current employee in its order, the filter no longer applied.
    void terminatedReportOverAPositionFilteredList() {
        Fixture fx;
        // One text per data-set record, showing its FLName field; the test expects that to read as
        // "Cid Cole".
        auto form = fx.open({{"TerminationReport.fr3", R"(<report>
  <masterData height="6" pipe="frxDBDataset1">
    <text left="0" top="0" width="80" height="6">[frxDBDataset1."FLName"]</text>
  </masterData>
</report>)"}});
        QVERIFY(form);
        form->ribbon()->setCurrentPage(0);
        // The Cook filter leaves Ann Adams alone: Bob Baker is a server and Cid Cole is
        // terminated.
        auto* cook = form->findChild<QWidget*>("Filter1Check");
        QVERIFY(cook);
        QTRY_VERIFY(cook->isVisible());
        QTest::mouseClick(cook, Qt::LeftButton);
        QTRY_COMPARE(listedNames(*form), QStringList{"Ann Adams"});

        form->ribbon()->setCurrentPage(2);
        QStringList shown;
        QVERIFY(runFromRibbon(*form, "ActTermEmpRpt", &shown));
        QCOMPARE(shown, QStringList{"Cid Cole"});
        // After the report the filter is gone, so both current employees are listed again in name
        // order.
        QTRY_COMPARE(listedNames(*form), (QStringList{"Ann Adams", "Bob Baker"}));
        QVERIFY(!form->reportWorkTable().active());
    }

    // A report that orders the list leaves it so, and the sort commands show that order.
    void sortCommandsFollowAReportsOrder() {
        Fixture fx;
        auto form = fx.open();
        form->ribbon()->setCurrentPage(0);
        QToolButton* bySeniority = buttonOf(*form, "BySeniority");
        QToolButton* byName = buttonOf(*form, "ActByName");
        QVERIFY(bySeniority && byName);
        QTRY_VERIFY(bySeniority->isVisible());
        // Seniority puts Bob Baker (hired 2010) ahead of Ann Adams (hired 2020).
        QTest::mouseClick(bySeniority, Qt::LeftButton);
        QVERIFY(bySeniority->isChecked());
        QTRY_COMPARE(listedNames(*form), (QStringList{"Bob Baker", "Ann Adams"}));

        form->ribbon()->setCurrentPage(2);
        QVERIFY(runFromRibbon(*form, "ActEmpContactList"));
        // After the contact list report the view's sort is 0, which the test pairs with ByName
        // being checked and the list in name order.
        QCOMPARE(form->workspace().schedule().view().sort, 0);
        QVERIFY(byName->isChecked());
        QVERIFY(!bySeniority->isChecked());
        QTRY_COMPARE(listedNames(*form), (QStringList{"Ann Adams", "Bob Baker"}));
    }

    // A layout with a fault is not run: its message names the file and the line.
    void faultyLayoutIsToldAndNoPreviewOpens() {
        Fixture fx;
        // The masterData element is never closed, so the layout cannot be read.
        auto form = fx.open({{"Birthday.fr3", "<report>\n<masterData height='5'>\n</report>"}});
        QVERIFY(form);
        QString message;
        closeNextModal([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                message = box->text();
        });
        // runFromRibbon is not used because no preview should come; closeNextModal catches the
        // message box text instead.
        QTest::mouseClick(buttonOf(*form, "ActBirthday"), Qt::LeftButton);
        // Waits until the timer has seen the message box and recorded its text.
        QTRY_VERIFY(!message.isEmpty());
        QVERIFY2(message.contains(fx.app() + "Birthday.fr3") && message.contains("line"),
                 qPrintable(message));
        QVERIFY(!form->reportWorkTable().active());
    }
};

// QTEST_MAIN creates the application object and runs every private slot. The moc include is needed
// because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestReportCommands)
#include "tst_reportcommands.moc"
