/*
 * Prepares the report under a wait cursor inside runHandler and stops when preparation did not
 * succeed. Any picture warnings come in one message, and then the document is moved into the modal
 * preview.
 */
#include "reports/ui/ShowReport.h"

#include "reports/ReportRunner.h"
#include "reports/ui/ReportPreview.h"
#include "shell/ui/RunHandler.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScopeGuard>

namespace rtb {

bool showReport(QWidget* parent, const QString& appFolder, const QString& layoutFileName,
                const PipeRegistry& pipes) {
    PreparedReport report;
    const bool prepared = runHandler(parent, [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The usual cursor is back before a refusal is shown.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        report = prepareReport(appFolder, layoutFileName, pipes);
    });
    if (!prepared)
        return false;
    if (!report.warnings.isEmpty())
        QMessageBox::warning(parent, QGuiApplication::applicationDisplayName(),
                             report.warnings.join(u'\n'));
    // The document is moved, not copied, and the preview holds it until exec returns.
    ReportPreview preview(std::move(report.document), parent);
    preview.exec();
    return true;
}

} // namespace rtb
