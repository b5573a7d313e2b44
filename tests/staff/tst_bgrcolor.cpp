/*
 * Checks that fromBgr and toBgr turn a stored integer, with red in the low byte, green next and
 * blue in the third byte, into a QColor and back again, and that alpha is dropped.
 */
#include "staff/BgrColor.h"

#include <QtTest>

using namespace rtb;

class TestBgrColor : public QObject {
    Q_OBJECT

private slots:
    // Red sits in the low byte: a swapped pair of channels shows on every row.
    void storedValueAndColourAgree_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QColor>("color");
        QTest::newRow("red") << 0x0000FF << QColor(255, 0, 0);
        QTest::newRow("green") << 0x00FF00 << QColor(0, 255, 0);
        QTest::newRow("blue") << 0xFF0000 << QColor(0, 0, 255);
        QTest::newRow("template item") << 0x0031B6FD << QColor(253, 182, 49);
        QTest::newRow("black") << 0 << QColor(0, 0, 0);
        QTest::newRow("white") << 0xFFFFFF << QColor(255, 255, 255);
    }
    void storedValueAndColourAgree() {
        QFETCH(int, stored);
        QFETCH(QColor, color);
        QCOMPARE(fromBgr(stored), color);
        QCOMPARE(toBgr(color), stored);
    }

    // Alpha 40 is lost, and only the three colour bytes remain.
    void transparencyIsNotStored() { QCOMPARE(toBgr(QColor(1, 2, 3, 40)), 0x030201); }
};

QTEST_GUILESS_MAIN(TestBgrColor)
#include "tst_bgrcolor.moc"
