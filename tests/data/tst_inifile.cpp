/*
 * Tests IniFile, a reader and writer of INI text that keeps content it does not use byte for byte.
 * It has two modes. Memory keeps changes until updateFile, and WriteThrough writes each change at
 * once and reads the disk again. Helpers read and write raw bytes and read permission bits, and
 * two scoped guards make writes fail: ReadOnlyFolder refuses new files in a folder, and
 * FileSizeLimit caps file size as a full disk would. The tests cover where new sections and keys
 * go, names that ignore case, strict integer and flag parsing, owner-only permissions, DataError
 * messages with fixed prefixes, and a failed write that leaves the old file and no temporary file
 * behind.
 */
#include "data/DataError.h"
#include "data/IniFile.h"

#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace rtb;

namespace {

// A file that cannot be opened gives a marker instead of empty bytes, so it never matches expected
// empty content.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// QVERIFY and QCOMPARE here return from this helper only; the test goes on after a failure.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The low twelve bits hold the permission, setuid, setgid and sticky bits; -1 for a failed stat
// never equals a real mode.
int modeBits(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// Makes a folder refuse new files for as long as it lives. Root ignores permission bits, so
// there the folder is also made immutable, which binds root as well.
class ReadOnlyFolder {
public:
    // 0500 leaves the owner read and search but no write; if access still reports the folder
    // writable, as it does for root, the immutable flag is set as well.
    explicit ReadOnlyFolder(const QString& path) : m_path(QFile::encodeName(path)) {
        ::chmod(m_path.constData(), 0500);
        if (::access(m_path.constData(), W_OK) == 0)
            m_immutable = setImmutable(true);
    }
    // The immutable flag is cleared first because an immutable folder also refuses chmod; then
    // 0700 gives the owner write again for TempHome's clean-up.
    ~ReadOnlyFolder() {
        if (m_immutable)
            setImmutable(false);
        ::chmod(m_path.constData(), 0700);
    }
    // True when writing into the folder is now refused by either means; when false, the caller
    // skips the test.
    bool effective() const { return ::access(m_path.constData(), W_OK) != 0; }

private:
    // Reads the inode flags, changes only the immutable bit and writes them back; it returns false
    // if the open or either ioctl fails, so the destructor only clears a flag that was really set.
    bool setImmutable(bool on) {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QByteArray m_path;
    bool m_immutable = false;
};

// Lets the process write at most `bytes` into any one file, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // SIGXFSZ would end the process when a write passes the limit; with it ignored, the write
        // fails with an error instead.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered, under the unchanged hard limit, so the saved limit can
        // be set back in the destructor.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// The file content that the failing-write and memory-mode tests expect to find untouched on disk.
const QByteArray oldContent("[RecentItems]\nItem0=Main\n");

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void newFileLayout();
    void namesIgnoreCase();
    void newKeyGoesToEndOfItsSection();
    void foreignContentSurvivesRewrite();
    void lineBreaksInValuesStayOnOneLine();
    void lastLineCutAfterCarriageReturn_data();
    void lastLineCutAfterCarriageReturn();
    void missingFileGivesDefaults_data();
    void missingFileGivesDefaults();
    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();
    void eraseAndDelete_data();
    void eraseAndDelete();
    void writeThroughReachesDiskAtOnce();
    void writeThroughKeepsChangesMadeMeanwhile();
    void memoryWritesWaitForUpdateFile();
    void filesAreOwnerOnly();
    void unreadableFileThrows();
    void writeFailureKeepsOldFile_data();
    void writeFailureKeepsOldFile();
};

void TestIniFile::roundTrip_data() {
    QTest::addColumn<IniFile::Mode>("mode");
    QTest::newRow("memory") << IniFile::Mode::Memory;
    QTest::newRow("write-through") << IniFile::Mode::WriteThrough;
}

void TestIniFile::roundTrip() {
    QFETCH(IniFile::Mode, mode);
    TempHome home;
    const QString path = home.path("rtb.ini");
    // Leading and trailing blanks, quotes, a semicolon and brackets must all come back unchanged,
    // so values are not trimmed, unquoted or read as comments or headers.
    const QString awkward = QStringLiteral("  Zoë's = \"café\" ; [x]  ");
    {
        IniFile ini(path, mode);
        ini.writeString("ActionBar", "WeekStart", "Friday");
        ini.writeString("ActionBar", "TimeStart", "12:00:00 AM");
        ini.writeString("Level", "Index0", awkward);
        ini.writeString("Level", "Index1", QString());
        ini.writeInteger("ActionBar", "Days", 7);
        ini.writeInteger("Feild", "wwinc", -3);
        ini.writeInteger("Window", "Left", std::numeric_limits<int>::min());
        ini.writeBool("ActionBar", "Show30", true);
        ini.writeBool("ActionBar", "Show15", false);
        ini.updateFile();
    }
    for (const IniFile::Mode readMode : {IniFile::Mode::Memory, IniFile::Mode::WriteThrough}) {
        const IniFile ini(path, readMode);
        QCOMPARE(ini.readString("ActionBar", "WeekStart", "x"), QStringLiteral("Friday"));
        QCOMPARE(ini.readString("ActionBar", "TimeStart", "x"), QStringLiteral("12:00:00 AM"));
        QCOMPARE(ini.readString("Level", "Index0", "x"), awkward);
        QCOMPARE(ini.readString("Level", "Index1", "x"), QString());
        // A key written with an empty value still exists; readString returns the empty value, not
        // the default.
        QVERIFY(ini.valueExists("Level", "Index1"));
        QCOMPARE(ini.readInteger("ActionBar", "Days", 0), 7);
        QCOMPARE(ini.readInteger("Feild", "wwinc", 0), -3);
        QCOMPARE(ini.readInteger("Window", "Left", 0), std::numeric_limits<int>::min());
        QCOMPARE(ini.readBool("ActionBar", "Show30", false), true);
        QCOMPARE(ini.readBool("ActionBar", "Show15", true), false);
        // Sections and keys come back in the order they were first written, not sorted.
        QCOMPARE(ini.sections(), QStringList({"ActionBar", "Level", "Feild", "Window"}));
        QCOMPARE(ini.keys("ActionBar"),
                 QStringList({"WeekStart", "TimeStart", "Days", "Show30", "Show15"}));
    }
}

void TestIniFile::newFileLayout() {
    TempHome home;
    const QString path = home.path("rtb.ini");
    IniFile ini(path, IniFile::Mode::Memory);
    ini.writeInteger("Count", "Count", 1);
    ini.writeString("RecentItems", "Item0", "Main");
    ini.writeBool("ActionBar", "Show60", true);
    ini.writeString("Count", "Extra", "x");
    // A new file gets LF line ends and one blank line between sections; true is written as 1; a
    // later key for Count joins its existing section.
    const QByteArray expected = "[Count]\nCount=1\nExtra=x\n\n"
                                "[RecentItems]\nItem0=Main\n\n"
                                "[ActionBar]\nShow60=1\n";
    QCOMPARE(ini.text(), QString::fromUtf8(expected));
    // In Memory mode nothing is written to disk before updateFile.
    QVERIFY(!QFile::exists(path));
    ini.updateFile();
    QCOMPARE(readBytes(path), expected);
}

void TestIniFile::namesIgnoreCase() {
    TempHome home;
    const QString path = home.path("rtb.ini");
    writeBytes(path, "[ActionBar]\nSort=3\nDays=5\n[Feild]\nwwinc=2\n");
    IniFile ini(path, IniFile::Mode::Memory);
    QCOMPARE(ini.readInteger("actionbar", "SORT", 0), 3);
    QCOMPARE(ini.readInteger("FEILD", "WwInc", 0), 2);
    QVERIFY(ini.sectionExists("ACTIONBAR"));
    QVERIFY(ini.valueExists("actionBar", "days"));
    QVERIFY(!ini.valueExists("Feild", "Days"));

    ini.writeInteger("ACTIONBAR", "sort", 5);
    ini.writeInteger("feild", "WWINC", -1);
    // Overwriting through other spellings keeps the names as the file spells them and changes only
    // the values.
    QCOMPARE(ini.text(), QStringLiteral("[ActionBar]\nSort=5\nDays=5\n[Feild]\nwwinc=-1\n"));
    QCOMPARE(ini.sections(), QStringList({"ActionBar", "Feild"}));
}

void TestIniFile::newKeyGoesToEndOfItsSection() {
    TempHome home;
    const QString path = home.path("rtb.ini");
    writeBytes(path, "[Level]\nCount=1\nIndex0=Cook\n\n; kitchen staff\n[Window]\nState=0\n");
    IniFile ini(path, IniFile::Mode::Memory);
    ini.writeString("level", "Index1", "Server");
    ini.writeInteger("Window", "Left", 10);
    // A new key goes right after the section's last key line, before the blank line and the
    // comment that lead into the next section.
    QCOMPARE(ini.text(), QStringLiteral("[Level]\nCount=1\nIndex0=Cook\nIndex1=Server\n\n"
                                        "; kitchen staff\n[Window]\nState=0\nLeft=10\n"));
}

void TestIniFile::foreignContentSurvivesRewrite() {
    // A hand-edited file: byte order mark, CRLF, comments, garbage, keys before any section,
    // unknown sections, a repeated section, bytes that are not UTF-8, no final line break.
    const QByteArray original = "\xEF\xBB\xBF"
                                "stray=before any section\r\n"
                                "; comment with key=value\r\n"
                                "[ActionBar]\r\n"
                                "; Days=1 commented out\r\n"
                                "  Days = 5  \r\n"
                                "this line is garbage\r\n"
                                "Unknown=kept\r\n"
                                "\r\n"
                                "[Plugins]\r\n"
                                "name=\xFF\xFE raw bytes\r\n"
                                "[actionbar]\r\n"
                                "Hours=6\r\n"
                                "=no key\r\n"
                                "[broken section\r\n"
                                "tail=no newline";
    TempHome home;
    const QString path = home.path("rtb.ini");
    writeBytes(path, original);

    IniFile ini(path, IniFile::Mode::Memory);
    // Blanks around key and value are trimmed when reading.
    QCOMPARE(ini.readInteger("ActionBar", "Days", 0), 5);
    QCOMPARE(ini.readInteger("ActionBar", "Hours", 0), 6);
    // The repeated "[actionbar]" block merges into ActionBar, and so does "tail" after the broken
    // header; garbage, "=no key" and the key before any section are not keys of it.
    QCOMPARE(ini.keys("ActionBar"), QStringList({"Days", "Unknown", "Hours", "tail"}));

    ini.updateFile();
    // An unchanged rewrite gives back every byte: the byte order mark, CRLF, bytes that are not
    // UTF-8 and the missing final line break.
    QCOMPARE(readBytes(path), original);

    ini.writeInteger("ActionBar", "Days", 7);
    ini.writeInteger("ActionBar", "Minutes", 30);
    ini.writeString("Feild", "wwinc", "0");
    ini.updateFile();
    QByteArray expected = original;
    // An edited line keeps its key part with its blanks, "  Days =", but the new value is written
    // with no padding, so the trailing blanks go.
    expected.replace("  Days = 5  ", "  Days =7");
    // A new key goes after the last key of the section's first block, not after the repeated
    // block, and takes the file's CRLF.
    expected.replace("Unknown=kept\r\n", "Unknown=kept\r\nMinutes=30\r\n");
    // Before a new section is appended, the missing final line break is completed, then a blank
    // line follows, all in CRLF.
    expected += "\r\n\r\n[Feild]\r\nwwinc=0\r\n";
    QCOMPARE(readBytes(path), expected);
}

void TestIniFile::lineBreaksInValuesStayOnOneLine() {
    TempHome home;
    IniFile ini(home.path("rtb.ini"), IniFile::Mode::Memory);
    ini.writeString("Level", "Index0", "Cook\r\n[Evil]\nCount=99");
    // Each CR or LF becomes one blank, so "\r\n" gives two; the value cannot start a new line, and
    // so no section or key can be injected.
    QCOMPARE(ini.readString("Level", "Index0", QString()), QStringLiteral("Cook  [Evil] Count=99"));
    QCOMPARE(ini.sections(), QStringList({"Level"}));
    QCOMPARE(ini.keys("Level"), QStringList({"Index0"}));
}

void TestIniFile::lastLineCutAfterCarriageReturn_data() {
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("rewritten");
    QTest::newRow("CRLF file") << QByteArray("[Recent]\r\nName=Main\r") << "Main"
                               << QByteArray("[Recent]\r\nName=Main\r\nCount=1\r\n");
    QTest::newRow("LF file") << QByteArray("[Recent]\nName=Main\r") << "Main"
                             << QByteArray("[Recent]\nName=Main\r\nCount=1\n");
    // With two CRs only the last one belongs to the cut line break; the first stays in the value.
    QTest::newRow("CR in the value") << QByteArray("[Recent]\nName=Main\r\r") << "Main\r"
                                     << QByteArray("[Recent]\nName=Main\r\r\nCount=1\n");
}

void TestIniFile::lastLineCutAfterCarriageReturn() {
    // A file cut between the CR and LF of its last line break: adding a key after the last
    // line completes the break, so the CR is not part of the value, before or after.
    QFETCH(QByteArray, original);
    QFETCH(QString, value);
    QFETCH(QByteArray, rewritten);
    TempHome home;
    const QString path = home.path("rtb.ini");
    writeBytes(path, original);
    IniFile ini(path, IniFile::Mode::Memory);
    QCOMPARE(ini.readString("Recent", "Name", QString()), value);
    ini.updateFile();
    QCOMPARE(readBytes(path), original);

    ini.writeString("Recent", "Count", "1");
    ini.updateFile();
    QCOMPARE(readBytes(path), rewritten);
    const IniFile reread(path, IniFile::Mode::Memory);
    QCOMPARE(reread.readString("Recent", "Name", QString()), value);
}

void TestIniFile::missingFileGivesDefaults_data() {
    // Reuses roundTrip_data's mode column, so every case runs in both modes.
    roundTrip_data();
}

void TestIniFile::missingFileGivesDefaults() {
    QFETCH(IniFile::Mode, mode);
    TempHome home;
    const QString path = home.path("rtb.ini");
    const IniFile ini(path, mode);
    QCOMPARE(ini.path(), path);
    QCOMPARE(ini.readString("ActionBar", "TimeStart", "12:00:00 AM"),
             QStringLiteral("12:00:00 AM"));
    QCOMPARE(ini.readInteger("Window", "Width", 900), 900);
    QCOMPARE(ini.readBool("ActionBar", "Show30", true), true);
    QVERIFY(!ini.sectionExists("ActionBar"));
    QVERIFY(ini.sections().isEmpty());
    // Reading a missing file gives defaults and empty text and creates no file.
    QCOMPARE(ini.text(), QString());
    QVERIFY(!QFile::exists(path));
}

void TestIniFile::readInteger_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    // Any text that is not a whole decimal number within int range gives the default 42.
    const int def = 42;
    QTest::newRow("plain") << "12" << 12;
    QTest::newRow("blanks around") << " 7 " << 7;
    QTest::newRow("tabs around") << "\t8\t" << 8;
    QTest::newRow("negative") << "-3" << -3;
    QTest::newRow("plus sign") << "+4" << 4;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // Both int bounds parse; one step past either is rejected, not wrapped.
    QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<int>::min();
    QTest::newRow("word") << "noon" << def;
    QTest::newRow("empty") << "" << def;
    QTest::newRow("blank") << "  " << def;
    QTest::newRow("sign only") << "-" << def;
    QTest::newRow("blank after sign") << "- 3" << def;
    QTest::newRow("two signs") << "--3" << def;
    QTest::newRow("just too large") << "2147483648" << def;
    QTest::newRow("just too small") << "-2147483649" << def;
    QTest::newRow("far too large") << "99999999999" << def;
    QTest::newRow("many digits") << "184467440737095516161" << def;
    // Only decimal is written, so only decimal is read.
    QTest::newRow("hex") << "0x10" << def;
    QTest::newRow("fraction") << "1.5" << def;
    QTest::newRow("trailing text") << "12abc" << def;
    QTest::newRow("inner blank") << "1 2" << def;
    // A non-ASCII digit is rejected; only ASCII digits count.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0663") << def;
}

void TestIniFile::readInteger() {
    QFETCH(QString, value);
    QFETCH(int, expected);
    TempHome home;
    IniFile ini(home.path("rtb.ini"), IniFile::Mode::Memory);
    ini.writeString("ActionBar", "Days", value);
    QCOMPARE(ini.readInteger("ActionBar", "Days", 42), expected);
}

void TestIniFile::readBool_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("whenDefaultFalse");
    QTest::addColumn<bool>("whenDefaultTrue");
    // Any integer other than 0 reads as true and 0 as false; text that is no integer, even "true",
    // gives the default.
    QTest::newRow("one") << "1" << true << true;
    QTest::newRow("zero") << "0" << false << false;
    QTest::newRow("zero with blanks") << " 0 " << false << false;
    QTest::newRow("two") << "2" << true << true;
    QTest::newRow("minus one") << "-1" << true << true;
    QTest::newRow("word true") << "true" << false << true;
    QTest::newRow("word false") << "false" << false << true;
    QTest::newRow("empty") << "" << false << true;
}

