#pragma once

#include "ScheduleNames.h"
#include "SettingsValues.h"
#include "data/DataError.h"
#include "data/IniFile.h"
#include "schedule/Schedule.h"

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

// A save that wrote the schedule's tables but not its settings file: the employees, shifts,
// hours, templates and tags are safe; the positions, view and window settings are not.
class SettingsNotSavedError : public DataError {
public:
    using DataError::DataError;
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

    // The open schedule: tables, settings values, positions, and their change signals.
    Schedule& schedule() { return m_schedule; }
    const Schedule& schedule() const { return m_schedule; }

    // Folders and file names.
    static QString settingsFileName() { return QStringLiteral("rtb.ini"); }
    const QString& makerFolder() const { return m_makerFolder; }
    const QString& appFolder() const { return m_appFolder; }
    const QString& scheduleFolder() const { return m_scheduleFolder; }

    // Settings objects: the application's writes through at once; the schedule's is a memory
    // copy that saving writes.
    IniFile* appSettings() const { return m_appSettings.get(); }
    IniFile* scheduleSettings() const { return m_scheduleSettings.get(); }
    // The program is ending: nothing more is written to the application settings.
    void closeAppSettings() { m_appSettings.reset(); }

    // Window and panel state as stored with the schedule; the main window hands its own in
    // before saving.
    const WindowPlacement& window() const { return m_window; }
    void setWindow(const WindowPlacement& window) { m_window = window; }
    const QList<SidePanelState>& sidePanels() const { return m_sidePanels; }
    void setSidePanels(const QList<SidePanelState>& panels) { m_sidePanels = panels; }

    const QStringList& recentList() const { return m_recentList; } // top entry first
    const QString& documentName() const { return m_documentName; } // shown in the title bar
    // Captions of the Create Templates panel.
    const QStringList& positionTemplateEntries() const { return m_positionTemplateEntries; }

    // Start-up. Runs the wizard through `runWizard` when there is no schedule to open.
    // Throws DataError at a step that fails; the steps after it are not done, and
    // startFailed() tells so afterwards.
    void initApp(const std::function<FirstRunAnswers()>& runWizard);
    // Makes the folders, the settings and the tables of a new schedule named as the schedule is.
    void createSchedule();
    // Writes the open schedule: the tables (one transaction), then the settings file, then
    // the side panels. Throws DataError naming the file that failed, SettingsNotSavedError
    // when only the settings failed; what was not written stays in memory, so calling it again
    // retries.
    void saveSchedule();
    // True while something of the open schedule has not been written.
    bool hasUnsavedSchedule() const;
    void activated();
    // Switches to the schedule named `name`: saves the open one, then starts up again with
    // `name` as the one to open (the wizard runs if it has no settings file).
    void switchToSchedule(const QString& name, const std::function<FirstRunAnswers()>& runWizard);
    // Saves the open schedule and reads it again, as a switch to itself does; its undo steps
    // are kept.
    void reopenSchedule(const std::function<FirstRunAnswers()>& runWizard);
    // checkScheduleName for New; the open schedule counts as existing even before its first
    // save has written its settings file.
    ScheduleNameCheck checkNewScheduleName(const QString& name) const;
    // New: saves the open schedule and makes the schedule `name`, which goes on top of the
    // recent list. The settings values in use stay. Throws DataError, before anything is
    // saved, when checkNewScheduleName refuses the name.
    void newSchedule(const QString& name);

    // Whether the schedule `name` can be opened: its folder holds its settings file.
    bool scheduleExists(const QString& name) const;
    // Takes `name` off the recent list and writes the list.
    void removeFromRecentList(const QString& name);
    // What the Open dialog offers: the recent list in its order, then the other schedule
    // folders of the application folder, sorted.
    QStringList openableSchedules() const;
    // checkScheduleName for the wizard's name: a folder left without its settings file may be
    // taken up again (its tables are kept).
    ScheduleNameCheck checkFirstRunName(const QString& name) const;

    // The position list from the schedule settings, empty entries skipped.
    void loadPositions();

    // Commands that store their choice at once (in the memory copy of the settings).
    void chooseStyle(int style);
    void chooseSort(int sort);

    bool startFailed() const { return m_startFailed; }

    static const QStringList& reportLayoutNames();

Q_SIGNALS:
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

    Schedule m_schedule;
    QString m_makerFolder;
    QString m_appFolder;
    QString m_scheduleFolder;
    std::unique_ptr<IniFile> m_appSettings;
    std::unique_ptr<IniFile> m_scheduleSettings;
    WindowPlacement m_window;
    QList<SidePanelState> m_sidePanels = defaultSidePanels();
    QStringList m_recentList;
    QString m_documentName;
    QStringList m_positionTemplateEntries;

    bool m_startFailed = false;
    bool m_settingsApplied = false; // the settings values came from the open schedule
};

} // namespace rtb
