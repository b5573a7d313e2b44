/*
 * Checks how shipped report layouts are kept up to date. isEarlierShippedLayout tells whether
 * bytes match an earlier shipped layout of that name. refreshShippedLayouts replaces such
 * untouched files in the application folder with the copy beside the program and returns the names
 * it replaced. Start-up through Workspace::initApp is expected to give the same result. The
 * earlier layouts are read from RTB_TEST_DATA, and the start-up test points the Documents and
 * program folders at temporary folders through overrides that it clears again.
 */
#include "app/AppFolders.h"
#include "app/ShippedLayouts.h"
#include "app/Workspace.h"

#include <QtTest>

using namespace rtb;

namespace {

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The first layouts the program shipped, kept byte for byte.
QByteArray earlierLayout(const QString& name) {
    // An empty array means the test data has no such layout, which everyEarlierLayoutIsKnown
    // treats as a failure.
    return readBytes(qEnvironmentVariable("RTB_TEST_DATA") + "/app/earlier-layouts/" + name);
}

// Bytes that differ from every earlier layout, used as the newer layout beside the program.
const QByteArray kCurrent = "<report title=\"Weekly Schedule\"><!-- current --></report>\n";

} // namespace

class TestShippedLayouts : public QObject {
    Q_OBJECT

private slots:
    void everyEarlierLayoutIsKnown() {
        for (const QString& name : Workspace::reportLayoutNames()) {
            const QByteArray earlier = earlierLayout(name);
            QVERIFY2(!earlier.isEmpty(), qPrintable(name));
            QVERIFY2(isEarlierShippedLayout(name, earlier), qPrintable(name));
            // The same bytes under another name, or with one byte changed, are the user's.
            const QString other = name == "Notes.fr3" ? "Mailing.fr3" : "Notes.fr3";
            QVERIFY(!isEarlierShippedLayout(other, earlier));
            QVERIFY(!isEarlierShippedLayout(name, earlier + ' '));
        }
    }

    void onlyUntouchedLayoutsAreReplaced_data() {
        QTest::addColumn<QByteArray>("installed"); // empty: no file
        QTest::addColumn<QByteArray>("shipped");   // empty: no file beside the program
        QTest::addColumn<bool>("replaced");

        const QByteArray earlier = earlierLayout("WeeklySchedule.fr3");
        QByteArray edited = earlier;
        edited.replace("Weekly Schedule", "Our Week");
        // Replacement needs all three: installed bytes equal to an earlier layout, a file beside
        // the program, and that file being different. A removed file is not recreated.
        QTest::newRow("as shipped earlier") << earlier << kCurrent << true;
        QTest::newRow("edited by the user") << edited << kCurrent << false;
        QTest::newRow("removed by the user") << QByteArray() << kCurrent << false;
        QTest::newRow("the program still ships it") << earlier << earlier << false;
        QTest::newRow("nothing beside the program") << earlier << QByteArray() << false;
    }

    void onlyUntouchedLayoutsAreReplaced() {
        QFETCH(QByteArray, installed);
        QFETCH(QByteArray, shipped);
        QFETCH(bool, replaced);
        QTemporaryDir app;
        QTemporaryDir program;
        const QString name = "WeeklySchedule.fr3";
        if (!installed.isEmpty())
            writeBytes(app.filePath(name), installed);
        if (!shipped.isEmpty())
            writeBytes(program.filePath(name), shipped);

        const QStringList result = refreshShippedLayouts(app.path(), program.path());

        // The result lists the name only when the file was replaced. Otherwise the installed file
        // keeps its bytes, or stays absent.
        QCOMPARE(result, replaced ? QStringList{name} : QStringList{});
        if (installed.isEmpty())
            QVERIFY(!QFile::exists(app.filePath(name)));
        else
            QCOMPARE(readBytes(app.filePath(name)), replaced ? shipped : installed);
    }

    void startUpRefreshesTheLayouts() {
        QTemporaryDir docs;
        QTemporaryDir program;
        AppFolders::setDocumentsOverride(docs.path());
        AppFolders::setProgramFolderOverride(program.path());
        // The guard clears both overrides when the test ends, including an early return from a
        // failed check.
        const auto restore = qScopeGuard([] {
            AppFolders::setDocumentsOverride(QString());
            AppFolders::setProgramFolderOverride(QString());
        });
        for (const QString& name : Workspace::reportLayoutNames())
            writeBytes(program.filePath(name), earlierLayout(name));
        {
            Workspace first;
            first.initApp([] { return FirstRunAnswers{"Friday", QTime(0, 0), "Main"}; });
        }
        // A newer program: the user has changed one layout meanwhile.
        for (const QString& name : Workspace::reportLayoutNames())
            writeBytes(program.filePath(name), "<report title=\"new " + name.toUtf8() + "\"/>");
        writeBytes(AppFolders::appFolder() + "Mailing.fr3", "<report title=\"mine\"/>");

        Workspace second;
        second.initApp([] { return FirstRunAnswers{"Friday", QTime(0, 0), "Main"}; });

        // Every layout except Mailing.fr3, which the user wrote, is expected to carry the newer
        // program's content.
        for (const QString& name : Workspace::reportLayoutNames()) {
            const QByteArray expected = name == "Mailing.fr3"
                                            ? QByteArray("<report title=\"mine\"/>")
                                            : "<report title=\"new " + name.toUtf8() + "\"/>";
            QCOMPARE(readBytes(AppFolders::appFolder() + name), expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestShippedLayouts)
#include "tst_shippedlayouts.moc"
