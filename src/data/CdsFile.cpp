/*
 * Loads and saves data sets as SQLite files with three tables: dataset holds the set's name, a
 * format number and the key counter, fields describes the columns in order, and rows holds the
 * values. load() checks a file's integrity, tables, header and columns. It then streams the rows
 * through one CellReader per known field straight into the data set's column store, and keeps
 * columns it does not know as raw stored values with their descriptions. saveAll() opens the first
 * target as the main database and attaches the others. Inside one transaction a Writer drops and
 * recreates each file's tables, so that every file changes or none does.
 */
#include "CdsFile.h"

#include "DataError.h"
#include "DataSet.h"
#include "ScopedUmask.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace rtb::CdsFile {

namespace {

// The one format number that readHeader accepts and that Writer stores in the dataset table.
constexpr int kFormat = 1;

// Owns a connection; closes it on every path out.
class Connection {
public:
    // The open result is kept even when opening fails, because SQLite may still return a handle
    // whose message explains the failure; the destructor closes that handle as well.
    Connection(const QString& path, int flags) {
        // SQLite's memory statistics take a global lock on every allocation; nothing here
        // reads them. Must be set before the library's first use.
        static const bool configured = [] {
            sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
            return true;
        }();
        Q_UNUSED(configured);
        const QByteArray p = QFile::encodeName(path);
        // One connection per call, never shared between threads.
        m_rc = sqlite3_open_v2(p.constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        // Extended codes let saveFailureReason tell SQLITE_READONLY_DIRECTORY and the other
        // extended codes apart from their primary code.
        if (m_db)
            sqlite3_extended_result_codes(m_db, 1);
    }
    // Closing a null handle does nothing in SQLite, so a connection that could not be allocated
    // needs no special case here.
    ~Connection() { sqlite3_close_v2(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db() const { return m_db; }
    bool opened() const { return m_rc == SQLITE_OK; }
    // No handle means SQLite could not allocate the connection at all, so there is no message to
    // ask for and a fixed text stands in.
    QString error() const {
        return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
    }

private:
    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_ERROR;
};

class Statement {
public:
    // Passing the byte length saves SQLite a scan for the terminator. A failed prepare leaves m_rc
    // as the error and the statement null, and ok() reports both.
    Statement(sqlite3* db, const QString& sql) {
        const QByteArray utf8 = sql.toUtf8();
        m_rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &m_stmt,
                                  nullptr);
    }
    // Finalizing a null statement does nothing, so a failed prepare is cleaned up the same way as
    // a good one.
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Both are tested because SQL text holding no statement prepares with SQLITE_OK but yields a
    // null statement.
    bool ok() const { return m_rc == SQLITE_OK && m_stmt; }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_ERROR;
};

// Doubles every quote inside the name and wraps the whole in quotes, so a column named a"b is
// written as "a""b" and no name can end the identifier early.
QString quoteIdentifier(const QString& name) {
    QString q = name;
    q.replace(u'"', QLatin1String("\"\""));
    return u'"' + q + u'"';
}

// The column type a field gets in the rows table; every field type not listed is stored as REAL.
QString sqlType(FieldType type) {
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return QStringLiteral("TEXT");
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Boolean:
        return QStringLiteral("INTEGER");
    default:
        return QStringLiteral("REAL");
    }
}

// A NULL value yields no pointer and becomes a null QString. The byte count is passed so that the
// text is not cut at an embedded NUL.
QString columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

// Decodes stored text. False when it is not UTF-8: reading it would replace bytes, and the
// next save would write the replacement over the user's text.
bool decodeUtf8(const char* text, int bytes, QString& out) {
    const auto* b = reinterpret_cast<const unsigned char*>(text);
    // Text that is all ASCII cannot be invalid UTF-8 and converts byte for byte, which skips the
    // decoder for most cells.
    if (std::all_of(b, b + bytes, [](unsigned char c) { return c < 0x80; })) {
        out = QString::fromLatin1(text, bytes);
        return true;
    }
    // A leading byte order mark is part of the text, not an encoding hint.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    out = decoder.decode(QByteArrayView(text, bytes));
    return !decoder.hasError();
}

// Texts such as names, captions and tag lists repeat across thousands of rows: each distinct
// stored text is decoded and checked once, and the cells holding it share the column's text.
// A column whose values turn out to be mostly distinct stops looking after a sample.
class TextCache {
public:
    // The column's reference of a text stored as these bytes, when it was met before.
    const quint32* find(std::string_view bytes) {
        // Texts longer than kLongest bytes are neither looked up nor stored, so every key in the
        // map stays short.
        if (!m_sharing || bytes.size() > kLongest)
            return nullptr;
        // Counts every short text that is looked up; add() compares this count with the number of
        // distinct texts.
        ++m_seen;
        // Rows of one shift or one employee often follow each other.
        if (m_last && bytes == *m_last)
            return &m_lastRef;
        // A hit becomes the new last text, so the next cell with the same bytes is answered
        // without hashing.
        const auto it = m_refs.find(bytes);
        if (it == m_refs.end())
            return nullptr;
        remember(it->first, it->second);
        return &m_lastRef;
    }
    // Called only after a text missed in find(). emplace keeps an existing entry, so a duplicate
    // key keeps its first reference.
    void add(std::string_view bytes, quint32 ref) {
        if (!m_sharing || bytes.size() > kLongest)
            return;
        const auto [it, added] = m_refs.emplace(bytes, ref);
        remember(it->first, ref);
        // Once kSample texts have been looked up, a column whose distinct texts outnumber half of
        // those looked up stops sharing. With 65536 seen and 40000 stored, 80000 exceeds 65536, so
        // the map is freed and find() and add() return at once from then on.
        if (m_seen >= kSample && m_refs.size() * 2 > m_seen) {
            m_sharing = false;
            m_refs = {};
            m_last = nullptr;
        }
    }

private:
    static constexpr size_t kLongest = 64;
    static constexpr size_t kSample = 65536;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void remember(const std::string& bytes, quint32 ref) {
        m_last = &bytes;
        m_lastRef = ref;
    }
    // The transparent hash and std::equal_to<> let find() look up a string_view without building a
    // std::string key first.
    std::unordered_map<std::string, quint32, Hash, std::equal_to<>> m_refs;
    const std::string* m_last = nullptr; // a key of m_refs: nodes stay where they are
    quint32 m_lastRef = 0;
    size_t m_seen = 0;
    bool m_sharing = true;
};

// Every reading failure goes through here, so each message names the file and then gives the
// reason.
[[noreturn]] void failOpen(const QString& path, const QString& reason) {
    throw DataError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
}

// ---- reading -------------------------------------------------------------------------------

void checkIntegrity(const Connection& c, const QString& path) {
    // quick_check returns a single row reading "ok" for a sound file, and otherwise one row per
    // problem; any other result refuses the file and lists those rows.
    Statement check(c.db(), QStringLiteral("PRAGMA quick_check"));
    if (!check.ok())
        failOpen(path, c.error());
    QStringList problems;
    int rc;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW)
        problems << columnText(check.get(), 0);
    // A step that ends in an error rather than SQLITE_DONE means the check itself could not run.
    if (rc != SQLITE_DONE)
        failOpen(path, c.error());
    if (problems != QStringList{QStringLiteral("ok")})
        failOpen(path, QStringLiteral("The file is damaged: %1").arg(problems.join(u"; ")));
}

// Names are lower-cased before the comparison, so a file whose tables are written Rows or DATASET
// still passes.
void requireTables(const Connection& c, const QString& path) {
    Statement tables(c.db(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    if (!tables.ok())
        failOpen(path, c.error());
    QStringList names;
    while (sqlite3_step(tables.get()) == SQLITE_ROW)
        names << columnText(tables.get(), 0).toLower();
    for (const char* required : {"dataset", "fields", "rows"})
        if (!names.contains(QLatin1String(required)))
            failOpen(path, QStringLiteral("The table '%1' is missing; this is not a table file of "
                                          "this program.")
                               .arg(QLatin1String(required)));
}

// Only the first row of dataset is read. The stored name must equal the data set's own, so one
// set's file cannot be loaded into another set.
int readHeader(const Connection& c, const DataSet& ds, const QString& path) {
    Statement header(c.db(), QStringLiteral("SELECT name, format, autoinc FROM dataset"));
    if (!header.ok())
        failOpen(path, c.error());
    if (sqlite3_step(header.get()) != SQLITE_ROW)
        failOpen(path, QStringLiteral("The table 'dataset' is empty."));
    const QString name = columnText(header.get(), 0);
    const qint64 format = sqlite3_column_int64(header.get(), 1);
    if (name != ds.name())
        failOpen(
            path,
            QStringLiteral("The file holds the data set '%1', not '%2'.").arg(name, ds.name()));
    // The storage class is checked as well as the value, so a format stored as the text '1' is
    // refused even though sqlite3_column_int64 would convert it to 1.
    if (sqlite3_column_type(header.get(), 1) != SQLITE_INTEGER || format != kFormat)
        failOpen(path,
                 QStringLiteral("Unsupported file format %1.").arg(columnText(header.get(), 1)));
    const qint64 autoinc = sqlite3_column_int64(header.get(), 2);
    // The counter must fit a non-negative qint32 because it is returned as int and later written
    // back with sqlite3_bind_int.
    if (sqlite3_column_type(header.get(), 2) != SQLITE_INTEGER || autoinc < 0 ||
        autoinc > std::numeric_limits<qint32>::max())
        failOpen(path, QStringLiteral("The key counter %1 in the table 'dataset' is not a whole "
                                      "number from 0 to 2147483647.")
                           .arg(columnText(header.get(), 2)));
    return static_cast<int>(autoinc);
}

// A value as SQLite holds it, for columns that are kept without being understood. False when
// a text is not UTF-8: it could not be written back as it was.
bool readStoredValue(sqlite3_stmt* s, int i, QVariant& out) {
    // Each storage class maps to one variant type: INTEGER to qlonglong, FLOAT to double, TEXT to
    // QString, BLOB to QByteArray, and NULL to an invalid variant. bindStoredValue maps these
    // types back.
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        out = static_cast<qlonglong>(sqlite3_column_int64(s, i));
        return true;
    case SQLITE_FLOAT:
        out = sqlite3_column_double(s, i);
        return true;
    case SQLITE_TEXT: {
        QString text;
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        if (!decodeUtf8(bytes, sqlite3_column_bytes(s, i), text))
            return false;
        out = text;
        return true;
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, i));
        out = QByteArray(bytes, sqlite3_column_bytes(s, i));
        return true;
    }
    default:
        out = QVariant();
        return true;
    }
}

