/*
 * Takes a text object's string apart into literal pieces and expressions, and parses single
 * expressions for group conditions. parseTextTemplate reads one character at a time and gathers
 * literal text until an expression or an optional-part boundary ends the piece. It numbers the
 * optional parts in order and tags each segment with the part it falls in. Each bracketed
 * expression is handed to parseExpression, which tries the field form, then SUM, then the named
 * variables. Any failure returns nullopt and leaves a message in *error.
 */
#include "reports/TextTemplate.h"

#include <QRegularExpression>

namespace rtb {

// True when any segment's expression has that kind; literal segments are skipped.
bool TextTemplate::uses(Expression::Kind kind) const {
    for (const Segment& segment : segments) {
        if (segment.expression && segment.expression->kind == kind)
            return true;
    }
    return false;
}

// A template with no segments at all also counts as literal.
bool TextTemplate::isLiteral() const {
    for (const Segment& segment : segments) {
        if (segment.expression)
            return false;
    }
    return true;
}

std::optional<Expression> parseExpression(const QString& text, QString* error) {
    // An identifier, a dot and a quoted column, with spaces allowed around each: `Emp . "Name"`
    // gives pipe Emp and column Name, without the quotes.
    static const QRegularExpression field(
        QString::fromLatin1(R"re(^\s*([A-Za-z_][A-Za-z0-9_]*)\s*\.\s*"([^"]+)"\s*$)re"));
    // SUM is matched in any letter case, and angle brackets around its argument are optional, so
    // `sum(<Hours."Total">)` also matches.
    static const QRegularExpression sum(
        QString::fromLatin1(
            R"re(^\s*SUM\s*\(\s*<?\s*([A-Za-z_][A-Za-z0-9_]*)\s*\.\s*"([^"]+)"\s*>?\s*\)\s*$)re"),
        QRegularExpression::CaseInsensitiveOption);

    Expression expression;
    if (const auto match = field.match(text); match.hasMatch()) {
        expression.kind = Expression::Kind::Field;
        expression.pipe = match.captured(1);
        expression.column = match.captured(2);
        return expression;
    }
    if (const auto match = sum.match(text); match.hasMatch()) {
        expression.kind = Expression::Kind::Sum;
        expression.pipe = match.captured(1);
        expression.column = match.captured(2);
        return expression;
    }
    // Variable names are compared after trimming and ignore letter case, so " page# " gives Page.
    const QString name = text.trimmed();
    static const struct {
        const char16_t* name;
        Expression::Kind kind;
    } variables[] = {
        {u"AppDir", Expression::Kind::AppDir},
        {u"Page#", Expression::Kind::Page},
        {u"TotalPages#", Expression::Kind::TotalPages},
        {u"Date", Expression::Kind::Date},
        {u"Time", Expression::Kind::Time},
    };
    for (const auto& variable : variables) {
        if (name.compare(QStringView(variable.name), Qt::CaseInsensitive) == 0) {
            expression.kind = variable.kind;
            return expression;
        }
    }
    *error = QStringLiteral("unknown expression [%1]").arg(text);
    return std::nullopt;
}

std::optional<TextTemplate> parseTextTemplate(const QString& text, QString* error) {
    TextTemplate result;
    QString literal;
    // Stays -1 outside an optional part and holds the part's number inside one.
    int part = -1; // the optional part being read
    int parts = 0;
    qsizetype partStart = 0;
    bool partHasExpression = false;
    // Each literal piece takes the current part number, so text inside "[(" ... ")]" is hidden
    // together with that part's expressions.
    const auto flush = [&] {
        if (!literal.isEmpty()) {
            result.segments.append({literal, std::nullopt, part});
            literal.clear();
        }
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        // ")]" closes a part only while one is open; outside a part it is plain text.
        if (part >= 0 && c == u')' && next == u']') {
            if (!partHasExpression) {
                *error = QStringLiteral("the optional part \"%1\" holds no expression")
                             .arg(text.mid(partStart, i + 2 - partStart));
                return std::nullopt;
            }
            flush();
            part = -1;
            i += 2;
            continue;
        }
        if (c != u'[') {
            literal.append(c);
            ++i;
            continue;
        }
        // Only "[[" is an escape; a lone "]" is kept as literal text.
        if (next == u'[') {
            literal.append(u'[');
            i += 2;
            continue;
        }
        // Opening a part first writes out the literal read so far, so that text keeps part -1.
        if (next == u'(') {
            if (part >= 0) {
                *error = QStringLiteral("optional parts \"[(\" ... \")]\" do not nest in \"%1\"")
                             .arg(text);
                return std::nullopt;
            }
            flush();
            part = parts++;
            partStart = i;
            partHasExpression = false;
            i += 2;
            continue;
        }
        // The first "]" ends the expression, so an expression cannot contain "]". As a trace, "Hi
        // [(, [E."Name"])]!" gives "Hi " (part -1), ", " and the field (part 0), then "!" (part
        // -1).
        const qsizetype close = text.indexOf(u']', i + 1);
        if (close < 0) {
            *error = QStringLiteral("\"[\" without its \"]\" in \"%1\"").arg(text);
            return std::nullopt;
        }
        auto expression = parseExpression(text.mid(i + 1, close - i - 1), error);
        if (!expression)
            return std::nullopt;
        flush();
        result.segments.append({QString(), std::move(expression), part});
        partHasExpression = true;
        i = close + 1;
    }
    // A part still open when the text ends fails, even when its expressions parsed.
    if (part >= 0) {
        *error = QStringLiteral("\"[(\" without its \")]\" in \"%1\"").arg(text);
        return std::nullopt;
    }
    // Writes out the literal text that follows the last expression.
    flush();
    return result;
}

} // namespace rtb
