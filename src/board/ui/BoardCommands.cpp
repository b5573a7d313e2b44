#include "BoardCommands.h"

#include "RibbonSpinEdit.h"
#include "WorkweekDialog.h"
#include "board/BoardController.h"
#include "board/PlanningWeek.h"
#include "data/DataError.h"
#include "data/DateTimeUtil.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QStyle>

namespace rtb {

namespace {

const char kWeekTip[] = "Changing the Planning Week changes the week Employee Hours are totaled "
                        "for. Incriment or decriment 1 week at a time.";

// Runs a handler; a data error is shown the way every handler shows one.
template <class F> void guarded(QWidget* parent, F&& f) {
    try {
        f();
    } catch (const DataError& e) {
        QMessageBox::warning(parent, QApplication::applicationName(), e.message());
    }
}

} // namespace

BoardCommands::BoardCommands(BoardController& board, QWidget* window)
    : QObject(window), m_board(board), m_window(window) {
    runWorkweekDialog = [this](QString& day, QTime& time) {
        WorkweekDialog dialog(day, time, m_window);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        day = dialog.day();
        time = dialog.time();
        return true;
    };
    QStyle* style = QApplication::style();

    // Planner Navigation: the picker, then the four steps showing only their icons.
    m_picker = new QDateTimeEdit;
    m_picker->setObjectName(QStringLiteral("DateTimePicker1"));
    m_picker->setCalendarPopup(true);
    m_picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    m_picker->setToolTip(QStringLiteral("Select a date to start scheduling."));
    m_picker->setProperty(kHelpContext, 540);
    m_entries.append({QStringLiteral("RGPlannerNav"), nullptr, m_picker});
    connect(m_picker, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& v) {
        guarded(m_window, [&] {
            m_board.setPickerValue(v);
            m_board.showPickerDate();
        });
    });
    struct Step {
        const char* name;
        const char* hint;
        const char* tip;
        QStyle::StandardPixmap icon;
        void (BoardController::*run)();
    };
    const Step steps[] = {
        {"ActBackwardAWeek", "Go back 1 Page.", "Go back 1 Schedule Page.",
         QStyle::SP_MediaSeekBackward, &BoardController::backwardAWeek},
        {"ActBackwardADay", "Go back a day.", "Go back 1 day in the Schedule.",
         QStyle::SP_ArrowLeft, &BoardController::backwardADay},
        {"ActForwardADay", "Go forward a day.", "Go forward 1 day in the Schedule.",
         QStyle::SP_ArrowRight, &BoardController::forwardADay},
        {"ActForwardAWeek", "Go forward 1 Page.", "Go forward 1 Schedule Page.",
         QStyle::SP_MediaSeekForward, &BoardController::forwardAWeek},
    };
    for (const Step& s : steps) {
        QAction* a =
            makeAction(QString::fromLatin1(s.name), QString(), QStringLiteral("RGPlannerNav"), 540);
        a->setIcon(style->standardIcon(s.icon));
        a->setStatusTip(QString::fromLatin1(s.hint));
        a->setToolTip(QString::fromLatin1(s.tip));
        const auto run = s.run;
        connect(a, &QAction::triggered, this, [this, run] {
            guarded(m_window, [&] {
                (m_board.*run)();
                showPicker();
            });
        });
    }

    // Planner View.
    RibbonSpinEdit* days = makeSpin(QStringLiteral("RSEDays"), QStringLiteral("# &of Days to View"),
                                    1, 7, QStringLiteral("RGPlannerView"), 550);
    days->setToolTip(QStringLiteral("Sets the number of Days in the Planner Calendar"));
    connect(days, &QSpinBox::valueChanged, this,
            [this](int v) { guarded(m_window, [&] { m_board.setDays(v); }); });
    QAction* byView =
        makeAction(QStringLiteral("HoursByView"), QStringLiteral("&Show Hours by View"),
                   QStringLiteral("RGPlannerView"), 550);
    byView->setCheckable(true);
    byView->setStatusTip(
        QStringLiteral("Shows Employees Hours based on the View of the Planner Calendar."));
    byView->setToolTip(
        QStringLiteral("Shows Employees Hours based on the View of the Schedule Calendar."));
    connect(byView, &QAction::toggled, this,
            [this](bool on) { guarded(m_window, [&] { m_board.setHoursByView(on); }); });

