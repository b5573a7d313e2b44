/*
 * Adds name-based lookup on top of any cursor's positional interface.
 */
#include "reports/ReportCursor.h"

namespace rtb {

int ReportCursor::fieldIndex(const QString& name) const {
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant ReportCursor::value(const QString& name) const {
    const int index = fieldIndex(name);
    // An unknown name yields the same invalid QVariant as a null value.
    return index < 0 ? QVariant() : value(index);
}

} // namespace rtb