void TestIniFile::readBool() {
    QFETCH(QString, value);
    QFETCH(bool, whenDefaultFalse);
    QFETCH(bool, whenDefaultTrue);
    TempHome home;
    IniFile ini(home.path("rtb.ini"), IniFile::Mode::Memory);
    ini.writeString("ActionBar", "Show15", value);
    QCOMPARE(ini.readBool("ActionBar", "Show15", false), whenDefaultFalse);
    QCOMPARE(ini.readBool("ActionBar", "Show15", true), whenDefaultTrue);
}

void TestIniFile::eraseAndDelete_data() {
    roundTrip_data();
}

void TestIniFile::eraseAndDelete() {
    QFETCH(IniFile::Mode, mode);
    TempHome home;
    const QString path = home.path("rtb.ini");
    // x and X are the same key in A, and [a] repeats section A.
    writeBytes(path, "[A]\nx=1\ny=2\nX=3\n; note\n[B]\nz=3\n[a]\nw=4\n");
    IniFile ini(path, mode);
    // Deleting "X" removes both case matches, x=1 and X=3, and leaves the other keys of the
    // repeated section.
    ini.deleteKey("a", "X");
    QCOMPARE(ini.text(), QStringLiteral("[A]\ny=2\n; note\n[B]\nz=3\n[a]\nw=4\n"));
    QCOMPARE(ini.readString("A", "x", "gone"), QStringLiteral("gone"));
    ini.eraseSection("A");
    // Erasing A removes both the [A] and the [a] blocks, each with every line inside it, including
    // the "; note" comment.
    QCOMPARE(ini.text(), QStringLiteral("[B]\nz=3\n"));
    QVERIFY(!ini.sectionExists("a"));
    // Deleting from a section that does not exist changes nothing.
    ini.deleteKey("Nowhere", "z");
    QCOMPARE(ini.readInteger("B", "z", 0), 3);
    ini.updateFile();
    QCOMPARE(readBytes(path), QByteArray("[B]\nz=3\n"));
}

