/*
 * A fixed-height widget that shows one tag entry as the tag panel would draw it. The setters store
 * the caption, description or image in m_look and schedule a repaint, and paintEvent hands m_look
 * to the shared tag-entry painter, so the preview follows each change.
 */
#include "TagEntryPreview.h"

#include <QPainter>

namespace rtb {

TagEntryPreview::TagEntryPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("W7TaskItem1"));
    m_look.caption = QStringLiteral("Tag Name");
    m_look.description = QStringLiteral("Tag Description");
    // The height is fixed to the entries' height, and only the width follows the layout.
    setFixedHeight(TagEntryLook::kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TagEntryPreview::setCaption(const QString& caption) {
    m_look.caption = caption;
    update();
}

void TagEntryPreview::setDescription(const QString& description) {
    m_look.description = description;
    update();
}

void TagEntryPreview::setImage(int image) {
    m_look.image = image;
    update();
}

QSize TagEntryPreview::sizeHint() const {
    return QSize(220, TagEntryLook::kHeight);
}

void TagEntryPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintTagEntry(p, rect(), font(), m_look);
}

} // namespace rtb