// SQLite's rules for the affinity of a declared column type; a kept column is declared with
// its affinity rather than with the text another tool wrote, so no text from a file ever
// becomes part of a statement.
QString affinityOf(const QString& declared) {
    // The tests run in this order and the first match wins. BIGINT gives INTEGER, VARCHAR(20)
    // gives TEXT, and DOUBLE gives REAL, while a type such as DECIMAL that matches none of them
    // gives NUMERIC.
    const QString type = declared.toUpper();
    if (type.contains(u"INT"))
        return QStringLiteral("INTEGER");
    if (type.contains(u"CHAR") || type.contains(u"CLOB") || type.contains(u"TEXT"))
        return QStringLiteral("TEXT");
    // An empty result makes Writer declare the column with its quoted name alone.
    if (type.isEmpty() || type.contains(u"BLOB"))
        return QString();
    if (type.contains(u"REAL") || type.contains(u"FLOA") || type.contains(u"DOUB"))
        return QStringLiteral("REAL");
    return QStringLiteral("NUMERIC");
}

// Checks the columns the data set needs and returns the ones it does not know, with their
// descriptions, so that a save can keep them.
QList<DataSet::ForeignColumn> checkColumns(const Connection& c, const DataSet& ds,
                                           const QString& path) {
    // Rows of fields are read in stored order. A known field records only its stored type, keyed
    // by its lower-cased name. An unknown one keeps all five stored values so they can be written
    // back unchanged.
    Statement fields(
        c.db(),
        QStringLiteral("SELECT name, type, size, required, label FROM fields ORDER BY pos"));
    if (!fields.ok())
        failOpen(path, c.error());
    QHash<QString, QString> storedTypes;
    QList<QList<QVariant>> foreignDescriptions;
    int rc;
    while ((rc = sqlite3_step(fields.get())) == SQLITE_ROW) {
        const QString name = columnText(fields.get(), 0);
        if (ds.schema().fieldIndex(name) >= 0) {
            storedTypes.insert(name.toLower(), columnText(fields.get(), 1));
            continue;
        }
        QList<QVariant> description(5);
        for (int i = 0; i < 5; ++i) {
            const bool known = readStoredValue(fields.get(), i, description[i]);
            // A text that is not UTF-8, or a NULL name, type, size or required flag, refuses the
            // file; only the label may be NULL.
            if (!known || (i < 4 && description[i].isNull()))
                failOpen(path, QStringLiteral("The description of the column '%1' in the table "
                                              "'fields' is damaged.")
                                   .arg(name));
        }
        foreignDescriptions << description;
    }
    if (rc != SQLITE_DONE)
        failOpen(path, c.error());

    // table_info gives one row per column of rows, with the name in column 1 and the declared type
    // in column 2. Every column outside the schema is kept with its affinity and, for now, no
    // description.
    Statement info(c.db(), QStringLiteral("PRAGMA table_info(rows)"));
    if (!info.ok())
        failOpen(path, c.error());
    QSet<QString> rowColumns;
    QList<DataSet::ForeignColumn> foreign;
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
        const QString name = columnText(info.get(), 1);
        rowColumns.insert(name.toLower());
        if (ds.schema().fieldIndex(name) < 0)
            foreign << DataSet::ForeignColumn{
                name, affinityOf(columnText(info.get(), 2)), true, {}};
    }

    // Every field of the data set needs both a description in fields and a column in rows, and its
    // stored type name must map back to the field's type.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const FieldDef& f = ds.fieldDef(i);
        const QString key = f.name.toLower();
        if (!storedTypes.contains(key) || !rowColumns.contains(key))
            failOpen(path, QStringLiteral("The column '%1' is missing.").arg(f.name));
        const auto type = fieldTypeFromName(storedTypes.value(key));
        if (type != f.type)
            failOpen(path,
                     QStringLiteral("The column '%1' has the type '%2' where '%3' is expected.")
                         .arg(f.name, storedTypes.value(key), fieldTypeName(f.type)));
    }

    // Each description goes with the column it names; one naming no column is kept alone.
    for (QList<QVariant>& description : foreignDescriptions) {
        const QString name = description.at(0).toString();
        // A column takes only one description: once it is filled the description is no longer
        // empty, so a second description with the same name becomes its own entry with holdsValues
        // false, which Writer puts only into fields.
        const auto column = std::find_if(foreign.begin(), foreign.end(), [&](const auto& f) {
            return f.holdsValues && f.description.isEmpty() &&
                   f.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (column != foreign.end())
            column->description = std::move(description);
        else
            foreign << DataSet::ForeignColumn{name, QString(), false, std::move(description)};
    }
    return foreign;
}

// Renders a stored value for an error message, in a form that is never the raw bytes themselves.
QString describeStoredValue(sqlite3_stmt* s, int i) {
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(s, i));
    case SQLITE_FLOAT:
        return QString::number(sqlite3_column_double(s, i), 'g', 17);
    case SQLITE_TEXT: {
        QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                         sqlite3_column_bytes(s, i));
        for (QChar& ch : text)
            if (ch.category() == QChar::Other_Control)
                ch = u' ';
        // Control characters have already become spaces; a text over 40 characters is then cut to
        // 40 and ends with an ellipsis, which keeps the message to one readable line.
        if (text.size() > 40)
            text = text.left(40) + u'\u2026';
        return QStringLiteral("the text '%1'").arg(text);
    }
    case SQLITE_BLOB:
        return QStringLiteral("binary data (%1 bytes)").arg(sqlite3_column_bytes(s, i));
    default:
        return QStringLiteral("no value");
    }
}

