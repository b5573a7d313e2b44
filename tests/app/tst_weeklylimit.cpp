/*
 * Checks how the weekly hour limit is read from and written to a settings file held in memory.
 * storedWeeklyLimit reads [ActionBar] WeeklyLimit from an IniFile, and storeWeeklyLimit sets it in
 * the memory copy. Only updateFile writes that copy to disk, so a second IniFile opened on the
 * same path sees the change only after that call.
 */
#include "app/SettingsValues.h"
#include "app/StoredSchedule.h"
#include "data/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace rtb;

class TestWeeklyLimit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What a settings file holds under [ActionBar] WeeklyLimit, as the schedule reads it.
    void read_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("limit");
        // A missing key or file, a value outside 0 to 168, text that is not a number, or the key
        // under another section all give the default of 40. A stored 0 is kept as it is and is not
        // replaced by the default.
        QTest::newRow("no key") << QByteArray("[ActionBar]\nDays=7\n") << 40;
        QTest::newRow("no file") << QByteArray() << 40;
        QTest::newRow("set") << QByteArray("[ActionBar]\nWeeklyLimit=38\n") << 38;
        QTest::newRow("off") << QByteArray("[ActionBar]\nWeeklyLimit=0\n") << 0;
        QTest::newRow("the most") << QByteArray("[ActionBar]\nWeeklyLimit=168\n") << 168;
        QTest::newRow("past a week") << QByteArray("[ActionBar]\nWeeklyLimit=169\n") << 40;
        QTest::newRow("negative") << QByteArray("[ActionBar]\nWeeklyLimit=-5\n") << 40;
        QTest::newRow("damaged") << QByteArray("[ActionBar]\nWeeklyLimit=forty\n") << 40;
        QTest::newRow("other section") << QByteArray("[Window]\nWeeklyLimit=20\n") << 40;
    }
    void read() {
        QFETCH(QByteArray, file);
        QFETCH(int, limit);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rtb.ini"));
        // A null array stands for no file at all, so nothing is written and the IniFile is opened
        // on a path that does not exist.
        if (!file.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        // The row with no file shows that a missing file reads as empty and falls back to the
        // default instead of failing.
        const IniFile settings(path, IniFile::Mode::Memory);
        QCOMPARE(storedWeeklyLimit(settings), limit);
    }

    // Written into the memory copy, it reaches the file when the schedule is saved, beside the
    // other values, and reads back.
    void writtenWithTheSchedule() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rtb.ini"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Days=5 is there to show that writing the limit keeps the other keys of the section.
            f.write("[ActionBar]\nDays=5\n");
        }
        IniFile settings(path, IniFile::Mode::Memory);
        storeWeeklyLimit(settings, 0);
        // A fresh IniFile on the same path shows that the file itself still has no WeeklyLimit,
        // because the store changed only the memory copy.
        QCOMPARE(IniFile(path, IniFile::Mode::Memory)
                     .valueExists(QStringLiteral("ActionBar"), QStringLiteral("WeeklyLimit")),
                 false);
        // Writes the whole memory copy out. The reread then finds WeeklyLimit=0 beside the
        // untouched Days=5.
        settings.updateFile();
        const IniFile reread(path, IniFile::Mode::Memory);
        QCOMPARE(storedWeeklyLimit(reread), 0);
        QCOMPARE(reread.readInteger(QStringLiteral("ActionBar"), QStringLiteral("Days"), 0), 5);
    }
};

QTEST_GUILESS_MAIN(TestWeeklyLimit)
#include "tst_weeklylimit.moc"
