#pragma once

#include "app/AppFolders.h"

#include <QFile>
#include <QTemporaryDir>

// A Documents folder and a program folder of their own for a test, the program folder holding
// the eight report layouts that the first start copies. Windows made by the test must be gone
// before it ends.
struct TempAppFolders {
    TempAppFolders() {
        rtb::AppFolders::setDocumentsOverride(docs.path());
        rtb::AppFolders::setProgramFolderOverride(program.path());
        for (const char* name :
             {"Notes.fr3", "Birthday.fr3", "HoursReport.fr3", "WeeklySchedule.fr3",
              "SeniorityReport.fr3", "EmployeeContactList.fr3", "TerminationReport.fr3",
              "Mailing.fr3"}) {
            QFile f(program.filePath(QString::fromLatin1(name)));
            f.open(QIODevice::WriteOnly);
            f.write("<report/>");
        }
    }
    ~TempAppFolders() {
        rtb::AppFolders::setDocumentsOverride(QString());
        rtb::AppFolders::setProgramFolderOverride(QString());
    }
    TempAppFolders(const TempAppFolders&) = delete;
    TempAppFolders& operator=(const TempAppFolders&) = delete;

    QTemporaryDir docs;
    QTemporaryDir program;
};
