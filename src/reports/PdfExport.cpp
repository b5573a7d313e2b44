/*
 * Renders a report document into an in-memory PDF with QPdfWriter and PagePainter. It then appends
 * an incremental update that sets the author, subject and viewer preferences, and keeps the
 * unpatched bytes when the update cannot be applied. exportPdf writes the result through
 * QSaveFile, so the target file is replaced whole or left as it was.
 */
#include "reports/PdfExport.h"

#include "data/DataError.h"
#include "reports/PagePainter.h"
#include "reports/PdfDocumentInfo.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>

namespace rtb {

namespace {

// At 1200 dots per inch, the painter gets about 47.24 device units per millimetre.
constexpr int kPdfResolution = 1200;

} // namespace

QByteArray renderPdf(const ReportDocument& document, const PdfExportOptions& options) {
    QByteArray bytes;
    {
        // The buffer, writer and painter live in this block, so the PDF bytes are complete before
        // they are patched below.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setTitle(document.title);
        writer.setCreator(options.creator);
        // The size is given in portrait and the orientation turns it: a 297 × 210 landscape
        // document becomes 210 × 297 marked Landscape.
        const QSizeF portrait =
            document.landscape ? document.pageSize.transposed() : document.pageSize;
        writer.setPageLayout(QPageLayout(
            QPageSize(portrait, QPageSize::Millimeter),
            document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        PagePainter pagePainter;
        const double pixelsPerMm = writer.logicalDpiX() / 25.4;
        for (size_t i = 0; i < document.pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            pagePainter.paint(painter, document.pages[i], QPointF(0, 0), pixelsPerMm);
        }
        painter.end();
    }
    // Catalog entries added by the update.
    const QByteArray viewer = "/Version /1.6\n/ViewerPreferences <<\n/HideToolbar false\n"
                              "/HideMenubar false\n/HideWindowUI false\n/FitWindow false\n"
                              "/CenterWindow false\n/PrintScaling /None\n>>";
    const auto updated =
        appendPdfUpdate(bytes, {{"Author", options.author}, {"Subject", options.subject}}, viewer);
    return updated ? *updated : bytes;
}

void exportPdf(const ReportDocument& document, const QString& fileName,
               const PdfExportOptions& options) {
    const QByteArray bytes = renderPdf(document, options);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw DataError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        // The reason is read before cancelWriting discards the temporary file.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw DataError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, reason));
    }
    if (!file.commit())
        throw DataError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

} // namespace rtb