// Counts characters rather than UTF-16 units by leaving out each low surrogate: "a" followed by
// one emoji has size 3 but counts 2.
int characterCount(const QString& text) {
    return static_cast<int>(text.size() - std::count_if(text.cbegin(), text.cend(), [](QChar c) {
                                return c.isLowSurrogate();
                            }));
}

// Reads the stored value of one cell into the form its column keeps. A value the column
// cannot hold as it is would come back changed after a save, so it refuses the file instead,
// naming the row and the column.
class CellReader {
public:
    // Holds references only, so the path and the field definition must outlive the reader; load()
    // keeps both alive for the whole read.
    CellReader(const QString& path, const FieldDef& field) : m_path(path), m_field(field) {}

    // Puts the value into the column `column` of the row at `slot`.
    void read(sqlite3_stmt* s, int i, qint64 row, ColumnStore& store, quint32 slot, int column) {
        const int stored = sqlite3_column_type(s, i);
        switch (m_field.type) {
        case FieldType::String:
        case FieldType::Memo: {
            // Text columns accept only TEXT, because a number stored there would come back as text
            // after a save.
            if (stored != SQLITE_TEXT)
                refuse(s, i, row, QStringLiteral("%1 is not text"));
            const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            // setKeyText is tried for every memo and for any text that fits the column's size in
            // bytes; when it declines, the value goes on through the cache and the decoder below.
            const int bytes = sqlite3_column_bytes(s, i);
            // A key that fits is held as its bytes, read without a string in between.
            if (data && (m_field.type == FieldType::Memo || bytes <= m_field.size) &&
                store.setKeyText(slot, column, data, bytes))
                return;
            // Without a data pointer the view is empty and the cache is skipped, so an empty text
            // is stored.
            const std::string_view view(data ? data : "", size_t(bytes));
            // A text met before in this column is stored as a reference to the earlier one, with
            // no decoding and no size check; it passed both when it was first added.
            if (const quint32* ref = data ? m_texts.find(view) : nullptr) {
                store.shareText(slot, column, *ref);
                return;
            }
            QString text;
            if (data && !decodeUtf8(data, bytes, text))
                refuse(s, i, row, QStringLiteral("the text is not UTF-8"));
            // size() counts UTF-16 units, which is never fewer than the characters, so the slower
            // count runs only when the quick test already fails. A 10-character column holding 6
            // emoji has size 12 but 6 characters and is accepted.
            if (m_field.type == FieldType::String && text.size() > m_field.size &&
                characterCount(text) > m_field.size)
                refuse(s, i, row,
                       QStringLiteral("%1 has ") + QString::number(characterCount(text)) +
                           QStringLiteral(" characters, more than the ") +
                           QString::number(m_field.size) + QStringLiteral(" the column holds"));
            store.setText(slot, column, text);
            // A text enters the cache only when the store hands back a reference for it, and it is
            // keyed by its raw stored bytes.
            if (quint32 ref; data && store.textRef(slot, column, ref))
                m_texts.add(view, ref);
            return;
        }
        case FieldType::Integer:
        case FieldType::AutoInc: {
            // The storage class is checked along with the range, so 3.7 or '12' in an integer
            // column is refused rather than cut or converted.
            const qint64 number = sqlite3_column_int64(s, i);
            if (stored != SQLITE_INTEGER || number < std::numeric_limits<qint32>::min() ||
                number > std::numeric_limits<qint32>::max())
                refuse(s, i, row,
                       QStringLiteral("%1 is not a whole number from -2147483648 to 2147483647"));
            store.setInteger(slot, column, static_cast<qint32>(number));
            return;
        }
        case FieldType::Boolean: {
            const qint64 number = sqlite3_column_int64(s, i);
            // Only the integers 0 and 1 are accepted; 2, or the text 'true', would not be stored
            // back in the same form.
            if (stored != SQLITE_INTEGER || (number != 0 && number != 1))
                refuse(s, i, row, QStringLiteral("%1 is not 0 or 1 (no or yes)"));
            store.setBoolean(slot, column, number != 0);
            return;
        }
        default: {
            // Whole numbers beyond 2^53 have no exact double.
            constexpr qint64 exact = qint64(1) << 53;
            // An INTEGER is accepted up to 2^53 either way and then read as a double, so 2^53
            // passes while 2^53 + 1, which a double would round, is refused. TEXT and BLOB values
            // are refused too.
            if (stored == SQLITE_INTEGER) {
                const qint64 number = sqlite3_column_int64(s, i);
                if (number > exact || number < -exact)
                    refuse(s, i, row, QStringLiteral("%1 is too large to be kept exactly"));
            } else if (stored != SQLITE_FLOAT) {
                refuse(s, i, row, QStringLiteral("%1 is not a number"));
            }
            store.setNumber(slot, column, sqlite3_column_double(s, i));
            return;
        }
        }
    }

private:
    // `what` holds %1 for the value.
    [[noreturn]] void refuse(sqlite3_stmt* s, int i, qint64 row, const QString& what) {
        // The row number counts rows in rowid order from 1. When `what` has no %1 it is used as it
        // stands, without describing the stored value.
        failOpen(m_path,
                 QStringLiteral("Row %1, column '%2': %3.")
                     .arg(row)
                     .arg(m_field.name,
                          what.contains(u"%1") ? what.arg(describeStoredValue(s, i)) : what));
    }

