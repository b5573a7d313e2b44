// The ribbon from the keyboard: Alt or F10, key tips, and letters that run commands.
#include "TempAppFolders.h"
#include "app/AppFolders.h"
#include "app/ui/MainWindow.h"
#include "app/ui/Ribbon.h"
#include "app/ui/RibbonKeyTips.h"
#include "board/ui/BoardFeature.h"
#include "board/ui/RibbonSpinEdit.h"
#include "staff/ui/EmployeeDialog.h"
#include "staff/ui/EmployeesFeature.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QtTest>

using namespace rtb;

namespace {

// A new schedule in a temporary Documents folder, its window shown.
class Fixture : public TempAppFolders {
public:
    // The wizard hook is replaced before startUp, so the first start takes these fixed answers
    // instead of asking the user.
    Fixture() {
        form = std::make_unique<MainWindow>();
        form->runWizard = [] { return FirstRunAnswers{"Friday", QTime(0, 0), "Main"}; };
        form->startUp();
        form->show();
        // Once framed (a new window is fitted to the screen then): wide enough for every ribbon
        // group at its full size.
        (void)QTest::qWaitForWindowExposed(form.get());
        form->resize(1920, 700);
        // Activated so that key clicks reach the window and focusWidget reports a real child once
        // one takes the focus.
        form->activateWindow();
    }
    RibbonKeyTips* tips() const { return form->ribbon()->keyTips(); }
    // Falls back to the window itself when no child holds the focus, so every key click has a
    // receiver, for example right after the window is shown.
    QWidget* focus() const {
        QWidget* f = form->focusWidget();
        return f ? f : form.get();
    }
    // A key as the user types it, to whatever has the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(focus(), k, modifiers);
    }
    // A bare Alt press and release with no key in between; the press carries AltModifier as a real
    // Alt press does, and the release carries none.
    void tapAlt() const {
        QTest::keyPress(focus(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(focus(), Qt::Key_Alt);
    }

    // Declared in the derived class, so the window is destroyed before the TempAppFolders base and
    // its temporary folders.
    std::unique_ptr<MainWindow> form;
};

// True when no tip is the start of another, so typing one tip's letters can never stop early at a
// shorter tip. For example {"R", "R1"} fails because "R1" starts with "R", while {"R1", "R2"}
// passes. A duplicate also fails, because each copy starts with the other. An empty list or a list
// of one passes.
bool prefixFree(const QStringList& tips) {
    for (qsizetype i = 0; i < tips.size(); ++i)
        for (qsizetype j = 0; j < tips.size(); ++j)
            if (i != j && tips.at(j).startsWith(tips.at(i)))
                return false;
    return true;
}

} // namespace

// Each test builds its own Fixture, so every test and every data row starts from a new schedule
// and window.
class TestRibbonKeys : public QObject {
    Q_OBJECT

private slots:
    // The same test runs twice: once tapping Alt and once pressing F10.
    void altOrF10ShowsTipsAndLettersRunTheCommand_data() {
        QTest::addColumn<bool>("f10");
        QTest::newRow("Alt pressed and released") << false;
        QTest::newRow("F10") << true;
    }
    void altOrF10ShowsTipsAndLettersRunTheCommand() {
        QFETCH(bool, f10);
        Fixture fx;
        QVERIFY(QTest::qWaitForWindowExposed(fx.form.get()));
        QVERIFY(!fx.tips()->shown());
        f10 ? fx.key(Qt::Key_F10) : fx.tapAlt();
        // QTRY because the tips may only appear after queued events are handled.
        QTRY_VERIFY(fx.tips()->shown());
        // The top level offers one tip per page, in this order.
        QCOMPARE(fx.tips()->shownTips(), (QStringList{"F", "H", "S", "R"}));
        // Every badge the ribbon shows is a QLabel named "KeyTip", and all of them must be
        // visible.
        for (QLabel* badge : fx.form->ribbon()->findChildren<QLabel*>("KeyTip"))
            QVERIFY(badge->isVisible());

        // H picks page 0 and swaps the page tips for the tips of that page's commands, "A" among
        // them.
        fx.key(Qt::Key_H);
        QTRY_VERIFY(fx.tips()->shownTips().contains("A"));
        QCOMPARE(fx.form->ribbon()->currentPage(), 0);
        // The command runs once the key is handled; its dialog is answered from inside.
        fx.key(Qt::Key_A);
        QString opened;
        // Queued so that it runs inside the waiting QTRY_COMPARE below. The command's modal dialog
        // is looked for there, its title is recorded, and it is rejected as Cancel would.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<EmployeeDialog*>(QApplication::activeModalWidget()));
            auto* dialog = qobject_cast<EmployeeDialog*>(QApplication::activeModalWidget());
            opened = dialog->windowTitle();
            dialog->reject();
        });
        QTRY_COMPARE(opened, QStringLiteral("Add Employee"));
        // Running a command ends the tips.
        QVERIFY(!fx.tips()->shown());
    }

    void altWithALetterGoesToTheTipsNeverIntoABox() {
        // The keys that once typed "str" into Hours and made the shift length zero.
        Fixture fx;
        QVERIFY(QTest::qWaitForWindowExposed(fx.form.get()));
        // The Hours box starts at 8 and the All box starts checked; both are checked again after
        // the Alt keys.
        RibbonSpinEdit* hours = fx.form->board()->commands().spin("RSEHours");
        auto* all = fx.form->findChild<QCheckBox*>("AllCheck");
        QVERIFY(all->isChecked());
        // TabFocusReason puts the focus into the box the way a user tabbing into it would.
        hours->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(hours->hasFocus());
        // Each letter goes with Alt held; none of them may reach the focused spin box.
        for (Qt::Key k : {Qt::Key_S, Qt::Key_T, Qt::Key_R})
            fx.key(k, Qt::AltModifier);
        QCOMPARE(hours->text(), QStringLiteral("8"));
        // The first Escape goes back from the page's tips to the page tips; the second ends the
        // tips.
        fx.key(Qt::Key_Escape);
        fx.key(Qt::Key_Escape);
        QVERIFY(!fx.tips()->shown());
        // The schedule itself keeps 8 as well, not only the box's text.
        QCOMPARE(fx.form->workspace().schedule().defaultShiftHours(), 8);

        // Alt+A is no mnemonic of the "All" box: it only starts the tips.
        fx.key(Qt::Key_A, Qt::AltModifier);
        QVERIFY(fx.tips()->shown());
        QVERIFY(all->isChecked());
        fx.key(Qt::Key_Escape);
        QVERIFY(!fx.tips()->shown());
        QCOMPARE(all->text(), QStringLiteral("All")); // no underlined letter of its own
    }

    void escGoesBackAndAClickEnds() {
        Fixture fx;
        QVERIFY(QTest::qWaitForWindowExposed(fx.form.get()));
        fx.key(Qt::Key_F10);
        fx.key(Qt::Key_S);
        // S selects page 1, whose tips include "T" and "R".
        QCOMPARE(fx.form->ribbon()->currentPage(), 1);
        QVERIFY(fx.tips()->shownTips().contains("T"));
        fx.key(Qt::Key_R); // the styles' tips go on with a digit
        QCOMPARE(fx.tips()->shownTips(), (QStringList{"R4", "R3", "R1", "R2"}));
        fx.key(Qt::Key_Escape); // forgets the R
        QVERIFY(fx.tips()->shownTips().contains("T"));
        fx.key(Qt::Key_Escape); // back to the pages
        QCOMPARE(fx.tips()->shownTips(), (QStringList{"F", "H", "S", "R"}));
        // A click outside the ribbon ends the tips at once, whatever level they are at.
        QTest::mouseClick(fx.form->boardArea(), Qt::LeftButton);
        QVERIFY(!fx.tips()->shown());

        fx.tapAlt();
        fx.key(Qt::Key_S);
        fx.key(Qt::Key_R);
        // R1 is the LunaStyle command: its action becomes checked and the schedule's view stores
        // style 2.
        fx.key(Qt::Key_1);
        QTRY_VERIFY(fx.form->findChild<QAction*>("LunaStyle")->isChecked());
        QCOMPARE(fx.form->workspace().schedule().view().style, 2);
        // F10 works again straight after a command has run.
        fx.key(Qt::Key_F10);
        fx.key(Qt::Key_H);
        fx.key(Qt::Key_H); // "&Hours": into the box, ready for digits
        QTRY_VERIFY(fx.form->board()->commands().spin("RSEHours")->hasFocus());

        fx.key(Qt::Key_F10);
        // The application menu is a popup with its own event loop, so it is found and closed from
        // a queued call, as the dialog is above.
        fx.key(Qt::Key_F); // the application menu drops down
        QMenu* shown = nullptr;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            shown->close();
        });
        // Compares the pointers: the popup must be the ribbon's own application menu.
        QTRY_COMPARE(shown, fx.form->ribbon()->applicationMenu());
    }

    void everyCommandOfAPageHasATipOfItsOwn() {
        Fixture fx;
        QStringList positions;
        // Fifteen positions are set and the employees feature is reloaded before the window is
        // checked, so the tips are tested with that many positions in place.
        for (int i = 1; i <= 15; ++i)
            positions << QStringLiteral("Cook %1").arg(i);
        fx.form->workspace().schedule().setPositions(positions);
        fx.form->employees()->positionsReloaded();
        QVERIFY(QTest::qWaitForWindowExposed(fx.form.get()));
        Ribbon* ribbon = fx.form->ribbon();
        // H, S and R lead to pages 0, 1 and 2, as the check on currentPage below confirms.
        const Qt::Key pageKeys[] = {Qt::Key_H, Qt::Key_S, Qt::Key_R};
        for (int page = 0; page < 3; ++page) {
            fx.key(Qt::Key_F10);
            fx.key(pageKeys[page]);
            QCOMPARE(ribbon->currentPage(), page);
            // tips() holds every tip of the page. A failure message lists them all.
            const QStringList tips = fx.tips()->tips();
            QVERIFY2(prefixFree(tips), qPrintable(tips.join(' ')));
            // tipWidgets lines up with tips. Every button or spin box visible within the page must
            // be in it; isVisibleTo skips widgets hidden inside the page.
            const QList<QWidget*> tipped = fx.tips()->tipWidgets();
            QWidget* pageWidget = ribbon->pageWidget(page);
            for (QWidget* w : pageWidget->findChildren<QWidget*>()) {
                const bool command =
                    qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w);
                if (command && w->isVisibleTo(pageWidget))
                    QVERIFY2(tipped.contains(w), qPrintable(w->objectName()));
            }
            // Two Escapes end the tips before the next page's F10.
            fx.key(Qt::Key_Escape);
            fx.key(Qt::Key_Escape);
        }
    }
};

// QTEST_MAIN supplies main and the application object the widgets need.
QTEST_MAIN(TestRibbonKeys)
#include "tst_ribbonkeys.moc"
