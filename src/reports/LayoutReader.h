#pragma once

#include "reports/ReportLayout.h"

#include <QByteArray>
#include <QString>

namespace rtb {

// The message for a fault in a layout file, naming the file and the line.
QString layoutErrorMessage(const QString& fileName, int line, const QString& reason);

// Reads a layout from XML text. Anything it cannot use (malformed XML, unknown elements or
// attributes, bad values, bands out of order) throws DataError naming fileName and the line.
ReportLayout parseLayout(const QByteArray& xml, const QString& fileName);

// Reads a layout file; a file that cannot be read throws DataError.
ReportLayout readLayoutFile(const QString& path);

} // namespace rtb
