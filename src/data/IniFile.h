#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace rtb {

// A plain-text ini file that keeps its format: "[Section]" lines open sections, "key=value"
// lines follow. Section and key names compare without letter case; lines this class does
// not understand (comments, garbage, keys before the first section) stay byte for byte.
//
// Reading rules:
// - the key is trimmed of blanks; the value is everything after the first '=', untouched,
//   so that any written string reads back as written;
// - a line whose first non-blank character is ';' is a comment, even if it holds a '=';
// - an integer is decimal only, blanks around it allowed, one optional sign, within 32 bits;
//   anything else ("noon", "", "0x10", "99999999999") gives the default;
// - a boolean is an integer: non-zero is true, not a number gives the default.
// Writing keeps the spelling and place of an existing key; a new key goes after the last key
// of its section, a new section at the end of the file. A value's line breaks are written as
// blanks, because a value spanning lines would turn into other keys or sections.
//
// Memory mode reads the file once at construction (a missing file is an empty document) and
// writes only to memory until updateFile(). WriteThrough mode reads the file for every call
// and writes every change to disk at once, re-reading first so that what another writer put
// into the file meanwhile survives. Every file write replaces the whole file atomically and
// leaves it readable and writable by the owner only.
//
// File errors throw DataError: "Cannot open file ..." when an existing file cannot be read,
// "Cannot create file ..." when it cannot be written.
class IniFile {
public:
    enum class Mode { Memory, WriteThrough };

    IniFile(const QString& path, Mode mode);

    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& path() const { return m_path; }
    Mode mode() const { return m_mode; }

    QString readString(const QString& section, const QString& key, const QString& def) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    // Names as spelled in the file, each once (the first spelling), in file order.
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Removes every "[section]" block with all its lines.
    void eraseSection(const QString& section);
    // Removes every line of the key in the section.
    void deleteKey(const QString& section, const QString& key);

    // Memory mode: writes the whole document to the file. WriteThrough mode: nothing to do,
    // the file is always current.
    void updateFile();

    // The document as it would be written, decoded from UTF-8 (a byte order mark shows as
    // U+FEFF).
    QString text() const;

private:
    struct Line {
        QByteArray text; // without the line break
        QByteArray eol;  // "\n", "\r\n"; for a last line "\r" (cut in its break) or empty
    };

    void refresh() const;
    void load() const;
    void save() const;
    void modify(const std::function<void()>& change);
    void setValue(const QString& section, const QString& key, const QString& value);
    void removeSection(const QString& section);
    void removeKey(const QString& section, const QString& key);
    qsizetype findKey(const QString& section, const QString& key) const;
    void insertLine(qsizetype index, const QByteArray& text);
    QByteArray serialize() const;

    QString m_path;
    Mode m_mode;
    // WriteThrough mode re-reads the document for const reads too.
    mutable QList<Line> m_lines;
    mutable bool m_bom = false;
    mutable QByteArray m_eol = "\n";
};

} // namespace rtb
