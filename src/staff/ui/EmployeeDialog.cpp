/*
 * Builds the four-tab employee dialog and binds its boxes to fields of the current employee
 * record. Each binding pairs a widget with a loader lambda: loadFromRecord runs them all with
 * m_loading set, so that loaded values are not written back, while user edits go through write()
 * to the logic's setField. Boxes in m_checkedBoxes are checked when the focus leaves them, seen
 * through the application's focusChanged signal, or when OK or Add Another takes over what the
 * focused box holds; a failed check keeps the focus in that box. Each show reloads the record and
 * then applies the logic's state: caption, ID label, visible buttons, tab and pay kind.
 */
#include "EmployeeDialog.h"

#include "EditorWidgets.h"
#include "MaskedLineEdit.h"
#include "NullableDateEdit.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "shell/ui/RunHandler.h"
#include "staff/BgrColor.h"
#include "staff/EmployeeDialogLogic.h"
#include "staff/FieldMask.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace rtb {

namespace {

// Draws a 16 by 12 icon filled with the colour, which fromBgr turns from the stored order, and
// framed in gray; the rectangle is shrunk by one pixel so its right and bottom edges fall inside
// the pixmap.
QIcon swatch(int bgr) {
    QPixmap pixmap(16, 12);
    pixmap.fill(fromBgr(bgr));
    QPainter p(&pixmap);
    p.setPen(Qt::gray);
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

// An invalid variant and a null one both count as empty, so every loader shows a blank or default
// value for either.
bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

} // namespace

// Built once, on the first call, as a function-local static; the values are kept in the stored
// Color field's order, so findData can match a record's colour against them directly.
const QList<EmployeeDialog::NamedColor>& EmployeeDialog::colors() {
    static const QList<NamedColor> list = {
        {"White", 0xFFFFFF},      {"Black", 0x000000},    {"Yellow", 0x00FFFF},
        {"Navy", 0x800000},       {"Blue", 0xFF0000},     {"Green", 0x008000},
        {"Teal", 0x808000},       {"Lime", 0x00FF00},     {"Aqua", 0xFFFF00},
        {"Fuchsia", 0xFF00FF},    {"Red", 0x0000FF},      {"Maroon", 0x000080},
        {"Purple", 0x800080},     {"Silver", 0xC0C0C0},   {"Gray", 0x808080},
        {"Olive", 0x008080},      {"SkyBlue", 0xF0CAA6},  {"Cream", 0xF0FBFF},
        {"MoneyGreen", 0xC0DCC0}, {"Med Gray", 0xA4A0A0},
    };
    return list;
}

// Keeps references to the record set, the logic and the position list, which must outlive the
// dialog; every widget is made here, but nothing is loaded from the record until the dialog is
// shown.
EmployeeDialog::EmployeeDialog(DataSet& CDSEmp, EmployeeDialogLogic& logic,
                               const QStringList& PositionList, QWidget* parent)
    : QDialog(parent), m_emp(CDSEmp), m_logic(logic), m_positions(PositionList) {
    setObjectName(QStringLiteral("FrmEmp"));
    setWindowTitle(QStringLiteral("Add / Edit Employees"));
    setModal(true);

    auto* column = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    // The page order matters: showState picks the page by the logic's currentTab index, 0 to 3 in
    // this order.
    const char* pages[] = {"Name", "Address", "Personal", "Availability"};
    QList<QWidget*> tabPages;
    for (const char* caption : pages) {
        auto* page = new QWidget(m_tabs);
        page->setObjectName(QStringLiteral("TabSheet") + QString::fromLatin1(caption));
        m_tabs->addTab(page, QString::fromLatin1(caption));
        tabPages << page;
    }
    buildNameTab(tabPages[0]);
    buildAddressTab(tabPages[1]);
    buildPersonalTab(tabPages[2]);
    buildAvailabilityTab(tabPages[3]);
    column->addWidget(m_tabs, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // OK is the one default button; the other two turn autoDefault off, so Enter in a box always
    // means OK.
    btnOK->setDefault(true);
    btnAddAnother = new QPushButton(QStringLiteral("Add Another"), this);
    btnAddAnother->setObjectName(QStringLiteral("btnAddAnother"));
    btnAddAnother->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    // Clicking a button leaves the focus in the box: OK and Add Another take over what the box
    // holds themselves, Cancel drops it. Tab still reaches all three.
    for (QPushButton* button : {btnOK, btnAddAnother, btnCancel})
        button->setFocusPolicy(Qt::TabFocus);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnAddAnother);
    buttons->addWidget(btnCancel);
    column->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &EmployeeDialog::confirm);
    connect(btnAddAnother, &QPushButton::clicked, this, &EmployeeDialog::addAnother);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Every focus move in the application reaches focusMoved, which ignores those outside this
    // dialog; this is what runs the checks when a box is left.
    connect(qApp, &QApplication::focusChanged, this, &EmployeeDialog::focusMoved);
    // At least 377 by 278 pixels, larger when the laid-out tabs ask for more.
    resize(std::max(377, sizeHint().width()), std::max(278, sizeHint().height()));
}

