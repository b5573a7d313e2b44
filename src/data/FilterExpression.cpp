/*
 * Turns a filter text into a tree of nodes once and then tests rows against that tree. The text is
 * first split into tokens, and then a recursive descent parser builds the tree with OR binding
 * loosest, then AND, then NOT, then comparisons and operands. Field names are looked up in the
 * schema while parsing, so each field node holds a stored column index, and testing a row only
 * asks the valueOf callback for those indexes. A blank text builds no tree at all, and then every
 * row matches.
 */
#include "FilterExpression.h"

#include "DataError.h"
#include "FieldDef.h"

#include <vector>

namespace rtb {

namespace {

// End is appended once after the last real token, so peek() and take() can stop on it instead of
// running past the vector.
enum class TokenKind { Identifier, String, Number, Operator, LParen, RParen, End };

struct Token {
    TokenKind kind;
    QString text;
    // Index in the text of the token's first character; syntaxError reports it counting from one.
    int position;
};

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

// The position is shifted to count from one, so an error on the first character reads "position
// 1".
[[noreturn]] void syntaxError(const QString& expression, int position, const QString& what) {
    throw DataError(QStringLiteral("Invalid filter expression at position %1: %2 (%3)")
                        .arg(position + 1)
                        .arg(what, expression));
}

// Each branch consumes exactly one token or throws, so the loop always moves forward; blanks
// between tokens are skipped.
std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> tokens;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'') {
            QString value;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                if (s.at(j) == u'\'') {
                    if (j + 1 < n && s.at(j + 1) == u'\'') {
                        value += u'\'';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                value += s.at(j++);
            }
            if (!closed)
                syntaxError(s, i, QStringLiteral("unterminated string"));
            tokens.push_back({TokenKind::String, value, i});
            i = j;
        } else if (c == u'[') {
            const int close = s.indexOf(u']', i + 1);
            if (close < 0)
                syntaxError(s, i, QStringLiteral("missing ]"));
            tokens.push_back({TokenKind::Identifier, s.mid(i + 1, close - i - 1), i});
            i = close + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s.at(i + 1).isDigit()) ||
                   (c == u'-' && i + 1 < n && (s.at(i + 1).isDigit() || s.at(i + 1) == u'.'))) {
            int j = i + 1;
            while (j < n && (s.at(j).isDigit() || s.at(j) == u'.'))
                ++j;
            tokens.push_back({TokenKind::Number, s.mid(i, j - i), i});
            i = j;
        } else if (c.isLetter() || c == u'_') {
            int j = i + 1;
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == u'_'))
                ++j;
            tokens.push_back({TokenKind::Identifier, s.mid(i, j - i), i});
            i = j;
        } else if (c == u'(') {
            tokens.push_back({TokenKind::LParen, QStringLiteral("("), i++});
        } else if (c == u')') {
            tokens.push_back({TokenKind::RParen, QStringLiteral(")"), i++});
        } else if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
            QString op(c);
            if (i + 1 < n && (s.at(i + 1) == u'=' || (c == u'<' && s.at(i + 1) == u'>')))
                op += s.at(i + 1);
            if (op == QLatin1String("!"))
                syntaxError(s, i, QStringLiteral("unexpected '!'"));
            tokens.push_back({TokenKind::Operator, op, i});
            i += op.size();
        } else {
            syntaxError(s, i, QStringLiteral("unexpected '%1'").arg(c));
        }
    }
    // The End token sits just past the last character, so an "unexpected end" error points there.
    tokens.push_back({TokenKind::End, QString(), n});
    return tokens;
}

