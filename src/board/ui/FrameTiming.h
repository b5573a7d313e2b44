#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

namespace rtb {

// A measuring aid: when the program runs with RTB_FRAME_TIMING set, the time from each mouse,
// key or drop input to each frame the board paints after it (until the next input, for at most
// two seconds) is written to standard error, one line per frame ("frame 7.9 ms after
// MouseButtonRelease"). It sees the input when Qt delivers it,
// so the time the display server takes to pass it on is not counted.
class FrameTiming : public QObject {
public:
    // Installs the measuring on the application when RTB_FRAME_TIMING is set.
    static void installIfAsked();
    // Called by the board at the end of each paint.
    static void framePainted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer m_sinceInput;
    QEvent::Type m_input = QEvent::None;
};

} // namespace rtb