EmployeeDialog::~EmployeeDialog() {
    // Focus moves while the child widgets go; by then this is no longer an employee dialog.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

// ---- building ------------------------------------------------------------------------------

QLineEdit* EmployeeDialog::textBox(const QString& field, int size, const QString& objectName) {
    // A size of 0 or less leaves the length unlimited.
    auto* box = new QLineEdit(this);
    box->setObjectName(objectName);
    if (size > 0)
        box->setMaxLength(size);
    // Clearing the box stores null rather than an empty string; textEdited fires only on user
    // edits, not on the loader's setText.
    connect(box, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        write(field, text.isEmpty() ? QVariant() : QVariant(text));
    });
    // The loader shows the field as text; it runs on each show and after Add Another.
    m_bindings.append({box, [this, box, field] { box->setText(m_emp.asString(field)); }});
    return box;
}

NullableDateEdit* EmployeeDialog::dateBox(const QString& field, const QString& objectName) {
    // Dates are stored through toOleDate, and a cleared box (invalid date) is stored as null;
    // being in m_dates and m_checkedBoxes, the box is also checked with checkDateOnLeave when it
    // is left.
    auto* box = new NullableDateEdit(this);
    box->setObjectName(objectName);
    connect(box, &NullableDateEdit::dateEdited, this, [this, field](QDate d) {
        write(field, d.isValid() ? QVariant(toOleDate(d)) : QVariant());
    });
    m_bindings.append({box, [this, box, field] {
                           const QVariant v = m_emp.value(field);
                           box->setDate(isNull(v) ? QDate() : oleDateToDate(v.toDouble()));
                       }});
    m_dates.append({box, field});
    m_checkedBoxes << box;
    return box;
}

MaskedLineEdit* EmployeeDialog::maskedBox(const QString& field, const QString& mask,
                                          const QString& objectName) {
    // A masked box writes nothing while typing: its stored value is made from the shown text only
    // when it is left or when OK or Add Another takes it over, in checkLeftBox. The loader shows
    // the stored value through the mask, or an empty box for null.
    auto* box = new MaskedLineEdit(mask, this);
    box->setObjectName(objectName);
    m_masked.append({box, field});
    m_checkedBoxes << box;
    m_bindings.append({box, [this, box, field, mask] {
                           const QVariant v = m_emp.value(field);
                           box->setText(isNull(v) ? QString() : FieldMask::displayText(mask, v));
                       }});
    return box;
}