void TestIniFile::writeThroughReachesDiskAtOnce() {
    TempHome home;
    const QString path = home.path("rtb.ini");
    IniFile ini(path, IniFile::Mode::WriteThrough);
    ini.writeInteger("Count", "Count", 1);
    QCOMPARE(readBytes(path), QByteArray("[Count]\nCount=1\n"));
    ini.writeString("LastOpened", "Item", "Main");
    QCOMPARE(readBytes(path), QByteArray("[Count]\nCount=1\n\n[LastOpened]\nItem=Main\n"));
    ini.deleteKey("Count", "Count");
    // Deleting a section's last key leaves its header; only eraseSection removes the header.
    QCOMPARE(readBytes(path), QByteArray("[Count]\n\n[LastOpened]\nItem=Main\n"));
    ini.eraseSection("Count");
    QCOMPARE(readBytes(path), QByteArray("[LastOpened]\nItem=Main\n"));
}

void TestIniFile::writeThroughKeepsChangesMadeMeanwhile() {
    TempHome home;
    const QString path = home.path("rtb.ini");
    writeBytes(path, "[Count]\nCount=1\n[RecentItems]\nItem0=Main\n");
    IniFile ini(path, IniFile::Mode::WriteThrough);
    QCOMPARE(ini.readString("RecentItems", "Item0", QString()), QStringLiteral("Main"));

    // Another writer changes the file behind our back.
    writeBytes(path, "[Count]\nCount=2\n[RecentItems]\nItem0=Shop\nItem1=Main\n[Other]\nk=v\n");
    // In WriteThrough mode each read goes to the disk again, so another writer's change is seen at
    // once.
    QCOMPARE(ini.readString("RecentItems", "Item0", QString()), QStringLiteral("Shop"));

    ini.writeString("LastOpened", "Item", "Shop");
    // The write merges into what is on disk now instead of overwriting it with an older copy.
    QCOMPARE(readBytes(path), QByteArray("[Count]\nCount=2\n[RecentItems]\nItem0=Shop\nItem1=Main\n"
                                         "[Other]\nk=v\n\n[LastOpened]\nItem=Shop\n"));
}

