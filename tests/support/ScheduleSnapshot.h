#pragma once

#include "schedule/Schedule.h"

#include <QStringList>
#include <QVariant>

namespace rtb::test {

// A cell's value with its type; doubles with every digit, so that equal texts mean equal bits.
inline QString cellText(const QVariant& v) {
    const QString type = QString::fromLatin1(v.typeName() ? v.typeName() : "invalid");
    if (v.isNull())
        return type + QStringLiteral(":null");
    if (v.typeId() == QMetaType::Double)
        return type + u':' + QString::number(v.toDouble(), 'g', 17);
    return type + u':' + v.toString();
}

// Everything the schedule stores: each table's key counter and rows in storage order, and the
// position list.
inline QStringList snapshot(Schedule& schedule) {
    QStringList lines;
    for (const DataSet* table : schedule.tables().all()) {
        lines << table->name() + QStringLiteral(" autoinc ") +
                     QString::number(table->autoIncLast());
        for (int r = 0; r < table->storedRowCount(); ++r) {
            QStringList cells;
            for (const QVariant& v : table->storedRow(r))
                cells << cellText(v);
            for (const QVariant& v : table->storedForeignValues(r))
                cells << cellText(v);
            lines << table->name() + u' ' + cells.join(u'|');
        }
    }
    lines << QStringLiteral("positions ") + schedule.positions().join(u',');
    return lines;
}

} // namespace rtb::test