void EmployeeDialog::buildNameTab(QWidget* page) {
    auto* form = new QFormLayout(page);
    m_idLabel = new QLabel(page);
    m_idLabel->setObjectName(QStringLiteral("lblNextAvailable"));
    form->addRow(m_idLabel);

    // The ID box is bound by hand: it writes nothing while typing, its 11 characters are only
    // checked by the logic when the box is left, and a refused ID is cleared.
    DBEdit3 = new QLineEdit(page);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->setMaxLength(11);
    m_checkedBoxes << DBEdit3;
    m_bindings.append({DBEdit3, [this] { DBEdit3->setText(m_emp.asString(u"ID")); }});
    btnNextAvailable = new QPushButton(QStringLiteral("Use Next Available"), page);
    btnNextAvailable->setObjectName(QStringLiteral("btnNextAvailable"));
    btnNextAvailable->setAutoDefault(false);
    // The logic picks the next free ID; the box is then filled and focused, so leaving it later
    // runs the same ID check as typed input.
    connect(btnNextAvailable, &QPushButton::clicked, this, [this] {
        DBEdit3->setText(QString::number(m_logic.useNextAvailableId()));
        DBEdit3->setFocus();
    });
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(DBEdit3, 1);
    idRow->addWidget(btnNextAvailable);
    form->addRow(QStringLiteral("Employee ID"), idRow);

    DBPlannerDatePicker1 =
        dateBox(QStringLiteral("DateHired"), QStringLiteral("DBPlannerDatePicker1"));
    form->addRow(QStringLiteral("Hire Date"), DBPlannerDatePicker1);

    DBAdvColorPickerDropDown1 = new QComboBox(page);
    DBAdvColorPickerDropDown1->setObjectName(QStringLiteral("DBAdvColorPickerDropDown1"));
    for (const NamedColor& c : colors())
        DBAdvColorPickerDropDown1->addItem(swatch(c.value), QString::fromLatin1(c.name), c.value);
    // activated fires only on a user's choice, so setting the index in the loader writes nothing;
    // the choice is also kept in the logic's shownColor.
    connect(DBAdvColorPickerDropDown1, &QComboBox::activated, this, [this](int index) {
        const int value = DBAdvColorPickerDropDown1->itemData(index).toInt();
        m_logic.shownColor = value;
        write(QStringLiteral("Color"), value);
    });
    m_bindings.append({DBAdvColorPickerDropDown1, [this] {
                           QComboBox* box = DBAdvColorPickerDropDown1;
                           const QVariant v = m_emp.value(u"Color");
                           // A null Color shows the logic's shownColor; a value not in the list is
                           // appended as a Custom item, which findData finds on the next load, so
                           // it is added only once.
                           const int value = isNull(v) ? m_logic.shownColor : v.toInt();
                           int index = box->findData(value);
                           if (index < 0) {
                               // A colour from elsewhere is kept and shown as it is.
                               box->addItem(swatch(value), QStringLiteral("Custom"), value);
                               index = box->count() - 1;
                           }
                           box->setCurrentIndex(index);
                       }});
    form->addRow(QStringLiteral("Color"), DBAdvColorPickerDropDown1);

    // The name boxes write while typing through textBox and are also checked when left.
    DBEdit1 = textBox(QStringLiteral("FName"), 30, QStringLiteral("DBEdit1"));
    m_checkedBoxes << DBEdit1;
    form->addRow(QStringLiteral("First Name"), DBEdit1);
    DBEdit2 = textBox(QStringLiteral("LName"), 30, QStringLiteral("DBEdit2"));
    m_checkedBoxes << DBEdit2;
    form->addRow(QStringLiteral("Last Name"), DBEdit2);

    DBComboBox1 = new QComboBox(page);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    // Editable with NoInsert, so typed text never enters the list by itself; checkLeftBox adds it
    // once the logic accepts it. Completion is case-sensitive, as findText is by default.
    DBComboBox1->setEditable(true);
    DBComboBox1->setInsertPolicy(QComboBox::NoInsert);
    DBComboBox1->lineEdit()->setMaxLength(30);
    DBComboBox1->completer()->setCompletionMode(QCompleter::PopupCompletion);
    DBComboBox1->completer()->setCaseSensitivity(Qt::CaseSensitive);
    // Leaving the box runs the new-position rule; dropping its list down is not leaving it.
    m_checkedBoxes << DBComboBox1;
    // currentTextChanged also fires on the loader's clear and setEditText; write() drops those
    // while m_loading is set.
    connect(DBComboBox1, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        write(QStringLiteral("Level"), text.isEmpty() ? QVariant() : QVariant(text));
    });
    m_bindings.append({DBComboBox1, [this] {
                           // The items are rebuilt from the position list on each load, so an item
                           // added when the box was last left stays only if the list itself holds
                           // it.
                           DBComboBox1->clear();
                           DBComboBox1->addItems(m_positions);
                           DBComboBox1->setEditText(m_emp.asString(u"Level"));
                       }});
    form->addRow(QStringLiteral("Position / Employment Level"), DBComboBox1);

    auto* phones = new QHBoxLayout;
    phones->addWidget(
        maskedBox(QStringLiteral("Phone"), FieldMask::kPhone, QStringLiteral("DBEditPhone")), 1);
    phones->addWidget(new QLabel(QStringLiteral("Extension"), page));
    phones->addWidget(maskedBox(QStringLiteral("Extension"), FieldMask::kExtension,
                                QStringLiteral("DBEditExtension")));
    form->addRow(QStringLiteral("Phone #"), phones);
}