void TestIniFile::memoryWritesWaitForUpdateFile() {
    TempHome home;
    const QString path = home.path("rtb.ini");
    writeBytes(path, oldContent);
    IniFile ini(path, IniFile::Mode::Memory);
    ini.writeString("RecentItems", "Item0", "Shop");
    ini.writeInteger("Count", "Count", 1);
    // Erasing a missing section is a no-op; nothing reaches disk before updateFile.
    ini.eraseSection("Nothing");
    QCOMPARE(readBytes(path), oldContent);

    // Changes made on disk after reading do not reach the memory copy.
    writeBytes(path, "[RecentItems]\nItem0=Elsewhere\n");
    // The Memory copy does not see the later disk change, and updateFile then replaces it.
    QCOMPARE(ini.readString("RecentItems", "Item0", QString()), QStringLiteral("Shop"));

    ini.updateFile();
    QCOMPARE(readBytes(path), QByteArray("[RecentItems]\nItem0=Shop\n\n[Count]\nCount=1\n"));
}

void TestIniFile::filesAreOwnerOnly() {
    TempHome home;
    const QString path = home.path("rtb.ini");
    // With umask 0022 a plain new file would get 0644; getting 0600 shows the file's mode is set
    // on purpose.
    const mode_t oldMask = ::umask(0022);
    IniFile fresh(path, IniFile::Mode::WriteThrough);
    fresh.writeInteger("Count", "Count", 1);
    QCOMPARE(modeBits(path), 0600);

    // A file that others could read is tightened when it is rewritten.
    ::chmod(QFile::encodeName(path).constData(), 0644);
    IniFile memory(path, IniFile::Mode::Memory);
    memory.updateFile();
    ::umask(oldMask);
    QCOMPARE(modeBits(path), 0600);
}

