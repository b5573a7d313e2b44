#pragma once

#include <QStringList>

namespace rtb {

struct ShiftWarning;

// The lines a marked shift's tooltip shows, one per reason, naming the employee `name` and
// giving times as the board's captions do. `limit` is the weekly limit in hours.
QStringList shiftWarningLines(const ShiftWarning& warning, const QString& name, int limit);

} // namespace rtb
