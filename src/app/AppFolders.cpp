/*
 * Works out where the program's folders lie, checks and repairs schedule names that become folder
 * names, and creates folders. Documents and the program folder each come from the system unless a
 * non-empty override was set. makerFolder and appFolder are built on top of documents(). Folder
 * creation calls mkdir directly so that the permission bits can be chosen, and it reports each
 * failure as a DataError.
 */
#include "AppFolders.h"

#include "ScheduleNames.h"
#include "data/DataError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace rtb::AppFolders {

namespace {
// Each override is a function-local static, so it exists from its first use; an empty string means
// no override.
QString& documentsOverride() {
    static QString path;
    return path;
}
QString& programOverride() {
    static QString path;
    return path;
}
// Adds '/' only when it is missing: "/home/u/Documents" becomes "/home/u/Documents/", and
// "/tmp/x/" stays as it is.
QString withSlash(QString path) {
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}
} // namespace

QString documents() {
    // The override is returned exactly as it was set; makerFolder adds the slash.
    if (!documentsOverride().isEmpty())
        return documentsOverride();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void setDocumentsOverride(const QString& path) {
    documentsOverride() = path;
}

QString makerFolder() {
    return withSlash(documents()) + QStringLiteral("quillfen/");
}
QString appFolder() {
    return makerFolder() + QStringLiteral("rtb/");
}

QString programFolder() {
    // Whatever its source, the result always ends with '/'.
    if (!programOverride().isEmpty())
        return withSlash(programOverride());
    return withSlash(QCoreApplication::applicationDirPath());
}

void setProgramFolderOverride(const QString& path) {
    programOverride() = path;
}

bool isSafeScheduleName(const QString& name) {
    // These three would not name a folder of their own inside the application folder.
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    return std::none_of(name.cbegin(), name.cend(), isForbiddenNameCharacter);
}

QString safeScheduleName(const QString& name) {
    QString safe = name;
    for (QChar& c : safe)
        if (isForbiddenNameCharacter(c))
            c = u'-';
    // Replacing characters cannot repair an empty name, ".", or "..", so these fall back to "Main
    // Schedule".
    return isSafeScheduleName(safe) ? safe : QStringLiteral("Main Schedule");
}

void makeFolder(const QString& path) {
    const QByteArray p = QFile::encodeName(QDir::cleanPath(path));
    // Mode 0700, further narrowed by the umask. EEXIST is tolerated here, so an existing path is
    // checked below.
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST)
        throw DataError(QStringLiteral("Cannot create folder \"%1\". %2")
                            .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    // Catches a file that already stands at the path, which mkdir reports as EEXIST; it is
    // reported as ENOTDIR.
    if (!QFileInfo(path).isDir())
        throw DataError(QStringLiteral("Cannot create folder \"%1\". %2")
                            .arg(path, QString::fromLocal8Bit(std::strerror(ENOTDIR))));
}

void makeFolders(const QString& path) {
    // The missing levels, outermost first. The error names the folder asked for (the one
    // the user knows) with the reason of the level that failed.
    QStringList missing;
    // Walks up to the first level that exists, prepending each missing one. With only /a present,
    // /a/b/c gives [/a/b, /a/b/c].
    for (QString level = QDir::cleanPath(path); !QFileInfo::exists(level);) {
        missing.prepend(level);
        const QString parent = QFileInfo(level).path();
        // At the root, the parent equals the level, which ends the walk.
        if (parent == level)
            break;
        level = parent;
    }
    for (const QString& level : missing) {
        const QByteArray p = QFile::encodeName(level);
        // EEXIST is tolerated, so a level that appears between the walk and this call is not an
        // error. The message names `path`, not `level`.
        if (::mkdir(p.constData(), 0777) != 0 && errno != EEXIST)
            throw DataError(QStringLiteral("Cannot create folder \"%1\". %2")
                                .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    // Also covers an existing file at `path`, for which `missing` was empty.
    if (!QFileInfo(path).isDir())
        throw DataError(QStringLiteral("Cannot create folder \"%1\". %2")
                            .arg(path, QString::fromLocal8Bit(std::strerror(ENOTDIR))));
}

} // namespace rtb::AppFolders
