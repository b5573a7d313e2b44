/*
 * Checks fitRibbonGroups, which picks a size for each ribbon group from the room available, each
 * group's width at every size and the spacing between groups. The rows trace the order: all groups
 * go from large to medium from the right, then to small, then fold. A group skips any step that
 * saves no width for it.
 */
#include "app/RibbonFit.h"

#include <QtTest>

using namespace rtb;
using Size = RibbonGroupSize;
using Sizes = QList<RibbonGroupSize>;

// Lets these list types serve as QTest data columns.
Q_DECLARE_METATYPE(QList<rtb::RibbonGroupWidths>)
Q_DECLARE_METATYPE(QList<rtb::RibbonGroupSize>)

class TestRibbonFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sizesForTheRoom_data() {
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<RibbonGroupWidths>>("widths");
        QTest::addColumn<Sizes>("expected");
        // Three groups 10 apart: large 100, medium 80, small 50, folded 40.
        const RibbonGroupWidths w{100, 80, 50, 40};
        const QList<RibbonGroupWidths> three{w, w, w};
        QTest::newRow("everything fits")
            << 400 << three << Sizes{Size::Large, Size::Large, Size::Large};
        QTest::newRow("exactly fits")
            << 320 << three << Sizes{Size::Large, Size::Large, Size::Large};
        QTest::newRow("one short: the rightmost goes medium")
            << 319 << three << Sizes{Size::Large, Size::Large, Size::Medium};
        QTest::newRow("all medium before any small")
            << 260 << three << Sizes{Size::Medium, Size::Medium, Size::Medium};
        QTest::newRow("then small from the right")
            << 259 << three << Sizes{Size::Medium, Size::Medium, Size::Small};
        QTest::newRow("all small") << 170 << three << Sizes{Size::Small, Size::Small, Size::Small};
        QTest::newRow("the rightmost folds first")
            << 169 << three << Sizes{Size::Small, Size::Small, Size::Collapsed};
        QTest::newRow("all folded")
            << 140 << three << Sizes{Size::Collapsed, Size::Collapsed, Size::Collapsed};
        QTest::newRow("too narrow for anything: all folded")
            << 10 << three << Sizes{Size::Collapsed, Size::Collapsed, Size::Collapsed};
        // A group whose medium size is no narrower (its commands are boxes) skips that step.
        QTest::newRow("a step that saves nothing is passed over")
            << 245 << QList<RibbonGroupWidths>{w, w, {100, 100, 100, 40}}
            << Sizes{Size::Small, Size::Small, Size::Large};
        QTest::newRow("and the group folds when nothing else is left")
            << 200 << QList<RibbonGroupWidths>{w, w, {100, 100, 100, 40}}
            << Sizes{Size::Small, Size::Small, Size::Collapsed};
        QTest::newRow("no groups") << 0 << QList<RibbonGroupWidths>{} << Sizes{};
        // Spacing counts only between groups, so one group of 100 fits in exactly 100.
        QTest::newRow("one group, no spacing counted")
            << 100 << QList<RibbonGroupWidths>{w} << Sizes{Size::Large};
    }
    void sizesForTheRoom() {
        QFETCH(int, available);
        QFETCH(QList<RibbonGroupWidths>, widths);
        QFETCH(Sizes, expected);
        QCOMPARE(fitRibbonGroups(available, widths, 10), expected);
    }

    // At 160 with spacing 4, all small needs 90+80+4=174, so the right group folds, giving
    // 90+60+4=154.
    void growingBackRestoresLargerSizes() {
        // The choice depends on the room alone: a wider page gives the sizes back.
        const QList<RibbonGroupWidths> widths{{300, 200, 90, 60}, {250, 180, 80, 60}};
        QCOMPARE(fitRibbonGroups(160, widths, 4), (Sizes{Size::Small, Size::Collapsed}));
        QCOMPARE(fitRibbonGroups(1000, widths, 4), (Sizes{Size::Large, Size::Large}));
    }
};

QTEST_APPLESS_MAIN(TestRibbonFit)
#include "tst_ribbonfit.moc"
