#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace rtb {

class DataSet;
class EmployeeDialogLogic;
class HalfHourTimeEdit;
class MaskedLineEdit;
class NullableDateEdit;

// The employee dialog "Add / Edit Employees": four tabs of boxes bound to the current CDSEmp
// record. Every change is written into the record at once; the logic object decides the rest.
class EmployeeDialog : public QDialog {
    Q_OBJECT

public:
    // The twenty colours of the colour box, value 0x00BBGGRR.
    struct NamedColor {
        const char* name;
        int value;
    };
    static const QList<NamedColor>& colors();

    EmployeeDialog(DataSet& CDSEmp, EmployeeDialogLogic& logic, const QStringList& PositionList,
                   QWidget* parent = nullptr);

    ~EmployeeDialog() override;

    // Shows the dialog modally after the logic's opening steps; true for OK.
    bool execute();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Binding {
        QWidget* widget;
        std::function<void()> load;
    };

    void buildNameTab(QWidget* page);
    void buildAddressTab(QWidget* page);
    void buildPersonalTab(QWidget* page);
    void buildAvailabilityTab(QWidget* page);
    QLineEdit* textBox(const QString& field, int size, const QString& objectName);
    MaskedLineEdit* maskedBox(const QString& field, const QString& mask, const QString& objectName);
    NullableDateEdit* dateBox(const QString& field, const QString& objectName);
    void loadFromRecord();
    void showState();
    void write(const QString& field, const QVariant& value);
    // How a box is left: the focus moves to another part of the dialog (every check runs), or
    // OK or Add Another takes over what it holds (empty names are reported there instead).
    enum class Leaving { ToAnotherBox, ByButton };
    // The checks of a box being left; false keeps the focus there.
    bool leaveBox(QWidget* box, Leaving how);
    bool checkLeftBox(QWidget* box, Leaving how);
    // The checked box that is or holds `widget`, if any.
    QWidget* checkedBoxOf(QWidget* widget) const;
    void focusMoved(QWidget* old, QWidget* now);
    void message(const QString& text);
    void confirm();
    void addAnother();

    DataSet& m_emp;
    EmployeeDialogLogic& m_logic;
    const QStringList& m_positions;
    QList<Binding> m_bindings;
    QList<std::pair<MaskedLineEdit*, QString>> m_masked;  // box and its field
    QList<std::pair<NullableDateEdit*, QString>> m_dates; // box and its field
    // The boxes whose value is checked when they are left, and the one that had the focus last.
    QList<QWidget*> m_checkedBoxes;
    QWidget* m_lastBox = nullptr;
    bool m_loading = false;
    bool m_checking = false;

    QTabWidget* m_tabs = nullptr;
    QLabel* m_idLabel = nullptr;
    QLineEdit* DBEdit3 = nullptr;
    QLineEdit* DBEdit1 = nullptr;
    QLineEdit* DBEdit2 = nullptr;
    QComboBox* DBComboBox1 = nullptr;
    QComboBox* DBAdvColorPickerDropDown1 = nullptr;
    NullableDateEdit* DBPlannerDatePicker1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QPushButton* btnNextAvailable = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAddAnother = nullptr;
    QPushButton* btnCancel = nullptr;
};

} // namespace rtb
