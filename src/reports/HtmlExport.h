#pragma once

#include "reports/ReportDocument.h"

#include <QString>

namespace rtb {

// The pages as one HTML file: one fixed-width block per page, every text escaped, pictures
// written as PNG files into a folder "<name>_files" beside it. Throws DataError naming the
// file or folder that cannot be written.
void exportHtml(const ReportDocument& document, const QString& fileName);

// The HTML text itself. `pictures` receives the distinct pictures in order of first use; the
// i-th is referred to as "<pictureFolder>/img<i+1>.png".
QString renderHtml(const ReportDocument& document, const QString& pictureFolder,
                   QList<QImage>* pictures);

} // namespace rtb