void EmployeeDialog::buildAddressTab(QWidget* page) {
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Address 1"),
                 textBox(QStringLiteral("Address"), 50, QStringLiteral("DBEditAddress")));
    form->addRow(QStringLiteral("Address 2"),
                 textBox(QStringLiteral("Address2"), 50, QStringLiteral("DBEditAddress2")));
    form->addRow(QStringLiteral("City"),
                 textBox(QStringLiteral("City"), 30, QStringLiteral("DBEditCity")));
    form->addRow(QStringLiteral("State"),
                 textBox(QStringLiteral("State"), 15, QStringLiteral("DBEditState")));
    form->addRow(QStringLiteral("Zip"),
                 textBox(QStringLiteral("Zip"), 10, QStringLiteral("DBEditZip")));
}

void EmployeeDialog::buildPersonalTab(QWidget* page) {
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Social Security Number"),
                 maskedBox(QStringLiteral("SSN"), FieldMask::kSsn, QStringLiteral("DBEditSSN")));
    form->addRow(QStringLiteral("Birthday"),
                 dateBox(QStringLiteral("BirthDay"), QStringLiteral("DBBirthDay")));

    auto* pay = new QGroupBox(QStringLiteral("Pay Rate"), page);
    auto* payRow = new QHBoxLayout(pay);
    auto* salary = new QLineEdit(pay);
    salary->setObjectName(QStringLiteral("DBEditSalary"));
    // Accepts 0 up to 1e12 with at most four decimals, in C-locale standard notation, so the text
    // parses with QLocale::c() below whatever the user's locale; text that does not parse, such as
    // an empty box, is stored as null.
    auto* validator = new QDoubleValidator(0, 1e12, 4, salary);
    validator->setLocale(QLocale::c());
    validator->setNotation(QDoubleValidator::StandardNotation);
    salary->setValidator(validator);
    connect(salary, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const double value = QLocale::c().toDouble(text, &ok);
        write(QStringLiteral("Salary"), ok ? QVariant(value) : QVariant());
    });
    m_bindings.append({salary, [this, salary] {
                           const QVariant v = m_emp.value(u"Salary");
                           // Shown with two decimals, whatever was stored.
                           salary->setText(isNull(v) ? QString()
                                                     : QString::number(v.toDouble(), 'f', 2));
                       }});
    RadioButton1 = new QRadioButton(QStringLiteral("Hourly"), pay);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Yearly Salary"), pay);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // Hourly is checked at first; showState then checks the button the logic's hourly flag names.
    RadioButton1->setChecked(true);
    // clicked, not toggled, so only a user's click tells the logic; setChecked in showState does
    // not.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { m_logic.chooseHourly(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { m_logic.chooseSalary(); });
    payRow->addWidget(salary, 1);
    payRow->addWidget(RadioButton1);
    payRow->addWidget(RadioButton2);
    form->addRow(pay);

    form->addRow(QStringLiteral("E-Mail"),
                 textBox(QStringLiteral("eMail"), 50, QStringLiteral("DBEditEMail")));
    form->addRow(
        QStringLiteral("Home/Cell Phone"),
        maskedBox(QStringLiteral("HPhone"), FieldMask::kPhone, QStringLiteral("DBEditHPhone")));
}

