// Saving a schedule's tables writes only the files whose table changed.
#include "ScheduleGenerations.h"
#include "data/ScheduleTables.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace rtb;

namespace {

const QStringList kFiles{"employee.cds", "schedule.cds",  "hours.cds",
                         "template.cds", "tempitems.cds", "tags.cds"};

// A file as the file system knows it: a rewrite through a temporary file gives a new inode,
// a write in place a new change time.
struct FileId {
    ino_t inode = 0;
    qint64 mtimeNs = 0;
    bool operator==(const FileId&) const = default;
};

FileId fileId(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_ino, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

QMap<QString, FileId> folderIds(const QString& folder) {
    QMap<QString, FileId> ids;
    for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        ids.insert(f, fileId(folder + f));
    return ids;
}

// The files of `folder` that were added, removed or written since `before`.
QStringList changedFiles(const QMap<QString, FileId>& before, const QString& folder) {
    const QMap<QString, FileId> after = folderIds(folder);
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            changed << it.key();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            changed << it.key();
    return changed;
}

// A schedule of a few rows in each table, written into `folder`.
void saveSmallSchedule(const QString& folder) {
    ScheduleTables made;
    generations::fill(made, QStringLiteral("one"), {3, 4, 5, 2, 3, 2});
    made.save(folder);
}

} // namespace

class TestScheduleTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The files are read side by side on worker threads; the tables' listeners belong to the
    // thread that loads and hear of each table there, once it is read.
    void listenersAreToldOnTheLoadingThread() {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        saveSmallSchedule(folder);
        ScheduleTables t;
        const QList<DataSet*> tables{&t.CDSEmp,      &t.CDSPlan,      &t.CDSHours,
                                     &t.CDSTemplate, &t.CDSTempItems, &t.CDSTags};
        QList<Qt::HANDLE> threads;
        QList<DataSet*> told;
        for (DataSet* table : tables)
            table->setChangeListener([&threads, &told, table](DataSet::Change) {
                threads << QThread::currentThreadId();
                told << table;
            });
        t.load(folder);
        QVERIFY(!threads.isEmpty());
        for (Qt::HANDLE thread : threads)
            QCOMPARE(thread, QThread::currentThreadId());
        for (DataSet* table : tables)
            QVERIFY(told.contains(table));
        QCOMPARE(t.CDSPlan.recordCount(), 4);
    }

    // After a load or a save, a save writes the tables whose rows changed since, and only them.
    void saveWritesOnlyChangedTables_data() {
        QTest::addColumn<int>("table"); // in load order
        QTest::addColumn<QString>("file");
        for (int i = 0; i < 6; ++i)
            QTest::addRow("%s", qPrintable(kFiles.at(i))) << i << kFiles.at(i);
    }
    void saveWritesOnlyChangedTables() {
        QFETCH(int, table);
        QFETCH(QString, file);
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        saveSmallSchedule(folder);
        ScheduleTables t;
        t.load(folder);
        auto ids = folderIds(folder);
        t.save(folder);
        QCOMPARE(changedFiles(ids, folder), QStringList());

        // A row edited and edited back still counts as a change: the file is written.
        DataSet& ds = *generations::tablesOf(t)[table];
        ds.first();
        const int marker = ds.field(generations::kMarkerColumn[table]);
        ds.edit();
        ds.setValue(marker, QStringLiteral("two"));
        ds.post();
        t.save(folder);
        QCOMPARE(changedFiles(ids, folder), QStringList{file});

        ScheduleTables back;
        back.load(folder);
        DataSet& read = *generations::tablesOf(back)[table];
        read.first();
        QCOMPARE(read.value(marker).toString(), QStringLiteral("two"));

        // Once written, the table is current again.
        ids = folderIds(folder);
        t.save(folder);
        QCOMPARE(changedFiles(ids, folder), QStringList());
    }

    void missingFileAndOtherFolderAreWritten() {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        ScheduleTables t;
        generations::fill(t, QStringLiteral("one"), {3, 4, 5, 2, 3, 2});
        t.save(folder);
        QVERIFY(QFile::remove(folder + "hours.cds"));
        auto ids = folderIds(folder);
        t.save(folder);
        QCOMPARE(changedFiles(ids, folder), QStringList{"hours.cds"});

        // An unchanged table saved elsewhere is written there in full.
        QTemporaryDir other;
        t.save(other.path() + '/');
        QStringList all = kFiles;
        all.sort();
        QCOMPARE(folderIds(other.path() + '/').keys(), all);
        ScheduleTables back;
        back.load(other.path() + '/');
        QCOMPARE(back.CDSHours.recordCount(), 5);
    }

    // A table made empty for a new schedule has no file yet: the first save writes it.
    void newScheduleWritesEveryTable() {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        ScheduleTables t;
        t.createEmpty();
        t.save(folder);
        QCOMPARE(folderIds(folder).size(), 6);
        const auto ids = folderIds(folder);
        t.save(folder);
        QCOMPARE(changedFiles(ids, folder), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestScheduleTables)
#include "tst_scheduletables.moc"
