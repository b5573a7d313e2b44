#include "ScheduleGenerations.h"
#include "data/ScheduleTables.h"
#include "data/SuperJournals.h"

#include <QtTest>
#include <csignal>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace rtb;

namespace {

// The tail SQLite writes to a rollback journal that takes part in a commit over several files:
// the super-journal's name, its length, checksum and a magic.
QByteArray journalNaming(const QByteArray& superPath) {
    QByteArray journal(512, '\0'); // stands for the header and saved pages
    const auto be32 = [&journal](quint32 v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            journal.append(char((v >> shift) & 0xff));
    };
    be32(0x40000000 / 4096 + 1); // the page number SQLite marks the name with
    journal.append(superPath);
    be32(quint32(superPath.size()));
    quint32 checksum = 0;
    for (const char c : superPath)
        checksum += c;
    be32(checksum);
    journal.append("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    return journal;
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), content.size());
}

// Where a saving child process kills itself, through a VFS that passes everything on to the
// default one: just after the super-journal is created (before any journal names it), just
// before it is deleted (the commit's turning point: every file written, every journal
// naming it), or at the first journal deleted after it (the commit done).
enum class CrashPoint { SuperJournalCreated, BeforeCommit, AfterCommit };

sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs crashVfs;
CrashPoint crashPoint;
bool superJournalDeleted = false;

int crashingOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = realVfs->xOpen(realVfs, name, file, flags, outFlags);
    if (crashPoint == CrashPoint::SuperJournalCreated && (flags & SQLITE_OPEN_SUPER_JOURNAL))
        ::raise(SIGKILL);
    return rc;
}

int crashingDelete(sqlite3_vfs*, const char* name, int syncDir) {
    const bool isSuper = std::strstr(name, "-mj") != nullptr;
    if (isSuper && crashPoint == CrashPoint::BeforeCommit)
        ::raise(SIGKILL);
    if (!isSuper && superJournalDeleted && crashPoint == CrashPoint::AfterCommit)
        ::raise(SIGKILL);
    const int rc = realVfs->xDelete(realVfs, name, syncDir);
    superJournalDeleted = superJournalDeleted || isSuper;
    return rc;
}

// Saves `tables` to `folder` in a child process that dies at `point`; answers how it ended.
int saveAndCrash(ScheduleTables& tables, const QString& folder, CrashPoint point) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::umask(022); // what a user's session usually has
        realVfs = sqlite3_vfs_find(nullptr);
        crashVfs = *realVfs;
        crashVfs.zName = "crashing";
        crashVfs.xOpen = crashingOpen;
        crashVfs.xDelete = crashingDelete;
        crashPoint = point;
        sqlite3_vfs_register(&crashVfs, 1);
        try {
            tables.save(folder);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

const generations::Counts kCountsA{3, 10, 5, 2, 6, 4};
const generations::Counts kCountsB{4, 12, 6, 3, 8, 5};

} // namespace

