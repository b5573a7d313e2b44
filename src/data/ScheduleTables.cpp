#include "ScheduleTables.h"

#include "CdsFile.h"
#include "Schemas.h"

namespace rtb {

ScheduleTables::ScheduleTables()
    : CDSEmp(Schemas::employee()), CDSPlan(Schemas::plan()), CDSHours(Schemas::hours()),
      CDSTemplate(Schemas::templates()), CDSTempItems(Schemas::tempItems()),
      CDSTags(Schemas::tags()) {}

std::vector<ScheduleTables::Entry> ScheduleTables::loadOrder() {
    return {{&CDSEmp, "employee.cds"},     {&CDSPlan, "schedule.cds"},
            {&CDSHours, "hours.cds"},      {&CDSTemplate, "template.cds"},
            {&CDSTempItems, "tempitems.cds"}, {&CDSTags, "tags.cds"}};
}

std::vector<ScheduleTables::Entry> ScheduleTables::saveOrder() {
    return {{&CDSPlan, "schedule.cds"}, {&CDSEmp, "employee.cds"},
            {&CDSHours, "hours.cds"},   {&CDSTags, "tags.cds"},
            {&CDSTemplate, "template.cds"}, {&CDSTempItems, "tempitems.cds"}};
}

void ScheduleTables::load(const QString& folder) {
    closeAll();
    for (const Entry& e : loadOrder())
        CdsFile::load(*e.table, folder + QLatin1String(e.fileName));
}

void ScheduleTables::createEmpty() {
    // The order in which a new schedule's tables come to life.
    for (DataSet* t : {&CDSEmp, &CDSPlan, &CDSHours, &CDSTemplate, &CDSTags, &CDSTempItems})
        t->createDataSet();
}

void ScheduleTables::save(const QString& folder) {
    std::vector<CdsFile::Target> targets;
    for (const Entry& e : saveOrder())
        if (e.table->active())
            targets.push_back({e.table, folder + QLatin1String(e.fileName)});
    CdsFile::saveAll(targets);
    closeAll();
}

void ScheduleTables::closeAll() {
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
