#pragma once

#include "app/AppFolders.h"
#include "app/Workspace.h"
#include "data/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

// A temporary Documents folder and program folder (with stand-ins for the eight shipped
// layouts, which a first start copies) and schedules saved in it the way the program saves
// them.
class ScheduleFixture {
public:
    ScheduleFixture() {
        rtb::AppFolders::setDocumentsOverride(docs.path());
        rtb::AppFolders::setProgramFolderOverride(program.path());
        for (const QString& name : rtb::Workspace::reportLayoutNames()) {
            QFile f(program.filePath(name));
            if (f.open(QIODevice::WriteOnly))
                f.write("<report/>");
        }
    }
    ~ScheduleFixture() {
        rtb::AppFolders::setDocumentsOverride(QString());
        rtb::AppFolders::setProgramFolderOverride(QString());
    }
    ScheduleFixture(const ScheduleFixture&) = delete;
    ScheduleFixture& operator=(const ScheduleFixture&) = delete;

    QString app() const { return docs.path() + QStringLiteral("/quillfen/rtb/"); }
    QString schedule(const QString& name) const { return app() + name + u'/'; }

    // Makes the schedule `name` (workweek from Friday midnight), lets `fill` add its rows, saves
    // it and then sets the ActionBar values of `settings` in its settings file.
    void makeSchedule(const QString& name, const std::function<void(rtb::Schedule&)>& fill,
                      const QList<std::pair<QString, QString>>& settings = {}) {
        {
            rtb::Workspace ws;
            ws.initApp([name] {
                return rtb::FirstRunAnswers{QStringLiteral("Friday"), QTime(0, 0), name};
            });
            if (fill)
                fill(ws.schedule());
            ws.saveSchedule();
            ws.closeAppSettings();
        }
        rtb::IniFile ini(schedule(name) + QStringLiteral("rtb.ini"), rtb::IniFile::Mode::Memory);
        for (const auto& [key, value] : settings) {
            const qsizetype slash = key.indexOf(u'/');
            ini.writeString(key.left(slash), key.mid(slash + 1), value);
        }
        ini.updateFile();
    }

    QTemporaryDir docs;
    QTemporaryDir program;
};
