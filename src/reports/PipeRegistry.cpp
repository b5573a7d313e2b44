/*
 * Keeps name and cursor pairs in bind order, matching names without letter case.
 */
#include "reports/PipeRegistry.h"

namespace rtb {

void PipeRegistry::bind(const QString& name, std::shared_ptr<ReportCursor> cursor) {
    for (Entry& entry : m_entries) {
        // Rebinding an existing name replaces its cursor but keeps the spelling bound first.
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            entry.cursor = std::move(cursor);
            return;
        }
    }
    m_entries.append({name, std::move(cursor)});
}

ReportCursor* PipeRegistry::find(const QString& name) const {
    // The registry keeps ownership of the cursor; the result is nullptr when no name matches.
    for (const Entry& entry : m_entries) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry.cursor.get();
    }
    return nullptr;
}

QStringList PipeRegistry::names() const {
    QStringList result;
    for (const Entry& entry : m_entries)
        result.append(entry.name);
    return result;
}

} // namespace rtb
