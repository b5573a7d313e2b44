/*
 * Builds the two template panels. Position-template entries carry their caption when dragged, and
 * template-set entries carry their set ID. Each panel is a TemplateEntryView over its own model.
 * Each press is reported to BoardPlacing so the board knows what may be dropped, and the end of a
 * set press is reported as well. A Save Template action opens the save dialog and saves the
 * board's planner items as a set inside runHandler.
 */
#include "TemplatesFeature.h"

#include "SaveTemplateDialog.h"
#include "TemplateEntryView.h"
#include "board/BoardPlacing.h"
#include "shell/ui/CommandIcons.h"
#include "shell/ui/HelpContext.h"
#include "shell/ui/RunHandler.h"
#include "templates/PositionTemplateEntries.h"
#include "templates/TemplateSetListModel.h"
#include "templates/TemplateSets.h"

#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QVBoxLayout>

namespace rtb {

namespace {

// Position entries begin their drag after 5 pixels, set entries after 3.
constexpr int kPositionDragThreshold = 5;
constexpr int kSetDragThreshold = 3;
// Position entries are 44 pixels high and set entries 72; these heights also size each delegate's
// rows.
constexpr int kPositionEntryHeight = 44;
constexpr int kSetEntryHeight = 72;

// The list fills the panel and scrolls by itself.
void fillPanel(QWidget* panel, QWidget* list) {
    // A panel without a vertical layout gets one with no margins; a panel whose layout is another
    // kind also gets a new layout here.
    auto* column = qobject_cast<QVBoxLayout*>(panel->layout());
    if (!column) {
        column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
    }
    // The loop walks backwards so that takeAt does not shift the items still to be checked; only
    // spacers are removed, and other widgets stay below the list.
    for (int i = column->count() - 1; i >= 0; --i)
        if (column->itemAt(i)->spacerItem())
            delete column->takeAt(i);
    column->insertWidget(0, list, 1);
}

} // namespace

TemplatesFeature::TemplatesFeature(Schedule& schedule, BoardPlacing& placing, QWidget* window)
    : QObject(window), m_schedule(schedule), m_placing(placing), m_window(window),
      m_positionEntries(new PositionTemplateEntries(schedule, this)),
      m_sets(new TemplateSetListModel(schedule, this)) {
    setObjectName(QStringLiteral("TemplatesFeature"));
    // Both views are created without a parent. install() gives them a panel, and the destructor
    // deletes any view left unparented.
    m_positionList = new TemplateEntryView(
        m_positionEntries, kPositionEntryHeight, PositionTemplateEntries::DescriptionRole,
        kPositionDragThreshold, [](const QModelIndex& index) {
            // A position entry is dragged by its caption text.
            return DragSource::positionTemplate(index.data(Qt::DisplayRole).toString());
        });
    m_positionList->setObjectName(QStringLiteral("PositionTemplateList"));
    m_setList = new TemplateEntryView(
        m_sets, kSetEntryHeight, TemplateSetListModel::DescriptionRole, kSetDragThreshold,
        [](const QModelIndex& index) {
            // A set entry is dragged by the set ID from its model role, not by its caption.
            return DragSource::templateSet(index.data(TemplateSetListModel::SetIdRole).toInt());
        });
    m_setList->setObjectName(QStringLiteral("TemplateSetList"));

    // A press on an entry sets the board's drag state for its kind. A set press that ends
    // without laying out its set (a click, or a drag let go anywhere but on the board) clears
    // the set flag, or the next drop of anything would lay out that set.
    for (TemplateEntryView* list : {m_positionList.data(), m_setList.data()})
        connect(list, &TemplateEntryView::entryPressed, &m_placing, &BoardPlacing::dragStarted);
    connect(m_setList, &TemplateEntryView::pressEnded, &m_placing,
            &BoardPlacing::templateSetPressEnded);

    // The dialog is a child of the window and lives as long as the window, not as long as this
    // object.
    m_saveDialog = new SaveTemplateDialog(window);
    m_saveAction = new QAction(QStringLiteral("Save Template"), this);
    m_saveAction->setObjectName(QStringLiteral("ActSaveTemplate"));
    m_saveAction->setIcon(commandIcon(QStringLiteral("save")));
    m_saveAction->setToolTip(
        QStringLiteral("<b>Save Template</b><br>Save the template items on the board as a "
                       "template set."));
    connect(m_saveAction, &QAction::triggered, this, &TemplatesFeature::saveTemplate);
    setHelpTopic(m_saveAction, kTemplatesHelp);
}

TemplatesFeature::~TemplatesFeature() {
    for (TemplateEntryView* list : {m_positionList.data(), m_setList.data()})
        if (list && !list->parent())
            delete list;
}

void TemplatesFeature::setStartUpEntries(std::function<QStringList()> captions) {
    // The captions function is handed to the position model, which keeps it.
    m_positionEntries->startUpCaptions = std::move(captions);
}

PositionTemplates& TemplatesFeature::positionTemplates() {
    // The position model itself is returned, as its PositionTemplates base.
    return *m_positionEntries;
}

void TemplatesFeature::install(QWidget* createTemplatesPanel, QWidget* templatesPanel,
                               const std::function<void(QAction*)>& placeCaptionButton) {
    // A null panel leaves its list uninstalled; the destructor then deletes that list.
    if (createTemplatesPanel)
        fillPanel(createTemplatesPanel, m_positionList);
    if (templatesPanel)
        fillPanel(templatesPanel, m_setList);
    if (placeCaptionButton)
        placeCaptionButton(m_saveAction);
}

void TemplatesFeature::saveTemplate() {
    const std::optional<TemplateSetText> text = m_saveDialog->execute();
    // Cancel in the dialog saves nothing.
    if (!text)
        return;
    runHandler(m_window, [&] {
        // The board's current planner supplies the items, together with the name and description
        // typed in the dialog.
        saveTemplateSet(m_schedule, m_placing.board().planner(), text->name, text->description);
    });
}

} // namespace rtb