void TestIniFile::unreadableFileThrows() {
    TempHome home;
    // A folder where the file should be: it exists but cannot be read as a file.
    const QString path = home.path("rtb.ini");
    // A folder at the file's path exists but cannot be read as a file.
    QVERIFY(QDir().mkpath(path));
    try {
        IniFile ini(path, IniFile::Mode::Memory);
        QFAIL("no error for an unreadable file");
    } catch (const DataError& error) {
        // The message is this prefix followed by a reason; the size check makes sure that the
        // reason is not empty.
        const QString prefix = QStringLiteral("Cannot open file \"%1\". ").arg(path);
        QVERIFY2(error.message().startsWith(prefix), qPrintable(error.message()));
        QVERIFY2(error.message().size() > prefix.size(), qPrintable(error.message()));
    }
    // In WriteThrough mode construction does not throw here; the read afterwards does, since it
    // goes to the disk.
    const IniFile later(path, IniFile::Mode::WriteThrough);
    QVERIFY_THROWS_EXCEPTION(DataError, later.readString("A", "b", QString()));
}

void TestIniFile::writeFailureKeepsOldFile_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<IniFile::Mode>("mode");
    for (const char* failure : {"read-only folder", "disk full"}) {
        QTest::addRow("%s, memory", failure) << failure << IniFile::Mode::Memory;
        QTest::addRow("%s, write-through", failure) << failure << IniFile::Mode::WriteThrough;
    }
}

