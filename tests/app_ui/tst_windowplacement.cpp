#include "TempAppFolders.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SidePanelBar.h"
#include "data/IniFile.h"

#include <QScreen>
#include <QtTest>

using namespace rtb;

namespace {

// The screens every test here runs on (see main): the primary one at the left, a second one
// beside it. The offscreen platform draws a frame of 2 pixels round each window.
const QRect kPrimary(0, 0, 1280, 900);
const QRect kSecond(1280, 0, 1024, 768);

class Fixture : public TempAppFolders {
public:
    std::unique_ptr<MainWindow> open() {
        auto form = std::make_unique<MainWindow>();
        form->runWizard = [] { return FirstRunAnswers{"Friday", QTime(0, 0), "Main"}; };
        form->startUp();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return nullptr;
        return form;
    }
    // Start, close: the settings file as the close left it.
    QByteArray startAndClose() {
        auto form = open();
        if (!form || !form->close())
            return {};
        return settingsText();
    }
    QString settingsPath() const { return docs.path() + "/quillfen/rtb/Main/rtb.ini"; }
    QByteArray settingsText() const {
        QFile f(settingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void store(const QString& section, const QString& key, int value) const {
        IniFile ini(settingsPath(), IniFile::Mode::Memory);
        ini.writeInteger(section, key, value);
        ini.updateFile();
    }
    int stored(const QString& section, const QString& key) const {
        return IniFile(settingsPath(), IniFile::Mode::Memory).readInteger(section, key, -1);
    }
};

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), kPrimary);
    }

    // A new schedule has no window settings: the design's client area, the whole frame
    // centred on the screen.
    void firstStartCentresTheDesignSize() {
        Fixture fx;
        auto form = fx.open();
        QVERIFY(form);
        QCOMPARE(form->size(), QSize(937, 645));
        QVERIFY(form->frameGeometry() != form->geometry()); // the frame is there
        const QPoint off = form->frameGeometry().center() - kPrimary.center();
        QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
                 qPrintable(QString("%1 %2").arg(off.x()).arg(off.y())));
    }

    // Left and Top are the frame's position and come back as they were written; starting and
    // closing again changes nothing in the file.
    void placementComesBackAsWritten() {
        Fixture fx;
        QVERIFY(!fx.startAndClose().isEmpty()); // the wizard's start
        {
            auto form = fx.open();
            QVERIFY(form);
            form->move(100, 120);
            form->resize(800, 600);
            QVERIFY(form->close());
        }
        QCOMPARE(fx.stored("Window", "Left"), 100);
        QCOMPARE(fx.stored("Window", "Top"), 120);
        QCOMPARE(fx.stored("Window", "Width"), 800);
        QCOMPARE(fx.stored("Window", "Height"), 600);
        const QByteArray first = fx.settingsText();
        for (int run = 0; run < 3; ++run)
            QCOMPARE(fx.startAndClose(), first);
        auto form = fx.open();
        QCOMPARE(form->frameGeometry().topLeft(), QPoint(100, 120));
        QCOMPARE(form->size(), QSize(800, 600));
        QVERIFY(form->close());
    }

    // Stored bounds that would put the window off every screen or make it larger than its
    // screen are brought onto a screen; bounds on the second screen stay there.
    void windowIsBroughtOntoAScreen_data() {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<bool>("kept");
        QTest::newRow("on the primary") << QRect(50, 60, 700, 600) << kPrimary << true;
        QTest::newRow("on the second") << QRect(1400, 100, 700, 600) << kSecond << true;
        QTest::newRow("right of all") << QRect(5000, 100, 700, 600) << kPrimary << false;
        QTest::newRow("above all") << QRect(100, -3000, 700, 600) << kPrimary << false;
        QTest::newRow("larger than the screen") << QRect(0, 0, 5000, 4000) << kPrimary << false;
        QTest::newRow("half off the second") << QRect(2000, 500, 700, 600) << kSecond << false;
        QTest::newRow("below the layout's minimum") << QRect(1300, 700, 10, 10) << kSecond << false;
    }
    void windowIsBroughtOntoAScreen() {
        QFETCH(QRect, stored);
        QFETCH(QRect, screen);
        QFETCH(bool, kept);
        Fixture fx;
        QVERIFY(!fx.startAndClose().isEmpty());
        fx.store("Window", "Left", stored.left());
        fx.store("Window", "Top", stored.top());
        fx.store("Window", "Width", stored.width());
        fx.store("Window", "Height", stored.height());
        auto form = fx.open();
        QVERIFY(form);
        QVERIFY2(screen.contains(form->frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(form->frameGeometry().x())
                                .arg(form->frameGeometry().y())
                                .arg(form->frameGeometry().width())
                                .arg(form->frameGeometry().height())));
        if (kept) {
            QCOMPARE(form->frameGeometry().topLeft(), stored.topLeft());
            QCOMPARE(form->size(), stored.size());
        }
        QVERIFY(form->close());
    }

    // The side panels keep their widths through any number of starts; a closing right
    // after a start writes back what it read. (The first close, after the wizard, has no
    // Sort yet: opening a schedule stores the sort in use.)
    void sidePanelsKeepTheirWidths() {
        Fixture fx;
        QVERIFY(!fx.startAndClose().isEmpty());
        QCOMPARE(fx.stored("AdvToolPanelTab1PANEL1", "OPENWIDTH"), 186);
        const QByteArray first = fx.startAndClose();
        QCOMPARE(fx.stored("AdvToolPanelTab1PANEL1", "OPENWIDTH"), 186);
        for (int run = 0; run < 3; ++run) {
            QCOMPARE(fx.startAndClose(), first);
            QCOMPARE(fx.stored("AdvToolPanelTab1PANEL1", "OPENWIDTH"), 186);
        }
        auto form = fx.open();
        QCOMPARE(form->findChild<QWidget*>("ATPEmployees")->width(), 186);
        QVERIFY(form->close());
    }

    // A damaged width is kept to the screen when read, and so written back.
    void panelWidthsFromTheFileFitTheScreen_data() {
        QTest::addColumn<int>("openWidth");
        QTest::addColumn<int>("width");
        QTest::newRow("huge") << 99999999 << 99999999;
        QTest::newRow("negative") << -50 << -50;
    }
    void panelWidthsFromTheFileFitTheScreen() {
        QFETCH(int, openWidth);
        QFETCH(int, width);
        Fixture fx;
        QVERIFY(!fx.startAndClose().isEmpty());
        for (int panel = 1; panel <= 4; ++panel) {
            const QString section = QString("AdvToolPanelTab1PANEL%1").arg(panel);
            fx.store(section, "OPENWIDTH", openWidth);
            fx.store(section, "WIDTH", width);
        }
        {
            auto form = fx.open();
            QVERIFY(form);
            QVERIFY(form->frameGeometry().width() <= kPrimary.width());
            QVERIFY(form->sidePanels()->width() < form->width());
            QVERIFY(form->findChild<QWidget*>("ATPEmployees")->width() > 0);
            QVERIFY(form->close());
        }
        for (int panel = 1; panel <= 4; ++panel) {
            const QString section = QString("AdvToolPanelTab1PANEL%1").arg(panel);
            for (const char* key : {"OPENWIDTH", "WIDTH"}) {
                const int w = fx.stored(section, key);
                QVERIFY2(w > 0 && w <= kPrimary.width() / 2, qPrintable(section + key));
            }
        }
    }
};

int main(int argc, char** argv) {
    QTemporaryDir dir;
    QFile config(dir.filePath("screens.json"));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write(R"({"windowFrameMargins": true, "screens": [
        {"name": "primary", "x": 0, "y": 0, "width": 1280, "height": 900},
        {"name": "second", "x": 1280, "y": 0, "width": 1024, "height": 768}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    TestWindowPlacement test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowplacement.moc"