    const QString& m_path;
    const FieldDef& m_field;
    // Each field has its own cache, so only cells of the same column share texts.
    TextCache m_texts;
};

// ---- writing -------------------------------------------------------------------------------

QString systemReason(int error) {
    // strerror's text is in the local encoding, so it is decoded with fromLocal8Bit rather than as
    // UTF-8.
    return QString::fromLocal8Bit(std::strerror(error));
}

QString unwritableFolder(const QString& path, int error) {
    return QStringLiteral("The folder \"%1\" cannot be written to: %2.")
        .arg(QFileInfo(path).absolutePath(), systemReason(error));
}

// Why SQLite could not write, in words a user can act on. SQLite creates a journal beside each
// file, so a folder that cannot be written to fails a save even when the file itself can be;
// the folder is then named rather than SQLite's "attempt to write a readonly database".
QString saveFailureReason(sqlite3* db, const QString& path) {
    // The primary code is the low byte of the extended code, so one test of primary covers every
    // extended variant of an error.
    const int extended = sqlite3_extended_errcode(db);
    const int primary = extended & 0xff;
    const int system = sqlite3_system_errno(db);
    const bool denied = system == EACCES || system == EPERM || system == EROFS;
    // When SQLite recorded no errno, EACCES gives the system's wording for the folder message.
    if (extended == SQLITE_READONLY_DIRECTORY ||
        (denied &&
         (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_IOERR)))
        return unwritableFolder(path, system ? system : EACCES);
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    // Other file-level failures show SQLite's message followed by the system's reason in
    // parentheses.
    if (system != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN ||
                        primary == SQLITE_FULL || primary == SQLITE_READONLY))
        return QStringLiteral("%1 (%2)").arg(message, systemReason(system));
    return message;
}

