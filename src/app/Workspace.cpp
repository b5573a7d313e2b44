#include "Workspace.h"

#include "AppFolders.h"
#include "data/DataError.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rtb {

namespace {

// A damaged count must not make start-up read a million keys.
constexpr int kMaxListEntries = 1000;

const QString kActionBar = QStringLiteral("ActionBar");
const QString kLevel = QStringLiteral("Level");
const QString kPanels = QStringLiteral("AdvToolPanelTab1PANELS");
const QString kPanelPrefix = QStringLiteral("AdvToolPanelTab1PANEL");

int inRange(int value, int low, int high, int fallback) {
    return value < low || value > high ? fallback : value;
}

int clamped(int value, int low, int high) {
    return std::clamp(value, low, high);
}

} // namespace

Workspace::Workspace(QObject* parent) : QObject(parent) {
    tables.CDSEmp.setIndexName(QString::fromLatin1(Schemas::kIndxLevel));
}

Workspace::~Workspace() = default;

const QStringList& Workspace::reportLayoutNames() {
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
    m_startFailed = true;
    m_settingsApplied = false;

    SettingsFileName = QStringLiteral("rtb.ini");
    MakerFolder = AppFolders::makerFolder();
    AppFolder = AppFolders::appFolder();
    PlanningWeekOffset = 0;
    recentList.clear();
    positionTemplateEntries.clear();

    QString lastOpened;
    const QString appIni = AppFolder + SettingsFileName;
    if (QFileInfo::exists(appIni)) {
        AppSettings = std::make_unique<IniFile>(appIni, IniFile::Mode::WriteThrough);
        const IniFile stored(appIni, IniFile::Mode::Memory); // one read for the whole list
        const int count =
            clamped(stored.readInteger(QStringLiteral("Count"), QStringLiteral("Count"), 1), 0,
                    kMaxListEntries);
        for (int i = 0; i < count; ++i)
            recentList << stored.readString(QStringLiteral("RecentItems"),
                                            QStringLiteral("Item%1").arg(i), QString());
        lastOpened =
            stored.readString(QStringLiteral("LastOpened"), QStringLiteral("Item"), QString());
        // A name that is empty or would lead outside the application folder opens nothing;
        // the wizard then makes a schedule.
        ScheduleFolder =
            AppFolders::isSafeScheduleName(lastOpened) ? AppFolder + lastOpened + u'/' : QString();
    }

    if (!ScheduleFolder.isEmpty() && QFileInfo::exists(ScheduleFolder + SettingsFileName))
        openSchedule(lastOpened);
    else
        runFirstRun(runWizard);
    m_startFailed = false;
}

