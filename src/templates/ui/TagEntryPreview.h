#pragma once

#include "TagEntryPainter.h"

#include <QWidget>

namespace rtb {

// The tag dialog's preview W7TaskItem1: one tag entry drawn as the panel will draw it.
class TagEntryPreview : public QWidget {
    Q_OBJECT

public:
    explicit TagEntryPreview(QWidget* parent = nullptr);

    const TagEntryLook& look() const { return m_look; }
    void setCaption(const QString& caption);
    void setDescription(const QString& description);
    void setImage(int image);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TagEntryLook m_look;
};

} // namespace rtb