[[noreturn]] void failSave(sqlite3* db, const QString& path) {
    throw DataError(
        QStringLiteral("Cannot create file \"%1\". %2").arg(path, saveFailureReason(db, path)));
}

// A new table file is created 0600 before SQLite opens it: it may hold pay rates and social
// security numbers. SQLite gives its journal the same permissions.
void prepareFile(const QString& path) {
    // O_CREAT without O_TRUNC leaves an existing file's contents in place. The open mode applies
    // only to a new file, so fchmod also sets an existing file to 0600.
    const QByteArray p = QFile::encodeName(path);
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        // A file that is not there yet cannot be made because of its folder.
        const bool folder = (error == EACCES || error == EROFS) && !QFileInfo::exists(path);
        throw DataError(
            QStringLiteral("Cannot create file \"%1\". %2")
                .arg(path, folder ? unwritableFolder(path, error) : systemReason(error)));
    }
    ::fchmod(fd, 0600);
    ::close(fd);
}

// Writes one data set into the schema it is given, "main" or an attached name, within the caller's
// transaction. Every failed step throws through failSave, which names this target's file.
class Writer {
public:
    Writer(sqlite3* db, const QString& schemaName, const QString& path)
        : m_db(db), m_schema(schemaName), m_path(path) {}

    void write(const DataSet& ds) {
        // The old tables are dropped first, so the file ends up holding exactly this data set; a
        // newly created file simply has none to drop.
        exec(QStringLiteral("DROP TABLE IF EXISTS %1.rows").arg(m_schema));
        exec(QStringLiteral("DROP TABLE IF EXISTS %1.fields").arg(m_schema));
        exec(QStringLiteral("DROP TABLE IF EXISTS %1.dataset").arg(m_schema));
        exec(QStringLiteral("CREATE TABLE %1.dataset (name TEXT NOT NULL, format INTEGER NOT NULL, "
                            "autoinc INTEGER NOT NULL)")
                 .arg(m_schema));
        exec(QStringLiteral("CREATE TABLE %1.fields (pos INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                            "type TEXT NOT NULL, size INTEGER NOT NULL, required INTEGER NOT NULL, "
                            "label TEXT)")
                 .arg(m_schema));
        QStringList columns;
        QStringList params;
        // Known fields become columns in field order, followed by the kept columns that hold
        // values in their loaded order. The insert's placeholders follow the same order, and
        // writeRows binds by it.
        for (int i = 0; i < ds.fieldCount(); ++i) {
            columns << quoteIdentifier(ds.fieldDef(i).name) + u' ' + sqlType(ds.fieldDef(i).type);
            params << QStringLiteral("?");
        }
        for (const DataSet::ForeignColumn& f : ds.foreignColumns()) {
            if (!f.holdsValues)
                continue;
            // trimmed() drops the trailing space when the affinity is empty, leaving the quoted
            // name alone.
            columns << QString(quoteIdentifier(f.name) + u' ' + f.affinity).trimmed();
            params << QStringLiteral("?");
        }
        exec(QStringLiteral("CREATE TABLE %1.rows (%2)").arg(m_schema, columns.join(u", ")));

        {
            Statement header(
                m_db, QStringLiteral("INSERT INTO %1.dataset VALUES (?, ?, ?)").arg(m_schema));
            check(header.ok());
            const QByteArray name = ds.name().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, so the local QByteArray may go away
            // after the bind.
            sqlite3_bind_text(header.get(), 1, name.constData(), name.size(), SQLITE_TRANSIENT);
            sqlite3_bind_int(header.get(), 2, kFormat);
            sqlite3_bind_int(header.get(), 3, ds.autoIncLast());
            check(sqlite3_step(header.get()) == SQLITE_DONE);
        }
        {
            Statement fields(
                m_db,
                QStringLiteral("INSERT INTO %1.fields VALUES (?, ?, ?, ?, ?, ?)").arg(m_schema));
            check(fields.ok());
            for (int i = 0; i < ds.fieldCount(); ++i) {
                const FieldDef& f = ds.fieldDef(i);
                const QByteArray name = f.name.toUtf8();
                const QByteArray type = fieldTypeName(f.type).toUtf8();
                const QByteArray label = f.label.toUtf8();
                // Positions start at 1 in field order, and checkColumns reads them back with ORDER
                // BY pos.
                sqlite3_bind_int(fields.get(), 1, i + 1);
                sqlite3_bind_text(fields.get(), 2, name.constData(), name.size(), SQLITE_TRANSIENT);
                sqlite3_bind_text(fields.get(), 3, type.constData(), type.size(), SQLITE_TRANSIENT);
                sqlite3_bind_int(fields.get(), 4, f.size);
                sqlite3_bind_int(fields.get(), 5, f.required ? 1 : 0);
                // An empty label is stored as NULL rather than as an empty text.
                if (f.label.isEmpty())
                    sqlite3_bind_null(fields.get(), 6);
                else
                    sqlite3_bind_text(fields.get(), 6, label.constData(), label.size(),
                                      SQLITE_TRANSIENT);
                check(sqlite3_step(fields.get()) == SQLITE_DONE);
                // Resetting lets the statement run again for the next field; each of its
                // parameters is bound again before the next step.
                sqlite3_reset(fields.get());
            }
            // Descriptions of kept columns are numbered after the known fields, and each stored
            // value goes back into the parameters from 2 on.
            int pos = ds.fieldCount();
            for (const DataSet::ForeignColumn& f : ds.foreignColumns()) {
                // A kept column found only in rows, with no description, gets no row in fields.
                if (f.description.isEmpty())
                    continue;
                sqlite3_bind_int(fields.get(), 1, ++pos);
                for (int k = 0; k < f.description.size(); ++k)
                    bindStoredValue(fields.get(), k + 2, f.description.at(k));
                check(sqlite3_step(fields.get()) == SQLITE_DONE);
                sqlite3_reset(fields.get());
            }
        }
        writeRows(ds, params.join(u", "));
    }

private:
    void writeRows(const DataSet& ds, const QString& params) {
        Statement insert(m_db,
                         QStringLiteral("INSERT INTO %1.rows VALUES (%2)").arg(m_schema, params));
        check(insert.ok());
        sqlite3_stmt* stmt = insert.get();
        const int columns = ds.fieldCount();
        const int keptColumns =
            static_cast<int>(std::count_if(ds.foreignColumns().cbegin(), ds.foreignColumns().cend(),
                                           [](const auto& f) { return f.holdsValues; }));
        std::vector<FieldType> types(columns);
        for (int i = 0; i < columns; ++i)
            types[i] = ds.fieldDef(i).type;
        QByteArray utf8;
        // One row's values at a time; each stays alive until the row is stepped, so SQLite may
        // read a bound text where it lies.
        // Texts and keys are bound where the columns hold them (a key as its characters).
        QList<QVariant> row(columns);
        const ColumnStore& store = ds.storedColumns();
        // One key buffer per column. Each buffer is bound with SQLITE_STATIC, so it must stay
        // untouched until the row has been stepped, and no column reuses another's.
        std::vector<std::array<char, 38>> keys(static_cast<size_t>(columns));
        for (int r = 0; r < ds.storedRowCount(); ++r) {
            const quint32 slot = ds.storedSlot(r);
            for (int i = 0; i < columns; ++i) {
                const int param = i + 1;
                if (types[i] == FieldType::String || types[i] == FieldType::Memo) {
                    // A text the store holds as a QString is bound as UTF-16 without a copy. The
                    // length is given in bytes, two per QChar.
                    if (const QString* text = store.text(slot, i)) {
                        sqlite3_bind_text16(stmt, param, text->utf16(),
                                            static_cast<int>(text->size() * 2), SQLITE_STATIC);
                        continue;
                    }
                    // A key the store can write out is bound from that column's own buffer.
                    if (store.keyLatin1(slot, i, keys[size_t(i)].data())) {
                        sqlite3_bind_text(stmt, param, keys[size_t(i)].data(), 38, SQLITE_STATIC);
                        continue;
                    }
                }
                // Other cells pass through a variant kept in row[i], so a string bound from it
                // stays alive until the step.
                row[i] = store.value(slot, i);
                const QVariant& v = row.at(i);
                // Invalid or null values are written as NULL, which load skips, leaving the cell
                // empty again.
                if (!v.isValid() || v.isNull()) {
                    sqlite3_bind_null(stmt, param);
                    continue;
                }
                switch (types[i]) {
                case FieldType::String:
                case FieldType::Memo: {
                    const auto* text = static_cast<const QString*>(v.constData());
                    // A QString is bound in place. Any other type is converted into the shared
                    // utf8 buffer and copied by SQLite, because the next such cell overwrites that
                    // buffer.
                    if (v.typeId() == QMetaType::QString) {
                        sqlite3_bind_text16(stmt, param, text->utf16(),
                                            static_cast<int>(text->size() * 2), SQLITE_STATIC);
                    } else {
                        utf8 = v.toString().toUtf8();
                        sqlite3_bind_text(stmt, param, utf8.constData(), utf8.size(),
                                          SQLITE_TRANSIENT);
                    }
                    break;
                }
                case FieldType::Integer:
                case FieldType::AutoInc:
                    // An int is read straight from the variant; any other type goes through
                    // toLongLong.
                    sqlite3_bind_int64(stmt, param,
                                       v.typeId() == QMetaType::Int
                                           ? *static_cast<const int*>(v.constData())
                                           : v.toLongLong());
                    break;
                case FieldType::Boolean:
                    // Booleans are stored as 0 or 1, the only values CellReader accepts back.
                    sqlite3_bind_int(stmt, param, v.toBool() ? 1 : 0);
                    break;
                default:
                    // Reading the stored double directly skips Qt's conversion machinery,
                    // which is most of the cost of a cell.
                    sqlite3_bind_double(stmt, param,
                                        v.typeId() == QMetaType::Double
                                            ? *static_cast<const double*>(v.constData())
                                            : v.toDouble());
                    break;
                }
            }
            // Kept values follow the known columns. A row holding fewer kept values than there are
            // kept columns gets NULL for the rest.
            const QList<QVariant>& foreign = ds.storedForeignValues(r);
            for (int k = 0; k < keptColumns; ++k)
                bindStoredValue(stmt, columns + k + 1,
                                k < foreign.size() ? foreign.at(k) : QVariant());
            check(sqlite3_step(stmt) == SQLITE_DONE);
            // The reset keeps the prepared insert for the next row; each of its parameters is
            // bound again before that row is stepped.
            sqlite3_reset(stmt);
        }
    }

