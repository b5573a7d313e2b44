#pragma once

#include "staff/EmployeeList.h"

#include <QColor>
#include <QListView>
#include <QPoint>

namespace rtb {

class DataSet;
class EmployeeListDelegate;
class EmployeeListModel;

// The employee list DBCtrlGrid1: one panel per employee of CDSEmp's current view, RowCount
// panels in view at once, the selected panel being the current record. Pressing on a panel
// makes its employee current; moving 3 pixels with the button held drags the employee's ID;
// a click without a drag is reported by employeeClicked(). Up, Down, Home, End, PageUp and
// PageDown move the current employee as a click selects one; Enter edits it as a double click
// does. The list shows the table as refresh() last read it.
class EmployeeListView : public QListView {
    Q_OBJECT
    // The panels' colours; the application look sets them from its style sheet.
    Q_PROPERTY(QColor panelColor MEMBER m_panelColor)
    Q_PROPERTY(QColor currentColor MEMBER m_currentColor)
    Q_PROPERTY(QColor lineColor MEMBER m_lineColor)

public:
    static constexpr int kDragThreshold = 3;

    explicit EmployeeListView(DataSet& CDSEmp, QWidget* parent = nullptr);

    EmployeeListModel* listModel() const { return m_model; }
    int rowCount() const { return m_rowCount; }
    const QList<EmployeePanel>& panels() const;
    // The rectangle of the panel at `place` in viewport coordinates (empty when out of view).
    QRect panelRect(int place) const;
    // adjustRowCount: RowCount from the height of the side panel bar.
    void adjustRowCount();
    QColor panelColor() const { return m_panelColor; }
    QColor currentColor() const { return m_currentColor; }
    QColor lineColor() const { return m_lineColor; }

public Q_SLOTS:
    // Reads the view again (after a filter, sort or record change).
    void refresh();

Q_SIGNALS:
    void employeeClicked();
    void employeeDoubleClicked();
    // A drag of the current employee has begun (CreateNewItem).
    void dragStarted(int employeeId);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    int placeAt(QPoint pos) const;
    void fitPanels();
    void showPlace(int place);
    void followTable();
    void dragEmployee();

    DataSet& m_emp;
    EmployeeListModel* m_model;
    EmployeeListDelegate* m_delegate;
    int m_rowCount = 1;
    // Set while the list shows the table's current record, which needs no move of the table.
    bool m_followingTable = false;
    QColor m_panelColor{0xF5, 0xF8, 0xFD};
    QColor m_currentColor{0xFF, 0xE8, 0xA6};
    QColor m_lineColor{0xAA, 0xC1, 0xDE};
    QPoint m_pressPos;
    bool m_pressed = false;
};

} // namespace rtb
