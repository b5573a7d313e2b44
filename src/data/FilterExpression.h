#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace rtb {

struct Schema;

// A compiled row filter in the classic data set filter language:
//   Terminated = False and Level = 'Cook'or Terminated = False and Level = 'Server'
// Comparisons = <> < > <= >=, AND, OR, NOT, parentheses, IS [NOT] NULL, string literals in
// single quotes (a quote inside is written twice), numbers, True and False. Field names are
// matched without letter case; string comparison is exact. A comparison with an empty (null)
// value is false.
class FilterExpression {
public:
    // Throws DataError on a syntax error or an unknown field.
    FilterExpression(const QString& text, const Schema& schema);
    ~FilterExpression();
    FilterExpression(FilterExpression&&) noexcept;
    FilterExpression& operator=(FilterExpression&&) noexcept;

    // valueOf(i) gives the value of stored column i of the row being tested.
    bool matches(const std::function<QVariant(int)>& valueOf) const;
    bool matches(const QVariant* row) const;

    const QString& text() const { return m_text; }

    // A string literal for an expression: 'O''Brien' for O'Brien.
    static QString quoted(const QString& value);

    struct Node;

private:
    QString m_text;
    std::unique_ptr<Node> m_root;
};

} // namespace rtb
