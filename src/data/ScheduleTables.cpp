#include "ScheduleTables.h"

#include "CdsFile.h"
#include "ColdJournals.h"
#include "Schemas.h"
#include "SuperJournals.h"

#include <QFileInfo>

#include <exception>
#include <future>

namespace rtb {

namespace {

// A blank journal may still name a super-journal, so it goes first.
void removeLeftoverJournals(const QString& folder) {
    removeColdJournals(folder);
    removeStaleSuperJournals(folder);
}

} // namespace

ScheduleTables::ScheduleTables()
    : CDSEmp(Schemas::employee()), CDSPlan(Schemas::plan()), CDSHours(Schemas::hours()),
      CDSTemplate(Schemas::templates()), CDSTempItems(Schemas::tempItems()),
      CDSTags(Schemas::tags()) {}

std::vector<ScheduleTables::Entry> ScheduleTables::loadOrder() {
    return {{&CDSEmp, "employee.cds"},        {&CDSPlan, "schedule.cds"},
            {&CDSHours, "hours.cds"},         {&CDSTemplate, "template.cds"},
            {&CDSTempItems, "tempitems.cds"}, {&CDSTags, "tags.cds"}};
}

std::vector<ScheduleTables::Entry> ScheduleTables::saveOrder() {
    return {{&CDSPlan, "schedule.cds"},     {&CDSEmp, "employee.cds"},
            {&CDSHours, "hours.cds"},       {&CDSTags, "tags.cds"},
            {&CDSTemplate, "template.cds"}, {&CDSTempItems, "tempitems.cds"}};
}

void ScheduleTables::load(const QString& folder) {
    closeAll();
    // The files are independent, so they are read side by side; the outcome is the one of
    // reading them in order: the first failure counts, and the tables after it stay closed.
    // Rolling back a save over several files that was cut short, SQLite looks at the other
    // files' journals while their own rollbacks delete them; read one after another then.
    const auto policy = hasSuperJournals(folder) ? std::launch::deferred : std::launch::async;
    std::vector<Entry> entries = loadOrder();
    // Whoever listens to the tables lives on this thread: the readers tell nobody, and each
    // listener is told here once its table is read.
    std::vector<std::function<void(DataSet::Change)>> listeners;
    for (const Entry& e : entries)
        listeners.push_back(e.table->takeChangeListener());
    std::vector<std::future<void>> reads;
    for (const Entry& e : entries)
        reads.push_back(std::async(
            policy, [e, folder] { CdsFile::load(*e.table, folder + QLatin1String(e.fileName)); }));
    std::exception_ptr failure;
    for (size_t i = 0; i < entries.size(); ++i) {
        try {
            reads[i].get();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        DataSet& table = *entries[i].table;
        if (!failure && listeners[i])
            listeners[i](DataSet::Change::Rows);
        table.setChangeListener(std::move(listeners[i]));
        if (failure)
            table.close();
    }
    if (failure)
        std::rethrow_exception(failure);
    for (const Entry& e : entries)
        noteInFile(*e.table, folder);
    // Every journal a crash left was rolled back by the reads above; what remains is litter.
    removeLeftoverJournals(folder);
}

std::vector<ScheduleTables::Entry> ScheduleTables::createOrder() {
    // The order in which a new schedule's tables come to life.
    return {{&CDSEmp, "employee.cds"}, {&CDSPlan, "schedule.cds"},
            {&CDSHours, "hours.cds"},  {&CDSTemplate, "template.cds"},
            {&CDSTags, "tags.cds"},    {&CDSTempItems, "tempitems.cds"}};
}

void ScheduleTables::createEmpty() {
    m_fileStates.clear();
    for (const Entry& e : createOrder())
        e.table->createDataSet();
}

void ScheduleTables::openOrCreate(const QString& folder) {
    closeAll();
    for (const Entry& e : createOrder()) {
        const QString path = folder + QLatin1String(e.fileName);
        if (QFileInfo::exists(path)) {
            CdsFile::load(*e.table, path);
            noteInFile(*e.table, folder);
        } else {
            e.table->createDataSet();
        }
    }
    removeLeftoverJournals(folder);
}

void ScheduleTables::save(const QString& folder) {
    std::vector<CdsFile::Target> targets;
    for (const Entry& e : saveOrder()) {
        const QString path = folder + QLatin1String(e.fileName);
        if (e.table->active() && !fileIsCurrent(*e.table, path, folder))
            targets.push_back({e.table, path});
    }
    if (targets.empty())
        return;
    CdsFile::saveAll(targets);
    for (const CdsFile::Target& t : targets)
        noteInFile(*t.dataSet, folder);
}

void ScheduleTables::noteInFile(const DataSet& table, const QString& folder) {
    m_fileStates.insert(&table, {folder, table.changeCount()});
}

bool ScheduleTables::fileIsCurrent(const DataSet& table, const QString& path,
                                   const QString& folder) const {
    const auto it = m_fileStates.constFind(&table);
    return it != m_fileStates.constEnd() && it->folder == folder &&
           it->changeCount == table.changeCount() && QFileInfo::exists(path);
}

void ScheduleTables::closeAll() {
    m_fileStates.clear();
    for (const Entry& e : loadOrder())
        e.table->close();
}

bool ScheduleTables::anyOpen() const {
    for (const DataSet* t : {&CDSEmp, &CDSPlan, &CDSHours, &CDSTemplate, &CDSTempItems, &CDSTags})
        if (t->active())
            return true;
    return false;
}

} // namespace rtb