    // Kept values go back with the storage class they were read with.
    static void bindStoredValue(sqlite3_stmt* stmt, int param, const QVariant& v) {
        // Any type other than these four, an invalid variant included, is written as NULL.
        switch (v.typeId()) {
        case QMetaType::LongLong:
            sqlite3_bind_int64(stmt, param, v.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(stmt, param, v.toDouble());
            break;
        case QMetaType::QString: {
            const QByteArray text = v.toString().toUtf8();
            sqlite3_bind_text(stmt, param, text.constData(), text.size(), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            sqlite3_bind_blob(stmt, param, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
            break;
        }
        default:
            sqlite3_bind_null(stmt, param);
            break;
        }
    }

    // sqlite3_exec runs every statement in the text, and any failure ends the save through
    // check().
    void exec(const QString& sql) {
        const QByteArray utf8 = sql.toUtf8();
        check(sqlite3_exec(m_db, utf8.constData(), nullptr, nullptr, nullptr) == SQLITE_OK);
    }

    void check(bool ok) {
        if (!ok)
            failSave(m_db, m_path);
    }

    sqlite3* m_db;
    QString m_schema;
    QString m_path;
};

void execOrThrow(sqlite3* db, const char* sql, const QString& path) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        failSave(db, path);
}

} // namespace

// Closes the data set first. Each refusal from here on throws a DataError whose message starts
// with this path.
void load(DataSet& ds, const QString& path) {
    ds.close();
    const QFileInfo info(path);
    // A missing path, a folder or an unreadable file is reported in the system's words before
    // SQLite is involved.
    if (!info.exists())
        failOpen(path, QString::fromLocal8Bit(std::strerror(ENOENT)));
    if (info.isDir())
        failOpen(path, QString::fromLocal8Bit(std::strerror(EISDIR)));
    if (!info.isReadable())
        failOpen(path, QString::fromLocal8Bit(std::strerror(EACCES)));

    // Read-write when allowed, so that a journal left by a save that was cut short (a crash,
    // power loss) is rolled back here and the file reads as it was before that save.
    Connection c(path, info.isWritable() ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
    if (!c.opened())
        failOpen(path, c.error());
    // The result is not checked; the read goes on the same way whether or not the setting takes
    // effect.
    sqlite3_exec(c.db(), "PRAGMA mmap_size = 268435456", nullptr, nullptr, nullptr);
    // The checks run in order of dependence: integrity, then the three tables, the header and the
    // columns. Each throws on the first problem it finds.
    checkIntegrity(c, path);
    requireTables(c, path);
    int autoIncLast = readHeader(c, ds, path);
    QList<DataSet::ForeignColumn> foreign = checkColumns(c, ds, path);

    QStringList columns;
    for (int i = 0; i < ds.fieldCount(); ++i)
        columns << quoteIdentifier(ds.fieldDef(i).name);
    for (const DataSet::ForeignColumn& f : foreign)
        if (f.holdsValues)
            columns << quoteIdentifier(f.name);
    // Known fields come first, in field order, so result column i is field i, and kept columns
    // follow from index count on. ORDER BY rowid keeps the rows in their stored order.
    Statement select(c.db(),
                     QStringLiteral("SELECT %1 FROM rows ORDER BY rowid").arg(columns.join(u", ")));
    if (!select.ok())
        failOpen(path, c.error());

    const int count = ds.fieldCount();
    const int foreignCount = static_cast<int>(columns.size()) - count;
    size_t expected = 0;
    {
        // The count only sizes the data set's storage in advance; when it cannot be read, expected
        // stays 0 and loading goes on.
        Statement rowCount(c.db(), QStringLiteral("SELECT count(*) FROM rows"));
        if (rowCount.ok() && sqlite3_step(rowCount.get()) == SQLITE_ROW)
            expected = static_cast<size_t>(sqlite3_column_int64(rowCount.get(), 0));
    }
    // One reader per known field, each with its own text cache for that column.
    std::vector<CellReader> readers;
    readers.reserve(count);
    for (int i = 0; i < count; ++i)
        readers.emplace_back(path, ds.fieldDef(i));
    // The values go straight into the table's columns; a refused file leaves it closed.
    ds.beginLoad(std::move(foreign), expected);
    try {
        ColumnStore& store = ds.loadingColumns();
        qint64 rowNumber = 0;
        int rc;
        sqlite3_stmt* s = select.get();
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            ++rowNumber;
            // appendLoadedRow gives the slot that this row's readers and kept values are written
            // to.
            const quint32 slot = ds.appendLoadedRow();
            for (int i = 0; i < count; ++i) {
                // A NULL cell is left as the new row holds it and does not affect the key counter.
                if (sqlite3_column_type(s, i) == SQLITE_NULL)
                    continue;
                // read() throws before the counter is looked at, so only accepted keys raise it:
                // with a stored counter of 10 and a key of 15, autoIncLast ends at 15.
                readers[i].read(s, i, rowNumber, store, slot, i);
                // A counter behind the stored keys would hand a key out twice.
                if (ds.fieldDef(i).type == FieldType::AutoInc)
                    autoIncLast =
                        std::max(autoIncLast, static_cast<int>(sqlite3_column_int64(s, i)));
            }
            if (foreignCount > 0) {
                // Kept values are read in their stored form; a text that is not UTF-8 refuses the
                // file because it could not be written back as it was.
                QList<QVariant> kept(foreignCount);
                for (int k = 0; k < foreignCount; ++k)
                    if (!readStoredValue(s, count + k, kept[k]))
                        failOpen(path,
                                 QStringLiteral("Row %1, column '%2': the text is not UTF-8.")
                                     .arg(rowNumber)
                                     .arg(QString::fromUtf8(sqlite3_column_name(s, count + k))));
                ds.setLoadedForeignValues(slot, std::move(kept));
            }
        }
        // The loop also ends on an error, which must not pass for the end of the rows.
        if (rc != SQLITE_DONE)
            failOpen(path, c.error());
    } catch (...) {
        // Any failure, from a reader or from SQLite, closes the partly loaded data set before the
        // error goes on to the caller.
        ds.close();
        throw;
    }
    // The counter handed over is the larger of the header's value and the highest stored key.
    ds.finishLoad(autoIncLast);
}

// Saves every target in one transaction, so either all files change or none do; an empty list does
// nothing.
void saveAll(const std::vector<Target>& targets) {
    if (targets.empty())
        return;
    // SQLite creates the super-journal through the umask, not with the files' mode; none of
    // what the save creates is for other users' eyes.
    const ScopedUmask ownerOnly(077);
    // Each file exists with mode 0600 before any connection opens it.
    for (const Target& t : targets)
        prepareFile(t.path);

    // The first file is the main database: a transaction over attached files commits
    // atomically only when the main database is a real file in rollback-journal mode.
    const QString& mainPath = targets.front().path;
    Connection c(mainPath, SQLITE_OPEN_READWRITE);
    // A connection with no handle has no SQLite error to explain, so its fixed out-of-memory text
    // is used.
    if (!c.opened()) {
        if (!c.db())
            throw DataError(
                QStringLiteral("Cannot create file \"%1\". %2").arg(mainPath, c.error()));
        failSave(c.db(), mainPath);
    }
    sqlite3* db = c.db();
    // Waits up to 2000 milliseconds for another connection's lock before a step fails as busy.
    sqlite3_busy_timeout(db, 2000);

    std::vector<QString> schemas;
    for (size_t i = 0; i < targets.size(); ++i) {
        // Attached files take the schema names t1, t2 and so on in target order. The name goes
        // into the SQL text, while the path is bound as a parameter.
        QString schema = i == 0 ? QStringLiteral("main") : QStringLiteral("t%1").arg(i);
        if (i > 0) {
            Statement attach(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema));
            const QByteArray p = QFile::encodeName(targets[i].path);
            if (attach.ok())
                sqlite3_bind_text(attach.get(), 1, p.constData(), p.size(), SQLITE_TRANSIENT);
            if (!attach.ok() || sqlite3_step(attach.get()) != SQLITE_DONE)
                failSave(db, targets[i].path);
        }
        // DELETE keeps each file in rollback-journal mode, which an atomic commit over attached
        // files requires.
        const QByteArray pragmas = QStringLiteral("PRAGMA %1.journal_mode = DELETE; "
                                                  "PRAGMA %1.cache_size = -65536")
                                       .arg(schema)
                                       .toUtf8();
        execOrThrow(db, pragmas.constData(), targets[i].path);
        schemas.push_back(schema);
    }

    // IMMEDIATE takes the write lock at once, so a file that is busy fails here, before any table
    // has been dropped.
    execOrThrow(db, "BEGIN IMMEDIATE", mainPath);
    try {
        for (size_t i = 0; i < targets.size(); ++i)
            Writer(db, schemas[i], targets[i].path).write(*targets[i].dataSet);
        execOrThrow(db, "COMMIT", mainPath);
    } catch (...) {
        // The rollback's own result is ignored so that the first error is the one thrown; the
        // tables Writer dropped come back with the rollback.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace rtb::CdsFile
