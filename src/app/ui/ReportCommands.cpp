/*
 * Turns each report in the catalogue into an action and runs the chosen report. The constructor
 * makes one action per catalogue entry and keeps it in m_entries under that entry's group.
 * action() finds an action again by its command name. run() gathers the schedule, the shared work
 * table and the board's week settings before handing the report to the run handler.
 */
#include "ReportCommands.h"

#include "app/Workspace.h"
#include "board/BoardController.h"
#include "reports/feeders/ReportFeeders.h"
#include "reports/ui/ShowReport.h"
#include "shell/ui/RunHandler.h"

#include <QAction>
#include <QIcon>
#include <QWidget>

// Resources of a static library are registered by hand.
static void initReportIconsResource() {
    Q_INIT_RESOURCE(reporticons);
}

namespace rtb {

ReportCommands::ReportCommands(Workspace& workspace, BoardController& board, DataSet& workTable,
                               QWidget* window)
    : QObject(window), m_workspace(workspace), m_board(board), m_workTable(workTable),
      m_window(window) {
    // Registered before the loop, so the ":/reports/" icon paths below resolve.
    initReportIconsResource();
    for (const ReportInfo& info : reportCatalog()) {
        auto* a = new QAction(QString::fromLatin1(info.caption), this);
        a->setObjectName(QString::fromLatin1(info.command));
        a->setToolTip(QString::fromLatin1(info.hint));
        a->setStatusTip(QString::fromLatin1(info.hint));
        a->setProperty(kHelpContext, info.helpTopic);
        // Each report's icon is named as its layout is.
        a->setIcon(QIcon(QStringLiteral(":/reports/%1.svg").arg(QString::fromLatin1(info.name))));
        // The kind is copied into the lambda, so each action runs its own report after the loop
        // has moved on.
        connect(a, &QAction::triggered, this, [this, kind = info.kind] { run(kind); });
        m_entries.append({QString::fromLatin1(info.group), a, nullptr, true});
    }
}

QAction* ReportCommands::action(ReportKind kind) const {
    // Matches on the object name, which was set from the catalogue command; returns null when no
    // entry has that command.
    for (const RibbonEntry& e : m_entries)
        if (e.action->objectName() == QLatin1String(reportInfo(kind).command))
            return e.action;
    return nullptr;
}

void ReportCommands::run(ReportKind kind) {
    ReportContext context{m_workspace.schedule(), m_workTable, m_board.workweekStart(),
                          m_board.countingWindow(),
                          [this](int sort) { m_workspace.chooseSort(sort); }};
    const QString appFolder = m_workspace.appFolder();
    // The report runs inside runHandler; showReport gets the layout and pipes that runReport hands
    // back.
    runHandler(m_window, [&] {
        runReport(kind, context, [&](const QString& layout, const PipeRegistry& pipes) {
            showReport(m_window, appFolder, layout, pipes);
        });
    });
}

} // namespace rtb
