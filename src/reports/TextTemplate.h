#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace rtb {

// One [...] expression of a text object.
struct Expression {
    enum class Kind { Field, Sum, AppDir, Page, TotalPages, Date, Time };
    Kind kind = Kind::Field;
    QString pipe;   // Field and Sum
    QString column; // Field and Sum

    // Filled in when a report runs against its pipes.
    int pipeIndex = -1;
    int columnIndex = -1;
};

// A text with its expressions taken apart: literal pieces and expressions in order. The
// segments of an optional part ("[(" ... ")]") share its number; the part is shown only when
// every expression in it has a value.
struct TextTemplate {
    struct Segment {
        QString literal;
        std::optional<Expression> expression;
        int optionalPart = -1; // -1: always shown
    };
    QList<Segment> segments;

    bool uses(Expression::Kind kind) const;
    bool isLiteral() const;
    bool usesPageNumbers() const {
        return uses(Expression::Kind::Page) || uses(Expression::Kind::TotalPages);
    }
};

// Splits text at its [...] expressions. "[[" stands for a literal "[". Inside the brackets:
// Pipe."Column", SUM(Pipe."Column"), AppDir, Page#, TotalPages#, Date, Time (names without
// letter case). "[(" opens an optional part and ")]" closes it; parts hold at least one
// expression and do not nest. nullopt with a reason in *error for anything else.
std::optional<TextTemplate> parseTextTemplate(const QString& text, QString* error);

// The same for a single expression without brackets, as group conditions are written.
std::optional<Expression> parseExpression(const QString& text, QString* error);

} // namespace rtb
