#pragma once

#include "reports/ReportCursor.h"

#include <QList>
#include <QString>
#include <memory>

namespace rtb {

// The names under which layouts reach the program's tables.
namespace Pipes {
inline constexpr char frxDBDataset1[] = "frxDBDataset1"; // CDSEmp, in its current filter and order
inline constexpr char frxDBDataset2[] = "frxDBDataset2"; // CDSHours
inline constexpr char frxDBDataset3[] = "frxDBDataset3"; // CDSTemp, the report work table
} // namespace Pipes

// Binds pipe names to cursors. Names compare without letter case, as in the layouts' text.
class PipeRegistry {
public:
    void bind(const QString& name, std::shared_ptr<ReportCursor> cursor);
    ReportCursor* find(const QString& name) const;
    QStringList names() const;

private:
    struct Entry {
        QString name;
        std::shared_ptr<ReportCursor> cursor;
    };
    QList<Entry> m_entries;
};

} // namespace rtb
