#pragma once

#include <QStyledItemDelegate>

namespace rtb {

// Paints an employee of EmployeeListModel as a panel: the colour bar on the left, the name (bold
// while the employee can work) above the position and the hours total, the current employee's
// panel in a warmer colour. The list decides the panels' height.
class EmployeeListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    int panelHeight() const { return m_panelHeight; }
    // The list lays its panels out again after a change.
    void setPanelHeight(int height) { m_panelHeight = height; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_panelHeight = 1;
};

} // namespace rtb
