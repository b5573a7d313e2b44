#pragma once

#include <QString>

namespace rtb {

// Where the program's files live: Documents/quillfen/rtb/ and one folder per schedule below.
namespace AppFolders {

// The user's Documents folder; tests point it at a temporary folder.
QString documents();
void setDocumentsOverride(const QString& path); // empty: the system's Documents folder

QString makerFolder(); // Documents/quillfen/
QString appFolder();   // Documents/quillfen/rtb/

// The folder the program runs from, where the shipped report layouts lie.
QString programFolder();
void setProgramFolderOverride(const QString& path);

// A schedule name becomes a folder name inside the application folder, so it must not be
// empty, "." or "..", nor hold a path separator or control characters.
bool isSafeScheduleName(const QString& name);
// The name made safe: separators and control characters become '-'; a name that is still
// unusable becomes "Main Schedule".
QString safeScheduleName(const QString& name);

// Creates one missing folder level, readable only by the user (it holds pay data).
// Throws DataError naming the folder and the reason.
void makeFolder(const QString& path);
// Makes `path` and any missing folders above it, with the usual permissions (for a folder
// such as Documents that belongs to the desktop, not to this program). Throws DataError
// "Cannot create folder "<path>". <reason>".
void makeFolders(const QString& path);

} // namespace AppFolders
} // namespace rtb