void Workspace::openSchedule(const QString& lastOpened) {
    setDocumentName(lastOpened);
    ScheduleName = lastOpened;
    const QString settingsPath = ScheduleFolder + SettingsFileName;
    readSidePanels(settingsPath);
    ScheduleSettings = std::make_unique<IniFile>(settingsPath, IniFile::Mode::Memory);
    tables.load(ScheduleFolder);

    const IniFile& s = *ScheduleSettings;
    const QString kWindow = QStringLiteral("Window");
    window.state = inRange(s.readInteger(kWindow, QStringLiteral("State"), 0), 0, 2, 0);
    if (window.state == WindowPlacement::Normal) {
        window.left = s.readInteger(kWindow, QStringLiteral("Left"), 0);
        window.top = s.readInteger(kWindow, QStringLiteral("Top"), 0);
        window.width = s.readInteger(kWindow, QStringLiteral("Width"), 900);
        window.height = s.readInteger(kWindow, QStringLiteral("Height"), 700);
    }

    // Out-of-range stored choices fall back to the first entry instead of ending start-up.
    chooseStyle(inRange(s.readInteger(kActionBar, QStringLiteral("Style"), 0), 0, 3, 0));
    chooseSort(inRange(s.readInteger(kActionBar, QStringLiteral("Sort"), 0), 0, 5, 0));

    view.days = clamped(s.readInteger(kActionBar, QStringLiteral("Days"), 7), 1, 7);
    // Radio commands checked in the order 15, 30, 60: the last one stored as checked wins.
    if (s.readBool(kActionBar, QStringLiteral("Show15"), false))
        view.timeLine = 15;
    if (s.readBool(kActionBar, QStringLiteral("Show30"), true))
        view.timeLine = 30;
    if (s.readBool(kActionBar, QStringLiteral("Show60"), false))
        view.timeLine = 60;
    view.topRow = clamped(s.readInteger(kActionBar, QStringLiteral("TopRow"), 6), 0, 18);
    view.shadingStarts =
        clamped(s.readInteger(kActionBar, QStringLiteral("ShadingStarts"), 8), 0, 24);
    view.shadingEnds = clamped(s.readInteger(kActionBar, QStringLiteral("ShadingEnds"), 20), 0, 24);

    WorkweekStartDay =
        s.readString(kActionBar, QStringLiteral("WeekStart"), QStringLiteral("Friday"));
    // A time that does not parse is taken as midnight rather than ending start-up.
    WorkweekStartTime = parseLongTime(s.readString(kActionBar, QStringLiteral("TimeStart"),
                                                   QStringLiteral("12:00:00 AM")))
                            .value_or(QTime(0, 0));

    DefaultShiftHours = clamped(s.readInteger(kActionBar, QStringLiteral("Hours"), 8), 0, 24);
    DefaultShiftMinutes = clamped(s.readInteger(kActionBar, QStringLiteral("Minutes"), 0), 0, 59);
    PlanningWeekOffset = s.readInteger(QStringLiteral("Feild"), QStringLiteral("wwinc"), 0);

    const int levels =
        clamped(s.readInteger(kLevel, QStringLiteral("Count"), 1), 0, kMaxListEntries);
    for (int i = 0; i < levels; ++i)
        positionTemplateEntries << s.readString(kLevel, QStringLiteral("Index%1").arg(i),
                                                QStringLiteral("Error"));
    m_settingsApplied = true;

    DataSet& sets = tables.CDSTemplate;
    sets.last();
    for (int i = sets.recordCount(); i > 0; --i) {
        Q_EMIT createTemplateSet();
        sets.prior();
    }
    DataSet& tags = tables.CDSTags;
    tags.first();
    for (int i = tags.recordCount(); i > 0; --i) {
        Q_EMIT addTagPanelItem();
        tags.next();
    }
    Q_EMIT scheduleOpened();
}

void Workspace::runFirstRun(const std::function<FirstRunAnswers()>& runWizard) {
    const FirstRunAnswers answers = runWizard ? runWizard() : FirstRunAnswers{};
    WorkweekStartDay = answers.day;
    WorkweekStartTime = answers.time.isValid() ? answers.time : QTime(0, 0);
    // The wizard always ends with a name; it becomes a folder, so it is made safe first.
    ScheduleName = AppFolders::safeScheduleName(answers.name);
    createSchedule();
    DefaultShiftHours = 8;
    DefaultShiftMinutes = 0;
    m_settingsApplied = true;
    chooseStyle(view.style);
    setDocumentName(QString());
    Q_EMIT scheduleOpened();
}