// Keywords match regardless of letter case, so AND, And and and are the same.
bool isKeyword(const Token& t, const char* word) {
    return t.kind == TokenKind::Identifier &&
           t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Three-way comparison of two non-null values; nullopt when they cannot be compared.
std::optional<int> compareValues(const QVariant& a, const QVariant& b) {
    // Two strings compare case-sensitively. Any other pair is compared as numbers, with booleans
    // as 1 and 0: Terminated = False compares 0 with 0 and is equal, and a text '12' against the
    // number 12 is equal. A text 'abc' against 5 gives nullopt, which makes every operator false,
    // <> included.
    const auto isText = [](const QVariant& v) { return v.typeId() == QMetaType::QString; };
    if (isText(a) && isText(b)) {
        const int c = a.toString().compare(b.toString(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    bool okA = false;
    bool okB = false;
    const double x = a.typeId() == QMetaType::Bool ? (a.toBool() ? 1.0 : 0.0) : a.toDouble(&okA);
    const double y = b.typeId() == QMetaType::Bool ? (b.toBool() ? 1.0 : 0.0) : b.toDouble(&okB);
    if (a.typeId() == QMetaType::Bool)
        okA = true;
    if (b.typeId() == QMetaType::Bool)
        okB = true;
    if (!okA || !okB)
        return std::nullopt;
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace

// One struct serves every kind. Field uses field, Literal uses literal, Compare uses op, and
// IsNull uses negate. Not and IsNull keep their single operand in left, while Compare, And and Or
// use left and right.
struct FilterExpression::Node {
    enum class Kind { Field, Literal, Compare, And, Or, Not, IsNull } kind;
    int field = -1;
    QVariant literal;
    Op op = Op::Eq;
    bool negate = false;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;

    // Only meaningful on Field and Literal leaves, which are the only operands the parser puts
    // under Compare and IsNull.
    QVariant value(const std::function<QVariant(int)>& valueOf) const {
        return kind == Kind::Field ? valueOf(field) : literal;
    }

    bool test(const std::function<QVariant(int)>& valueOf) const {
        switch (kind) {
        case Kind::And:
            // The built-in && and || stop early, so the right branch is not evaluated once the
            // left one decides.
            return left->test(valueOf) && right->test(valueOf);
        case Kind::Or:
            return left->test(valueOf) || right->test(valueOf);
        case Kind::Not:
            return !left->test(valueOf);
        case Kind::IsNull: {
            const QVariant v = left->value(valueOf);
            // XOR with negate: IS NULL is true for a null value, and IS NOT NULL flips the answer.
            return (v.isNull() || !v.isValid()) != negate;
        }
        case Kind::Compare: {
            const QVariant a = left->value(valueOf);
            const QVariant b = right->value(valueOf);
            // A null or invalid operand makes any comparison false, <> too, so "Level <> 'Cook'"
            // also leaves out rows whose Level is empty.
            if (a.isNull() || b.isNull() || !a.isValid() || !b.isValid())
                return false;
            const auto c = compareValues(a, b);
            if (!c)
                return false;
            switch (op) {
            case Op::Eq:
                return *c == 0;
            case Op::Ne:
                return *c != 0;
            case Op::Lt:
                return *c < 0;
            case Op::Gt:
                return *c > 0;
            case Op::Le:
                return *c <= 0;
            case Op::Ge:
                return *c >= 0;
            }
            return false;
        }
        case Kind::Field:
        case Kind::Literal: {
            const QVariant v = value(valueOf);
            // A bare field or literal used as a condition, such as "Terminated" alone, passes when
            // its value converts to true; a null value fails.
            return v.isValid() && !v.isNull() && v.toBool();
        }
        }
        return false;
    }
};

namespace {

using Node = FilterExpression::Node;

// Each parse method handles one precedence level and calls the next tighter one; m_pos is the
// index of the next unread token.
class Parser {
public:
    Parser(const QString& text, const Schema& schema)
        : m_text(text), m_schema(schema), m_tokens(tokenize(text)) {}

    // Anything left after the whole expression is an error, so in "A = 1 B" the parser fails at B.
    std::unique_ptr<Node> parse() {
        auto root = parseOr();
        if (peek().kind != TokenKind::End)
            syntaxError(m_text, peek().position,
                        QStringLiteral("unexpected '%1'").arg(peek().text));
        return root;
    }

private:
    const Token& peek() const { return m_tokens[m_pos]; }
    const Token& take() { return m_tokens[m_pos++]; }

    static std::unique_ptr<Node> binary(Node::Kind kind, std::unique_ptr<Node> l,
                                        std::unique_ptr<Node> r) {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->left = std::move(l);
        node->right = std::move(r);
        return node;
    }

    // The loop folds to the left, so "a or b or c" becomes (a or b) or c; parseAnd does the same
    // for AND.
    std::unique_ptr<Node> parseOr() {
        auto node = parseAnd();
        while (isKeyword(peek(), "or")) {
            take();
            node = binary(Node::Kind::Or, std::move(node), parseAnd());
        }
        return node;
    }

    std::unique_ptr<Node> parseAnd() {
        auto node = parseNot();
        while (isKeyword(peek(), "and")) {
            take();
            node = binary(Node::Kind::And, std::move(node), parseNot());
        }
        return node;
    }

    // NOT calls itself, so "not not X" parses, and it binds tighter than AND, so "not A and B"
    // means (not A) and B.
    std::unique_ptr<Node> parseNot() {
        if (isKeyword(peek(), "not")) {
            take();
            return binary(Node::Kind::Not, parseNot(), nullptr);
        }
        return parseComparison();
    }

    std::unique_ptr<Node> parseComparison() {
        // A parenthesised group is returned as a whole, with no comparison operator read after it.
        if (peek().kind == TokenKind::LParen) {
            take();
            auto inner = parseOr();
            if (peek().kind != TokenKind::RParen)
                syntaxError(m_text, peek().position, QStringLiteral("missing )"));
            take();
            return inner;
        }
        auto left = parseOperand();
        // The IS NULL node keeps its operand in left, and an optional NOT between IS and NULL sets
        // negate.
        if (isKeyword(peek(), "is")) {
            take();
            auto node = binary(Node::Kind::IsNull, std::move(left), nullptr);
            if (isKeyword(peek(), "not")) {
                take();
                node->negate = true;
            }
            if (!isKeyword(peek(), "null"))
                syntaxError(m_text, peek().position, QStringLiteral("NULL expected"));
            take();
            return node;
        }
        // With no operator after it, the operand stands alone as a condition.
        if (peek().kind != TokenKind::Operator)
            return left;
        const Token op = take();
        // The right operand is parsed before the operator text is mapped; "<>" and "!=" both
        // become Ne.
        auto node = binary(Node::Kind::Compare, std::move(left), parseOperand());
        if (op.text == QLatin1String("="))
            node->op = Op::Eq;
        else if (op.text == QLatin1String("<>") || op.text == QLatin1String("!="))
            node->op = Op::Ne;
        else if (op.text == QLatin1String("<"))
            node->op = Op::Lt;
        else if (op.text == QLatin1String(">"))
            node->op = Op::Gt;
        else if (op.text == QLatin1String("<="))
            node->op = Op::Le;
        else if (op.text == QLatin1String(">="))
            node->op = Op::Ge;
        else
            syntaxError(m_text, op.position, QStringLiteral("unknown operator '%1'").arg(op.text));
        return node;
    }

    // True, False and Null are checked before the schema lookup, so those words always become
    // literals. Any other identifier becomes a stored column index through fieldIndex; an unknown
    // name throws a DataError that is not a syntax error.
    std::unique_ptr<Node> parseOperand() {
        const Token t = take();
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Literal;
        switch (t.kind) {
        case TokenKind::String:
            node->literal = t.text;
            return node;
        case TokenKind::Number: {
            bool ok = false;
            const double number = t.text.toDouble(&ok);
            if (!ok)
                syntaxError(m_text, t.position, QStringLiteral("bad number '%1'").arg(t.text));
            node->literal = number;
            return node;
        }
        case TokenKind::Identifier:
            if (isKeyword(t, "true") || isKeyword(t, "false")) {
                node->literal = isKeyword(t, "true");
                return node;
            }
            if (isKeyword(t, "null")) {
                node->literal = QVariant();
                // Null becomes an invalid QVariant, so "X = Null" is false for every row; only IS
                // NULL tests for emptiness.
                return node;
            }
            node->kind = Node::Kind::Field;
            node->field = m_schema.fieldIndex(t.text);
            if (node->field < 0)
                throw DataError(QStringLiteral("Field '%1' not found").arg(t.text));
            return node;
        // Operators, parentheses and End cannot start an operand.
        default:
            syntaxError(m_text, t.position,
                        t.kind == TokenKind::End ? QStringLiteral("unexpected end")
                                                 : QStringLiteral("unexpected '%1'").arg(t.text));
        }
    }

    const QString& m_text;
    const Schema& m_schema;
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
};

} // namespace

// Blank or whitespace-only text leaves m_root empty.
FilterExpression::FilterExpression(const QString& text, const Schema& schema) : m_text(text) {
    if (!text.trimmed().isEmpty())
        m_root = Parser(text, schema).parse();
}

FilterExpression::~FilterExpression() = default;
FilterExpression::FilterExpression(FilterExpression&&) noexcept = default;
FilterExpression& FilterExpression::operator=(FilterExpression&&) noexcept = default;

// A filter without a tree passes every row.
bool FilterExpression::matches(const std::function<QVariant(int)>& valueOf) const {
    return !m_root || m_root->test(valueOf);
}

// The row array is indexed by stored column index, so it must hold every column the expression
// names.
bool FilterExpression::matches(const QVariant* row) const {
    return matches([row](int i) { return row[i]; });
}

// Each quote is doubled and the whole is wrapped in quotes, which is the reverse of what tokenize
// does to a string literal.
QString FilterExpression::quoted(const QString& value) {
    QString escaped = value;
    escaped.replace(u'\'', QLatin1String("''"));
    return u'\'' + escaped + u'\'';
}

} // namespace rtb
