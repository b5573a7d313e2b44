#pragma once

#include "board/BoardFixture.h"
#include "board/ui/PlannerWidget.h"

#include <QtTest>

namespace rtb::test {

// A board on screen over the fixture's tables, with employee 1. The board is started by the
// test's own screen, once whatever follows its signals is connected.
struct BoardScreen {
    BoardFixture f;
    PlannerWidget w{*f.board};

    BoardScreen() { f.addEmp(1); }
    // Shows the board, scrolled to 08:00, and answers whether it came on screen; each test
    // checks this first, since a check in the constructor could not stop the test.
    [[nodiscard]] bool show() {
        w.resize(900, 700);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return false;
        w.setScrollOffset(int(w.boardGeometry().rowHeight * 16));
        return true;
    }
};

} // namespace rtb::test
