/*
 * Connects the schedule's tags to the tag panel and the tag dialog. It owns a TagListView that
 * reloads whenever the schedule's tags change or a schedule opens or closes. It also owns a New
 * Tag action and an Edit Tag context action. Creating and editing both go through runTagDialog,
 * which can be replaced, and both write to the schedule inside runHandler. Drags that start in the
 * list are passed on as dragStarted.
 */
#include "TagsFeature.h"

#include "TagDialog.h"
#include "TagListView.h"
#include "schedule/Schedule.h"
#include "shell/ui/HelpContext.h"
#include "shell/ui/RunHandler.h"
#include "templates/TagIcons.h"
#include "templates/TagListModel.h"

#include <QAction>
#include <QVBoxLayout>

namespace rtb {

TagsFeature::TagsFeature(Schedule& schedule, QWidget* window)
    : QObject(window), m_schedule(schedule), m_window(window) {
    setObjectName(QStringLiteral("TagsFeature"));
    // The default runs the real dialog over the main window; nullopt stands for Cancel.
    runTagDialog = [this](const TagRecord& tag) { return TagDialog::edit(m_window, tag); };

    // The list has no parent until install() places it in a panel; until then the destructor
    // deletes it.
    m_list = new TagListView(schedule.tags());
    // The entries are the schedule's tags, whoever changed them.
    for (auto signal : {&Schedule::tagsChanged, &Schedule::opened, &Schedule::closed})
        connect(&schedule, signal, m_list, &TagListView::refresh);
    connect(m_list, &TagListView::editRequested, this, &TagsFeature::editTag);
    connect(m_list, &TagListView::dragStarted, this, &TagsFeature::dragStarted);

    m_newTag = new QAction(QStringLiteral("New Tag"), this);
    m_newTag->setObjectName(QStringLiteral("ActNewTag"));
    // The green plus of the tag icons.
    m_newTag->setIcon(QIcon(tagIcon(kFirstTagImage + 5, 16)));
    m_newTag->setToolTip(QStringLiteral("Click to create a schedule tag."));
    m_newTag->setStatusTip(m_newTag->toolTip());
    connect(m_newTag, &QAction::triggered, this, &TagsFeature::createTag);
    setHelpTopic(m_newTag, kTagsHelp);

    // Edit Tag is a child of the list, so it is deleted with the list.
    auto* edit = new QAction(QStringLiteral("Edit Tag..."), m_list);
    edit->setObjectName(QStringLiteral("ActEditTag"));
    setHelpTopic(edit, kTagsHelp);
    connect(edit, &QAction::triggered, this, [this] {
        // With no current entry, the action does nothing.
        if (m_list->currentIndex().isValid())
            editTag(m_list->currentIndex().data(TagListModel::TagIdRole).toInt());
    });
    m_list->addAction(m_newTag);
    m_list->addAction(edit);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The first load happens here, so the list holds the tags even if none of the connected
    // signals has fired yet.
    m_list->refresh();
}

TagsFeature::~TagsFeature() {
    // Once installed, the list belongs to the panel; QPointer turns null if the panel has already
    // deleted it.
    if (m_list && !m_list->parent())
        delete m_list;
}

TagListView* TagsFeature::list() const {
    return m_list;
}

void TagsFeature::install(QWidget* tagsPanel) {
    // With no panel, the list stays unparented and is still owned by this object.
    if (!tagsPanel)
        return;
    auto* column = qobject_cast<QVBoxLayout*>(tagsPanel->layout());
    if (!column) {
        column = new QVBoxLayout(tagsPanel);
        column->setContentsMargins(0, 0, 0, 0);
    }
    // The entries take the whole panel and scroll by themselves.
    for (int i = column->count() - 1; i >= 0; --i)
        if (column->itemAt(i)->spacerItem())
            delete column->takeAt(i);
    // insertWidget reparents the list to the panel, and stretch 1 gives it all the spare height.
    column->insertWidget(0, m_list, 1);
}

void TagsFeature::createTag() {
    // A new tag starts from newTagRecord's defaults; Cancel returns before anything is written.
    const std::optional<TagRecord> tag = runTagDialog(newTagRecord());
    if (!tag)
        return;
    int id = 0;
    runHandler(m_window, [&] { id = rtb::createTag(m_schedule, *tag); });
    // id stays 0 unless the creation returns a positive id; showTag finds the entry through the
    // model, so it acts only once the list holds the new tag.
    if (id > 0)
        m_list->showTag(id);
}

void TagsFeature::editTag(int id) {
    // An id with no stored tag opens no dialog.
    const std::optional<TagRecord> stored = readTag(m_schedule.tags(), id);
    if (!stored)
        return;
    const std::optional<TagRecord> tag = runTagDialog(*stored);
    if (!tag)
        return;
    runHandler(m_window, [&] { rtb::editTag(m_schedule, id, *tag); });
}

} // namespace rtb
