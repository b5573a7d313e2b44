/*
 * Holds one open schedule and the application folder around it, from start-up through switching
 * and saving. initApp reads the application's settings file and either opens the last schedule
 * through openSchedule or runs the first-run wizard, which opens an existing schedule or makes one
 * through createSchedule. The schedule's settings stay in memory in m_scheduleSettings.
 * saveSchedule writes the tables, then those settings, then the side panels into the file itself,
 * and closes everything only after all of that succeeded. m_settingsApplied guards the settings
 * write, so a broken start never overwrites stored values it did not read.
 */
#include "Workspace.h"

#include "AppFolders.h"
#include "ShippedLayouts.h"
#include "StoredSchedule.h"
#include "data/DataError.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"
#include "schedule/ScheduleHistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rtb {

namespace {

// A damaged count must not make start-up read a million keys.
constexpr int kMaxListEntries = 1000;

const QString kActionBar = QStringLiteral("ActionBar");
const QString kLevel = QStringLiteral("Level");
// Section names as the settings files spell them; each panel's section is kPanelPrefix followed by
// its number from 1.
const QString kPanels = QStringLiteral("AdvToolPanelTab1PANELS");
const QString kPanelPrefix = QStringLiteral("AdvToolPanelTab1PANEL");

// A value outside low..high falls back whole, while clamped below takes the nearer bound instead.
int inRange(int value, int low, int high, int fallback) {
    return value < low || value > high ? fallback : value;
}

int clamped(int value, int low, int high) {
    return std::clamp(value, low, high);
}

} // namespace

Workspace::Workspace(QObject* parent) : QObject(parent) {}

Workspace::~Workspace() = default;

const QStringList& Workspace::reportLayoutNames() {
    // The report layouts' file names: createSchedule copies each from the program folder, and
    // refreshShippedLayouts checks each.
    static const QStringList names = {QStringLiteral("Notes.fr3"),
                                      QStringLiteral("Birthday.fr3"),
                                      QStringLiteral("HoursReport.fr3"),
                                      QStringLiteral("WeeklySchedule.fr3"),
                                      QStringLiteral("SeniorityReport.fr3"),
                                      QStringLiteral("EmployeeContactList.fr3"),
                                      QStringLiteral("TerminationReport.fr3"),
                                      QStringLiteral("Mailing.fr3")};
    return names;
}

// ---- start-up ------------------------------------------------------------------------------

void Workspace::initApp(const std::function<FirstRunAnswers()>& runWizard) {
    // Views hear of the new values once, when start-up has set them all.
    const auto changes = m_schedule.changes();
    // Stays true if anything below throws, so a broken start can be told apart; only the last line
    // of initApp clears it.
    m_startFailed = true;
    // Cleared so that saveSchedule leaves the settings file alone until this start has read or set
    // the values.
    m_settingsApplied = false;

    // Assigned through the returned reference; every settings path built below ends with this
    // name.
    settingsFileName() = QStringLiteral("rtb.ini");
    m_makerFolder = AppFolders::makerFolder();
    m_appFolder = AppFolders::appFolder();
    m_schedule.setPlanningWeekOffset(0);
    m_recentList.clear();
    m_positionTemplateEntries.clear();

    // Layouts an earlier version left untouched become the current ones; edited ones stay.
    if (QFileInfo::exists(m_appFolder))
        refreshShippedLayouts(m_appFolder, AppFolders::programFolder());

    QString lastOpened;
    const QString appIni = m_appFolder + settingsFileName();
    if (QFileInfo::exists(appIni)) {
        // m_appSettings writes each later change straight to the file, while the separate memory
        // copy serves the reads below.
        m_appSettings = std::make_unique<IniFile>(appIni, IniFile::Mode::WriteThrough);
        const IniFile stored(appIni, IniFile::Mode::Memory); // one read for the whole list
        // A missing Count reads as 1, and a damaged one is bounded: -3 gives 0 and 5000 gives
        // 1000.
        const int count =
            clamped(stored.readInteger(QStringLiteral("Count"), QStringLiteral("Count"), 1), 0,
                    kMaxListEntries);
        for (int i = 0; i < count; ++i)
            m_recentList << stored.readString(QStringLiteral("RecentItems"),
                                              QStringLiteral("Item%1").arg(i), QString());
        lastOpened =
            stored.readString(QStringLiteral("LastOpened"), QStringLiteral("Item"), QString());
        // A name that is empty or would lead outside the application folder opens nothing;
        // the wizard then makes a schedule.
        m_scheduleFolder = AppFolders::isSafeScheduleName(lastOpened)
                               ? m_appFolder + lastOpened + u'/'
                               : QString();
    }

    // The last schedule opens only when its folder still holds its settings file; otherwise the
    // wizard runs.
    if (!m_scheduleFolder.isEmpty() && QFileInfo::exists(m_scheduleFolder + settingsFileName()))
        openSchedule(lastOpened);
    else
        runFirstRun(runWizard);
    m_startFailed = false;
}

