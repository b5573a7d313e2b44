#include "BoardFeature.h"

#include "BoardCommands.h"
#include "HelpViewer.h"
#include "PlannerDropTarget.h"
#include "PlannerEditCommands.h"
#include "PlannerWidget.h"
#include "board/BoardPlacing.h"
#include "shell/ui/RunHandler.h"

#include <QApplication>
#include <QLayout>
#include <QShortcut>

namespace rtb {

BoardFeature::BoardFeature(Schedule& schedule, QWidget* boardArea, QWidget* window)
    : QObject(window) {
    m_controller = new BoardController(schedule, this);
    m_planner = new PlannerWidget(*m_controller, boardArea);
    m_planner->setProperty(kHelpContext, 1200);
    if (boardArea && boardArea->layout())
        boardArea->layout()->addWidget(m_planner);
    m_commands = new BoardCommands(*m_controller, window);
    m_placing = new BoardPlacing(*m_controller, this);
    new PlannerDropTarget(*m_planner, *m_placing, this);
    m_editCommands = new PlannerEditCommands(*m_placing, window);

    // F1: the help page of the control with the focus, else of the main window.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    f1->setContext(Qt::ApplicationShortcut);
    connect(f1, &QShortcut::activated, this,
            [window] { HelpViewer::showTopic(helpTopicFor(QApplication::focusWidget()), window); });
}

void BoardFeature::startUp() {
    runHandler(m_planner, [this] { m_controller->startUp(); });
    m_commands->syncFromSettings();
}

QList<RibbonEntry> BoardFeature::ribbonEntries() const {
    return m_commands->entries() + m_editCommands->entries();
}

void BoardFeature::setLayerValue(int layer) {
    m_controller->setLayerMask(layer);
}

} // namespace rtb
