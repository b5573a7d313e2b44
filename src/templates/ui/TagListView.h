#pragma once

#include <QListView>
#include <QPoint>

namespace rtb {

class DataSet;
class TagListModel;

// The entries of the Schedule Tags panel over TagListModel. Pressing any mouse button on an
// entry and moving 5 pixels with it held drags the tag (its ID and icon, as the board reads
// them); a double click or Enter on an entry asks for the tag to be edited.
class TagListView : public QListView {
    Q_OBJECT

public:
    static constexpr int kDragThreshold = 5;

    explicit TagListView(const DataSet& CDSTags, QWidget* parent = nullptr);

    TagListModel* listModel() const { return m_model; }
    // The rectangle of the entry of tag `id` in viewport coordinates (empty when it has none).
    QRect entryRect(int id) const;
    // Scrolls the entry of tag `id` into view and makes it the current entry.
    void showTag(int id);

public Q_SLOTS:
    // Reads the tags again.
    void refresh();

Q_SIGNALS:
    void editRequested(int tagId);
    // A drag of a tag entry has begun.
    void dragStarted(int tagId, int image);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dragTag(const QModelIndex& entry);

    TagListModel* m_model;
    QPersistentModelIndex m_pressed;
    QPoint m_pressPos;
    int m_scrollBeforeReset = 0;
};

} // namespace rtb