void EmployeeDialog::buildAvailabilityTab(QWidget* page) {
    auto* grid = new QGridLayout(page);
    auto* heading =
        new QLabel(QStringLiteral("Select available time for each day.  Time is in 24 Hour "
                                  "format."),
                   page);
    heading->setWordWrap(true);
    grid->addWidget(heading, 0, 0, 1, 6);
    grid->addWidget(new QLabel(QStringLiteral("From"), page), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), page), 1, 2);
    // Sunday first; each field is the day followed by From, To or AllDay, for example MonFrom or
    // SatAllDay.
    const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    int row = 2;
    for (const char* d : days) {
        const QString day = QString::fromLatin1(d);
        grid->addWidget(new QLabel(day, page), row, 0);
        int col = 1;
        for (const QString& part : {QStringLiteral("From"), QStringLiteral("To")}) {
            auto* edit = new HalfHourTimeEdit(page);
            const QString field = day + part;
            edit->setObjectName(QStringLiteral("DBTime") + field);
            // timeChanged fires on loading too; write() drops it then, so only user changes are
            // stored.
            connect(edit, &QTimeEdit::timeChanged, this,
                    [this, field](QTime t) { write(field, toOleTime(t)); });
            m_bindings.append({edit, [this, edit, field] {
                                   const QVariant v = m_emp.value(field);
                                   // A null time shows as 00:00, and is stored only if the user
                                   // changes the time.
                                   edit->setTime(isNull(v) ? QTime(0, 0) : oleToTime(v.toDouble()));
                               }});
            grid->addWidget(edit, row, col++);
        }
        auto* allDay = new QCheckBox(QStringLiteral("All Day"), page);
        const QString field = day + QStringLiteral("AllDay");
        allDay->setObjectName(QStringLiteral("DBCheck") + field);
        // toggled also fires when the loader sets the box, and is dropped the same way; the bool
        // is stored as it is.
        connect(allDay, &QCheckBox::toggled, this, [this, field](bool on) { write(field, on); });
        m_bindings.append(
            {allDay, [this, allDay, field] { allDay->setChecked(m_emp.asBoolean(field)); }});
        grid->addWidget(allDay, row, 3);
        ++row;
    }
    QString reference;
    // Eleven lines, 1 PM = 13:00 through 11 PM = 23:00; trimmed drops the last newline.
    for (int h = 1; h <= 11; ++h)
        reference += QStringLiteral("%1 PM = %2:00\n").arg(h).arg(h + 12);
    auto* table = new QLabel(reference.trimmed(), page);
    table->setObjectName(QStringLiteral("lblTimeReference"));
    QFont small = table->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    table->setFont(small);
    // After the loop row is 9, so the table spans row - 1 = 8 rows: the From/To heading row and
    // the seven day rows.
    grid->addWidget(table, 1, 5, row - 1, 1, Qt::AlignTop);
    grid->setColumnStretch(4, 1);
}

// ---- state ---------------------------------------------------------------------------------

bool EmployeeDialog::execute() {
    // Blocks until the dialog closes; the record and state are loaded in showEvent.
    return exec() == QDialog::Accepted;
}

void EmployeeDialog::showEvent(QShowEvent* event) {
    // No box is remembered at first, so the first focus move on showing checks nothing.
    m_lastBox = nullptr;
    loadFromRecord();
    showState();
    // The ID box takes the focus only when it can be edited.
    if (!m_logic.idReadOnly)
        DBEdit3->setFocus();
    QDialog::showEvent(event);
    // Centred on the main window.
    if (parentWidget())
        move(parentWidget()->window()->frameGeometry().center() - rect().center());
}

void EmployeeDialog::loadFromRecord() {
    // While m_loading is set, write() and leaveBox() do nothing, so loaders can set boxes freely.
    m_loading = true;
    for (const Binding& b : m_bindings)
        b.load();
    m_loading = false;
}

void EmployeeDialog::showState() {
    setWindowTitle(m_logic.caption);
    m_idLabel->setText(m_logic.idLabel);
    btnAddAnother->setVisible(m_logic.addAnotherVisible);
    btnNextAvailable->setVisible(!m_logic.idReadOnly);
    DBEdit3->setReadOnly(m_logic.idReadOnly);
    m_tabs->setCurrentIndex(m_logic.currentTab);
    (m_logic.hourly ? RadioButton1 : RadioButton2)->setChecked(true);
}

void EmployeeDialog::write(const QString& field, const QVariant& value) {
    // Nothing is stored while loading or when the record set is not active.
    if (m_loading || !m_emp.active())
        return;
    runHandler(this, [&] { m_logic.setField(field, value); });
}

void EmployeeDialog::message(const QString& text) {
    // Shown modally over the dialog, which moves the focus away; focusMoved ignores that move,
    // since the box does not belong to this window.
    QMessageBox::information(this, QStringLiteral("Rotabeam"), text);
}

// ---- checks when a box is left -------------------------------------------------------------

QWidget* EmployeeDialog::checkedBoxOf(QWidget* widget) const {
    // Matches the box itself or any of its children, so for example the line edit inside the
    // editable position box maps back to the listed box; a null widget gives null.
    for (QWidget* box : m_checkedBoxes)
        if (widget && (box == widget || box->isAncestorOf(widget)))
            return box;
    return nullptr;
}

