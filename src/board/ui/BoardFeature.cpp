/*
 * Builds the board's parts in a fixed order, each over those made before it: the controller over
 * the schedule, the planner widget showing it, the ribbon commands, the placing, the drop target
 * joining planner and placing, and the edit commands. Start-up runs the controller's start-up
 * through the planner's handler and only then fills the controls.
 */
#include "BoardFeature.h"

#include "BoardCommands.h"
#include "HelpKey.h"
#include "PlannerDropTarget.h"
#include "PlannerEditCommands.h"
#include "PlannerWidget.h"
#include "board/BoardPlacing.h"
#include "shell/ui/RunHandler.h"

#include <QLayout>

namespace rtb {

BoardFeature::BoardFeature(Schedule& schedule, QWidget* boardArea, QWidget* window)
    : QObject(window) {
    // Parented to this feature, which is itself a child of the window, so the controller lives as
    // long as the window.
    m_controller = new BoardController(schedule, this);
    m_planner = new PlannerWidget(*m_controller, boardArea);
    setHelpTopic(m_planner, kBoardHelp);
    // Without a layout the planner stays a child of the board area but is not placed in it.
    if (boardArea && boardArea->layout())
        boardArea->layout()->addWidget(m_planner);
    m_commands = new BoardCommands(*m_controller, window);
    m_placing = new BoardPlacing(*m_controller, this);
    // Owned by this feature; no pointer is kept because nothing calls it later.
    new PlannerDropTarget(*m_planner, *m_placing, this);
    m_editCommands = new PlannerEditCommands(*m_placing, window);

    // F1: the help page of what the user works with, in dialogs too.
    new HelpKey(window);
}

void BoardFeature::startUp() {
    runHandler(m_planner, [this] { m_controller->startUp(); });
    m_commands->syncFromSettings();
}

QList<RibbonEntry> BoardFeature::ribbonEntries() const {
    // Board commands come first, then the edit commands.
    return m_commands->entries() + m_editCommands->entries();
}

void BoardFeature::setLayerValue(int layer) {
    m_controller->setLayerMask(layer);
}

} // namespace rtb
