#include "reports/ui/ShowReport.h"

#include "data/DataError.h"
#include "reports/ReportRunner.h"
#include "reports/ui/ReportPreview.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace rtb {

bool showReport(QWidget* parent, const QString& appFolder, const QString& layoutFileName,
                const PipeRegistry& pipes) {
    PreparedReport report;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        report = prepareReport(appFolder, layoutFileName, pipes);
        QApplication::restoreOverrideCursor();
    } catch (const DataError& error) {
        QApplication::restoreOverrideCursor();
        QMessageBox::warning(parent, QGuiApplication::applicationDisplayName(), error.message());
        return false;
    }
    if (!report.warnings.isEmpty())
        QMessageBox::warning(parent, QGuiApplication::applicationDisplayName(),
                             report.warnings.join(u'\n'));
    ReportPreview preview(std::move(report.document), parent);
    preview.exec();
    return true;
}

} // namespace rtb
