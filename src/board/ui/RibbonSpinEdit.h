#pragma once

#include <QSpinBox>

namespace rtb {

// A ribbon spin edit: it takes digits only, and a key held with Alt never types into it but goes
// on to the window's shortcuts and key tips. Values outside the range become the nearest bound,
// and a text that is no whole number (an emptied box) reads as the minimum.
class RibbonSpinEdit : public QSpinBox {
    Q_OBJECT

public:
    RibbonSpinEdit(int minimum, int maximum, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& input) const override;
};

} // namespace rtb