    // Shift Duration.
    RibbonSpinEdit* hours = makeSpin(QStringLiteral("RSEHours"), QStringLiteral("&Hours"), 0, 24,
                                     QStringLiteral("RGShiftDuration"), 570);
    connect(hours, &QSpinBox::valueChanged, this,
            [this](int v) { m_board.setDefaultShiftHours(v); });
    RibbonSpinEdit* minutes = makeSpin(QStringLiteral("RSEMinutes"), QStringLiteral("&Minutes"), 0,
                                       59, QStringLiteral("RGShiftDuration"), 570);
    connect(minutes, &QSpinBox::valueChanged, this,
            [this](int v) { m_board.setDefaultShiftMinutes(v); });

    // Application Styles, in their ribbon order; the stored values are 0 to 3.
    m_styles = new QActionGroup(this);
    struct StyleCommand {
        const char* name;
        const char* text;
        const char* keyTip;
        int value;
    };
    const StyleCommand styles[] = {{"WindowsStyle", "&Windows Style", "R4", 0},
                                   {"ObsidianStyle", "&Obsidian Style", "R3", 1},
                                   {"LunaStyle", "&Luna Style", "R1", 2},
                                   {"SilverStyle", "&Silver Style", "R2", 3}};
    for (const StyleCommand& s : styles) {
        QAction* a = makeAction(QString::fromLatin1(s.name), QString::fromLatin1(s.text),
                                QStringLiteral("RGStyles"), 710);
        a->setCheckable(true);
        a->setData(s.value);
        a->setProperty("keyTip", QString::fromLatin1(s.keyTip));
        m_styles->addAction(a);
        const int value = s.value;
        connect(a, &QAction::triggered, this, [this, value] {
            if (chooseStyle)
                chooseStyle(value);
            m_board.changeStyle(value);
        });
    }

    // Planner Timeline.
    m_timeLine = new QActionGroup(this);
    struct Line {
        const char* name;
        const char* text;
        const char* tip;
        int unit;
    };
    const Line lines[] = {
        {"ActShow15", "&Show Every 15 Minutes", "Show every 15 minutes in the Schedule timeline.",
         15},
        {"ActShow30", "S&how Every 30 Minutes", "Show every 30 minutes in the Schedule timeline.",
         30},
        {"ActShow60", "Sh&ow Every 60 Minutes", "Show every hour in the Schedule timeline.", 60}};
    for (const Line& l : lines) {
        QAction* a = makeAction(QString::fromLatin1(l.name), QString::fromLatin1(l.text),
                                QStringLiteral("RGTime"), 720);
        a->setCheckable(true);
        a->setData(l.unit);
        a->setToolTip(QString::fromLatin1(l.tip));
        m_timeLine->addAction(a);
        const int unit = l.unit;
        connect(a, &QAction::triggered, this, [this, unit] { m_board.changeTimeLine(unit); });
    }

    // Planner Display.
    RibbonSpinEdit* top = makeSpin(QStringLiteral("RSETopRow"), QStringLiteral("&Top Row"), 0, 18,
                                   QStringLiteral("RGPlannerDisplay"), 730);
    connect(top, &QSpinBox::valueChanged, this, [this](int v) { m_board.setTopRowHour(v); });
    RibbonSpinEdit* s1 = makeSpin(QStringLiteral("RSEShading1"), QStringLiteral("&Shading Start"),
                                  0, 24, QStringLiteral("RGPlannerDisplay"), 730);
    connect(s1, &QSpinBox::valueChanged, this, [this](int v) { m_board.setShadingStart(v); });
    RibbonSpinEdit* s2 = makeSpin(QStringLiteral("RSEShading2"), QStringLiteral("S&hading End"), 0,
                                  24, QStringLiteral("RGPlannerDisplay"), 730);
    connect(s2, &QSpinBox::valueChanged, this, [this](int v) { m_board.setShadingEnd(v); });

