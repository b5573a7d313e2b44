#include "SuperJournals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

namespace rtb {

namespace {

// A super-journal lists a handful of paths; anything much larger is not one of ours.
constexpr qint64 kMaxSuperJournalSize = 1 << 20;

bool isSuperJournalName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^.+\\.cds-mj[0-9A-Fa-f]+$"));
    return pattern.match(name).hasMatch();
}

// The super-journal named at the end of a rollback journal, empty when there is none. The
// trailer is SQLite's: name, its length and checksum (big-endian), and an 8-byte magic. The
// checksum is not checked: a name that matches keeps the super-journal, the safe side.
QByteArray superJournalNamedBy(QFile& journal) {
    static constexpr std::array<unsigned char, 8> kMagic{0xd9, 0xd5, 0x05, 0xf9,
                                                         0x20, 0xa1, 0x63, 0xd7};
    const qint64 size = journal.size();
    if (size < 16 || !journal.seek(size - 16))
        return {};
    const QByteArray tail = journal.read(16);
    if (tail.size() != 16 || std::memcmp(tail.constData() + 8, kMagic.data(), kMagic.size()) != 0)
        return {};
    const quint32 length = qFromBigEndian<quint32>(tail.constData());
    if (length == 0 || length > size - 16 || length > kMaxSuperJournalSize)
        return {};
    if (!journal.seek(size - 16 - length))
        return {};
    QByteArray name = journal.read(length);
    return name.size() == static_cast<qsizetype>(length) ? name : QByteArray();
}

enum class Child { Done, Pending };

// Whether the rollback journal `childPath`, listed in the super-journal `superName` of
// `folder`, still waits for a rollback that needs the super-journal. Anything not plainly
// done counts as pending.
Child childState(const QDir& folder, const QString& childPath, const QString& superName) {
    const QFileInfo listed(childPath);
    const QString listedFolder = listed.absolutePath();
    if (listedFolder != folder.absolutePath() && listedFolder != folder.canonicalPath())
        return Child::Pending;
    const QFileInfo child(folder.filePath(listed.fileName()));
    if (child.isSymLink())
        return Child::Pending;
    if (!child.exists())
        return Child::Done;
    QFile journal(child.filePath());
    if (!child.isFile() || !journal.open(QIODevice::ReadOnly))
        return Child::Pending;
    const QByteArray named = superJournalNamedBy(journal);
    if (named.isEmpty())
        return Child::Done;
    return QFileInfo(QFile::decodeName(named)).fileName() == superName ? Child::Pending
                                                                       : Child::Done;
}

bool isStale(const QDir& folder, const QFileInfo& superJournal) {
    QFile file(superJournal.filePath());
    if (superJournal.size() > kMaxSuperJournalSize || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    if (content.size() != superJournal.size())
        return false;
    for (const QByteArray& child : content.split('\0')) {
        if (child.isEmpty())
            continue;
        if (childState(folder, QFile::decodeName(child), superJournal.fileName()) == Child::Pending)
            return false;
    }
    return true;
}

} // namespace

bool hasSuperJournals(const QString& folder) {
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    return std::any_of(names.cbegin(), names.cend(), isSuperJournalName);
}

int removeStaleSuperJournals(const QString& folder) noexcept {
    const QDir dir(folder);
    int removed = 0;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (!isSuperJournalName(entry.fileName()) || entry.isSymLink() || !entry.isFile())
            continue;
        if (isStale(dir, entry) && QFile::remove(entry.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace rtb
