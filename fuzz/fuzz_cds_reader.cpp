// Feeds arbitrary bytes to the table file reader. A refusal must be the reader's own message;
// anything read must survive a save and a second read unchanged.

#include "FuzzTempDir.h"

#include "data/CdsFile.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/Schemas.h"

#include <QFile>
#include <QVariant>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace {

using rtb::DataError;
using rtb::DataSet;
using rtb::Schema;
using rtb::fuzz::fail;

const std::function<Schema()> kSchemas[] = {
    rtb::Schemas::employee,  rtb::Schemas::plan,      rtb::Schemas::hours,
    rtb::Schemas::templates, rtb::Schemas::tempItems, rtb::Schemas::tags,
};

// SQLite leaves a journal, or a log and its index for a file in WAL mode, beside a database it
// opened for writing; one left from the last input would change how the next one reads.
void removeWithCompanions(const QString& path) {
    for (const QString& suffix :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

// True when the file loaded; false when it was refused with the reader's message.
bool tryLoad(DataSet& dataSet, const QString& path) {
    try {
        rtb::CdsFile::load(dataSet, path);
        return true;
    } catch (const DataError& e) {
        if (e.message().isEmpty() || !e.message().startsWith(QStringLiteral("Cannot open file")))
            fail(QStringLiteral("refused with an unexpected message: \"%1\"").arg(e.message()));
        if (dataSet.active())
            fail(QStringLiteral("a refused file left %1 open").arg(dataSet.name()));
        return false;
    }
}

// Equal as stored: same type, same value. A date or number that is not a number equals itself
// here, since it is kept as it is.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() != b.isNull() || a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::Double) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    return a == b;
}

QString describe(const QVariant& v) {
    return v.isNull()
               ? QStringLiteral("null %1").arg(QString::fromLatin1(v.typeName()))
               : QStringLiteral("%1 '%2'").arg(QString::fromLatin1(v.typeName()), v.toString());
}

void checkRoundTrip(const std::function<Schema()>& schema, const DataSet& read) {
    const QString copyPath = rtb::fuzz::workPath(QStringLiteral("copy.cds"));
    removeWithCompanions(copyPath);
    try {
        rtb::CdsFile::save(read, copyPath);
    } catch (const DataError& e) {
        fail(QStringLiteral("what was read cannot be saved: %1").arg(e.message()));
    }
    DataSet again(schema());
    try {
        rtb::CdsFile::load(again, copyPath);
    } catch (const DataError& e) {
        fail(QStringLiteral("what was saved cannot be read: %1").arg(e.message()));
    }
    if (again.autoIncLast() != read.autoIncLast())
        fail(QStringLiteral("%1: key counter %2 read back as %3")
                 .arg(read.name())
                 .arg(read.autoIncLast())
                 .arg(again.autoIncLast()));
    if (again.storedRowCount() != read.storedRowCount())
        fail(QStringLiteral("%1: %2 rows read back as %3")
                 .arg(read.name())
                 .arg(read.storedRowCount())
                 .arg(again.storedRowCount()));
    for (int r = 0; r < read.storedRowCount(); ++r) {
        const QList<QVariant>& before = read.storedRow(r);
        const QList<QVariant>& after = again.storedRow(r);
        if (before.size() != after.size())
            fail(QStringLiteral("%1 row %2: %3 values read back as %4")
                     .arg(read.name())
                     .arg(r)
                     .arg(before.size())
                     .arg(after.size()));
        for (qsizetype c = 0; c < before.size(); ++c)
            if (!sameValue(before[c], after[c]))
                fail(QStringLiteral("%1 row %2 column %3: %4 read back as %5")
                         .arg(read.name())
                         .arg(r)
                         .arg(c)
                         .arg(describe(before[c]), describe(after[c])));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = rtb::fuzz::workPath(QStringLiteral("input.cds"));
    // Every schema in turn: the file names its data set, so at most one of them takes it and
    // the others exercise the refusals.
    for (const auto& schema : kSchemas) {
        removeWithCompanions(path);
        rtb::fuzz::writeInput(path, data, size);
        DataSet dataSet(schema());
        if (tryLoad(dataSet, path))
            checkRoundTrip(schema, dataSet);
    }
    return 0;
}