bool EmployeeDialog::leaveBox(QWidget* box, Leaving how) {
    // With no box, a check already running (its message moves the focus), no active record or
    // loading under way, leaving passes unchecked.
    if (!box || m_checking || !m_emp.active() || m_loading)
        return true;
    m_checking = true;
    bool ok = false; // a refusal of the table keeps the focus in the box too
    runHandler(this, [&] { ok = checkLeftBox(box, how); });
    m_checking = false;
    return ok;
}

bool EmployeeDialog::checkLeftBox(QWidget* box, Leaving how) {
    const bool toAnotherBox = how == Leaving::ToAnotherBox;
    // A refused ID is cleared, and false keeps the focus in the box.
    if (box == DBEdit3) {
        const bool ok = m_logic.checkIdOnLeave(DBEdit3->text().trimmed());
        if (!ok)
            DBEdit3->clear();
        return ok;
    }
    // OK and Add Another report empty names themselves.
    if (box == DBEdit1)
        return !toAnotherBox || m_logic.checkFirstNameOnLeave(DBEdit1->text());
    if (box == DBEdit2)
        return !toAnotherBox || m_logic.checkLastNameOnLeave(DBEdit2->text());
    // An empty position passes unchecked only when a button takes it over; moving to another box
    // checks it too. An accepted position not yet listed is added, and its text is set again.
    if (box == DBComboBox1) {
        const QString text = DBComboBox1->currentText();
        if (!toAnotherBox && text.isEmpty())
            return true;
        const bool ok = m_logic.checkPositionOnLeave(text);
        if (ok && DBComboBox1->findText(text) < 0) {
            DBComboBox1->addItem(text);
            DBComboBox1->setEditText(text);
        }
        return ok;
    }
    // A date box is checked by its field and the text it shows.
    for (const auto& [edit, field] : m_dates)
        if (edit == box)
            return m_logic.checkDateOnLeave(field, edit->text());
    for (const auto& [edit, field] : m_masked) {
        if (edit != box)
            continue;
        const QString shown = edit->displayText();
        // A partly filled mask refuses a move to another box, with a message; a button press skips
        // that test and stores whatever storedValue makes of the shown text.
        if (toAnotherBox && FieldMask::fill(edit->mask(), shown) == FieldMask::Fill::Partial) {
            message(QStringLiteral("The number is not complete. Please finish it or clear "
                                   "the box."));
            return false;
        }
        write(field, FieldMask::storedValue(edit->mask(), shown));
        return true;
    }
    // Any other checked box passes.
    return true;
}

void EmployeeDialog::focusMoved(QWidget*, QWidget* now) {
    // Only a move to another part of this dialog leaves a box: a drop-down list, a calendar, a
    // message or another window taking the focus for a while does not.
    if (!isVisible() || m_checking || !now || now->window() != this)
        return;
    // m_lastBox is moved on before the check; when the check fails it is set back to the box left.
    QWidget* left = m_lastBox;
    m_lastBox = checkedBoxOf(now);
    // Moves within one box, or from no remembered box, check nothing.
    if (!left || left == m_lastBox || now == btnCancel)
        return; // Cancel drops whatever the box holds
    if (!leaveBox(left, Leaving::ToAnotherBox)) {
        m_lastBox = left;
        // The focus is given back on a zero-delay timer, after this focus change has finished;
        // with the box as the context, the call is dropped if the box is deleted first.
        QTimer::singleShot(0, left, [left] { left->setFocus(Qt::OtherFocusReason); });
    }
}

// ---- buttons -------------------------------------------------------------------------------

void EmployeeDialog::confirm() {
    // The focus stays in its box: what the box holds is taken over first. Only a value that
    // cannot be stored keeps the dialog open; empty names are reported by the logic.
    if (!leaveBox(checkedBoxOf(focusWidget()), Leaving::ByButton))
        return;
    // Runs only after the focused box has been taken over and passed.
    m_logic.confirm();
    accept();
}

void EmployeeDialog::addAnother() {
    // Takes over the focused box first, as OK does.
    if (!leaveBox(checkedBoxOf(focusWidget()), Leaving::ByButton))
        return;
    // When runHandler reports that the logic's call did not succeed, the dialog stays as it was.
    if (!runHandler(this, [this] { m_logic.addAnother(); }))
        return;
    // Shows the new record and the logic's state for it, as on showing.
    loadFromRecord();
    showState();
    // The box left for Add Another was taken over above; the new record starts unchecked.
    m_lastBox = nullptr;
    // The new record starts in the ID box.
    DBEdit3->setFocus();
}

} // namespace rtb
