#pragma once

#include "templates/TagRecords.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QAction;
class QWidget;

namespace rtb {

class Schedule;
class TagListView;

// The schedule tags of the main window: the entries of the "Schedule Tags" panel, which follow
// the schedule's tags, the panel's caption button that creates a tag, editing a tag from its
// entry, and the tag dialog. Drags of entries carry the tag to the board.
class TagsFeature : public QObject {
    Q_OBJECT

public:
    TagsFeature(Schedule& schedule, QWidget* window);
    ~TagsFeature() override;

    // Puts the entries into the Schedule Tags panel's content (ScrollBox3).
    void install(QWidget* tagsPanel);

    // The panel's caption button: creates a tag.
    QAction* newTagAction() const { return m_newTag; }
    TagListView* list() const;

    // How the tag dialog is run on a tag; the edited tag on OK. Tests replace it.
    std::function<std::optional<TagRecord>(const TagRecord&)> runTagDialog;

public Q_SLOTS:
    // A new tag from the dialog; it gets its entry at the end of the panel.
    void createTag();
    // The tag `id` edited in the dialog; Cancel, or OK with an empty name, keeps it as it was.
    void editTag(int id);

Q_SIGNALS:
    // A drag of the entry of tag `tagId` with icon `image` has begun.
    void dragStarted(int tagId, int image);

private:
    Schedule& m_schedule;
    QWidget* m_window;
    QAction* m_newTag;
    QPointer<TagListView> m_list; // owned by the panel once installed
};

} // namespace rtb
