#pragma once

#include <QString>

namespace rtb {

// A save cut short before SQLite made its rollback journal valid (its header is still blank)
// changed nothing in the table file, and leaves a journal that SQLite ignores and never
// deletes. Removes such journals of the table files directly in `folder`, each while holding
// its table file's write lock, so that a save under way elsewhere keeps its journal. Never
// fails: a journal that is in use or cannot be removed stays. Answers how many were removed.
int removeColdJournals(const QString& folder) noexcept;

} // namespace rtb
