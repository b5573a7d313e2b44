#pragma once

#include "board/ui/BoardCommands.h"
#include "reports/feeders/ReportCatalog.h"

#include <QList>
#include <QObject>

class QAction;
class QWidget;

namespace rtb {

class BoardController;
class DataSet;
class Workspace;

// The Reports page: one command per report of the catalogue. A command runs its report over
// the open schedule for the board's planning week and shows it in the preview; what the report
// leaves in the employee list reaches the views through the schedule's signals.
class ReportCommands : public QObject {
    Q_OBJECT

public:
    // `workTable` is the report work table (CDSTemp), closed between reports.
    ReportCommands(Workspace& workspace, BoardController& board, DataSet& workTable,
                   QWidget* window);

    // The commands in catalogue order, each with its ribbon group, as large buttons.
    QList<RibbonEntry> entries() const { return m_entries; }
    QAction* action(ReportKind kind) const;

    // Runs one report and shows it; a refusal is shown as a message.
    void run(ReportKind kind);

private:
    Workspace& m_workspace;
    BoardController& m_board;
    DataSet& m_workTable;
    QWidget* m_window;
    QList<RibbonEntry> m_entries;
};

} // namespace rtb
