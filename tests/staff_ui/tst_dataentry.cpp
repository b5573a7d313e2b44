// Typing into the employee and termination dialogs as a user does: real clicks and keys.
#include "EmployeesWindow.h"
#include "staff/ui/EmployeeDialog.h"
#include "staff/ui/TerminationDialog.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace rtb;

namespace {

// The calendar a date box dropped down, if one is shown.
QCalendarWidget* shownCalendar() {
    // Looks through the visible top-level widgets. A dropped-down calendar may be a top-level
    // popup itself or a visible child of one.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (auto* c = qobject_cast<QCalendarWidget*>(top))
            return c;
        for (auto* c : top->findChildren<QCalendarWidget*>())
            if (c->isVisible())
                return c;
    }
    return nullptr;
}

// What a box shows: line edits and spin boxes both call it "text".
QString shownText(QWidget* box) {
    return box->property("text").toString();
}

void selectTab(EmployeeDialog* dlg, int index) {
    auto* tabs = dlg->findChild<QTabWidget*>("PageControl1");
    QTabBar* bar = tabs->tabBar();
    // Clicks the centre of the tab's rectangle so the switch goes through the tab bar, and
    // QTRY_COMPARE waits for the page to change.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QTRY_COMPARE(tabs->currentIndex(), index);
}

// A click at `at` in `box`, delivered to the part of the box under the mouse as the window
// system does (the text field of a spin box, the arrow of a date box).
void clickAt(QWidget* box, QPoint at) {
    // childAt finds the inner widget under the point; if there is none, the box itself takes the
    // click. The point is mapped into the target's coordinates.
    QWidget* target = box->childAt(at);
    if (!target)
        target = box;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(box, at));
}

// A click a few pixels in from the box's left or right edge.
void clickNear(QWidget* box, bool right) {
    // 8 px from the right lands on a drop-down arrow, 6 px from the left on the start of the text,
    // at the vertical middle.
    clickAt(box, QPoint(right ? box->width() - 8 : 6, box->height() / 2));
}

} // namespace

