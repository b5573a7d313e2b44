#pragma once

#include "app/SettingsValues.h"

#include <QWidget>

class QAction;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace rtb {

// The side panel bar at the left of the main window: the panels "Employees", "Create
// Templates", "Templates" and "Schedule Tags", one open at a time, chosen from a tab strip.
class SidePanelBar : public QWidget {
    Q_OBJECT

public:
    enum Panel { Employees, CreateTemplates, Templates, Tags };

    explicit SidePanelBar(QWidget* parent = nullptr);

    // The widget inside a panel that features fill (a scrollable column for the last three).
    QWidget* content(Panel panel) const;
    QScrollArea* scrollArea(Panel panel) const;
    // A button at the right of a panel's caption that runs `action`.
    QToolButton* addCaptionButton(Panel panel, QAction* action);
    int openPanel() const;
    void setOpenPanel(int panel);

    void applyState(const QList<SidePanelState>& panels);
    // The stored state updated from what is on the screen.
    QList<SidePanelState> state(QList<SidePanelState> stored) const;

private:
    QTabBar* m_tabs;
    QStackedWidget* m_stack;
    QList<QScrollArea*> m_areas;
    QList<QLabel*> m_titles;
};

} // namespace rtb