    // Workweek Settings: the two workweek entries, then the planning-week drop-down.
    QAction* wwDay = makeAction(QStringLiteral("wwDay"), QStringLiteral("Workweek Starts on"),
                                QStringLiteral("RGWorkweek"), 740);
    wwDay->setToolTip(QStringLiteral("Change the day your work week starts on."));
    connect(wwDay, &QAction::triggered, this, &BoardCommands::runWorkweekDialogCommand);
    QAction* wwTime = makeAction(QStringLiteral("wwTime"), QStringLiteral("At the Time of"),
                                 QStringLiteral("RGWorkweek"), 740);
    wwTime->setToolTip(QStringLiteral("Change the time your work week starts on."));
    connect(wwTime, &QAction::triggered, this, &BoardCommands::runWorkweekDialogCommand);
    QAction* change =
        makeAction(QStringLiteral("ActChangeWW"), QStringLiteral("Change Planning Week"),
                   QStringLiteral("RGWorkweek"), 740, true);
    change->setToolTip(QString::fromLatin1(kWeekTip));
    change->setIcon(style->standardIcon(QStyle::SP_FileDialogDetailedView));
    auto* menu = new QMenu(m_window);
    change->setMenu(menu);
    auto* dec = new QAction(QStringLiteral("&Previous Week"), this);
    dec->setObjectName(QStringLiteral("ActWWDec"));
    dec->setToolTip(QString::fromLatin1(kWeekTip));
    dec->setProperty(kHelpContext, 740);
    auto* inc = new QAction(QStringLiteral("&Next Week"), this);
    inc->setObjectName(QStringLiteral("ActWWInc"));
    inc->setToolTip(QString::fromLatin1(kWeekTip));
    inc->setProperty(kHelpContext, 740);
    menu->addAction(dec);
    menu->addAction(inc);
    connect(dec, &QAction::triggered, this, [this] {
        guarded(m_window, [&] {
            m_board.previousPlanningWeek();
            showPicker();
        });
    });
    connect(inc, &QAction::triggered, this, [this] {
        guarded(m_window, [&] {
            m_board.nextPlanningWeek();
            showPicker();
        });
    });
    followSchedule();
}

QAction* BoardCommands::makeAction(const QString& name, const QString& text, const QString& group,
                                   int help, bool large) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    a->setProperty(kHelpContext, help);
    m_entries.append({group, a, nullptr, large});
    return a;
}

RibbonSpinEdit* BoardCommands::makeSpin(const QString& name, const QString& caption, int min,
                                        int max, const QString& group, int help) {
    auto* box = new QWidget;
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

QAction* BoardCommands::action(const QString& objectName) const {
    for (const RibbonEntry& e : m_entries)
        if (e.action && e.action->objectName() == objectName)
            return e.action;
    return findChild<QAction*>(objectName);
}

RibbonSpinEdit* BoardCommands::spin(const QString& objectName) const {
    for (const RibbonEntry& e : m_entries)
        if (e.widget)
            if (auto* s = e.widget->findChild<RibbonSpinEdit*>(objectName))
                return s;
    return nullptr;
}

void BoardCommands::showPicker() {
    const QSignalBlocker block(m_picker);
    m_picker->setDateTime(m_board.pickerValue());
}

void BoardCommands::updateWorkweekCaptions() {
    const Schedule& s = m_board.schedule();
    action(QStringLiteral("wwDay"))->setText(workweekDayCaption(s.workweekStartDay()));
    action(QStringLiteral("wwTime"))->setText(workweekTimeCaption(s.workweekStartTime()));
}

void BoardCommands::followSchedule() {
    // The controls show the stored values whoever changed them.
    const Schedule* s = &m_board.schedule();
    connect(s, &Schedule::viewSettingsChanged, this, &BoardCommands::syncFromSettings);
    connect(s, &Schedule::shiftLengthChanged, this, &BoardCommands::syncFromSettings);
    connect(s, &Schedule::planningWeekChanged, this, &BoardCommands::updateWorkweekCaptions);
    connect(s, &Schedule::opened, this, &BoardCommands::syncFromSettings);
    connect(&m_board, &BoardController::pickerChanged, this, &BoardCommands::showPicker);
}

void BoardCommands::runWorkweekDialogCommand() {
    QString day = m_board.schedule().workweekStartDay();
    QTime time = m_board.schedule().workweekStartTime();
    if (!runWorkweekDialog || !runWorkweekDialog(day, time))
        return; // Cancel changes nothing
    guarded(m_window, [&] { m_board.applyWorkweek(day, time); });
}

void BoardCommands::syncFromSettings() {
    const ViewSettings& v = m_board.schedule().view();
    auto set = [this](const char* name, int value) {
        RibbonSpinEdit* box = spin(QString::fromLatin1(name));
        const QSignalBlocker block(box);
        box->setValue(value);
    };
    set("RSEDays", v.days);
    set("RSEHours", m_board.schedule().defaultShiftHours());
    set("RSEMinutes", m_board.schedule().defaultShiftMinutes());
    set("RSETopRow", v.topRow);
    set("RSEShading1", v.shadingStarts);
    set("RSEShading2", v.shadingEnds);
    for (QAction* a : m_styles->actions())
        a->setChecked(a->data().toInt() == v.style);
    for (QAction* a : m_timeLine->actions())
        a->setChecked(a->data().toInt() == v.timeLine);
    {
        const QSignalBlocker block(action(QStringLiteral("HoursByView")));
        action(QStringLiteral("HoursByView"))->setChecked(m_board.hoursByView());
    }
    updateWorkweekCaptions();
    showPicker();
}

} // namespace rtb
