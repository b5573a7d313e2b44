/*
 * Draws each tag row with the shared tag-entry painter, so list rows and the dialog's preview look
 * the same.
 */
#include "TagListDelegate.h"

#include "TagEntryPainter.h"
#include "templates/TagListModel.h"

#include <QPainter>

namespace rtb {

QSize TagListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // The list stretches every entry to its width.
    return QSize(0, TagEntryLook::kHeight);
}

void TagListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The look is built anew for each row from the model's roles; the selected state comes from
    // the view's option, not from the model.
    const TagEntryLook look{index.data(Qt::DisplayRole).toString(),
                            index.data(TagListModel::DescriptionRole).toString(),
                            index.data(TagListModel::ImageRole).toInt(),
                            (option.state & QStyle::State_Selected) != 0};
    paintTagEntry(*painter, option.rect, option.font, look);
}

} // namespace rtb
