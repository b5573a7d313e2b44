#pragma once

#include "BoardCommands.h"
#include "board/BoardController.h"

#include <QObject>

class QWidget;

namespace rtb {

class BoardCommands;
class BoardPlacing;
class PlannerEditCommands;
class PlannerWidget;

// The board as the main window holds it: the controller over the workspace's tables and
// settings, the planner widget in the board area, the ribbon commands, and F1 help.
class BoardFeature : public QObject {
    Q_OBJECT

public:
    BoardFeature(Schedule& schedule, QWidget* boardArea, QWidget* window);

    BoardController& controller() { return *m_controller; }
    PlannerWidget* planner() const { return m_planner; }
    BoardCommands& commands() { return *m_commands; }
    // Drag and drop, cut, copy and paste, availability.
    BoardPlacing& placing() { return *m_placing; }
    PlannerEditCommands& editCommands() { return *m_editCommands; }

    // Start-up: controls from the stored values; picker and board to the planning week.
    void startUp();

    // The commands and controls of the board with the ribbon group each belongs to.
    QList<RibbonEntry> ribbonEntries() const;

public Q_SLOTS:
    // The employee list's position filter (its layer value) hides items of other positions.
    void setLayerValue(int layer);

private:
    BoardController* m_controller;
    PlannerWidget* m_planner;
    BoardCommands* m_commands;
    BoardPlacing* m_placing;
    PlannerEditCommands* m_editCommands;
};

} // namespace rtb
