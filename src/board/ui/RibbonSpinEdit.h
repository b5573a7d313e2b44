#pragma once

#include <QSpinBox>

namespace rtb {

// A ribbon spin edit: values outside the range become the nearest bound, and a text that is
// no whole number reads as the minimum.
class RibbonSpinEdit : public QSpinBox {
    Q_OBJECT

public:
    RibbonSpinEdit(int minimum, int maximum, QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& input) const override;
};

} // namespace rtb
