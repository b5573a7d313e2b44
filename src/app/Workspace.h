#pragma once

#include "SettingsValues.h"
#include "data/IniFile.h"
#include "data/ScheduleTables.h"

#include <QObject>
#include <QStringList>
#include <QTime>
#include <functional>
#include <memory>

namespace rtb {

// The answers of the getting-started wizard.
struct FirstRunAnswers {
    QString day;
    QTime time;
    QString name;
};

// The open schedule and everything the program keeps for the whole run: folders, the two
// settings files, the settings values, the six tables, the recent list and the position list.
// Start-up, creating and saving a schedule are here, apart from any window, so that they can
// be run and checked without a screen.
class Workspace : public QObject {
    Q_OBJECT

public:
    explicit Workspace(QObject* parent = nullptr);
    ~Workspace() override;

    // Folders and file names.
    QString SettingsFileName = QStringLiteral("rtb.ini");
    QString MakerFolder;
    QString AppFolder;
    QString ScheduleFolder;

    // Settings objects.
    std::unique_ptr<IniFile> AppSettings;      // direct-write
    std::unique_ptr<IniFile> ScheduleSettings; // memory copy, written by saving

    // Settings values.
    QString ScheduleName;
    QString WorkweekStartDay = QStringLiteral("Friday");
    QTime WorkweekStartTime = QTime(0, 0);
    int PlanningWeekOffset = 0;
    int DefaultShiftHours = 8;
    int DefaultShiftMinutes = 0;
    ViewSettings view;
    WindowPlacement window;
    QList<SidePanelState> sidePanels = defaultSidePanels();

    ScheduleTables tables;
    QStringList recentList; // top entry first
    QStringList PositionList;
    QString documentName;                // shown in the title bar
    QStringList positionTemplateEntries; // captions of the Create Templates panel

    // Start-up. Runs the wizard through `runWizard` when there is no schedule to open.
    // Throws DataError at a step that fails; the steps after it are not done, and
    // startFailed() tells so afterwards.
    void initApp(const std::function<FirstRunAnswers()>& runWizard);
    // Makes the folders, the settings and the tables of a new schedule named ScheduleName.
    void createSchedule();
    // Writes the open schedule: the tables (one transaction), then the settings file, then
    // the side panels. Throws DataError naming the file that failed; what was not written
    // stays in memory, so calling it again retries.
    void saveSchedule();
    // True while something of the open schedule has not been written.
    bool hasUnsavedSchedule() const;
    void activated();
    // Switches to the schedule named `name`: saves the open one, then starts up again with
    // `name` as the one to open (the wizard runs if it has no settings file).
    void switchToSchedule(const QString& name, const std::function<FirstRunAnswers()>& runWizard);

    // The position list from the schedule settings, empty entries skipped.
    void loadPositions();

    // Commands that store their choice at once (in the memory copy of the settings).
    void chooseStyle(int style);
    void chooseSort(int sort);
    static QString sortIndexName(int sort);

    bool startFailed() const { return m_startFailed; }

    // The two captions of the workweek group.
    QString workweekDayCaption() const;
    QString workweekTimeCaption() const;

    static const QStringList& reportLayoutNames();

Q_SIGNALS:
    // Start-up asks for one Templates panel entry per current CDSTemplate row (last row
    // first) and one Schedule Tags entry per current CDSTags row (first row first).
    void createTemplateSet();
    void addTagPanelItem();
    void scheduleOpened();
    // The open schedule was saved and closed; its panel entries and position filters go.
    void scheduleClosed();
    void documentNameChanged(const QString& name);

private:
    void openSchedule(const QString& lastOpened);
    void runFirstRun(const std::function<FirstRunAnswers()>& runWizard);
    void readSidePanels(const QString& path);
    void writeSidePanels(const QString& path);
    void writeScheduleSettings();
    void addToRecentList(const QString& name);
    void writeRecentList();
    void setDocumentName(const QString& name);

    bool m_startFailed = false;
    bool m_settingsApplied = false; // the settings values came from the open schedule
};

} // namespace rtb