void Workspace::openSchedule(const QString& lastOpened) {
    setDocumentName(lastOpened);
    m_schedule.setName(lastOpened);
    const QString settingsPath = m_scheduleFolder + settingsFileName();
    readSidePanels(settingsPath);
    // The side panels are read from the file first. The memory copy then serves every other read
    // here, as well as saveSchedule's later writes.
    m_scheduleSettings = std::make_unique<IniFile>(settingsPath, IniFile::Mode::Memory);
    m_schedule.tables().load(m_scheduleFolder);

    const IniFile& s = *m_scheduleSettings;
    const QString kWindow = QStringLiteral("Window");
    m_window = WindowPlacement();
    // A stored state outside 0..2 reads as Normal. Bounds are read only for a Normal window, so
    // any other state leaves boundsRead false and the design size in place.
    m_window.state = inRange(s.readInteger(kWindow, QStringLiteral("State"), 0), 0, 2, 0);
    if (m_window.state == WindowPlacement::Normal) {
        m_window.boundsRead = true;
        m_window.left = s.readInteger(kWindow, QStringLiteral("Left"), 0);
        m_window.top = s.readInteger(kWindow, QStringLiteral("Top"), 0);
        m_window.width = s.readInteger(kWindow, QStringLiteral("Width"), 900);
        m_window.height = s.readInteger(kWindow, QStringLiteral("Height"), 700);
    }

    applyStoredSettings(s, m_schedule);
    // The two choices that commands store at once keep the values now in use (one that was
    // out of range is replaced).
    chooseStyle(m_schedule.view().style);
    chooseSort(m_schedule.view().sort);

    const int levels =
        clamped(s.readInteger(kLevel, QStringLiteral("Count"), 1), 0, kMaxListEntries);
    // Unlike storedPositions, which skips empty entries, this list takes "Error" for a missing
    // index.
    for (int i = 0; i < levels; ++i)
        m_positionTemplateEntries << s.readString(kLevel, QStringLiteral("Index%1").arg(i),
                                                  QStringLiteral("Error"));
    // Set only after every value came from the file, so saving may write the values back.
    m_settingsApplied = true;

    m_schedule.markOpened();
}

void Workspace::runFirstRun(const std::function<FirstRunAnswers()>& runWizard) {
    // A new schedule has no window settings: the window opens at its design size.
    m_window = WindowPlacement();
    // Without a wizard, default answers are used.
    const FirstRunAnswers answers = runWizard ? runWizard() : FirstRunAnswers{};
    // The wizard refuses unusable names; one that comes from elsewhere is made safe. Nothing
    // is made before the name is known good.
    const QString name = AppFolders::safeScheduleName(answers.name);
    if (scheduleExists(name)) {
        // The name of a schedule that is there opens it, as the wizard offered: its settings
        // are never replaced by the wizard's answers.
        if (!m_appSettings)
            m_appSettings = std::make_unique<IniFile>(m_appFolder + settingsFileName(),
                                                      IniFile::Mode::WriteThrough);
        // Stored as the last opened schedule, so the next start opens it directly.
        m_appSettings->writeString(QStringLiteral("LastOpened"), QStringLiteral("Item"), name);
        m_scheduleFolder = m_appFolder + name + u'/';
        openSchedule(name);
        return;
    }
    // checkFirstRunName accepts a plain folder that is already there, since the new schedule's
    // files go into it.
    if (const ScheduleNameCheck check = checkFirstRunName(name); !check.ok())
        throw DataError(check.message);
    // An invalid time from the wizard becomes midnight.
    m_schedule.setWorkweekStart(answers.day, answers.time.isValid() ? answers.time : QTime(0, 0));
    m_schedule.setName(name);
    createSchedule();
    // A new schedule starts with 8-hour, 0-minute shifts, set after createSchedule has run.
    m_schedule.setDefaultShiftHours(8);
    m_schedule.setDefaultShiftMinutes(0);
    m_settingsApplied = true;
    chooseStyle(m_schedule.view().style);
    // Left empty here; activated fills in the schedule's name when it is next called.
    setDocumentName(QString());
    m_schedule.markOpened();
}

