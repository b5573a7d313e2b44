#include "CdsFile.h"

#include "DataError.h"
#include "DataSet.h"
#include "ScopedUmask.h"

#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rtb::CdsFile {

namespace {

constexpr int kFormat = 1;

// Owns a connection; closes it on every path out.
class Connection {
public:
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
        if (m_db)
            sqlite3_extended_result_codes(m_db, 1);
    }
    ~Connection() { sqlite3_close_v2(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db() const { return m_db; }
    bool opened() const { return m_rc == SQLITE_OK; }
    QString error() const {
        return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
    }

private:
    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_ERROR;
};

class Statement {
public:
    Statement(sqlite3* db, const QString& sql) {
        const QByteArray utf8 = sql.toUtf8();
        m_rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &m_stmt,
                                  nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_rc == SQLITE_OK && m_stmt; }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_ERROR;
};

QString quoteIdentifier(const QString& name) {
    QString q = name;
    q.replace(u'"', QLatin1String("\"\""));
    return u'"' + q + u'"';
}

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

QString columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

// Texts such as names, captions and tag lists repeat across thousands of rows; sharing one
// string per distinct value saves an allocation per cell. A column whose values turn out to be
// mostly distinct (keys) stops sharing after a sample.
class TextPool {
public:
    QString take(sqlite3_stmt* stmt, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        const int bytes = sqlite3_column_bytes(stmt, column);
        if (!text)
            return QString();
        if (!m_sharing || bytes > 64)
            return QString::fromUtf8(text, bytes);
        // A raw view of SQLite's buffer: looking up copies nothing.
        const QByteArray view = QByteArray::fromRawData(text, bytes);
        const auto it = m_pool.constFind(view);
        ++m_seen;
        if (it != m_pool.cend())
            return it.value();
        QString value = QString::fromUtf8(text, bytes);
        m_pool.insert(QByteArray(text, bytes), value);
        if (m_seen >= 512 && m_pool.size() * 2 > m_seen) {
            m_sharing = false;
            m_pool.clear();
        }
        return value;
    }

private:
    QHash<QByteArray, QString> m_pool;
    int m_seen = 0;
    bool m_sharing = true;
};

[[noreturn]] void failOpen(const QString& path, const QString& reason) {
    throw DataError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
}

// ---- reading -------------------------------------------------------------------------------

void checkIntegrity(const Connection& c, const QString& path) {
    Statement check(c.db(), QStringLiteral("PRAGMA quick_check"));
    if (!check.ok())
        failOpen(path, c.error());
    QStringList problems;
    int rc;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW)
        problems << columnText(check.get(), 0);
    if (rc != SQLITE_DONE)
        failOpen(path, c.error());
    if (problems != QStringList{QStringLiteral("ok")})
        failOpen(path, QStringLiteral("The file is damaged: %1").arg(problems.join(u"; ")));
}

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

int readHeader(const Connection& c, const DataSet& ds, const QString& path) {
    Statement header(c.db(), QStringLiteral("SELECT name, format, autoinc FROM dataset"));
    if (!header.ok())
        failOpen(path, c.error());
    if (sqlite3_step(header.get()) != SQLITE_ROW)
        failOpen(path, QStringLiteral("The table 'dataset' is empty."));
    const QString name = columnText(header.get(), 0);
    const int format = sqlite3_column_int(header.get(), 1);
    const int autoinc = sqlite3_column_int(header.get(), 2);
    if (name != ds.name())
        failOpen(
            path,
            QStringLiteral("The file holds the data set '%1', not '%2'.").arg(name, ds.name()));
    if (format != kFormat)
        failOpen(path, QStringLiteral("Unsupported file format %1.").arg(format));
    return autoinc;
}

void checkColumns(const Connection& c, const DataSet& ds, const QString& path) {
    Statement fields(c.db(), QStringLiteral("SELECT name, type FROM fields ORDER BY pos"));
    if (!fields.ok())
        failOpen(path, c.error());
    QHash<QString, QString> storedTypes;
    while (sqlite3_step(fields.get()) == SQLITE_ROW)
        storedTypes.insert(columnText(fields.get(), 0).toLower(), columnText(fields.get(), 1));

    Statement info(c.db(), QStringLiteral("PRAGMA table_info(rows)"));
    if (!info.ok())
        failOpen(path, c.error());
    QSet<QString> rowColumns;
    while (sqlite3_step(info.get()) == SQLITE_ROW)
        rowColumns.insert(columnText(info.get(), 1).toLower());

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
}

// ---- writing -------------------------------------------------------------------------------

// A new table file is created 0600 before SQLite opens it: it may hold pay rates and social
// security numbers. SQLite gives its journal the same permissions.
void prepareFile(const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DataError(QStringLiteral("Cannot create file \"%1\". %2")
                            .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    ::fchmod(fd, 0600);
    ::close(fd);
}

class Writer {
public:
    Writer(sqlite3* db, const QString& schemaName, const QString& path)
        : m_db(db), m_schema(schemaName), m_path(path) {}

    void write(const DataSet& ds) {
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
        for (int i = 0; i < ds.fieldCount(); ++i) {
            columns << quoteIdentifier(ds.fieldDef(i).name) + u' ' + sqlType(ds.fieldDef(i).type);
            params << QStringLiteral("?");
        }
        exec(QStringLiteral("CREATE TABLE %1.rows (%2)").arg(m_schema, columns.join(u", ")));

        {
            Statement header(
                m_db, QStringLiteral("INSERT INTO %1.dataset VALUES (?, ?, ?)").arg(m_schema));
            check(header.ok());
            const QByteArray name = ds.name().toUtf8();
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
                sqlite3_bind_int(fields.get(), 1, i + 1);
                sqlite3_bind_text(fields.get(), 2, name.constData(), name.size(), SQLITE_TRANSIENT);
                sqlite3_bind_text(fields.get(), 3, type.constData(), type.size(), SQLITE_TRANSIENT);
                sqlite3_bind_int(fields.get(), 4, f.size);
                sqlite3_bind_int(fields.get(), 5, f.required ? 1 : 0);
                if (f.label.isEmpty())
                    sqlite3_bind_null(fields.get(), 6);
                else
                    sqlite3_bind_text(fields.get(), 6, label.constData(), label.size(),
                                      SQLITE_TRANSIENT);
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
        std::vector<FieldType> types(columns);
        for (int i = 0; i < columns; ++i)
            types[i] = ds.fieldDef(i).type;
        QByteArray utf8;
        for (int r = 0; r < ds.storedRowCount(); ++r) {
            const QList<QVariant>& row = ds.storedRow(r);
            for (int i = 0; i < columns; ++i) {
                const QVariant& v = row.at(i);
                const int param = i + 1;
                if (!v.isValid() || v.isNull()) {
                    sqlite3_bind_null(stmt, param);
                    continue;
                }
                switch (types[i]) {
                case FieldType::String:
                case FieldType::Memo: {
                    // The row outlives the step, so SQLite may read the text where it lies.
                    const auto* text = static_cast<const QString*>(v.constData());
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
                    sqlite3_bind_int64(stmt, param,
                                       v.typeId() == QMetaType::Int
                                           ? *static_cast<const int*>(v.constData())
                                           : v.toLongLong());
                    break;
                case FieldType::Boolean:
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
            check(sqlite3_step(stmt) == SQLITE_DONE);
            sqlite3_reset(stmt);
        }
    }

    void exec(const QString& sql) {
        const QByteArray utf8 = sql.toUtf8();
        check(sqlite3_exec(m_db, utf8.constData(), nullptr, nullptr, nullptr) == SQLITE_OK);
    }

    void check(bool ok) {
        if (!ok)
            throw DataError(QStringLiteral("Cannot create file \"%1\". %2")
                                .arg(m_path, QString::fromUtf8(sqlite3_errmsg(m_db))));
    }

    sqlite3* m_db;
    QString m_schema;
    QString m_path;
};

void execOrThrow(sqlite3* db, const char* sql, const QString& path) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DataError(QStringLiteral("Cannot create file \"%1\". %2")
                            .arg(path, QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace

void load(DataSet& ds, const QString& path) {
    ds.close();
    const QFileInfo info(path);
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
    sqlite3_exec(c.db(), "PRAGMA mmap_size = 268435456", nullptr, nullptr, nullptr);
    checkIntegrity(c, path);
    requireTables(c, path);
    int autoIncLast = readHeader(c, ds, path);
    checkColumns(c, ds, path);

    QStringList columns;
    for (int i = 0; i < ds.fieldCount(); ++i)
        columns << quoteIdentifier(ds.fieldDef(i).name);
    Statement select(c.db(),
                     QStringLiteral("SELECT %1 FROM rows ORDER BY rowid").arg(columns.join(u", ")));
    if (!select.ok())
        failOpen(path, c.error());

    const int count = ds.fieldCount();
    std::vector<QList<QVariant>> rows;
    {
        Statement rowCount(c.db(), QStringLiteral("SELECT count(*) FROM rows"));
        if (rowCount.ok() && sqlite3_step(rowCount.get()) == SQLITE_ROW)
            rows.reserve(static_cast<size_t>(sqlite3_column_int64(rowCount.get(), 0)));
    }
    std::vector<TextPool> pools(count);
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        QList<QVariant> values(count);
        for (int i = 0; i < count; ++i) {
            sqlite3_stmt* s = select.get();
            if (sqlite3_column_type(s, i) == SQLITE_NULL)
                continue;
            const FieldDef& f = ds.fieldDef(i);
            switch (f.type) {
            case FieldType::String: {
                QString text = pools[i].take(s, i);
                values[i] = text.size() > f.size ? coerceToField(f, text) : QVariant(text);
                break;
            }
            case FieldType::Memo:
                values[i] = columnText(s, i);
                break;
            case FieldType::Integer:
                values[i] = sqlite3_column_int(s, i);
                break;
            case FieldType::AutoInc: {
                const int key = sqlite3_column_int(s, i);
                // A counter behind the stored keys would hand a key out twice.
                autoIncLast = std::max(autoIncLast, key);
                values[i] = key;
                break;
            }
            case FieldType::Boolean:
                values[i] = sqlite3_column_int64(s, i) != 0;
                break;
            default:
                values[i] = sqlite3_column_double(s, i);
                break;
            }
        }
        rows.push_back(std::move(values));
    }
    if (rc != SQLITE_DONE)
        failOpen(path, c.error());
    ds.loadRows(std::move(rows), autoIncLast);
}

void saveAll(const std::vector<Target>& targets) {
    if (targets.empty())
        return;
    // SQLite creates the super-journal through the umask, not with the files' mode; none of
    // what the save creates is for other users' eyes.
    const ScopedUmask ownerOnly(077);
    for (const Target& t : targets)
        prepareFile(t.path);

    // The first file is the main database: a transaction over attached files commits
    // atomically only when the main database is a real file in rollback-journal mode.
    const QString& mainPath = targets.front().path;
    Connection c(mainPath, SQLITE_OPEN_READWRITE);
    if (!c.opened())
        throw DataError(QStringLiteral("Cannot create file \"%1\". %2").arg(mainPath, c.error()));
    sqlite3* db = c.db();
    sqlite3_busy_timeout(db, 2000);

    std::vector<QString> schemas;
    for (size_t i = 0; i < targets.size(); ++i) {
        QString schema = i == 0 ? QStringLiteral("main") : QStringLiteral("t%1").arg(i);
        if (i > 0) {
            Statement attach(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema));
            const QByteArray p = QFile::encodeName(targets[i].path);
            if (attach.ok())
                sqlite3_bind_text(attach.get(), 1, p.constData(), p.size(), SQLITE_TRANSIENT);
            if (!attach.ok() || sqlite3_step(attach.get()) != SQLITE_DONE)
                throw DataError(QStringLiteral("Cannot create file \"%1\". %2")
                                    .arg(targets[i].path, c.error()));
        }
        const QByteArray pragmas = QStringLiteral("PRAGMA %1.journal_mode = DELETE; "
                                                  "PRAGMA %1.cache_size = -65536")
                                       .arg(schema)
                                       .toUtf8();
        execOrThrow(db, pragmas.constData(), targets[i].path);
        schemas.push_back(schema);
    }

    execOrThrow(db, "BEGIN IMMEDIATE", mainPath);
    try {
        for (size_t i = 0; i < targets.size(); ++i)
            Writer(db, schemas[i], targets[i].path).write(*targets[i].dataSet);
        execOrThrow(db, "COMMIT", mainPath);
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace rtb::CdsFile
