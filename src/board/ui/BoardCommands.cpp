/*
 * Builds the board's ribbon commands from one static table and binds each of them to the
 * BoardController. The constructor adds the date picker first and then walks commandTable(), where
 * addCommand makes a ribbon action, an exclusive choice, a menu entry or a labelled spin box and
 * routes the control's value through runHandler to the table's function. Each ribbon control goes
 * into m_entries with its group, so action() and spin() can find it by object name. Signals from
 * the schedule and the controller then call syncFromSettings, updateWorkweekCaptions and
 * showPicker, which write the stored values back into the controls without running any handler.
 */
#include "BoardCommands.h"

#include "RibbonSpinEdit.h"
#include "WorkweekDialog.h"
#include "board/BoardController.h"
#include "board/PlanningWeek.h"
#include "data/DateTimeUtil.h"
#include "shell/ui/CommandIcons.h"
#include "shell/ui/RunHandler.h"
#include "shell/ui/SectionClick.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>

namespace rtb {

namespace {

// One tip shared by the planning-week button and both of its menu entries.
constexpr char kWeekTip[] =
    "Changing the Planning Week changes the week Employee Hours are totaled "
    "for. Incriment or decriment 1 week at a time.";

// The table holds plain C strings; each one becomes a QString here, at the moment its control is
// made.
QString latin1(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

// One ribbon command or control. Its handler gets the control's new value: a spin edit's
// number, a check command's state, a choice's value; other commands get 0.
struct BoardCommands::Command {
    enum Kind { Button, LargeButton, Check, Choice, Spin, MenuItem };
    // Chooses in addCommand whether a spin box, a menu entry or a ribbon action is made, and which
    // signal of that control reaches the handler.
    Kind kind;
    // Serves both as the Qt object name and as the key under which action(), spin() and a
    // MenuItem's group find the control.
    const char* objectName;
    const char* caption = "";   // an action's text, a spin edit's label
    const char* group = "";     // the ribbon group; of a MenuItem, the command whose menu holds it
    int help = 0;               // the help topic
    const char* icon = nullptr; // the name of its icon in the program's set
    const char* statusTip = nullptr;
    const char* toolTip = nullptr;
    int value = 0; // a Choice's value: checked where the setting holds it
    const char* keyTip = nullptr;
    int minimum = 0; // a Spin's range
    int maximum = 0;
    // A captureless lambda converts to this pointer. When it is left null, as for the
    // planning-week button, using the control does nothing.
    void (*run)(BoardCommands& commands, int value) = nullptr;
};

// The commands in their ribbon order, after the date picker.
std::span<const BoardCommands::Command> BoardCommands::commandTable() {
    using C = Command;
    // Runs the optional chooseStyle hook before the board changes style; value is the Choice's
    // stored number, 0 to 3.
    static constexpr auto style = [](BoardCommands& c, int value) {
        if (c.chooseStyle)
            c.chooseStyle(value);
        c.m_board.changeStyle(value);
    };
    // Receives the minutes per row, 15, 30 or 60, from the Choice's value.
    static constexpr auto timeLine = [](BoardCommands& c, int unit) {
        c.m_board.changeTimeLine(unit);
    };
    // Both workweek buttons open the same dialog, whichever one was pressed, and ignore the value.
    static constexpr auto workweek = [](BoardCommands& c, int) { c.runWorkweekDialogCommand(); };
    // Static and constexpr, so the span returned below stays valid for the life of the program.
    // Entries enter m_entries in this order, and a MenuItem has to come after the command whose
    // menu holds it, because addCommand looks that command up as soon as it reaches the MenuItem.
    static constexpr Command table[] = {
        // Planner Navigation: the four steps show only their icons; their key tips number them
        // in this order.
        {.kind = C::Button,
         .objectName = "ActBackwardAWeek",
         .group = "RGPlannerNav",
         .help = 540,
         .icon = "week-back",
         .statusTip = "Go back 1 Page.",
         .toolTip = "Go back 1 Schedule Page.",
         .keyTip = "V1",
         .run = [](BoardCommands& c, int) { c.m_board.backwardAWeek(); }},
        {.kind = C::Button,
         .objectName = "ActBackwardADay",
         .group = "RGPlannerNav",
         .help = 540,
         .icon = "day-back",
         .statusTip = "Go back a day.",
         .toolTip = "Go back 1 day in the Schedule.",
         .keyTip = "V2",
         .run = [](BoardCommands& c, int) { c.m_board.backwardADay(); }},
        {.kind = C::Button,
         .objectName = "ActForwardADay",
         .group = "RGPlannerNav",
         .help = 540,
         .icon = "day-forward",
         .statusTip = "Go forward a day.",
         .toolTip = "Go forward 1 day in the Schedule.",
         .keyTip = "V3",
         .run = [](BoardCommands& c, int) { c.m_board.forwardADay(); }},
        {.kind = C::Button,
         .objectName = "ActForwardAWeek",
         .group = "RGPlannerNav",
         .help = 540,
         .icon = "week-forward",
         .statusTip = "Go forward 1 Page.",
         .toolTip = "Go forward 1 Schedule Page.",
         .keyTip = "V4",
         .run = [](BoardCommands& c, int) { c.m_board.forwardAWeek(); }},

        // Planner View.
        {.kind = C::Spin,
         .objectName = "RSEDays",
         .caption = "# &of Days to View",
         .group = "RGPlannerView",
         .help = 550,
         .toolTip = "Sets the number of Days in the Planner Calendar",
         .minimum = 1,
         .maximum = 7,
         .run = [](BoardCommands& c, int days) { c.m_board.setDays(days); }},
        {.kind = C::Check,
         .objectName = "HoursByView",
         .caption = "&Show Hours by View",
         .group = "RGPlannerView",
         .help = 550,
         .icon = "hours-by-view",
         .statusTip = "Shows Employees Hours based on the View of the Planner Calendar.",
         .toolTip = "Shows Employees Hours based on the View of the Schedule Calendar.",
         .run = [](BoardCommands& c, int on) { c.m_board.setHoursByView(on != 0); }},

        // Shift Duration.
        {.kind = C::Spin,
         .objectName = "RSEHours",
         .caption = "&Hours",
         .group = "RGShiftDuration",
         .help = 570,
         .minimum = 0,
         .maximum = 24,
         .run = [](BoardCommands& c, int hours) { c.m_board.setDefaultShiftHours(hours); }},
        {.kind = C::Spin,
         .objectName = "RSEMinutes",
         .caption = "&Minutes",
         .group = "RGShiftDuration",
         .help = 570,
         .minimum = 0,
         .maximum = 59,
         .run = [](BoardCommands& c, int minutes) { c.m_board.setDefaultShiftMinutes(minutes); }},

        // Application Styles, in their ribbon order; the stored values are 0 to 3.
        {.kind = C::Choice,
         .objectName = "WindowsStyle",
         .caption = "&Windows Style",
         .group = "RGStyles",
         .help = 710,
         .icon = "style-windows",
         .value = 0,
         .keyTip = "R4",
         .run = style},
        {.kind = C::Choice,
         .objectName = "ObsidianStyle",
         .caption = "&Obsidian Style",
         .group = "RGStyles",
         .help = 710,
         .icon = "style-obsidian",
         .value = 1,
         .keyTip = "R3",
         .run = style},
        {.kind = C::Choice,
         .objectName = "LunaStyle",
         .caption = "&Luna Style",
         .group = "RGStyles",
         .help = 710,
         .icon = "style-luna",
         .value = 2,
         .keyTip = "R1",
         .run = style},
        {.kind = C::Choice,
         .objectName = "SilverStyle",
         .caption = "&Silver Style",
         .group = "RGStyles",
         .help = 710,
         .icon = "style-silver",
         .value = 3,
         .keyTip = "R2",
         .run = style},

        // Planner Timeline: the minutes of one row.
        {.kind = C::Choice,
         .objectName = "ActShow15",
         .caption = "&Show Every 15 Minutes",
         .group = "RGTime",
         .help = 720,
         .icon = "timeline-15",
         .toolTip = "Show every 15 minutes in the Schedule timeline.",
         .value = 15,
         .run = timeLine},
        {.kind = C::Choice,
         .objectName = "ActShow30",
         .caption = "S&how Every 30 Minutes",
         .group = "RGTime",
         .help = 720,
         .icon = "timeline-30",
         .toolTip = "Show every 30 minutes in the Schedule timeline.",
         .value = 30,
         .run = timeLine},
        {.kind = C::Choice,
         .objectName = "ActShow60",
         .caption = "Sh&ow Every 60 Minutes",
         .group = "RGTime",
         .help = 720,
         .icon = "timeline-60",
         .toolTip = "Show every hour in the Schedule timeline.",
         .value = 60,
         .run = timeLine},

        // Planner Display.
        {.kind = C::Spin,
         .objectName = "RSETopRow",
         .caption = "&Top Row",
         .group = "RGPlannerDisplay",
         .help = 730,
         .minimum = 0,
         .maximum = 18,
         .run = [](BoardCommands& c, int hour) { c.m_board.setTopRowHour(hour); }},
        {.kind = C::Spin,
         .objectName = "RSEShading1",
         .caption = "&Shading Start",
         .group = "RGPlannerDisplay",
         .help = 730,
         .minimum = 0,
         .maximum = 24,
         .run = [](BoardCommands& c, int hour) { c.m_board.setShadingStart(hour); }},
        {.kind = C::Spin,
         .objectName = "RSEShading2",
         .caption = "S&hading End",
         .group = "RGPlannerDisplay",
         .help = 730,
         .minimum = 0,
         .maximum = 24,
         .run = [](BoardCommands& c, int hour) { c.m_board.setShadingEnd(hour); }},

        // Workweek Settings: the two workweek entries, then the planning-week drop-down.
        {.kind = C::Button,
         .objectName = "wwDay",
         .caption = "Workweek Starts on",
         .group = "RGWorkweek",
         .help = 740,
         .icon = "workweek-day",
         .toolTip = "Change the day your work week starts on.",
         .run = workweek},
        {.kind = C::Button,
         .objectName = "wwTime",
         .caption = "At the Time of",
         .group = "RGWorkweek",
         .help = 740,
         .icon = "workweek-time",
         .toolTip = "Change the time your work week starts on.",
         .run = workweek},
        {.kind = C::LargeButton,
         .objectName = "ActChangeWW",
         .caption = "Change Planning Week",
         .group = "RGWorkweek",
         .help = 740,
         .icon = "planning-week",
         .toolTip = kWeekTip},
        {.kind = C::MenuItem,
         .objectName = "ActWWDec",
         .caption = "&Previous Week",
         .group = "ActChangeWW",
         .help = 740,
         .toolTip = kWeekTip,
         .run = [](BoardCommands& c, int) { c.m_board.previousPlanningWeek(); }},
        {.kind = C::MenuItem,
         .objectName = "ActWWInc",
         .caption = "&Next Week",
         .group = "ActChangeWW",
         .help = 740,
         .toolTip = kWeekTip,
         .run = [](BoardCommands& c, int) { c.m_board.nextPlanningWeek(); }},
    };
    return table;
}

// Parented to the window, so the actions and choice groups this object owns go away together with
// the window.
BoardCommands::BoardCommands(BoardController& board, QWidget* window)
    : QObject(window), m_board(board), m_window(window) {
    // The default dialog hook: it shows WorkweekDialog modally over the window with day and time
    // as its starting values, and writes the new values back only when the dialog is accepted,
    // returning true.
    runWorkweekDialog = [this](QString& day, QTime& time) {
        WorkweekDialog dialog(day, time, m_window);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // day and time are in-out parameters: the caller reads the chosen values from them.
        day = dialog.day();
        time = dialog.time();
        return true;
    };

    // The date picker leads Planner Navigation; it alone hands its handler a date.
    // Owned by the window until a ribbon group takes it.
    m_picker = new QDateTimeEdit(m_window);
    m_picker->setObjectName(QStringLiteral("DateTimePicker1"));
    // The date can be picked from a calendar pop-up as well as typed in.
    m_picker->setCalendarPopup(true);
    m_picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    selectSectionOnClick(m_picker);
    m_picker->setToolTip(QStringLiteral("Select a date to start scheduling."));
    m_picker->setProperty(kHelpContext, 540);
    m_picker->setProperty("keyTip", QStringLiteral("D"));
    // The picker is the first entry, ahead of every table command, and is a widget entry with no
    // action.
    m_entries.append({QStringLiteral("RGPlannerNav"), nullptr, m_picker});
    // A date picked by the user is stored in the board first, and the board is then moved to show
    // it. showPicker blocks this signal whenever the board sets the picker, so the picker and the
    // board never feed each other in a loop.
    connect(m_picker, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& v) {
        runHandler(m_window, [&] {
            m_board.setPickerValue(v);
            m_board.showPickerDate();
        });
    });

    // Every command is made before followSchedule runs, because syncFromSettings expects each spin
    // and action it names to exist already.
    for (const Command& c : commandTable())
        addCommand(c);
    followSchedule();
}

// Each control's handler is wrapped once here: a null run makes the control inert, and every call
// goes through runHandler with the window.
void BoardCommands::addCommand(const Command& c) {
    const auto run = c.run;
    const auto handle = [this, run](int value) {
        if (run)
            runHandler(m_window, [&] { run(*this, value); });
    };
    const QString name = latin1(c.objectName);
    const QString group = latin1(c.group);
    // A spin box has no action: it passes its new number straight to the handler, and its setup
    // ends here.
    if (c.kind == Command::Spin) {
        RibbonSpinEdit* spin =
            makeSpin(name, latin1(c.caption), c.minimum, c.maximum, group, c.help);
        if (c.toolTip)
            spin->setToolTip(latin1(c.toolTip));
        if (c.keyTip)
            spin->setProperty("keyTip", latin1(c.keyTip));
        connect(spin, &QSpinBox::valueChanged, this, handle);
        return;
    }

    QAction* a = nullptr;
    // The owning command is found by the name given in group, so it must already have been made.
    // The first menu entry to reach it gives it a menu parented to the window, and later entries
    // are added to that menu.
    if (c.kind == Command::MenuItem) {
        // Shown in the menu of its command rather than in the ribbon.
        a = new QAction(latin1(c.caption), this);
        a->setObjectName(name);
        a->setProperty(kHelpContext, c.help);
        QAction* owner = action(group);
        if (!owner->menu())
            owner->setMenu(new QMenu(m_window));
        owner->menu()->addAction(a);
    } else {
        // Registered in m_entries for the ribbon; a LargeButton differs from a Button only in the
        // entry's large flag.
        a = makeAction(name, latin1(c.caption), group, c.help, c.kind == Command::LargeButton);
    }
    // Icons are looked up by name in the program's icon set; commands without a name show text
    // only.
    if (c.icon)
        a->setIcon(commandIcon(latin1(c.icon)));
    if (c.statusTip)
        a->setStatusTip(latin1(c.statusTip));
    if (c.toolTip)
        a->setToolTip(latin1(c.toolTip));
    if (c.keyTip)
        a->setProperty("keyTip", latin1(c.keyTip));

    switch (c.kind) {
    case Command::Check:
        a->setCheckable(true);
        // toggled carries the new checked state, which arrives at the handler as 1 or 0.
        connect(a, &QAction::toggled, this, handle);
        break;
    case Command::Choice: {
        a->setCheckable(true);
        a->setData(c.value);
        // The first Choice of a group creates that group's QActionGroup, and later Choices of the
        // same group join it.
        QActionGroup*& choices = m_choices[group];
        if (!choices)
            choices = new QActionGroup(this); // exclusive: one checked at a time
        choices->addAction(a);
        // The handler gets the Choice's table value, not the checked flag that triggered carries.
        // setChecked, as called in syncFromSettings, does not emit triggered, so a sync runs no
        // handler here.
        connect(a, &QAction::triggered, this, [handle, value = c.value] { handle(value); });
        break;
    }
    default:
        // Plain buttons and menu entries pass 0 to their handler.
        connect(a, &QAction::triggered, this, [handle] { handle(0); });
        break;
    }
}

// Only ribbon actions enter m_entries. Menu entries are children of this object instead and are
// found through action()'s fallback.
QAction* BoardCommands::makeAction(const QString& name, const QString& text, const QString& group,
                                   int help, bool large) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    a->setProperty(kHelpContext, help);
    m_entries.append({group, a, nullptr, large});
    return a;
}

// The entry holds the box rather than the spin, which is why spin() searches the box's children.
// Making the spin the label's buddy lets the & mnemonic in the caption move focus to it.
RibbonSpinEdit* BoardCommands::makeSpin(const QString& name, const QString& caption, int min,
                                        int max, const QString& group, int help) {
    auto* box = new QWidget(m_window);
    box->setObjectName(name + QStringLiteral("Box"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(2, 0, 2, 0);
    auto* label = new QLabel(caption, box);
    auto* spin = new RibbonSpinEdit(min, max, box);
    spin->setObjectName(name);
    spin->setProperty(kHelpContext, help);
    label->setBuddy(spin);
    row->addWidget(label);
    row->addWidget(spin);
    m_entries.append({group, nullptr, box});
    return spin;
}

// Ribbon entries are searched first; menu entries, which are not in m_entries, are found among
// this object's children. Returns null when neither holds the name.
QAction* BoardCommands::action(const QString& objectName) const {
    for (const RibbonEntry& e : m_entries)
        if (e.action && e.action->objectName() == objectName)
            return e.action;
    return findChild<QAction*>(objectName);
}

// Returns null when no ribbon widget holds a spin with that name.
RibbonSpinEdit* BoardCommands::spin(const QString& objectName) const {
    for (const RibbonEntry& e : m_entries)
        if (e.widget)
            if (auto* s = e.widget->findChild<RibbonSpinEdit*>(objectName))
                return s;
    return nullptr;
}

void BoardCommands::showPicker() {
    // Blocked so that putting the board's value into the picker does not call setPickerValue on
    // the board again.
    const QSignalBlocker block(m_picker);
    m_picker->setDateTime(m_board.pickerValue());
}

// Both workweek buttons carry their setting in their text, for example "Workweek Starts On
// Friday".
void BoardCommands::updateWorkweekCaptions() {
    const Schedule& s = m_board.schedule();
    action(QStringLiteral("wwDay"))->setText(workweekDayCaption(s.workweekStartDay()));
    action(QStringLiteral("wwTime"))->setText(workweekTimeCaption(s.workweekStartTime()));
}

// Changes to the view settings or the shift length, and an opened schedule, refresh every control;
// a planning-week change refreshes only the two workweek captions.
void BoardCommands::followSchedule() {
    // The controls show the stored values whoever changed them.
    const Schedule* s = &m_board.schedule();
    connect(s, &Schedule::viewSettingsChanged, this, &BoardCommands::syncFromSettings);
    connect(s, &Schedule::shiftLengthChanged, this, &BoardCommands::syncFromSettings);
    connect(s, &Schedule::planningWeekChanged, this, &BoardCommands::updateWorkweekCaptions);
    connect(s, &Schedule::opened, this, &BoardCommands::syncFromSettings);
    // The picker follows every pickerChanged signal of the board.
    connect(&m_board, &BoardController::pickerChanged, this, &BoardCommands::showPicker);
}

// The dialog opens on the schedule's stored day and time.
void BoardCommands::runWorkweekDialogCommand() {
    QString day = m_board.schedule().workweekStartDay();
    QTime time = m_board.schedule().workweekStartTime();
    if (!runWorkweekDialog || !runWorkweekDialog(day, time))
        return; // Cancel changes nothing
    // Only an accepted dialog reaches the board, which gets the day and the time together in one
    // call.
    runHandler(m_window, [&] { m_board.applyWorkweek(day, time); });
}

// Writes each stored value into its control without running that control's handler, so a sync
// never sends the same value back to the board.
void BoardCommands::syncFromSettings() {
    const ViewSettings& v = m_board.schedule().view();
    auto set = [this](const char* name, int value) {
        RibbonSpinEdit* box = spin(QString::fromLatin1(name));
        // Each spin's signals are blocked only while its value is being set.
        const QSignalBlocker block(box);
        box->setValue(value);
    };
    set("RSEDays", v.days);
    set("RSEHours", m_board.schedule().defaultShiftHours());
    set("RSEMinutes", m_board.schedule().defaultShiftMinutes());
    set("RSETopRow", v.topRow);
    set("RSEShading1", v.shadingStarts);
    set("RSEShading2", v.shadingEnds);
    // Checks the choice whose value equals the stored style. The group exists because the command
    // table made it.
    for (QAction* a : m_choices.value(QStringLiteral("RGStyles"))->actions())
        a->setChecked(a->data().toInt() == v.style);
    for (QAction* a : m_choices.value(QStringLiteral("RGTime"))->actions())
        a->setChecked(a->data().toInt() == v.timeLine);
    {
        // HoursByView listens to toggled, which setChecked does emit, so unlike the choices it
        // needs its signals blocked here.
        const QSignalBlocker block(action(QStringLiteral("HoursByView")));
        action(QStringLiteral("HoursByView"))->setChecked(m_board.hoursByView());
    }
    // The captions and the picker are refreshed as well, so a single sync brings every control in
    // line with the schedule.
    updateWorkweekCaptions();
    showPicker();
}

} // namespace rtb
