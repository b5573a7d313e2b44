#pragma once

#include <QObject>
#include <initializer_list>

class QSocketNotifier;

namespace rtb {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal delivered on the event loop, where the
// program can close in its normal, saving way. A signal handler may do almost nothing, so it
// only writes the number into a pipe that the event loop watches.
class UnixSignalWatcher : public QObject {
    Q_OBJECT

public:
    explicit UnixSignalWatcher(std::initializer_list<int> signalNumbers, QObject* parent = nullptr);
    ~UnixSignalWatcher() override;

Q_SIGNALS:
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
    QList<int> m_signals;
};

} // namespace rtb
