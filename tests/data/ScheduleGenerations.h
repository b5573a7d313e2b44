#pragma once

// Two recognisable versions of a schedule's six tables, for tests that cut a save short and
// check that what is read back is wholly one version or wholly the other.

#include "data/DataSet.h"
#include "data/ScheduleTables.h"

#include <QDir>
#include <QStringList>

#include <array>

namespace generations {

// Rows per table in load order: employee, schedule, hours, template, tempitems, tags.
using Counts = std::array<int, 6>;

inline std::array<rtb::DataSet*, 6> tablesOf(rtb::ScheduleTables& t) {
    return {&t.CDSEmp, &t.CDSPlan, &t.CDSHours, &t.CDSTemplate, &t.CDSTempItems, &t.CDSTags};
}

// The text column of each table that carries the generation's marker.
inline constexpr std::array<const char16_t*, 6> kMarkerColumn{u"Address",     u"Subject", u"Key",
                                                              u"Description", u"Text",    u"Note"};

// Opens every table of `t` with counts[i] rows whose marker column holds `marker`; the
// required columns are filled.
inline void fill(rtb::ScheduleTables& t, const QString& marker, const Counts& counts) {
    const auto tables = tablesOf(t);
    for (size_t i = 0; i < tables.size(); ++i) {
        rtb::DataSet& ds = *tables[i];
        std::vector<QList<QVariant>> rows;
        const auto set = [&ds](QList<QVariant>& row, const char16_t* name, QVariant value) {
            row[ds.field(name)] = std::move(value);
        };
        for (int r = 0; r < counts[i]; ++r) {
            QList<QVariant> row(ds.fieldCount());
            set(row, kMarkerColumn[i], marker);
            switch (i) {
            case 0:
                set(row, u"FName", QStringLiteral("First%1").arg(r));
                set(row, u"LName", QStringLiteral("Last%1").arg(r));
                set(row, u"Level", QStringLiteral("Cook"));
                set(row, u"ID", r + 1);
                set(row, u"Salary", 12.5 + r);
                break;
            case 1:
                set(row, u"StartTime", 46000.25 + r);
                set(row, u"EndTime", 46000.5 + r);
                set(row, u"EmpID", r % 50);
                set(row, u"Notes",
                    QStringLiteral("A note long enough to fill a few pages %1").arg(r));
                break;
            case 2:
                set(row, u"FName", QStringLiteral("First%1").arg(r));
                set(row, u"Hours", 7.5);
                set(row, u"Date", 46000.0 + r);
                break;
            case 3:
                set(row, u"ID", r + 1);
                set(row, u"Name", QStringLiteral("Template %1").arg(r));
                break;
            case 4:
                set(row, u"ID", r % 40 + 1);
                set(row, u"Day", r % 7);
                set(row, u"Position", QStringLiteral("Counter"));
                break;
            default:
                set(row, u"Name", QStringLiteral("Tag%1").arg(r));
                set(row, u"Description", QStringLiteral("Tag %1").arg(r));
                set(row, u"Image", r % 30);
                set(row, u"Type", r % 2 == 0);
                set(row, u"ID", r + 1);
                break;
            }
            rows.push_back(std::move(row));
        }
        ds.loadRows(std::move(rows), counts[i]);
    }
}

// One letter per table in load order: the marker when the table holds exactly that
// generation (its row count and every marker), '?' when it holds neither.
inline QString identify(rtb::ScheduleTables& t, const QString& markerA, const Counts& countsA,
                        const QString& markerB, const Counts& countsB) {
    QString result;
    const auto tables = tablesOf(t);
    for (size_t i = 0; i < tables.size(); ++i) {
        const rtb::DataSet& ds = *tables[i];
        const int column = ds.field(kMarkerColumn[i]);
        const auto wholly = [&](const QString& marker, int count) {
            if (ds.storedRowCount() != count)
                return false;
            for (int r = 0; r < count; ++r)
                if (ds.storedRow(r).at(column).toString() != marker)
                    return false;
            return true;
        };
        if (wholly(markerA, countsA[i]))
            result += markerA;
        else if (wholly(markerB, countsB[i]))
            result += markerB;
        else
            result += u'?';
    }
    return result;
}

// Rollback journals and super-journals in `folder`.
inline QStringList journalsIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*-journal"), QStringLiteral("*-mj*")},
                                  QDir::AllEntries | QDir::Hidden | QDir::System);
}

} // namespace generations
