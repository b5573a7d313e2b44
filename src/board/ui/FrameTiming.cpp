#include "FrameTiming.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <cstdio>

namespace rtb {

namespace {

FrameTiming* g_timing = nullptr;

// A frame later than this belongs to something else than the input before it.
constexpr qint64 kLongestWaitNs = 2'000'000'000;

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Drop:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

void FrameTiming::installIfAsked() {
    if (g_timing || !qEnvironmentVariableIsSet("RTB_FRAME_TIMING") || !qApp)
        return;
    g_timing = new FrameTiming;
    g_timing->setParent(qApp);
    qApp->installEventFilter(g_timing);
}

bool FrameTiming::eventFilter(QObject* watched, QEvent* event) {
    // One input reaches several objects on its way (window, then widget): the first counts.
    if (isUserInput(event->type()) && watched->isWidgetType() &&
        (m_input != event->type() || !m_sinceInput.isValid() ||
         m_sinceInput.nsecsElapsed() > 1'000'000)) {
        m_input = event->type();
        m_sinceInput.start();
    }
    return false;
}

void FrameTiming::framePainted() {
    if (!g_timing || !g_timing->m_sinceInput.isValid())
        return;
    // Every frame until the next input is told: the first may only show a pressed button, a
    // later one the input's effect.
    const qint64 ns = g_timing->m_sinceInput.nsecsElapsed();
    if (ns > kLongestWaitNs) {
        g_timing->m_sinceInput.invalidate();
        return;
    }
    const QByteArray name = QMetaEnum::fromType<QEvent::Type>().valueToKey(g_timing->m_input);
    std::fprintf(stderr, "frame %.1f ms after %s\n", ns / 1e6, name.constData());
    std::fflush(stderr);
}

} // namespace rtb
