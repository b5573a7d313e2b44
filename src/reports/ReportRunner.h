#pragma once

#include "data/DateTimeUtil.h"
#include "reports/PipeRegistry.h"
#include "reports/ReportDocument.h"

#include <QDateTime>
#include <QStringList>

namespace rtb {

struct PreparedReport {
    ReportDocument document;
    QStringList warnings; // shown to the user before the preview; the report still runs
};

// The value of the layouts' AppDir variable: the folder with its trailing slash.
QString appDirVariable(const QString& appFolder);

// Runs a layout from appFolder against the bound pipes. A layout file that does not exist gives
// an empty report (one blank page) and no message; a malformed one, or one naming a pipe or
// column that is not there, throws DataError naming the file and the line. Only reads the
// tables behind the pipes.
PreparedReport prepareReport(const QString& appFolder, const QString& layoutFileName,
                             const PipeRegistry& pipes, const QDateTime& now = Clock::now());

} // namespace rtb
