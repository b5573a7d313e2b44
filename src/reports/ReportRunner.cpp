/*
 * Runs a layout file from the application folder: the folder becomes the AppDir value, the layout
 * path is built from it, and the engine's document comes back with its warnings.
 */
#include "reports/ReportRunner.h"

#include "reports/LayoutReader.h"
#include "reports/ReportEngine.h"

#include <QDir>
#include <QFileInfo>

namespace rtb {

QString appDirVariable(const QString& appFolder) {
    QString folder = QDir::fromNativeSeparators(appFolder);
    if (!folder.endsWith(u'/'))
        folder.append(u'/');
    return folder;
}

PreparedReport prepareReport(const QString& appFolder, const QString& layoutFileName,
                             const PipeRegistry& pipes, const QDateTime& now) {
    const QString appDir = appDirVariable(appFolder);
    const QString path = appDir + layoutFileName;
    ReportLayout layout;
    // A missing file keeps a default layout that carries only its path, which is used for messages
    // and for the document title.
    if (QFileInfo::exists(path)) {
        layout = readLayoutFile(path);
    } else {
        layout.fileName = path;
    }
    ReportEngine engine(std::move(layout), pipes, ReportOptions{appDir, now});
    PreparedReport result;
    result.document = engine.run();
    result.warnings = engine.warnings();
    return result;
}

} // namespace rtb