void Workspace::createSchedule() {
    ScheduleFolder = AppFolder + ScheduleName + u'/';
    // A new desktop account may not have its Documents folder yet.
    const QString documents = AppFolders::documents();
    if (!documents.isEmpty() && !QFileInfo::exists(documents) && !QDir().mkpath(documents))
        throw DataError(QStringLiteral("Cannot create folder \"%1\".").arg(documents));
    if (!QFileInfo::exists(MakerFolder))
        AppFolders::makeFolder(MakerFolder);
    if (!QFileInfo::exists(AppFolder)) {
        AppFolders::makeFolder(AppFolder);
        addToRecentList(ScheduleName);
        AppSettings =
            std::make_unique<IniFile>(AppFolder + SettingsFileName, IniFile::Mode::WriteThrough);
        AppSettings->writeString(QStringLiteral("RecentItems"), QStringLiteral("Item0"),
                                 ScheduleName);
        AppSettings->writeString(QStringLiteral("LastOpened"), QStringLiteral("Item"),
                                 ScheduleName);
        AppSettings->writeInteger(QStringLiteral("Count"), QStringLiteral("Count"), 1);
        for (const QString& layout : reportLayoutNames()) {
            const QString from = AppFolders::programFolder() + layout;
            const QString to = AppFolder + layout;
            QFile source(from);
            if (QFileInfo::exists(to))
                QFile::remove(to);
            if (!source.copy(to))
                throw DataError(QStringLiteral("Cannot copy file \"%1\" to \"%2\". %3")
                                    .arg(from, to, source.errorString()));
        }
    } else {
        // The application folder is there but the schedule to open was not: the new schedule
        // still goes on the recent list and becomes the one opened next time, or it could
        // never be reached again.
        if (!AppSettings)
            AppSettings = std::make_unique<IniFile>(AppFolder + SettingsFileName,
                                                    IniFile::Mode::WriteThrough);
        addToRecentList(ScheduleName);
        writeRecentList();
    }
    if (!QFileInfo::exists(ScheduleFolder))
        AppFolders::makeFolder(ScheduleFolder);

    const QString settingsPath = ScheduleFolder + SettingsFileName;
    readSidePanels(settingsPath);
    ScheduleSettings = std::make_unique<IniFile>(settingsPath, IniFile::Mode::Memory);
    SidePanelState& employees = sidePanels[0];
    employees.openWidth = 186;
    employees.locked = true;
    employees.hidden = false;
    employees.visible = true;

    // Tables whose files already lie in the folder are read, not replaced by empty ones.
    tables.openOrCreate(ScheduleFolder);
}

void Workspace::activated() {
    if (documentName.isEmpty())
        setDocumentName(ScheduleName);
}

void Workspace::switchToSchedule(const QString& name,
                                 const std::function<FirstRunAnswers()>& runWizard) {
    saveSchedule();
    ScheduleName = name;
    if (AppSettings)
        AppSettings->writeString(QStringLiteral("LastOpened"), QStringLiteral("Item"), name);
    positionTemplateEntries.clear();
    Q_EMIT scheduleClosed();
    AppSettings.reset();
    initApp(runWizard);
    loadPositions();
    activated();
}

void Workspace::loadPositions() {
    PositionList.clear();
    if (!ScheduleSettings)
        return;
    const int count = clamped(ScheduleSettings->readInteger(kLevel, QStringLiteral("Count"), 1), 0,
                              kMaxListEntries);
    for (int i = 0; i < count; ++i) {
        const QString name =
            ScheduleSettings->readString(kLevel, QStringLiteral("Index%1").arg(i), QString());
        if (!name.isEmpty())
            PositionList << name;
    }
}

// ---- saving --------------------------------------------------------------------------------

bool Workspace::hasUnsavedSchedule() const {
    return tables.anyOpen() || ScheduleSettings;
}

void Workspace::saveSchedule() {
    if (tables.anyOpen())
        tables.save(ScheduleFolder);
    if (ScheduleSettings) {
        // After a start that broke off, the values in memory are not the schedule's own:
        // its settings file is then left as it is.
        if (m_settingsApplied) {
            writeScheduleSettings();
            ScheduleSettings->updateFile();
            writeSidePanels(ScheduleSettings->path());
        }
        ScheduleSettings.reset();
    }
    // Closed only once everything is written: after a failure the schedule stays open and
    // usable, and saving can be tried again.
    tables.closeAll();
    PositionList.clear();
}

