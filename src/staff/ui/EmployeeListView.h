#pragma once

#include "staff/EmployeeList.h"

#include <QAbstractScrollArea>
#include <QPoint>

namespace rtb {

class DataSet;

// The employee list DBCtrlGrid1: one panel per employee of CDSEmp's current view, RowCount
// panels in view at once, the selected panel being the current record. Pressing on a panel
// makes its employee current; moving 3 pixels with the button held drags the employee's ID;
// a click without a drag is reported by employeeClicked().
class EmployeeListView : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kDragThreshold = 3;

    explicit EmployeeListView(DataSet& CDSEmp, QWidget* parent = nullptr);

    // Reads the view again (after a filter, sort or record change) and repaints.
    void refresh();
    int rowCount() const { return m_rowCount; }
    const QList<EmployeePanel>& panels() const { return m_panels; }
    // The rectangle of the panel at `place` in viewport coordinates (empty when out of view).
    QRect panelRect(int place) const;
    // adjustRowCount: RowCount from the height of the side panel bar.
    void adjustRowCount();

Q_SIGNALS:
    void employeeClicked();
    void employeeDoubleClicked();
    // A drag of the current employee has begun (CreateNewItem).
    void dragStarted(int employeeId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int placeAt(QPoint pos) const;
    int panelHeight() const;
    void updateScrollBar();
    bool stale() const;
    void startDrag();

    DataSet& m_emp;
    QList<EmployeePanel> m_panels;
    int m_current = -1;
    int m_rowCount = 1;
    // What the panels were read from, to notice changes made elsewhere.
    quint64 m_readChangeCount = 0;
    QString m_readFilter;
    QString m_readIndex;
    bool m_readFiltered = false;
    bool m_readActive = false;
    QPoint m_pressPos;
    bool m_pressed = false;
};

} // namespace rtb
