#pragma once

#include "BoardCommands.h"
#include "BoardFeature.h"
#include "PlannerEditCommands.h"
#include "board/BoardPlacing.h"

#include <QObject>
#include <type_traits>

namespace rtb {

// Puts the board into a main window: its controller over the window's workspace, the planner
// in the board area, its commands into their ribbon groups, and the workspace's schedule
// signals. A template over the window so that the board's library needs none of the main
// window's; it is compiled where the window is.
template <class Window> BoardFeature* installBoard(Window& window) {
    auto& ws = window.workspace();
    using Ws = std::remove_reference_t<decltype(ws)>;
    auto& t = ws.tables;
    auto* board = new BoardFeature(
        BoardTables{&t.CDSEmp, &t.CDSPlan, &t.CDSHours, &t.CDSTags},
        BoardSettings{&ws.WorkweekStartDay, &ws.WorkweekStartTime, &ws.PlanningWeekOffset,
                      &ws.DefaultShiftHours, &ws.DefaultShiftMinutes, &ws.view.days,
                      &ws.view.timeLine, &ws.view.topRow, &ws.view.shadingStarts,
                      &ws.view.shadingEnds, &ws.view.style, &ws.PositionList},
        window.boardArea(), &window);
    board->commands().chooseStyle = [&ws](int style) { ws.chooseStyle(style); };
    board->placing().setTemplateTables(&t.CDSTemplate, &t.CDSTempItems);
    for (const RibbonEntry& e : board->commands().entries() + board->editCommands().entries()) {
        auto* group = window.ribbon()->group(e.group);
        if (!group)
            continue;
        if (e.widget)
            group->addWidget(e.widget);
        else if (e.large)
            group->addLargeButton(e.action);
        else
            group->addSmallButton(e.action);
    }
    QObject::connect(&ws, &Ws::scheduleOpened, board, &BoardFeature::scheduleOpened);
    QObject::connect(&ws, &Ws::scheduleClosed, board, &BoardFeature::scheduleClosed);
    return board;
}

} // namespace rtb
