#pragma once

#include "reports/PipeRegistry.h"
#include "reports/ReportDocument.h"
#include "reports/ReportLayout.h"

#include <QDateTime>
#include <QStringList>

namespace rtb {

struct ReportOptions {
    QString appDir; // the value of [AppDir]; ends with a slash
    QDateTime now;  // [Date] and [Time]
};

// Prepares the pages of a layout from its pipes in one pass: bands are filled row by row,
// groups open and close as their condition changes, pages break where the next band does
// not fit, and page numbers are filled in once all pages are known.
class ReportEngine {
public:
    ReportEngine(ReportLayout layout, const PipeRegistry& pipes, ReportOptions options);

    // Throws DataError naming the layout file and line for an expression that names a pipe or
    // column that does not exist, or uses SUM where there is nothing to add up.
    ReportDocument run();

    // Things that did not stop the report but are missing from it (pictures that could not be
    // read), one message each.
    const QStringList& warnings() const { return m_warnings; }

private:
    ReportLayout m_layout;
    const PipeRegistry& m_pipes;
    ReportOptions m_options;
    QStringList m_warnings;
};

} // namespace rtb