void Workspace::createSchedule() {
    // Built from the name already set on the schedule, so setName must come first.
    m_scheduleFolder = m_appFolder + m_schedule.name() + u'/';
    // A new desktop account may not have its Documents folder yet.
    const QString documents = AppFolders::documents();
    if (!documents.isEmpty() && !QFileInfo::exists(documents))
        AppFolders::makeFolders(documents);
    // Folders are made from the outermost inward: the maker folder, then the application folder,
    // then the schedule folder.
    if (!QFileInfo::exists(m_makerFolder))
        AppFolders::makeFolder(m_makerFolder);
    if (!QFileInfo::exists(m_appFolder)) {
        AppFolders::makeFolder(m_appFolder);
        // Layouts are copied only when the application folder itself is new. An existing target is
        // removed first because QFile::copy does not overwrite.
        for (const QString& layout : reportLayoutNames()) {
            const QString from = AppFolders::programFolder() + layout;
            const QString to = m_appFolder + layout;
            QFile source(from);
            if (QFileInfo::exists(to))
                QFile::remove(to);
            // A layout that cannot be copied stops the creation, and the error names both files
            // and the reason.
            if (!source.copy(to))
                throw DataError(QStringLiteral("Cannot copy file \"%1\" to \"%2\". %3")
                                    .arg(from, to, source.errorString()));
        }
    }
    if (!QFileInfo::exists(m_scheduleFolder))
        AppFolders::makeFolder(m_scheduleFolder);

    // Only a schedule whose folder could be made goes on the recent list. It also goes there
    // when the application folder was already there (the schedule to open had gone), or the
    // new one could never be reached again.
    if (!m_appSettings)
        m_appSettings = std::make_unique<IniFile>(m_appFolder + settingsFileName(),
                                                  IniFile::Mode::WriteThrough);
    // The new name moves to the front of the list, and the list, its count and LastOpened are
    // written at once.
    addToRecentList(m_schedule.name());
    writeRecentList();

    const QString settingsPath = m_scheduleFolder + settingsFileName();
    // A new folder has no settings file yet, so the four default panels result.
    readSidePanels(settingsPath);
    m_scheduleSettings = std::make_unique<IniFile>(settingsPath, IniFile::Mode::Memory);
    // Index 0 is the Employees panel, because defaultSidePanels puts it first and readSidePanels
    // always starts from that list.
    SidePanelState& employees = m_sidePanels[0];
    employees.openWidth = 186;
    employees.locked = true;
    employees.hidden = false;
    employees.visible = true;

    // Tables whose files already lie in the folder are read, not replaced by empty ones.
    m_schedule.tables().openOrCreate(m_scheduleFolder);
}

void Workspace::activated() {
    // Fills the document name only when nothing set it, as after a first run.
    if (m_documentName.isEmpty())
        setDocumentName(m_schedule.name());
}

void Workspace::switchToSchedule(const QString& name,
                                 const std::function<FirstRunAnswers()>& runWizard) {
    // Held across the whole switch, so views hear of it once.
    const auto changes = m_schedule.changes();
    // The current schedule is saved before anything changes; a save that throws leaves it open.
    saveSchedule();
    m_schedule.setName(name);
    // Writing LastOpened makes initApp below open this name, and resetting m_appSettings makes
    // initApp read the file afresh.
    if (m_appSettings)
        m_appSettings->writeString(QStringLiteral("LastOpened"), QStringLiteral("Item"), name);
    m_positionTemplateEntries.clear();
    m_schedule.markClosed();
    m_appSettings.reset();
    initApp(runWizard);
    // Positions are loaded after initApp, from the settings it now holds in memory.
    loadPositions();
    activated();
}

void Workspace::reopenSchedule(const std::function<FirstRunAnswers()>& runWizard) {
    // keepSteps is made before the switch and told reopened() only after the switch returned, so a
    // switch that throws never reaches that call.
    ScheduleHistory::Reopening keepSteps(m_schedule.history());
    switchToSchedule(m_schedule.name(), runWizard);
    keepSteps.reopened();
}