class TestDataEntry : public QObject {
    Q_OBJECT

private slots:
    void datesAreTypedWithSlashes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        // Each row gives the box's object name, its tab, the dataset field it writes, the typed
        // text, the stored date and the text shown after leaving. For example, "12/01/1985" shows
        // as "12/1/1985".
        QTest::newRow("birthday") << "DBBirthDay" << 2 << "BirthDay"
                                  << "3/14/1990" << QDate(1990, 3, 14) << "3/14/1990";
        QTest::newRow("birthday, two-digit parts")
            << "DBBirthDay" << 2 << "BirthDay"
            << "12/01/1985" << QDate(1985, 12, 1) << "12/1/1985";
        // Letters are refused as they are typed, so "7/4x/19a85" lands as 7/4/1985.
        QTest::newRow("birthday, letters refused")
            << "DBBirthDay" << 2 << "BirthDay"
            << "7/4x/19a85" << QDate(1985, 7, 4) << "7/4/1985";
        QTest::newRow("hire date") << "DBPlannerDatePicker1" << 0 << "DateHired"
                                   << "1/2/2023" << QDate(2023, 1, 2) << "1/2/2023";
    }
    void datesAreTypedWithSlashes() {
        QFETCH(QString, box);
        QFETCH(int, tab);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        Window w;
        w.feature->startUp();
        w.window.show();
        bool done = false;
        // Queued before the action that opens the dialog, so the step runs once the dialog is up.
        whenModal<EmployeeDialog>([&](EmployeeDialog* dlg) {
            selectTab(dlg, tab);
            auto* edit = dlg->findChild<QWidget*>(box);
            clickNear(edit, false);
            QTRY_VERIFY(edit->hasFocus());
            // Ctrl+A selects whatever the box shows, so the typed text replaces it.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, Qt::Key_Tab);
            QTRY_VERIFY(!edit->hasFocus()); // Tab leaves the box at once
            QCOMPARE(shownText(edit), shown);
            // The field is read back as an OLE date from the employee row being added.
            QCOMPARE(oleDateToDate(w.emp.asFloat(field)), date);
            done = true;
        });
        w.feature->action("ActAddEmp")->trigger();
        QTRY_VERIFY(done);
    }

    void unreadableDateIsRefusedOnLeave() {
        Window w;
        w.feature->startUp();
        w.window.show();
        MessageCatcher messages;
        bool done = false;
        whenModal<EmployeeDialog>([&](EmployeeDialog* dlg) {
            selectTab(dlg, 2);
            auto* edit = dlg->findChild<QWidget*>("DBBirthDay");
            clickNear(edit, false);
            QTRY_VERIFY(edit->hasFocus());
            // February has no 30th, so this date cannot be read.
            QTest::keyClicks(edit, "2/30/1990");
            QTest::keyClick(edit, Qt::Key_Tab);
            // The catcher answers the one message box, whose text quotes the typed date.
            QTRY_COMPARE(messages.texts.size(), 1);
            QVERIFY(messages.texts.at(0).contains("2/30/1990"));
            dlg->activateWindow(); // no window manager gives it back on this platform
            QTRY_VERIFY(edit->hasFocus());
            QCOMPARE(shownText(edit), QStringLiteral("2/30/1990")); // kept to be corrected
            // Nothing is stored for a refused date.
            QVERIFY(w.emp.isNull(u"BirthDay"));
            done = true;
        });
        w.feature->action("ActAddEmp")->trigger();
        QTRY_VERIFY(done);
    }

    void calendarOpensOnTheDatesMonth_data() {
        QTest::addColumn<QDate>("stored");
        QTest::addColumn<QDate>("opensOn");
        // Window sets the clock to 2024-03-14, so an empty birthday opens on that day.
        QTest::newRow("empty: today") << QDate() << QDate(2024, 3, 14);
        QTest::newRow("a birthday") << QDate(1985, 7, 4) << QDate(1985, 7, 4);
    }
    void calendarOpensOnTheDatesMonth() {
        QFETCH(QDate, stored);
        QFETCH(QDate, opensOn);
        Window w;
        w.add("Ann", "Adams", "Cook", 1);
        if (stored.isValid()) {
            w.emp.edit();
            // Stored on Ann's row, which ActEditEmp opens.
            w.emp.setValue(u"BirthDay", toOleDate(stored));
            w.emp.post();
        }
        w.feature->startUp();
        w.window.show();
        bool done = false;
        whenModal<EmployeeDialog>([&](EmployeeDialog* dlg) {
            selectTab(dlg, 2);
            auto* edit = dlg->findChild<QWidget*>("DBBirthDay");
            clickNear(edit, true); // the drop-down arrow
            QCalendarWidget* calendar = nullptr;
            QTRY_VERIFY((calendar = shownCalendar()));
            QCOMPARE(calendar->yearShown(), opensOn.year());
            QCOMPARE(calendar->monthShown(), opensOn.month());
            QCOMPARE(calendar->selectedDate(), opensOn);
            // The keys go to the calendar at once; Enter takes the highlighted day into the box.
            QTRY_VERIFY(calendar->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            // Right moves the highlight one day and Return accepts it. So 1985-07-04 becomes
            // 1985-07-05, and an empty birthday becomes 2024-03-15.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_VERIFY(!shownCalendar());
            QCOMPARE(oleDateToDate(w.emp.asFloat(u"BirthDay")), opensOn.addDays(1));
            done = true;
        });
        w.feature->action("ActEditEmp")->trigger();
        QTRY_VERIFY(done);
    }

    void positionArrowOpensTheListAndLeavingEmptyIsRefused() {
        Window w;
        w.feature->startUp();
        w.window.show();
        MessageCatcher messages;
        bool done = false;
        whenModal<EmployeeDialog>([&](EmployeeDialog* dlg) {
            auto* level = dlg->findChild<QComboBox*>("DBComboBox1");
            // The ID box has focus when the dialog opens. The message checks after it show that
            // opening the list does not count as leaving the position box.
            QTRY_VERIFY(dlg->findChild<QLineEdit*>("DBEdit3")->hasFocus());
            clickNear(level, true);
            QTRY_VERIFY(level->view()->isVisible());
            QVERIFY(messages.texts.isEmpty());
            QAbstractItemView* list = level->view();
            // With positions Cook and Server, Down then Return picks Server.
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
            QTRY_VERIFY(!list->isVisible());
            QCOMPARE(w.emp.asString(u"Level"), QStringLiteral("Server"));
            QVERIFY(messages.texts.isEmpty());

            // Emptied and left: that is the moment to ask for a value.
            QTRY_VERIFY(level->lineEdit()->hasFocus());
            level->lineEdit()->clear();
            QTest::keyClick(level->lineEdit(), Qt::Key_Tab);
            QTRY_COMPARE(messages.texts,
                         QStringList{"Position / Employment Level must have a value. Please "
                                     "enter a Position / Employment Level"});
            done = true;
        });
        w.feature->action("ActAddEmp")->trigger();
        QTRY_VERIFY(done);
    }

    void focusedBoxesTakeTypingAtOnce_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("clickX"); // from the left; negative: from the right
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        // Times compare as OLE day fractions; for example, 9:30 is about 0.3958.
        const auto time = [](int h, int m) { return QVariant(toOleTime(QTime(h, m))); };
        // x = 4 lands on the hour section, 16 just past it, and 30 on the minutes. Typing "15"
        // into the minutes alone leaves the hour at 0, giving 0:15.
        QTest::newRow("time, hour clicked") << "DBTimeSunFrom" << 3 << 4 << "0930"
                                            << "SunFrom" << time(9, 30);
        QTest::newRow("time, after the hour clicked") << "DBTimeMonTo" << 3 << 16 << "1745"
                                                      << "MonTo" << time(17, 45);
        QTest::newRow("time, minutes clicked") << "DBTimeTueFrom" << 3 << 30 << "15"
                                               << "TueFrom" << time(0, 15);
        // -10 clicks 10 px in from the phone box's right end, and the stored digits carry the
        // mask's punctuation.
        QTest::newRow("phone clicked past its end") << "DBEditPhone" << 0 << -10 << "5551234567"
                                                    << "Phone" << QVariant("(555) 123-4567");
        // clickX 0 means no click: switching to the tab alone must put the focus in the SSN box.
        QTest::newRow("SSN reached by the Personal tab") << "DBEditSSN" << 2 << 0 << "123456789"
                                                         << "SSN" << QVariant("123-45-6789");
    }
    void focusedBoxesTakeTypingAtOnce() {
        QFETCH(QString, box);
        QFETCH(int, tab);
        QFETCH(int, clickX);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        Window w;
        w.feature->startUp();
        w.window.show();
        bool done = false;
        whenModal<EmployeeDialog>([&](EmployeeDialog* dlg) {
            QTRY_VERIFY(dlg->findChild<QLineEdit*>("DBEdit3")->hasFocus());
            selectTab(dlg, tab); // by the mouse, as a user switches tabs
            auto* edit = dlg->findChild<QWidget*>(box);
            if (clickX != 0) {
                const int x = clickX > 0 ? clickX : edit->width() + clickX;
                clickAt(edit, QPoint(x, edit->height() / 2));
            }
            QTRY_VERIFY(edit->hasFocus());
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_VERIFY(!edit->hasFocus());
            QCOMPARE(w.emp.value(field), value);
            done = true;
        });
        w.feature->action("ActAddEmp")->trigger();
        QTRY_VERIFY(done);
    }

    void cancelIsReachedWithTab() {
        Window w;
        w.feature->startUp();
        w.window.show();
        int result = -1;
        whenModal<EmployeeDialog>([&](EmployeeDialog* dlg) {
            auto* addAnother = dlg->findChild<QPushButton*>("btnAddAnother");
            auto* cancel = dlg->findChild<QPushButton*>("btnCancel");
            // Focus is set on Add Another by code, so a single Tab must reach Cancel.
            addAnother->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(addAnother->hasFocus());
            QTest::keyClick(addAnother, Qt::Key_Tab);
            QTRY_VERIFY(cancel->hasFocus());
            // Space presses the focused button.
            QTest::keyClick(cancel, Qt::Key_Space);
            QTRY_VERIFY(!dlg->isVisible());
            result = dlg->result();
        });
        w.feature->action("ActAddEmp")->trigger();
        QTRY_COMPARE(result, int(QDialog::Rejected));
        // Cancel leaves no employee row.
        QCOMPARE(w.emp.storedRowCount(), 0);
    }

    void okClosesWithTheEmptyFirstNameFocused() {
        Window w;
        w.feature->startUp();
        w.window.show();
        MessageCatcher messages;
        int result = -1;
        whenModal<EmployeeDialog>([&](EmployeeDialog* dlg) {
            auto* id = dlg->findChild<QLineEdit*>("DBEdit3");
            QTRY_VERIFY(id->hasFocus());
            // An ID but no names or position; OK still closes the dialog as Accepted.
            QTest::keyClicks(id, "5");
            auto* first = dlg->findChild<QLineEdit*>("DBEdit1");
            clickNear(first, false);
            QTRY_VERIFY(first->hasFocus());
            QTest::keyClick(first, Qt::Key_Return); // OK is the default button
            QTRY_VERIFY(!dlg->isVisible());
            result = dlg->result();
        });
        w.feature->action("ActAddEmp")->trigger();
        QTRY_COMPARE(result, int(QDialog::Accepted));
        // One message per missing required field, in this order: last name, first name, position.
        QCOMPARE(messages.texts, (QStringList{"Last Name is required.", "First Name is required.",
                                              "Position / Employment Level is required."}));
        QCOMPARE(w.emp.storedRowCount(), 0); // no first name: the new record is discarded
        // Discarding the new record leaves the dataset browsing rather than inserting.
        QCOMPARE(w.emp.state(), DataSet::State::Browse);
    }

    void addAnotherTakesTheFocusedBoxAndStartsCleanly() {
        Window w;
        w.feature->startUp();
        w.window.show();
        MessageCatcher messages;
        bool done = false;
        whenModal<EmployeeDialog>([&](EmployeeDialog* dlg) {
            auto* id = dlg->findChild<QLineEdit*>("DBEdit3");
            QTRY_VERIFY(id->hasFocus());
            QTest::keyClicks(id, "5");
            QTest::keyClick(id, Qt::Key_Tab);
            auto* first = dlg->findChild<QLineEdit*>("DBEdit1");
            clickNear(first, false);
            QTest::keyClicks(first, "Ann");
            QTest::keyClick(first, Qt::Key_Tab);
            auto* last = dlg->findChild<QLineEdit*>("DBEdit2");
            QTRY_VERIFY(last->hasFocus());
            QTest::keyClicks(last, "Lee");
            auto* level = dlg->findChild<QComboBox*>("DBComboBox1");
            clickNear(level, false);
            QTRY_VERIFY(level->lineEdit()->hasFocus());
            QTest::keyClicks(level->lineEdit(), "Cook");
            // Clicked with the focus still in the position box.
            QTest::mouseClick(dlg->findChild<QPushButton*>("btnAddAnother"), Qt::LeftButton);
            QTRY_VERIFY(id->hasFocus()); // the next record starts at its ID
            // The first record (ID 5, Ann Lee, Cook) was posted, including the position still
            // being typed when the button was clicked.
            QCOMPARE(w.emp.storedRowCount(), 1);
            // The position box starts empty for the new record.
            QCOMPARE(level->currentText(), QString());
            done = true;
        });
        w.feature->action("ActAddEmp")->trigger();
        QTRY_VERIFY(done);
        QCOMPARE(messages.texts, QStringList{}); // the new, empty record asks for nothing yet
    }

    void terminationLabelsDoNotOverlap() {
        // There is no Window here, so the clock is set directly and reset at the end.
        Clock::setNow(QDateTime(QDate(2024, 3, 14), QTime(10, 0)));
        QWidget parent;
        parent.resize(900, 700);
        parent.show();
        TerminationDialog dialog(&parent);
        bool checked = false;
        whenModal<TerminationDialog>([&](TerminationDialog* dlg) {
            // The dialog's size equals its minimum size.
            QCOMPARE(dlg->size(), dlg->minimumSize()); // a fixed dialog frame
            auto* label = dlg->findChild<QLabel*>("Label1");
            QList<QWidget*> parts{label};
            for (auto* l : dlg->findChildren<QLabel*>())
                if (l->text() == "Notes")
                    parts << l;
            parts << dlg->findChild<QCalendarWidget*>("MonthCalendar1")
                  << dlg->findChild<QPlainTextEdit*>("DBMemo1")
                  << dlg->findChild<QPushButton*>("BtnOK")
                  << dlg->findChild<QPushButton*>("BtnCancel");
            // Six parts: the caption, the Notes label, the calendar, the memo and both buttons.
            // Each must lie inside the dialog and meet no other.
            QCOMPARE(parts.size(), 6);
            for (int i = 0; i < parts.size(); ++i) {
                const QRect a(parts[i]->mapTo(dlg, QPoint()), parts[i]->size());
                QVERIFY2(dlg->rect().contains(a), qPrintable(parts[i]->objectName()));
                for (int j = i + 1; j < parts.size(); ++j) {
                    const QRect b(parts[j]->mapTo(dlg, QPoint()), parts[j]->size());
                    QVERIFY2(!a.intersects(b),
                             qPrintable(QStringLiteral("%1 / %2").arg(parts[i]->objectName(),
                                                                      parts[j]->objectName())));
                }
            }
            // The whole caption is shown.
            if (label->wordWrap())
                QVERIFY(label->height() >= label->heightForWidth(label->width()));
            else
                QVERIFY(label->width() >= label->sizeHint().width());
            checked = true;
        });
        // The longest names: first and last name of up to 30 characters each.
        dialog.execute("Maximiliana-Josephine Marie Bartholomew-Featherstonehaugh", QString());
        // Checked without waiting: the step must have run by the time execute returns.
        QVERIFY(checked);
        Clock::reset();
    }
};

// QTEST_MAIN gives a full QApplication, which the dialogs and widgets need.
QTEST_MAIN(TestDataEntry)
#include "tst_dataentry.moc"