void Workspace::writeScheduleSettings() {
    IniFile& s = *ScheduleSettings;
    const QString kWindow = QStringLiteral("Window");
    s.writeInteger(kWindow, QStringLiteral("State"), window.state);
    if (window.state == WindowPlacement::Normal) {
        s.writeInteger(kWindow, QStringLiteral("Left"), window.left);
        s.writeInteger(kWindow, QStringLiteral("Top"), window.top);
        s.writeInteger(kWindow, QStringLiteral("Width"), window.width);
        s.writeInteger(kWindow, QStringLiteral("Height"), window.height);
    }
    s.writeInteger(kActionBar, QStringLiteral("Days"), view.days);
    s.writeInteger(kLevel, QStringLiteral("Count"), PositionList.size());
    s.writeBool(kActionBar, QStringLiteral("Show15"), view.timeLine == 15);
    s.writeBool(kActionBar, QStringLiteral("Show30"), view.timeLine == 30);
    s.writeBool(kActionBar, QStringLiteral("Show60"), view.timeLine == 60);
    s.writeInteger(kActionBar, QStringLiteral("TopRow"), view.topRow);
    s.writeInteger(kActionBar, QStringLiteral("ShadingStarts"), view.shadingStarts);
    s.writeInteger(kActionBar, QStringLiteral("ShadingEnds"), view.shadingEnds);
    s.writeString(kActionBar, QStringLiteral("WeekStart"), WorkweekStartDay);
    s.writeString(kActionBar, QStringLiteral("TimeStart"), formatLongTime(WorkweekStartTime));
    s.writeInteger(QStringLiteral("Feild"), QStringLiteral("wwinc"), PlanningWeekOffset);
    s.writeInteger(kActionBar, QStringLiteral("Hours"), DefaultShiftHours);
    s.writeInteger(kActionBar, QStringLiteral("Minutes"), DefaultShiftMinutes);
    for (int i = 0; i < PositionList.size(); ++i)
        s.writeString(kLevel, QStringLiteral("Index%1").arg(i), PositionList.at(i));
}

// ---- side panels ---------------------------------------------------------------------------

void Workspace::readSidePanels(const QString& path) {
    sidePanels = defaultSidePanels();
    if (!QFileInfo::exists(path))
        return;
    const IniFile file(path, IniFile::Mode::Memory);
    const int count =
        clamped(file.readInteger(kPanels, QStringLiteral("COUNT"), 0), 0, kMaxListEntries);
    for (int n = 1; n <= count; ++n) {
        const QString section = kPanelPrefix + QString::number(n);
        const QString name = file.readString(section, QStringLiteral("NAME"), QString());
        for (SidePanelState& p : sidePanels) {
            if (p.name != name)
                continue;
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
    file.writeInteger(kPanels, QStringLiteral("COUNT"), sidePanels.size());
    for (int i = 0; i < sidePanels.size(); ++i) {
        const SidePanelState& p = sidePanels.at(i);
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
    view.style = style;
    if (ScheduleSettings)
        ScheduleSettings->writeInteger(kActionBar, QStringLiteral("Style"), style);
}

QString Workspace::sortIndexName(int sort) {
    static const char* const names[] = {Schemas::kIndxName,      Schemas::kIndxNameDec,
                                        Schemas::kIndxLevel,     Schemas::kIndxLevelDec,
                                        Schemas::kIndxSeniority, Schemas::kIndxSeniorityDec};
    return sort >= 0 && sort < 6 ? QString::fromLatin1(names[sort]) : QString();
}

void Workspace::chooseSort(int sort) {
    view.sort = sort;
    tables.CDSEmp.setIndexName(sortIndexName(sort));
    if (ScheduleSettings)
        ScheduleSettings->writeInteger(kActionBar, QStringLiteral("Sort"), sort);
}

// ---- recent list and captions --------------------------------------------------------------

void Workspace::addToRecentList(const QString& name) {
    recentList.removeAll(name);
    recentList.prepend(name);
}

void Workspace::writeRecentList() {
    for (int i = 0; i < recentList.size(); ++i)
        AppSettings->writeString(QStringLiteral("RecentItems"), QStringLiteral("Item%1").arg(i),
                                 recentList.at(i));
    AppSettings->writeString(QStringLiteral("LastOpened"), QStringLiteral("Item"), ScheduleName);
    AppSettings->writeInteger(QStringLiteral("Count"), QStringLiteral("Count"), recentList.size());
}

void Workspace::setDocumentName(const QString& name) {
    if (documentName == name)
        return;
    documentName = name;
    Q_EMIT documentNameChanged(name);
}

QString Workspace::workweekDayCaption() const {
    return QStringLiteral("Workweek Starts On ") + WorkweekStartDay;
}

QString Workspace::workweekTimeCaption() const {
    return QStringLiteral("At The Time Of ") + formatHourMinuteAmPm(WorkweekStartTime);
}

} // namespace rtb