ScheduleNameCheck Workspace::checkNewScheduleName(const QString& name) const {
    // The open schedule is refused under its own name with the schedule message, even while its
    // folder may hold no settings file yet.
    if (m_schedule.tables().anyOpen() && name == m_schedule.name())
        return {ScheduleNameCheck::Problem::ScheduleExists,
                QStringLiteral("A Schedule named \"%1\" already exists.").arg(name)};
    return checkScheduleName(m_appFolder, name);
}

void Workspace::newSchedule(const QString& name) {
    // Checked before anything changes, so a refused name leaves the open schedule as it was; only
    // then is that schedule saved and the new one made.
    const ScheduleNameCheck check = checkNewScheduleName(name);
    if (!check.ok())
        throw DataError(check.message);
    const auto changes = m_schedule.changes();
    saveSchedule();
    m_schedule.setName(name);
    m_positionTemplateEntries.clear();
    m_schedule.markClosed();
    createSchedule();
    m_schedule.markOpened();
    setDocumentName(name);
}

bool Workspace::scheduleExists(const QString& name) const {
    return AppFolders::isSafeScheduleName(name) &&
           QFileInfo::exists(m_appFolder + name + u'/' + settingsFileName());
}

void Workspace::removeFromRecentList(const QString& name) {
    const qsizetype before = m_recentList.size();
    m_recentList.removeAll(name);
    // Nothing is rewritten when the name was not listed.
    if (m_recentList.size() == before)
        return;
    if (!m_appSettings)
        m_appSettings = std::make_unique<IniFile>(m_appFolder + settingsFileName(),
                                                  IniFile::Mode::WriteThrough);
    for (int i = 0; i < m_recentList.size(); ++i)
        m_appSettings->writeString(QStringLiteral("RecentItems"), QStringLiteral("Item%1").arg(i),
                                   m_recentList.at(i));
    // Keys past the new end are deleted. Three names less one writes Item0 and Item1, deletes
    // Item2 and sets Count to 2.
    for (qsizetype i = m_recentList.size(); i < before; ++i)
        m_appSettings->deleteKey(QStringLiteral("RecentItems"), QStringLiteral("Item%1").arg(i));
    m_appSettings->writeInteger(QStringLiteral("Count"), QStringLiteral("Count"),
                                m_recentList.size());
}

QStringList Workspace::openableSchedules() const {
    QStringList names;
    // Recent names come first in their order, with empty and repeated ones dropped; schedule
    // folders that are not listed follow.
    for (const QString& name : m_recentList)
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    const qsizetype listed = names.size();
    const QStringList folders =
        QDir(m_appFolder)
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::LocaleAware);
    for (const QString& folder : folders)
        if (!names.contains(folder) && scheduleExists(folder))
            names << folder;
    // Only the part after the recent names is sorted, so the recent order stays.
    std::sort(names.begin() + listed, names.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    return names;
}

ScheduleNameCheck Workspace::checkFirstRunName(const QString& name) const {
    const ScheduleNameCheck check = checkScheduleName(m_appFolder, name);
    const QFileInfo entry(m_appFolder + name);
    // A real folder of that name is accepted because the first run builds the schedule inside it;
    // a symbolic link is still refused.
    if (check.problem == ScheduleNameCheck::Problem::NameTaken && entry.isDir() &&
        !entry.isSymLink())
        return {};
    return check;
}

void Workspace::loadPositions() {
    // Empty when no schedule settings are held, as after saveSchedule.
    m_schedule.setPositions(m_scheduleSettings ? storedPositions(*m_scheduleSettings)
                                               : QStringList());
}

// ---- saving --------------------------------------------------------------------------------

bool Workspace::hasUnsavedSchedule() const {
    // True while tables are open or settings are held; saveSchedule ends both.
    return m_schedule.tables().anyOpen() || m_scheduleSettings;
}

