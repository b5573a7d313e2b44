#pragma once

#include "TemplateEntryView.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QAction;
class QWidget;

namespace rtb {

class BoardPlacing;
class PositionTemplateEntries;
class PositionTemplates;
class SaveTemplateDialog;
class Schedule;
class TemplateSetListModel;

// Position templates and template sets in the main window: the entries of the "Create
// Templates" panel with its caption button that saves the board's template items as a set, and
// the set entries of the "Templates" panel. Dragging an entry onto the board is handled by the
// board; this feature tells the board's drag state when a press on an entry begins and ends.
class TemplatesFeature : public QObject {
    Q_OBJECT

public:
    TemplatesFeature(Schedule& schedule, BoardPlacing& placing, QWidget* window);
    ~TemplatesFeature() override;

    // The position entries of a schedule that has just opened, as its settings name them;
    // without it, its positions.
    void setStartUpEntries(std::function<QStringList()> captions);

    // Puts the entry lists into the two panels' content widgets and hands the save command to
    // `placeCaptionButton` for the "Create Templates" caption.
    void install(QWidget* createTemplatesPanel, QWidget* templatesPanel,
                 const std::function<void(QAction*)>& placeCaptionButton);

    // What the employee dialog tells of a new position.
    PositionTemplates& positionTemplates();
    PositionTemplateEntries* positionEntries() const { return m_positionEntries; }
    TemplateSetListModel* templateSets() const { return m_sets; }
    TemplateEntryView* positionList() const { return m_positionList; }
    TemplateEntryView* setList() const { return m_setList; }
    SaveTemplateDialog* saveDialog() const { return m_saveDialog; }
    QAction* saveAction() const { return m_saveAction; }

    // The caption button: asks for a name and saves the board's template items under it.
    void saveTemplate();

private:
    Schedule& m_schedule;
    BoardPlacing& m_placing;
    QWidget* m_window;
    PositionTemplateEntries* m_positionEntries;
    TemplateSetListModel* m_sets;
    QPointer<TemplateEntryView> m_positionList; // owned by its panel once installed
    QPointer<TemplateEntryView> m_setList;
    SaveTemplateDialog* m_saveDialog;
    QAction* m_saveAction;
};

} // namespace rtb
