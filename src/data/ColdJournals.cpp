#include "ColdJournals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>
#include <sqlite3.h>

namespace rtb {

namespace {

bool isJournalName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^.+\\.cds-journal$"));
    return pattern.match(name).hasMatch();
}

// SQLite's own test: a journal whose first byte is zero is not replayed.
bool isCold(const QString& journalPath) {
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly))
        return false;
    char first = 0;
    return journal.read(&first, 1) <= 0 || first == 0;
}

bool removeIfCold(const QFileInfo& journal) {
    const QString tablePath =
        journal.filePath().chopped(static_cast<qsizetype>(qstrlen("-journal")));
    const QFileInfo table(tablePath);
    if (!table.isFile() || table.isSymLink())
        return false;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(tablePath).constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db(raw, sqlite3_close_v2);
    // The write lock keeps out any other save, whose journal is blank until it is synced; a
    // file locked by one is left alone.
    if (rc != SQLITE_OK ||
        sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    const bool removed = isCold(journal.filePath()) && QFile::remove(journal.filePath());
    sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return removed;
}

} // namespace

int removeColdJournals(const QString& folder) noexcept {
    int removed = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries)
        if (isJournalName(entry.fileName()) && !entry.isSymLink() && removeIfCold(entry))
            ++removed;
    return removed;
}

} // namespace rtb