void TestIniFile::writeFailureKeepsOldFile() {
    QFETCH(QString, failure);
    QFETCH(IniFile::Mode, mode);
    TempHome home;
    const QString folder = home.path("schedule");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/rtb.ini";
    writeBytes(path, oldContent);

    IniFile ini(path, mode);
    // Large enough to pass any write buffer, so that the limit is met while writing.
    const QString bigValue(256 * 1024, u'x');
    const auto write = [&] {
        ini.writeString("Level", "Index0", bigValue);
        ini.updateFile();
    };
    QString message;
    try {
        if (failure == "read-only folder") {
            // The guard ends as the exception leaves the try block, so the folder is writable
            // again before the checks below.
            ReadOnlyFolder readOnly(folder);
            if (!readOnly.effective())
                QSKIP("this folder cannot be made read-only here");
            write();
        } else {
            FileSizeLimit limit(4096);
            write();
        }
        // Reaching this line means that no DataError was thrown.
        QFAIL("the failed write was not reported");
    } catch (const DataError& error) {
        message = error.message();
    }
    // Failed writes use "Cannot create file", where failed reads use "Cannot open file".
    const QString prefix = QStringLiteral("Cannot create file \"%1\". ").arg(path);
    QVERIFY2(message.startsWith(prefix), qPrintable(message));
    QVERIFY2(message.size() > prefix.size(), qPrintable(message));
    QCOMPARE(readBytes(path), oldContent);
    // No half-written temporary file is left beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"rtb.ini"}));
}

QTEST_APPLESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