void Workspace::saveSchedule() {
    // Tables are saved first, and whether they were decides how a settings failure is reported.
    const bool tablesSaved = m_schedule.tables().anyOpen();
    if (tablesSaved)
        m_schedule.tables().save(m_scheduleFolder);
    if (m_scheduleSettings) {
        // After a start that broke off, the values in memory are not the schedule's own:
        // its settings file is then left as it is.
        if (m_settingsApplied) {
            // Each step names what it leaves unsaved, so that the message says exactly what
            // is safe.
            const auto step = [tablesSaved](const std::function<void()>& write,
                                            const QString& notSaved) {
                try {
                    write();
                } catch (const DataError& e) {
                    // Without saved tables the error goes on unchanged; otherwise it becomes a
                    // SettingsNotSavedError naming what was saved and what was not.
                    if (!tablesSaved)
                        throw;
                    throw SettingsNotSavedError(
                        e.message() +
                        QStringLiteral("\n\nThe employees, shifts, hours, templates and tags "
                                       "were saved. %1")
                            .arg(notSaved));
                }
            };
            step(
                [this] {
                    writeScheduleSettings();
                    // updateFile writes the memory copy to the file. It must come before
                    // writeSidePanels, which opens that file anew.
                    m_scheduleSettings->updateFile();
                },
                QStringLiteral("The positions, the view and the window settings were not."));
            step([this] { writeSidePanels(m_scheduleSettings->path()); },
                 QStringLiteral("The layout of the side panels was not."));
        }
        // Dropped only after both steps, so a throw leaves the settings held and saving can be
        // tried again.
        m_scheduleSettings.reset();
    }
    // Closed only once everything is written: after a failure the schedule stays open and
    // usable, and saving can be tried again.
    m_schedule.tables().closeAll();
    m_schedule.clearPositions();
}

void Workspace::writeScheduleSettings() {
    IniFile& s = *m_scheduleSettings;
    const QString kWindow = QStringLiteral("Window");
    s.writeInteger(kWindow, QStringLiteral("State"), m_window.state);
    if (m_window.state == WindowPlacement::Normal) {
        s.writeInteger(kWindow, QStringLiteral("Left"), m_window.left);
        s.writeInteger(kWindow, QStringLiteral("Top"), m_window.top);
        s.writeInteger(kWindow, QStringLiteral("Width"), m_window.width);
        s.writeInteger(kWindow, QStringLiteral("Height"), m_window.height);
    }
    // Style and Sort are not written here: chooseStyle and chooseSort store them when chosen.
    s.writeInteger(kActionBar, QStringLiteral("Days"), m_schedule.view().days);
    s.writeInteger(kLevel, QStringLiteral("Count"), m_schedule.positions().size());
    // Exactly one of the three is true for a time line of 15, 30 or 60, so applyStoredSettings
    // reads the same value back.
    s.writeBool(kActionBar, QStringLiteral("Show15"), m_schedule.view().timeLine == 15);
    s.writeBool(kActionBar, QStringLiteral("Show30"), m_schedule.view().timeLine == 30);
    s.writeBool(kActionBar, QStringLiteral("Show60"), m_schedule.view().timeLine == 60);
    s.writeInteger(kActionBar, QStringLiteral("TopRow"), m_schedule.view().topRow);
    s.writeInteger(kActionBar, QStringLiteral("ShadingStarts"), m_schedule.view().shadingStarts);
    s.writeInteger(kActionBar, QStringLiteral("ShadingEnds"), m_schedule.view().shadingEnds);
    s.writeString(kActionBar, QStringLiteral("WeekStart"), m_schedule.workweekStartDay());
    s.writeString(kActionBar, QStringLiteral("TimeStart"),
                  formatLongTime(m_schedule.workweekStartTime()));
    s.writeInteger(QStringLiteral("Feild"), QStringLiteral("wwinc"),
                   m_schedule.planningWeekOffset());
    s.writeInteger(kActionBar, QStringLiteral("Hours"), m_schedule.defaultShiftHours());
    s.writeInteger(kActionBar, QStringLiteral("Minutes"), m_schedule.defaultShiftMinutes());
    // Count above and the Index keys here come from the same positions list, so a reader finds
    // every entry.
    for (int i = 0; i < m_schedule.positions().size(); ++i)
        s.writeString(kLevel, QStringLiteral("Index%1").arg(i), m_schedule.positions().at(i));
}

// ---- side panels ---------------------------------------------------------------------------

