/*
 * Checks the window placement helpers against two screens: a 1280 by 900 primary at the origin and
 * a 1024 by 768 screen to its right, starting 100 pixels down. frameOnScreens moves or shrinks a
 * stored frame until it lies within a screen and falls back to the primary. centredFrame centres a
 * size on one screen. panelsFittedTo keeps side panel widths within a given screen width.
 */
#include "app/WindowFit.h"

#include <QtTest>

using namespace rtb;

namespace {
const QRect kLeft(0, 0, 1280, 900);
const QRect kRight(1280, 100, 1024, 768);
} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT

private slots:
    void frameOnScreens_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("inside stays") << QRect(10, 20, 800, 600) << QRect(10, 20, 800, 600);
        QTest::newRow("on the second stays")
            << QRect(1300, 150, 800, 600) << QRect(1300, 150, 800, 600);
        // A frame on no screen goes onto the primary and is pushed in until it fits: x becomes 0
        // and y becomes 900 - 600 = 300.
        QTest::newRow("off all: onto the primary")
            << QRect(-4000, 5000, 800, 600) << QRect(0, 300, 800, 600);
        // This frame overlaps the second screen more than the first, so it moves inside the
        // second, to that screen's corner at 1280, 100.
        QTest::newRow("mostly on the second: inside it")
            << QRect(1200, 50, 800, 600) << QRect(1280, 100, 800, 600);
        // On the primary, 800 + 600 passes the bottom edge at 900, so y moves up to 300 while x
        // stays.
        QTest::newRow("past the bottom edge")
            << QRect(100, 800, 800, 600) << QRect(100, 300, 800, 600);
        // Too large for the second screen, the frame is cut to that screen's 1024 by 768 and
        // placed at its corner.
        QTest::newRow("larger than its screen")
            << QRect(1300, 120, 3000, 2000) << QRect(1280, 100, 1024, 768);
        // A negative width and a zero height come back as 1 by 1 at the same position.
        QTest::newRow("no size") << QRect(5, 5, -20, 0) << QRect(5, 5, 1, 1);
    }
    void frameOnScreens() {
        QFETCH(QRect, frame);
        QFETCH(QRect, placed);
        QCOMPARE(rtb::frameOnScreens(frame, {kLeft, kRight}, kLeft), placed);
    }

    void centredFrame() {
        // Centring 941 by 671 on 1280 by 900 gives (1280 - 941) / 2 = 169.5 and (900 - 671) / 2 =
        // 114.5, both rounded down. A width of 2000 is cut to the second screen's 1024, so x is
        // that screen's left edge, 1280, and y is 100 + 48 = 148.
        QCOMPARE(rtb::centredFrame(QSize(941, 671), kLeft), QRect(169, 114, 941, 671));
        QCOMPARE(rtb::centredFrame(QSize(2000, 671), kRight), QRect(1280, 148, 1024, 671));
    }

    void panelWidthsKeptToTheScreen_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("fitted");
        QTest::newRow("usual") << 186 << 186;
        // With a screen 1280 wide, a huge stored width comes back as 640 and a negative one as
        // kMinPanelWidth.
        QTest::newRow("huge") << 99999999 << 640;
        QTest::newRow("negative") << -50 << kMinPanelWidth;
    }
    void panelWidthsKeptToTheScreen() {
        QFETCH(int, stored);
        QFETCH(int, fitted);
        // Sets both the open width and the current width, and both have to come back fitted.
        QList<SidePanelState> panels = defaultSidePanels();
        for (SidePanelState& p : panels)
            p.openWidth = p.width = stored;
        for (const SidePanelState& p : panelsFittedTo(panels, 1280)) {
            QCOMPARE(p.openWidth, fitted);
            QCOMPARE(p.width, fitted);
        }
    }
};

QTEST_GUILESS_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