class TestSuperJournals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void staleRule_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // file, dir or link
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("journal");      // a listed journal that still exists
        QTest::addColumn<QString>("journalNames"); // the super-journal that journal names
        QTest::addColumn<bool>("kept");

        const QString super = QStringLiteral("schedule.cds-mj1A2B3C9D4");
        const QStringList both{QStringLiteral("schedule.cds-journal"),
                               QStringLiteral("employee.cds-journal")};
        const QString employeeJournal = QStringLiteral("employee.cds-journal");
        QTest::newRow("journals gone") << super << "file" << both << ""
                                       << "" << false;
        QTest::newRow("nothing listed") << super << "file" << QStringList() << ""
                                        << "" << false;
        QTest::newRow("journal names it")
            << super << "file" << both << employeeJournal << super << true;
        QTest::newRow("journal names another")
            << super << "file" << both << employeeJournal << "schedule.cds-mj0000009FF" << false;
        QTest::newRow("journal names none")
            << super << "file" << both << employeeJournal << "" << false;
        QTest::newRow("journal outside the folder")
            << super << "file" << QStringList{QStringLiteral("/elsewhere/schedule.cds-journal")}
            << ""
            << "" << true;
        QTest::newRow("lower-case hex") << "tags.cds-mj00ab12900"
                                        << "file" << both << ""
                                        << "" << false;
        QTest::newRow("not hex") << "notes.cds-mjX"
                                 << "file" << both << ""
                                 << "" << true;
        QTest::newRow("not a table file") << "x.txt-mj123"
                                          << "file" << both << ""
                                          << "" << true;
        QTest::newRow("no digits") << "schedule.cds-mj"
                                   << "file" << both << ""
                                   << "" << true;
        QTest::newRow("no base name") << ".cds-mj123"
                                      << "file" << both << ""
                                      << "" << true;
        QTest::newRow("trailing text") << "schedule.cds-mj123.bak"
                                       << "file" << both << ""
                                       << "" << true;
        QTest::newRow("a rollback journal") << "schedule.cds-journal"
                                            << "file" << both << ""
                                            << "" << true;
        QTest::newRow("a folder") << super << "dir" << both << ""
                                  << "" << true;
        QTest::newRow("a link") << super << "link" << both << ""
                                << "" << true;
    }

    void staleRule() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QStringList, listed);
        QFETCH(QString, journal);
        QFETCH(QString, journalNames);
        QFETCH(bool, kept);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QDir folder(dir.path());

        QByteArray content;
        for (const QString& child : listed)
            content +=
                QFile::encodeName(child.startsWith(u'/') ? child : folder.filePath(child)) + '\0';
        const QString path = folder.filePath(name);
        if (kind == QLatin1String("dir")) {
            QVERIFY(folder.mkdir(name));
        } else if (kind == QLatin1String("link")) {
            const QString target = QDir(elsewhere.path()).filePath(name);
            writeFile(target, content);
            QVERIFY(QFile::link(target, path));
        } else {
            writeFile(path, content);
        }
        if (!journal.isEmpty())
            writeFile(folder.filePath(journal),
                      journalNames.isEmpty()
                          ? QByteArray(1024, 'j')
                          : journalNaming(QFile::encodeName(folder.filePath(journalNames))));

        QCOMPARE(removeStaleSuperJournals(dir.path()), kept ? 0 : 1);
        QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), kept);
        // Whatever the rule decides, the journals it reads are left alone.
        if (!journal.isEmpty())
            QVERIFY(QFileInfo::exists(folder.filePath(journal)));
        if (kind == QLatin1String("link"))
            QVERIFY(QFileInfo::exists(QDir(elsewhere.path()).filePath(name)));
    }

    void crashedSaveLeavesNothingAfterLoad_data() {
        QTest::addColumn<CrashPoint>("point");
        QTest::addColumn<bool>("superJournalLeft");
        QTest::addColumn<QString>("expected");
        QTest::newRow("super-journal created")
            << CrashPoint::SuperJournalCreated << true << "AAAAAA";
        QTest::newRow("before the commit") << CrashPoint::BeforeCommit << true << "AAAAAA";
        QTest::newRow("after the commit") << CrashPoint::AfterCommit << false << "BBBBBB";
    }

    // A save killed part way: the super-journal it leaves is readable by its owner only, and
    // the next load rolls back or completes the save and leaves no journal of either kind.
    void crashedSaveLeavesNothingAfterLoad() {
        QFETCH(CrashPoint, point);
        QFETCH(bool, superJournalLeft);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        ScheduleTables a;
        generations::fill(a, QStringLiteral("A"), kCountsA);
        a.save(folder);
        ScheduleTables b;
        generations::fill(b, QStringLiteral("B"), kCountsB);

        const int status = saveAndCrash(b, folder, point);
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
                 qPrintable(QStringLiteral("the save ended with status %1").arg(status)));
        const QStringList left = QDir(folder).entryList({QStringLiteral("*-mj*")}, QDir::Files);
        QCOMPARE(left.size(), superJournalLeft ? 1 : 0);
        for (const QString& name : left) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(folder + name).constData(), &st), 0);
            QCOMPARE(st.st_mode & 0777, 0600u);
        }
        for (const QString& name : generations::journalsIn(folder))
            if (name.endsWith(QLatin1String("-journal"))) {
                struct stat st {};
                QCOMPARE(::stat(QFile::encodeName(folder + name).constData(), &st), 0);
                QCOMPARE(st.st_mode & 0777, 0600u);
            }

        ScheduleTables back;
        back.load(folder);
        QCOMPARE(generations::identify(back, QStringLiteral("A"), kCountsA, QStringLiteral("B"),
                                       kCountsB),
                 expected);
        QCOMPARE(generations::journalsIn(folder), QStringList());
    }

    // Cut short at its turning point, a save's journals all name the super-journal: the
    // rollback still needs it, so it stays until the files were read.
    void pendingRollbackKeepsSuperJournal() {
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        ScheduleTables a;
        generations::fill(a, QStringLiteral("A"), kCountsA);
        a.save(folder);
        ScheduleTables b;
        generations::fill(b, QStringLiteral("B"), kCountsB);
        saveAndCrash(b, folder, CrashPoint::BeforeCommit);
        const QStringList before = generations::journalsIn(folder);
        QCOMPARE(before.filter(QStringLiteral("-journal")).size(), 6);
        QCOMPARE(before.filter(QStringLiteral("-mj")).size(), 1);

        QCOMPARE(removeStaleSuperJournals(folder), 0);
        QCOMPARE(generations::journalsIn(folder), before);
    }
};

QTEST_GUILESS_MAIN(TestSuperJournals)
#include "tst_superjournals.moc"