void Workspace::readSidePanels(const QString& path) {
    // Defaults come first, so a panel missing from the file, or a missing file, keeps them.
    m_sidePanels = defaultSidePanels();
    if (!QFileInfo::exists(path))
        return;
    const IniFile file(path, IniFile::Mode::Memory);
    const int count =
        clamped(file.readInteger(kPanels, QStringLiteral("COUNT"), 0), 0, kMaxListEntries);
    // Sections are numbered from 1, as writeSidePanels writes them. A name matching no panel is
    // ignored, and a later section with the same name overrides an earlier one.
    for (int n = 1; n <= count; ++n) {
        const QString section = kPanelPrefix + QString::number(n);
        const QString name = file.readString(section, QStringLiteral("NAME"), QString());
        for (SidePanelState& p : m_sidePanels) {
            if (p.name != name)
                continue;
            // Each key falls back to the panel's current value, so a section may hold only some of
            // its keys.
            p.openWidth = file.readInteger(section, QStringLiteral("OPENWIDTH"), p.openWidth);
            p.locked = file.readBool(section, QStringLiteral("LOCKED"), p.locked);
            p.hidden = file.readBool(section, QStringLiteral("HIDDEN"), p.hidden);
            p.docked = file.readBool(section, QStringLiteral("DOCKED"), p.docked);
            p.visible = file.readBool(section, QStringLiteral("VISIBLE"), p.visible);
            p.tab = file.readString(section, QStringLiteral("TAB"), p.tab);
            p.left = file.readInteger(section, QStringLiteral("LEFT"), p.left);
            p.top = file.readInteger(section, QStringLiteral("TOP"), p.top);
            p.width = file.readInteger(section, QStringLiteral("WIDTH"), p.width);
            p.height = file.readInteger(section, QStringLiteral("HEIGHT"), p.height);
        }
    }
}

void Workspace::writeSidePanels(const QString& path) {
    // Written after the memory copy reached the file, into the file itself, so that the memory
    // copy cannot put back the state read at start. One atomic write for all panels.
    IniFile file(path, IniFile::Mode::Memory);
    // COUNT matches the sections written below, numbered from 1 as readSidePanels expects.
    file.writeInteger(kPanels, QStringLiteral("COUNT"), m_sidePanels.size());
    for (int i = 0; i < m_sidePanels.size(); ++i) {
        const SidePanelState& p = m_sidePanels.at(i);
        const QString section = kPanelPrefix + QString::number(i + 1);
        file.writeString(section, QStringLiteral("NAME"), p.name);
        file.writeInteger(section, QStringLiteral("OPENWIDTH"), p.openWidth);
        file.writeBool(section, QStringLiteral("LOCKED"), p.locked);
        file.writeBool(section, QStringLiteral("HIDDEN"), p.hidden);
        file.writeBool(section, QStringLiteral("DOCKED"), p.docked);
        file.writeBool(section, QStringLiteral("VISIBLE"), p.visible);
        file.writeString(section, QStringLiteral("TAB"), p.tab);
        file.writeInteger(section, QStringLiteral("LEFT"), p.left);
        file.writeInteger(section, QStringLiteral("TOP"), p.top);
        file.writeInteger(section, QStringLiteral("WIDTH"), p.width);
        file.writeInteger(section, QStringLiteral("HEIGHT"), p.height);
    }
    file.updateFile();
}

// ---- commands that store their choice ------------------------------------------------------

void Workspace::chooseStyle(int style) {
    m_schedule.setStyle(style);
    // Without held settings only the schedule changes. With them, the value goes into the memory
    // copy and reaches the file through updateFile at the next save.
    if (m_scheduleSettings)
        m_scheduleSettings->writeInteger(kActionBar, QStringLiteral("Style"), style);
}

void Workspace::chooseSort(int sort) {
    m_schedule.setSort(sort);
    if (m_scheduleSettings)
        m_scheduleSettings->writeInteger(kActionBar, QStringLiteral("Sort"), sort);
}

// ---- recent list and captions --------------------------------------------------------------

void Workspace::addToRecentList(const QString& name) {
    // A name already listed moves to the front, so each name appears once.
    m_recentList.removeAll(name);
    m_recentList.prepend(name);
}

void Workspace::writeRecentList() {
    // m_appSettings must exist here, and createSchedule makes it before calling. Keys beyond the
    // count are not removed.
    for (int i = 0; i < m_recentList.size(); ++i)
        m_appSettings->writeString(QStringLiteral("RecentItems"), QStringLiteral("Item%1").arg(i),
                                   m_recentList.at(i));
    m_appSettings->writeString(QStringLiteral("LastOpened"), QStringLiteral("Item"),
                               m_schedule.name());
    m_appSettings->writeInteger(QStringLiteral("Count"), QStringLiteral("Count"),
                                m_recentList.size());
}

void Workspace::setDocumentName(const QString& name) {
    // documentNameChanged is emitted only on a real change.
    if (m_documentName == name)
        return;
    m_documentName = name;
    Q_EMIT documentNameChanged(name);
}

} // namespace rtb
