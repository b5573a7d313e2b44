/*
 * Recognises layouts an earlier version shipped by their SHA-256 and swaps them for the program
 * folder's copies. refreshShippedLayouts walks the known layout names and reads each one from the
 * application folder. It asks isEarlierShippedLayout about it, reads the program folder's copy,
 * and writes that copy over the old one through a temporary file, collecting the names it
 * replaced. A failure anywhere skips only that one layout.
 */
#include "app/ShippedLayouts.h"

#include "app/Workspace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace rtb {

namespace {

// A file name paired with the lower-case hex SHA-256 of one earlier shipped version; the same name
// may appear in several entries.
struct EarlierLayout {
    const char* fileName;
    const char* sha256;
};

// Every layout an earlier version placed in application folders. A layout that changes in the
// program gets its former version's hash added here.
constexpr EarlierLayout kEarlierLayouts[] = {
    // The first layouts: a title, the page numbers and no data.
    {"Birthday.fr3", "da1ae077a014470ec0cb9103f5d9064d4cd0dcb38b0066ac9236a8f9b69ff36d"},
    {"EmployeeContactList.fr3", "131c2a8aa39e645bc83e455bb49c99be6d84470aa07d202db7132c9308b8ae1b"},
    {"HoursReport.fr3", "1ac3d86ac236d1a12ac16684e14e337db511aa40cb17265097b827f7164844b8"},
    {"Mailing.fr3", "c31d0a47a953e91ea752f29f56da323ab0e7649e67c6d2394ce7485992add1a8"},
    {"Notes.fr3", "47603285d0389ace0d551dac940156d93bcd5dadbcf7ddca703401c82f5337b2"},
    {"SeniorityReport.fr3", "fdd7c1ea4122e3e62a06904c7a4d53d216982f88ab389c53a6618c34b03d3dfa"},
    {"TerminationReport.fr3", "484b1c0b55bb7a40989de8affa6c46e9662cf2e0be08444840bd0b0d07f498e2"},
    {"WeeklySchedule.fr3", "bc52b032b72e38e9708643a5e23e55d28252fc1e4ce1cb826e6eec0d62350bbf"},
};

// Empty when the file cannot be opened, so a missing layout and an unreadable one are both
// skipped.
std::optional<QByteArray> readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool writeAtomically(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write cancels the save, so no commit replaces the old file.
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

bool isEarlierShippedLayout(const QString& fileName, const QByteArray& content) {
    // toHex gives lower-case hex, the form the table keeps, so the comparison is a plain byte
    // match.
    const QByteArray hash = QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
    for (const EarlierLayout& earlier : kEarlierLayouts)
        if (fileName == QLatin1String(earlier.fileName) && hash == earlier.sha256)
            return true;
    return false;
}

QStringList refreshShippedLayouts(const QString& appFolder, const QString& programFolder) {
    QStringList replaced;
    const QDir app(appFolder);
    const QDir program(programFolder);
    for (const QString& name : Workspace::reportLayoutNames()) {
        const std::optional<QByteArray> installed = readAll(app.filePath(name));
        if (!installed || !isEarlierShippedLayout(name, *installed))
            continue;
        const std::optional<QByteArray> shipped = readAll(program.filePath(name));
        // Skipped when the program folder lacks the layout or ships the same bytes, since
        // replacing would only rewrite an identical file.
        if (!shipped || *shipped == *installed)
            continue;
        if (writeAtomically(app.filePath(name), *shipped))
            replaced << name;
    }
    return replaced;
}

} // namespace rtb
