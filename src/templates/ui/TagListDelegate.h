#pragma once

#include <QStyledItemDelegate>

namespace rtb {

// Paints a row of TagListModel as a tag entry (TagEntryPainter), 72 pixels high.
class TagListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace rtb
