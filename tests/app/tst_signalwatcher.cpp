#include "app/UnixSignalWatcher.h"

#include <QSignalSpy>
#include <QtTest>
#include <csignal>

using namespace rtb;

class TestSignalWatcher : public QObject {
    Q_OBJECT

private slots:
    void terminationSignalsArriveOnTheEventLoop_data() {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void terminationSignalsArriveOnTheEventLoop() {
        QFETCH(int, number);
        UnixSignalWatcher watcher({SIGTERM, SIGINT, SIGHUP});
        QSignalSpy spy(&watcher, &UnixSignalWatcher::received);
        ::raise(number);          // would end the test program if the watcher had not taken it
        QCOMPARE(spy.count(), 0); // nothing happens inside the signal handler itself
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), number);
    }
};

QTEST_GUILESS_MAIN(TestSignalWatcher)
#include "tst_signalwatcher.moc"
