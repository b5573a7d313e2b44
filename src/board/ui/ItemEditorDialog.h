#pragma once

#include "board/BoardController.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

namespace rtb {

// The item editor SimpleItemEditor1, "Edit Item": subject, date, start, end, colour, shape and
// notes of one board item, with a warning while the start lies in the past.
class ItemEditorDialog : public QDialog {
    Q_OBJECT

public:
    explicit ItemEditorDialog(QWidget* parent = nullptr);
    void setValues(const ItemEditValues& values);
    ItemEditValues values() const;
    bool pastWarningShown() const;

private:
    void updateWarning();
    void showColor();

    QLineEdit* m_subject;
    QDateEdit* m_date;
    QTimeEdit* m_start;
    QTimeEdit* m_end;
    QPushButton* m_color;
    QComboBox* m_shape;
    QPlainTextEdit* m_notes;
    QLabel* m_warning;
    int m_colorValue = -1;
};

} // namespace rtb
