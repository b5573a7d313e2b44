/*
 * Keeps an ini file as a list of raw lines, each with its own line break, so lines that are not
 * touched are written back byte for byte. No parsed map is kept: every lookup runs classify over
 * the lines again. In Memory mode the lines are loaded at construction and saved by updateFile. In
 * WriteThrough mode refresh reloads before each read, and modify runs load, the change and save
 * around each write. Writes go through modify to setValue, removeSection or removeKey, which use
 * findKey and insertLine, and save writes what serialize builds through QSaveFile.
 */
#include "data/IniFile.h"

#include "data/DataError.h"

#include <QFile>
#include <QSaveFile>

#include <limits>
#include <optional>

namespace rtb {

namespace {

// load strips these bytes and sets m_bom; serialize puts them back in front.
const QByteArray utf8Bom("\xEF\xBB\xBF");

// True when the file holds exactly these bytes and only its owner may read or write it, as a
// write would leave it.
bool fileHolds(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    constexpr auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Sizes are compared first, so a file of another length is never read. Any group or other
    // permission bit also gives false, so updateFile rewrites such a file and save narrows its
    // permissions.
    if (file.size() != bytes.size() || (file.permissions() & others) ||
        !file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == bytes;
}

struct ParsedLine {
    enum class Kind { Other, Section, Key };
    Kind kind = Kind::Other;
    QString name;
    qsizetype valueStart = -1; // Key: the byte after the '='
};

// A section name comes from the trimmed line, and text after ']' is ignored, so "[Main] x" opens
// Main. "[]" opens a section with an empty name, while "[" with no ']' is an Other line.
ParsedLine classify(const QByteArray& line) {
    ParsedLine parsed;
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[')) {
        const qsizetype close = trimmed.indexOf(']');
        if (close > 0) {
            parsed.kind = ParsedLine::Kind::Section;
            parsed.name = QString::fromUtf8(trimmed.mid(1, close - 1)).trimmed();
        }
        return parsed;
    }
    // Only ';' starts a comment; a line such as "#a=b" is read as key "#a".
    if (trimmed.startsWith(';'))
        return parsed;
    // The '=' is searched in the untrimmed line, so valueStart is an offset into the stored text
    // that readString and setValue cut at. For "  Width = 5" the key is Width, valueStart is 9 and
    // the value is " 5".
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return parsed;
    const QString key = QString::fromUtf8(line.left(equals)).trimmed();
    // A line like "=x" has no key and is kept as an Other line.
    if (key.isEmpty())
        return parsed;
    parsed.kind = ParsedLine::Kind::Key;
    parsed.name = key;
    parsed.valueStart = equals + 1;
    return parsed;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Decimal only, as the file is written; hex or anything else is not a number here.
std::optional<int> parseInteger(QStringView text) {
    const QStringView digits = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < digits.size() && (digits[i] == u'+' || digits[i] == u'-')) {
        negative = digits[i] == u'-';
        ++i;
    }
    if (i == digits.size())
        return std::nullopt;
    qint64 magnitude = 0;
    for (; i < digits.size(); ++i) {
        const char16_t c = digits[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        // The limit is checked after every digit, so a long digit string cannot overflow qint64.
        // It allows INT_MAX + 1 so that "-2147483648" is accepted.
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    // A positive 2147483648 passes the loop's limit but is rejected here.
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

DataError openError(const QString& path, const QString& reason) {
    return DataError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
}

DataError createError(const QString& path, const QString& reason) {
    return DataError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
}

} // namespace

// Only Memory mode loads here; WriteThrough loads again on every call.
IniFile::IniFile(const QString& path, Mode mode) : m_path(path), m_mode(mode) {
    if (m_mode == Mode::Memory)
        load();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    refresh();
    const qsizetype index = findKey(section, key);
    if (index < 0)
        return def;
    const QByteArray& text = m_lines[index].text;
    // The value is not trimmed, so "a = x" reads as " x"; readInteger's parse trims it.
    return QString::fromUtf8(text.mid(classify(text).valueStart));
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    const QString text = readString(section, key, QString());
    // An absent key reads as an empty string, which parses as no number and so gives def.
    return parseInteger(text).value_or(def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    // The default is turned into 1 or 0, so a value that is not a number returns def unchanged.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    modify([&] { setValue(section, key, value); });
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString& section) const {
    refresh();
    for (const Line& line : m_lines) {
        const ParsedLine parsed = classify(line.text);
        if (parsed.kind == ParsedLine::Kind::Section && sameName(parsed.name, section))
            return true;
    }
    return false;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    refresh();
    return findKey(section, key) >= 0;
}

QStringList IniFile::sections() const {
    refresh();
    QStringList names;
    for (const Line& line : m_lines) {
        const ParsedLine parsed = classify(line.text);
        if (parsed.kind == ParsedLine::Kind::Section &&
            !names.contains(parsed.name, Qt::CaseInsensitive))
            names.append(parsed.name);
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const {
    refresh();
    QStringList names;
    bool inSection = false;
    for (const Line& line : m_lines) {
        const ParsedLine parsed = classify(line.text);
        if (parsed.kind == ParsedLine::Kind::Section)
            inSection = sameName(parsed.name, section);
        else if (inSection && parsed.kind == ParsedLine::Kind::Key &&
                 !names.contains(parsed.name, Qt::CaseInsensitive))
            names.append(parsed.name);
    }
    return names;
}

void IniFile::eraseSection(const QString& section) {
    modify([&] { removeSection(section); });
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    modify([&] { removeKey(section, key); });
}

void IniFile::updateFile() {
    // A document that the file already holds is not written again, so that closing without a
    // change leaves the file untouched.
    if (m_mode == Mode::Memory && !fileHolds(m_path, serialize()))
        save();
}

QString IniFile::text() const {
    refresh();
    return QString::fromUtf8(serialize());
}

void IniFile::refresh() const {
    if (m_mode == Mode::WriteThrough)
        load();
}

// State is reset first, so a missing file leaves an empty document with no BOM and "\n" breaks.
// The fields are mutable because const reads call this through refresh.
void IniFile::load() const {
    m_lines.clear();
    m_bom = false;
    m_eol = "\n";

    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw openError(m_path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw openError(m_path, file.errorString());

    if (bytes.startsWith(utf8Bom)) {
        m_bom = true;
        bytes.remove(0, utf8Bom.size());
    }
    bool eolSeen = false;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', pos);
        if (newline < 0) {
            // A last line cut between the CR and LF of its break keeps the CR as its break,
            // not in its value: the break is completed when a line is added after it.
            QByteArray last = bytes.mid(pos);
            QByteArray eol;
            if (last.endsWith('\r')) {
                last.chop(1);
                eol = "\r";
            }
            m_lines.append({last, eol});
            break;
        }
        // The break is found line by line, so a file with mixed "\n" and "\r\n" keeps each line's
        // own break.
        qsizetype end = newline;
        QByteArray eol("\n");
        if (end > pos && bytes[end - 1] == '\r') {
            --end;
            eol = "\r\n";
        }
        m_lines.append({bytes.mid(pos, end - pos), eol});
        if (!eolSeen) {
            // New lines follow the style the file already has.
            m_eol = eol;
            eolSeen = true;
        }
        // The next line starts after the LF, whichever break this line had.
        pos = newline + 1;
    }
}

// QSaveFile writes to a temporary file and commit() replaces the target, so a failure before
// commit leaves the old file as it was; cancelWriting discards the temporary file.
void IniFile::save() const {
    const QByteArray bytes = serialize();
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        throw createError(m_path, file.errorString());
    // The settings sit beside pay data; nobody else needs to read them.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw createError(m_path, reason);
    }
    // A short write must not be committed: that would replace a good file with a cut one.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw createError(m_path, reason);
    }
    if (!file.commit())
        throw createError(m_path, file.errorString());
}

// In WriteThrough mode the file is reloaded just before the change, so edits made by another
// writer since the last read are kept in what is saved.
void IniFile::modify(const std::function<void()>& change) {
    if (m_mode == Mode::WriteThrough) {
        load();
        change();
        save();
    } else {
        change();
    }
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    QString oneLine = value;
    // CR and LF each become one blank, so "a\r\nb" is written as "a  b".
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    const QByteArray encoded = oneLine.toUtf8();

    const qsizetype existing = findKey(section, key);
    if (existing >= 0) {
        QByteArray& text = m_lines[existing].text;
        // Everything up to and including '=' is kept, so "Name = old" becomes "Name =new".
        text = text.left(classify(text).valueStart) + encoded;
        return;
    }

    const QByteArray line = key.toUtf8() + '=' + encoded;
    // insertAt moves to just after the first matching header and then after each key in that
    // block. The loop stops at the next header, so a new key lands only in the first occurrence of
    // the section, and comments or blank lines after its last key stay below it.
    qsizetype insertAt = -1;
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const ParsedLine parsed = classify(m_lines[i].text);
        if (parsed.kind == ParsedLine::Kind::Section) {
            if (inSection)
                break;
            if (sameName(parsed.name, section)) {
                inSection = true;
                insertAt = i + 1;
            }
        } else if (inSection && parsed.kind == ParsedLine::Kind::Key) {
            insertAt = i + 1;
        }
    }
    if (insertAt >= 0) {
        insertLine(insertAt, line);
        return;
    }

    // A blank line separates a new section from non-blank text before it; an empty document gets
    // the header as its first line.
    if (!m_lines.isEmpty() && !m_lines.last().text.trimmed().isEmpty())
        insertLine(m_lines.size(), QByteArray());
    insertLine(m_lines.size(), '[' + section.toUtf8() + ']');
    insertLine(m_lines.size(), line);
}

// Every line from a matching header up to the next header goes, comments and blanks included.
// inSection is set again at each header, so every occurrence is removed. i only advances past kept
// lines.
void IniFile::removeSection(const QString& section) {
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size();) {
        const ParsedLine parsed = classify(m_lines[i].text);
        if (parsed.kind == ParsedLine::Kind::Section)
            inSection = sameName(parsed.name, section);
        if (inSection)
            m_lines.removeAt(i);
        else
            ++i;
    }
}

// Removes the key's lines in every occurrence of the section, not only the first match.
void IniFile::removeKey(const QString& section, const QString& key) {
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size();) {
        const ParsedLine parsed = classify(m_lines[i].text);
        if (parsed.kind == ParsedLine::Kind::Section)
            inSection = sameName(parsed.name, section);
        if (inSection && parsed.kind == ParsedLine::Kind::Key && sameName(parsed.name, key))
            m_lines.removeAt(i);
        else
            ++i;
    }
}

// A section may appear more than once in a hand-edited file; its keys are looked up in
// every occurrence, the first one found wins.
qsizetype IniFile::findKey(const QString& section, const QString& key) const {
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const ParsedLine parsed = classify(m_lines[i].text);
        if (parsed.kind == ParsedLine::Kind::Section)
            inSection = sameName(parsed.name, section);
        else if (inSection && parsed.kind == ParsedLine::Kind::Key && sameName(parsed.name, key))
            return i;
    }
    return -1;
}

// The line before the insertion point gets a full break: an empty one, which a last line may have,
// becomes m_eol, and a lone "\r" is completed. The new line always ends with m_eol, so the file
// ends with a break after any insertion.
void IniFile::insertLine(qsizetype index, const QByteArray& text) {
    if (index > 0) {
        QByteArray& before = m_lines[index - 1].eol;
        if (before.isEmpty())
            before = m_eol;
        else if (before == "\r") // the rest of the break the file was cut in
            before = "\r\n";
    }
    m_lines.insert(index, {text, m_eol});
}

// Lines are joined with their own stored breaks, so a load followed by serialize gives back the
// same bytes.
QByteArray IniFile::serialize() const {
    QByteArray bytes;
    if (m_bom)
        bytes += utf8Bom;
    for (const Line& line : m_lines)
        bytes += line.text + line.eol;
    return bytes;
}

} // namespace rtb
