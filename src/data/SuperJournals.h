#pragma once

#include <QString>

namespace rtb {

// A save over several table files commits through a super-journal beside the first file
// ("schedule.cds-mj" and hex digits). A crash before the rollback journals point at it leaves
// it behind for good: SQLite only deletes one after rolling back a journal that names it.
//
// Removes each such file directly in `folder` once no rollback journal it lists still exists
// and names it (SQLite's own rule), so call it after the table files were read, when every
// pending rollback is done. Keeps one whose journal lies outside the folder or cannot be read.
// Never fails: a file that cannot be removed stays. Answers how many were removed.
int removeStaleSuperJournals(const QString& folder) noexcept;

// Whether `folder` holds such a file, stale or not.
bool hasSuperJournals(const QString& folder);

} // namespace rtb
