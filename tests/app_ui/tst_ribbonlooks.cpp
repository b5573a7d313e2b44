// The ribbon at narrow widths, the four application looks and the command icons.
#include "TempAppFolders.h"
#include "app/ui/MainWindow.h"
#include "app/ui/Ribbon.h"
#include "app/ui/RibbonKeyTips.h"
#include "board/ui/BoardFeature.h"
#include "staff/ui/EmployeeListView.h"
#include "staff/ui/EmployeesFeature.h"

#include <QAction>
#include <QDirIterator>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using namespace rtb;

namespace {

// Builds a started window at a chosen size; the defaults are the size the data rows call the
// design width.
class Fixture : public TempAppFolders {
public:
    explicit Fixture(int width = 937, int height = 645) {
        form = std::make_unique<MainWindow>();
        form->runWizard = [] { return FirstRunAnswers{"Friday", QTime(0, 0), "Main"}; };
        form->startUp();
        form->show();
        // Sized once framed: a new window is fitted to the screen then.
        (void)QTest::qWaitForWindowExposed(form.get());
        form->resize(width, height);
        form->activateWindow();
    }
    Ribbon* ribbon() const { return form->ribbon(); }
    // Where a key the user types goes.
    QWidget* focus() const { return form->focusWidget() ? form->focusWidget() : form.get(); }
    // The area the ribbon pages are shown in. pageFits measures every group in its coordinates.
    QWidget* viewport() const { return ribbon()->pagesViewport(); }
    // Every group of the page lies inside the ribbon's view, none squeezed below its needs.
    bool pageFits(int page) const {
        for (RibbonGroup* g : ribbon()->groups(page)) {
            // The group's rectangle in viewport coordinates. For example, a group at x 900 and 120
            // wide in a 937-wide view reaches 1020 and fails.
            const QRect r(g->mapTo(viewport(), QPoint()), g->size());
            if (!viewport()->rect().contains(r) || g->width() < g->minimumSizeHint().width())
                return false;
        }
        // Even when every group fits, a horizontal scroll bar on the "RibbonPages" scroll area
        // means the page still needs scrolling, so that fails too.
        return !ribbon()
                    ->findChild<QScrollArea*>("RibbonPages")
                    ->horizontalScrollBar()
                    ->isVisible();
    }
    std::unique_ptr<MainWindow> form;
};

// Runs `check` once `menu` is open, then closes it: a drop-down button's popup runs an event
// loop of its own until it closes.
void whenOpen(QMenu* menu, std::function<void()> check, bool* opened) {
    // Parented to the menu, so the timer goes with it. Every 5 ms it checks whether the menu is
    // open and does nothing until it is. It then stops, schedules its own deletion, runs check,
    // sets the flag and closes the menu. It must be started before the click that opens the popup,
    // because that click does not return until the popup closes.
    auto* poll = new QTimer(menu);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, menu, [=] {
        if (!menu->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        check();
        *opened = true;
        menu->close();
    });
    poll->start();
}

// Sorts a colour into three kinds. qGray weighs red 11, green 16 and blue 5 out of 32. Below 100
// the colour is dark, for example (40,40,40). Otherwise it is blue when blue beats red by more
// than 8: (200,215,235) has grey value 213, and 235 > 208, so it is blue. Anything else, such as
// (220,220,220), is grey.
QString kindOf(QColor c) {
    if (qGray(c.rgb()) < 100)
        return QStringLiteral("dark");
    if (c.blue() > c.red() + 8)
        return QStringLiteral("blue");
    return QStringLiteral("grey");
}

// The ribbon's own background, right of its last page tab.
QColor ribbonBackground(Ribbon* ribbon) {
    // grab renders what the ribbon draws now, so the sampled colour follows the current style.
    return ribbon->grab().toImage().pixelColor(ribbon->width() - 40, 4);
}

QImage rendered(const QIcon& icon) {
    // One fixed size, pixel ratio and format, so two icons with the same drawing give equal
    // images.
    return icon.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestRibbonLooks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two window widths. At each one, every page must fit without scrolling.
    void everyGroupFitsAndEveryCommandIsReachable_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("design width") << 937;
        QTest::newRow("1280") << 1280;
    }
    void everyGroupFitsAndEveryCommandIsReachable() {
        QFETCH(int, width);
        Fixture fx(width);
        QVERIFY(QTest::qWaitForWindowExposed(fx.form.get()));
        for (int page = 0; page < 3; ++page) {
            fx.ribbon()->setCurrentPage(page);
            // QTRY because the layout settles over events after a page change.
            QTRY_VERIFY2(fx.pageFits(page), qPrintable(QString::number(page)));
            for (RibbonGroup* g : fx.ribbon()->groups(page)) {
                const bool folded = g->groupSize() == RibbonGroupSize::Collapsed;
                // The drop-down button shows exactly when the group is collapsed.
                QCOMPARE(g->dropDownButton()->isVisible(), folded);
                QStringList cut; // commands not on show or squeezed
                // Collects the names of tool buttons that are hidden or narrower than their
                // minimum size hint.
                const auto check = [&cut, g] {
                    for (QToolButton* b : g->content()->findChildren<QToolButton*>())
                        if (!b->isVisible() || b->width() < b->minimumSizeHint().width())
                            cut << b->objectName();
                };
                // A folded group shows its commands in the drop-down's menu, so the check runs
                // while that menu is open.
                if (folded) {
                    bool opened = false;
                    whenOpen(g->dropDownButton()->menu(), check, &opened);
                    QTest::mouseClick(g->dropDownButton(), Qt::LeftButton);
                    QTRY_VERIFY(opened);
                } else {
                    check();
                }
                // The failure message names the cut buttons.
                QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u' ')));
            }
        }
    }

    void groupsShrinkFromTheRightAndGrowBack() {
        Fixture fx(1920, 1000);
        QVERIFY(QTest::qWaitForWindowExposed(fx.form.get()));
        const QList<RibbonGroup*> home = fx.ribbon()->groups(0);
        // At 1920 every Home group is at full size. At 937 at least one must shrink, and all must
        // grow back once the window is wide again.
        QTRY_VERIFY(fx.pageFits(0));
        for (RibbonGroup* g : home)
            QCOMPARE(g->groupSize(), RibbonGroupSize::Large);
        fx.form->resize(937, 645);
        QTRY_VERIFY(fx.pageFits(0));
        QVERIFY(std::any_of(home.begin(), home.end(), [](RibbonGroup* g) {
            return g->groupSize() != RibbonGroupSize::Large;
        }));
        fx.form->resize(1920, 1000);
        QTRY_VERIFY(std::all_of(home.begin(), home.end(), [](RibbonGroup* g) {
            return g->groupSize() == RibbonGroupSize::Large;
        }));
        QTRY_VERIFY(fx.pageFits(0));
    }

    void keyTipOpensAFoldedGroup() {
        // At 700 wide at least one Home group collapses, which QTRY waits for below.
        Fixture fx(700);
        QVERIFY(QTest::qWaitForWindowExposed(fx.form.get()));
        const auto firstFolded = [&fx]() -> RibbonGroup* {
            for (RibbonGroup* g : fx.ribbon()->groups(0))
                if (g->groupSize() == RibbonGroupSize::Collapsed)
                    return g;
            return nullptr;
        };
        QTRY_VERIFY(firstFolded());
        RibbonGroup* folded = firstFolded();
        QTest::keyClick(fx.focus(), Qt::Key_F10);
        QTest::keyClick(fx.focus(), Qt::Key_H);
        RibbonKeyTips* tips = fx.ribbon()->keyTips();
        // tipWidgets and tips share indexes, so "at" finds the folded group's tip; -1 would mean
        // the group has no tip.
        const qsizetype at = tips->tipWidgets().indexOf(folded->dropDownButton());
        QVERIFY(at >= 0);
        bool opened = false;
        whenOpen(
            folded->dropDownButton()->menu(), [] {}, &opened);
        // Types the tip one character at a time. Qt::Key_0 to Key_9 and Key_A to Key_Z follow the
        // ASCII codes, so the offsets work for digits and capital letters. For example, "R1" gives
        // Key_R and then Key_1.
        for (QChar c : tips->tips().at(at)) {
            const int key =
                c.isDigit() ? Qt::Key_0 + (c.unicode() - u'0') : Qt::Key_A + (c.unicode() - u'A');
            QTest::keyClick(fx.focus(), Qt::Key(key));
        }
        QTRY_VERIFY(opened);
    }

    // Each row gives a style's action name and the colour kind expected for the ribbon and for the
    // employee list.
    void eachStyleIsALookOfTheWholeWindow_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("ribbonKind");
        QTest::addColumn<QString>("listKind");
        QTest::newRow("Obsidian") << "ObsidianStyle"
                                  << "dark"
                                  << "dark";
        QTest::newRow("Luna") << "LunaStyle"
                              << "blue"
                              << "blue";
        QTest::newRow("Silver") << "SilverStyle"
                                << "grey"
                                << "grey";
    }
    void eachStyleIsALookOfTheWholeWindow() {
        QFETCH(QString, command);
        QFETCH(QString, ribbonKind);
        QFETCH(QString, listKind);
        Fixture fx(1280, 800);
        QVERIFY(QTest::qWaitForWindowExposed(fx.form.get()));
        EmployeeListView* list = fx.form->employees()->list();
        // Windows Style, the first start's: the system's colours.
        QCOMPARE(ribbonBackground(fx.ribbon()), QApplication::palette().color(QPalette::Window));
        QCOMPARE(fx.form->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Window));
        // Kept to check that Windows Style brings the list back to exactly this colour.
        const QColor systemList = list->panelColor();

        fx.form->board()->commands().action(command)->trigger();
        // QTRY because the ribbon repaints with the new style only after events are handled.
        QTRY_COMPARE(kindOf(ribbonBackground(fx.ribbon())), ribbonKind);
        QCOMPARE(kindOf(fx.form->palette().color(QPalette::Window)), ribbonKind);
        QCOMPARE(kindOf(list->panelColor()), listKind);

        // Going back to WindowsStyle must restore the system colours exactly, not just colours of
        // the same kind.
        fx.form->board()->commands().action("WindowsStyle")->trigger();
        QTRY_COMPARE(ribbonBackground(fx.ribbon()),
                     QApplication::palette().color(QPalette::Window));
        QCOMPARE(list->panelColor(), systemList);
        QCOMPARE(fx.form->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Window));
    }

    void everyCommandShowsAnIconOfOurOwn() {
        Fixture fx(1920, 1000);
        QList<QImage> ours;
        // Renders every SVG in the two resource folders. More than 30 shows that the resources
        // were found.
        for (const QString& folder : {QStringLiteral(":/icons"), QStringLiteral(":/reports")}) {
            QDirIterator it(folder, {QStringLiteral("*.svg")});
            while (it.hasNext())
                ours << rendered(QIcon(it.next()));
        }
        QVERIFY(ours.size() > 30);
        QList<QAction*> actions;
        // Collects each tool button's default action and each application menu entry. Separators
        // and actions named RecentItem are left out.
        for (QToolButton* b : fx.ribbon()->findChildren<QToolButton*>())
            if (b->defaultAction())
                actions << b->defaultAction();
        for (QAction* a : fx.ribbon()->applicationMenu()->actions())
            if (!a->isSeparator() && !a->objectName().startsWith("RecentItem"))
                actions << a;
        QVERIFY(actions.size() > 30);
        for (QAction* a : actions)
            QVERIFY2(!a->icon().isNull() && ours.contains(rendered(a->icon())),
                     qPrintable(a->objectName()));
    }
};

// QTEST_MAIN supplies main and the application object the widgets need.
QTEST_MAIN(TestRibbonLooks)
#include "tst_ribbonlooks.moc"
