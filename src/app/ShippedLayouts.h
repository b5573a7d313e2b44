#pragma once

#include <QStringList>

namespace rtb {

// The report layouts in the application folder are the user's: the program copies them there
// when it makes the folder and never rewrites an edited one. A layout still exactly as an
// earlier version of the program shipped it is replaced by the one shipped now, so users of
// an earlier version get the new layouts without losing their own changes.
//
// Compares each layout of the application folder with the earlier versions (by SHA-256 of its
// bytes) and replaces the identical ones from the program folder, atomically. A layout the
// user changed or removed, or one already current, is left alone; one that cannot be replaced
// stays as it was. Returns the file names replaced.
QStringList refreshShippedLayouts(const QString& appFolder, const QString& programFolder);

// Whether `content` is a layout an earlier version shipped under `fileName`.
bool isEarlierShippedLayout(const QString& fileName, const QByteArray& content);

} // namespace rtb
