#pragma once

#include "reports/ReportDocument.h"

#include <QString>

namespace rtb {

struct PdfExportOptions {
    QString author = QStringLiteral("FastReport");
    QString subject = QStringLiteral("FastReport PDF export");
    QString creator = QStringLiteral("Rotabeam");
};

// The pages as a vector PDF with the fonts embedded. Unencrypted, so printing, changing,
// copying and annotating are all allowed; viewers show their toolbar, menu bar and window
// controls and print without scaling.
QByteArray renderPdf(const ReportDocument& document, const PdfExportOptions& options = {});

// Writes renderPdf() to a file, replacing it whole or not at all. Throws DataError naming the
// file when it cannot be written.
void exportPdf(const ReportDocument& document, const QString& fileName,
               const PdfExportOptions& options = {});

} // namespace rtb
