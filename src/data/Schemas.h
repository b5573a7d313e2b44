#pragma once

#include "FieldDef.h"

namespace rtb::Schemas {

// The six stored tables of a schedule and the report work table.
Schema employee();  // CDSEmp, employee.cds
Schema plan();      // CDSPlan, schedule.cds
Schema hours();     // CDSHours, hours.cds
Schema templates(); // CDSTemplate, template.cds
Schema tempItems(); // CDSTempItems, tempitems.cds
Schema tags();      // CDSTags, tags.cds
Schema temp();      // CDSTemp, never stored

// The named orderings of CDSEmp.
inline constexpr auto kIndxName = "CDSEmpIndxName";
inline constexpr auto kIndxNameDec = "CDSEmpIndxNameDec";
inline constexpr auto kIndxLevel = "CDSEmpIndxLevel";
inline constexpr auto kIndxLevelDec = "CDSEmpIndxLevelDec";
inline constexpr auto kIndxSeniority = "CDSEmpIndxSeniority";
inline constexpr auto kIndxSeniorityDec = "CDSEmpIndxSeniorityDec";
// The orderings of the six employee sort commands, in the commands' order.
inline constexpr const char* kEmployeeSortIndexes[] = {
    kIndxName, kIndxNameDec, kIndxLevel, kIndxLevelDec, kIndxSeniority, kIndxSeniorityDec};
inline constexpr auto kIndxTerminate = "CDSEmpIndxTerminate";
// The ordering of CDSTemp.
inline constexpr auto kIndxDate = "IndxDate";

} // namespace rtb::Schemas
