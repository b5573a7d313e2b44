#pragma once

#include "DataSet.h"

#include <QHash>
#include <QString>
#include <array>

namespace rtb {

// The six stored tables of one schedule, with the order in which they are read and written.
class ScheduleTables {
public:
    ScheduleTables();

    DataSet CDSEmp;
    DataSet CDSPlan;
    DataSet CDSHours;
    DataSet CDSTemplate;
    DataSet CDSTempItems;
    DataSet CDSTags;

    // Reads employee, schedule, hours, template, tempitems and tags from `folder`, in this
    // order. The first file that fails ends the load with its DataError; it and the tables
    // after it stay closed.
    void load(const QString& folder);

    // Opens the six tables empty, for a new schedule.
    void createEmpty();
    // For a new schedule in `folder`: each table whose file already lies there is read (a folder
    // that lost its settings file still holds the user's data), the others start empty. A file
    // that fails ends with its DataError, as load() does.
    void openOrCreate(const QString& folder);

    // Writes the open tables to `folder` in one transaction (schedule, employee, hours, tags,
    // template, tempitems); the tables stay open. Only tables that changed since they were read
    // from or written to that folder are written, and any whose file is not there: a save
    // without changes writes nothing. A table that is closed, because its file was refused or
    // never read, is not written: its file stays as it is. On failure nothing is written and
    // the DataError names the file.
    void save(const QString& folder);

    void closeAll();
    bool anyOpen() const;

    // The six tables, employee table first.
    std::array<DataSet*, 6> all() {
        return {&CDSEmp, &CDSPlan, &CDSHours, &CDSTemplate, &CDSTempItems, &CDSTags};
    }

private:
    struct Entry {
        DataSet* table;
        const char* fileName;
    };
    std::vector<Entry> loadOrder();
    std::vector<Entry> saveOrder();
    std::vector<Entry> createOrder();

    // What a table's file in a folder holds: the table as it was at this change count.
    struct FileState {
        QString folder;
        quint64 changeCount = 0;
    };
    void noteInFile(const DataSet& table, const QString& folder);
    bool fileIsCurrent(const DataSet& table, const QString& path, const QString& folder) const;
    QHash<const DataSet*, FileState> m_fileStates;
};

} // namespace rtb
