#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace rtb {

// Paints a panel entry of the template panels: its caption above its description, both in the
// entries' orange, on a light panel with a line below. Entries are `entryHeight` pixels high.
// Reads Qt::DisplayRole for the caption and `descriptionRole` for the description.
class TemplateEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The entries' text colour, 0x000291DD stored as 0x00BBGGRR.
    static QColor entryTextColor();

    TemplateEntryDelegate(int entryHeight, int descriptionRole, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // One entry in `rect`: what the delegate paints, and the save dialog's preview.
    static void paintEntry(QPainter& painter, const QRect& rect, const QFont& font,
                           const QString& caption, const QString& description,
                           const QColor& captionColor, bool current);

private:
    int m_entryHeight;
    int m_descriptionRole;
};

} // namespace rtb
