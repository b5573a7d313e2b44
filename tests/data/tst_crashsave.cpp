#include "ScheduleGenerations.h"
#include "data/ScheduleTables.h"

#include <QtTest>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace rtb;
using Clock = std::chrono::steady_clock;

namespace {

const generations::Counts kCountsA{200, 2500, 1200, 40, 800, 30};
const generations::Counts kCountsB{230, 2700, 1300, 45, 850, 35};

// Starts saving `tables` to `folder` in a child process.
pid_t startSave(ScheduleTables& tables, const QString& folder) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            tables.save(folder);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    return pid;
}

// A killed process leaves on disk what it wrote whether or not it was synced, so a folder in
// memory tests the same orderings as one on a disk, without waiting for the disk.
QString scratchTemplate() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? QStringLiteral("/dev/shm/rtb_crashsave-XXXXXX")
                                           : QDir::tempPath() + u"/rtb_crashsave-XXXXXX";
}

} // namespace

class TestCrashSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A save killed at any moment leaves the whole schedule old or the whole schedule new, and
    // the next load leaves no journal behind.
    void killedSaveLeavesOneWholeGeneration() {
        QTemporaryDir dir(scratchTemplate());
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + u'/';
        ScheduleTables a;
        generations::fill(a, QStringLiteral("A"), kCountsA);
        ScheduleTables b;
        generations::fill(b, QStringLiteral("B"), kCountsB);
        a.save(folder);

        const auto outcome = [&folder] {
            ScheduleTables back;
            back.load(folder);
            return generations::identify(back, QStringLiteral("A"), kCountsA, QStringLiteral("B"),
                                         kCountsB);
        };

        // How long a whole save takes from the fork on, to spread the kills over; the longest
        // of a few, as other work on the machine stretches some.
        Clock::duration saveTime{};
        for (int i = 0; i < 3; ++i) {
            const Clock::time_point start = Clock::now();
            const pid_t pid = startSave(b, folder);
            QVERIFY(pid > 0);
            int status = 0;
            QCOMPARE(::waitpid(pid, &status, 0), pid);
            saveTime = std::max(saveTime, Clock::now() - start);
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            QCOMPARE(outcome(), QStringLiteral("BBBBBB"));
            a.save(folder);
        }

        const Clock::duration span = saveTime * 12 / 10;
        std::vector<Clock::duration> delays;
        constexpr int kEven = 32;
        for (int i = 0; i < kEven; ++i)
            delays.push_back(span * i / (kEven - 1));
        QRandomGenerator random(20240611);
        for (int i = 0; i < 16; ++i)
            delays.push_back(Clock::duration(random.bounded(qint64(span.count()) + 1)));

        int old = 0;
        int saved = 0;
        for (const Clock::duration delay : delays) {
            const Clock::time_point start = Clock::now();
            const pid_t pid = startSave(b, folder);
            QVERIFY(pid > 0);
            int status = 0;
            std::this_thread::sleep_until(start + delay);
            ::kill(pid, SIGKILL);
            QCOMPARE(::waitpid(pid, &status, 0), pid);
            const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            QVERIFY2(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0),
                     qPrintable(QStringLiteral("the save failed with status %1").arg(status)));

            const auto at =
                QStringLiteral("killed %1 us into the save")
                    .arg(std::chrono::duration_cast<std::chrono::microseconds>(delay).count());
            const QString tables = outcome();
            QVERIFY2(tables == QStringLiteral("AAAAAA") || tables == QStringLiteral("BBBBBB"),
                     qPrintable(at +
                                QStringLiteral(": employee, schedule, hours, template, "
                                               "tempitems, tags read as ") +
                                tables));
            QVERIFY2(generations::journalsIn(folder).isEmpty(),
                     qPrintable(at + QStringLiteral(": left ") +
                                generations::journalsIn(folder).join(u", ")));
            // A save that finished before the kill must have been kept.
            if (!killed)
                QCOMPARE(tables, QStringLiteral("BBBBBB"));
            if (tables.startsWith(u'B')) {
                ++saved;
                a.save(folder);
            } else {
                ++old;
            }
        }
        qInfo("%d kills over %lld us (a whole save %lld us): %d old, %d new", int(delays.size()),
              qint64(std::chrono::duration_cast<std::chrono::microseconds>(span).count()),
              qint64(std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count()), old,
              saved);
    }
};

QTEST_GUILESS_MAIN(TestCrashSave)
#include "tst_crashsave.moc"
