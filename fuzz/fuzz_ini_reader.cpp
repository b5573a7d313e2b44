// Feeds arbitrary bytes to the ini reader. Reading must never fail on content, and a rewrite
// after adding a key must keep every key that was there with the same value.

#include "FuzzTempDir.h"

#include "data/DataError.h"
#include "data/IniFile.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

using rtb::IniFile;
using rtb::fuzz::fail;

struct Entry {
    QString section;
    QString key;
    QString value;
};

const QString kNewSection = QStringLiteral("RtbFuzzAdded");
const QString kNewKey = QStringLiteral("RtbFuzzAddedKey");
const QString kNewValue = QStringLiteral("added value");

QList<Entry> readAll(const IniFile& ini) {
    QList<Entry> entries;
    for (const QString& section : ini.sections()) {
        if (!ini.sectionExists(section))
            fail(QStringLiteral("listed section \"%1\" does not exist").arg(section));
        for (const QString& key : ini.keys(section)) {
            if (!ini.valueExists(section, key))
                fail(
                    QStringLiteral("listed key \"%1\" in \"%2\" does not exist").arg(key, section));
            const QString value = ini.readString(section, key, QString());
            // Both only need to come back without harm; their values depend on the text.
            ini.readInteger(section, key, 0);
            ini.readBool(section, key, false);
            entries.append({section, key, value});
        }
    }
    return entries;
}

void run(const QString& path) {
    QList<Entry> before;
    {
        IniFile ini(path, IniFile::Mode::Memory);
        before = readAll(ini);
        // A key added to a section that is already there goes between existing lines; into a new
        // one, after the last line.
        const QString section = before.isEmpty() ? kNewSection : before.first().section;
        ini.writeString(section, kNewKey, kNewValue);
        ini.updateFile();
        before.append({section, kNewKey, kNewValue});
    }
    const IniFile reread(path, IniFile::Mode::Memory);
    for (const Entry& e : before) {
        // The added key replaced any of the same name; it was read as written.
        const QString now = reread.readString(e.section, e.key, QStringLiteral("<missing>"));
        const bool replaced = e.key.compare(kNewKey, Qt::CaseInsensitive) == 0 &&
                              e.section.compare(before.last().section, Qt::CaseInsensitive) == 0;
        const QString expected = replaced ? kNewValue : e.value;
        if (now != expected)
            fail(QStringLiteral("[%1] %2: \"%3\" reads as \"%4\" after a rewrite")
                     .arg(e.section, e.key, expected, now));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = rtb::fuzz::workPath(QStringLiteral("input.ini"));
    rtb::fuzz::writeInput(path, data, size);
    try {
        run(path);
    } catch (const rtb::DataError&) {
        // A file error is a reported failure, not a fault of the reader.
    }
    return 0;
}
