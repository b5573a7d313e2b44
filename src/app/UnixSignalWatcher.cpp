/*
 * Forwards POSIX signals into the Qt event loop through one socket pair shared by every watcher.
 * The handler writes each signal's number as one byte into one end. A QSocketNotifier on the other
 * end calls readPipe, which drains every waiting byte and emits received for each.
 */
#include "UnixSignalWatcher.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rtb {

namespace {
// Made by the first watcher and kept for the process; later watchers reuse it.
int g_pipe[2] = {-1, -1};

extern "C" void onSignal(int number) {
    // write may change errno, which the interrupted code may be relying on, so its value is put
    // back.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const auto written = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}
} // namespace

UnixSignalWatcher::UnixSignalWatcher(std::initializer_list<int> signalNumbers, QObject* parent)
    : QObject(parent), m_signals(signalNumbers) {
    if (g_pipe[0] < 0) {
        // SOCK_CLOEXEC keeps the pair out of started programs. Non-blocking ends keep the handler
        // from ever waiting and let readPipe's loop end once the socket is empty. If the pair
        // cannot be made, the watcher installs nothing.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
            return;
        ::fcntl(g_pipe[0], F_SETFL, O_NONBLOCK);
        ::fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
    }
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UnixSignalWatcher::readPipe);
    for (int number : m_signals) {
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART lets system calls the signal interrupted resume instead of failing with
        // EINTR.
        action.sa_flags = SA_RESTART;
        ::sigaction(number, &action, nullptr);
    }
}

UnixSignalWatcher::~UnixSignalWatcher() {
    // The default action comes back, so a later SIGTERM, for example, ends the program directly.
    for (int number : m_signals)
        ::signal(number, SIG_DFL);
}

void UnixSignalWatcher::readPipe() {
    unsigned char byte = 0;
    while (::read(g_pipe[1], &byte, 1) == 1)
        Q_EMIT received(byte);
}

} // namespace rtb
