#include "engine/model/DbConnection.h"

#include "engine/base/Errors.h"
#include "engine/model/SqlText.h"

#include <QFileInfo>
#include <QSqlError>
#include <atomic>
#include <optional>

namespace {

constexpr int kBusyTimeoutMs = 1000;

QString NextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("brimhollow-db-%1").arg(++counter);
}

QString ErrorText(const QSqlError& error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

// SQLite's codes for a database that another connection holds (SQLITE_BUSY,
// SQLITE_LOCKED), also in their extended forms.
bool IsBusy(const QSqlError& error)
{
    constexpr int kBusy = 5;
    constexpr int kLocked = 6;
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xFF;
    return isNumber && (code == kBusy || code == kLocked);
}

// A statement that failed with `error`, told as `message`.
[[noreturn]] void ThrowFailed(const QSqlError& error, const QString& message)
{
    if (IsBusy(error))
        throw DatabaseBusy(message);
    throw DatabaseError(message);
}

std::function<bool(const QString&)>& WritableCheck()
{
    static std::function<bool(const QString&)> check;
    return check;
}

bool IsWritable(const QString& file)
{
    return WritableCheck() ? WritableCheck()(file) : QFileInfo(file).isWritable();
}

// "a", "a and b", "a, b and c".
QString Listed(QStringList items)
{
    const QString last = items.takeLast();
    return items.isEmpty() ? last : items.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// SQLite keeps a database's changes in the files "-wal" and "-shm" beside
// it, made with the database's permissions; those left read-only by a start
// on a read-only database refuse every write once the database is writable
// again, and nothing that SQLite says names them. The message names each
// file of the three that is read-only, so that it can be made writable.
std::optional<QString> ReadOnlySideFiles(const QString& filePath)
{
    QStringList readOnly;
    bool sideFileReadOnly = false;
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString file = filePath + suffix;
        if (!QFileInfo::exists(file) || IsWritable(file))
            continue;
        readOnly << QStringLiteral("\"%1\"").arg(file);
        sideFileReadOnly = sideFileReadOnly || !suffix.isEmpty();
    }
    if (!sideFileReadOnly)
        return std::nullopt;
    return QStringLiteral("nothing could be saved in it, because %1 %2 read-only. "
                          "Make %3 writable for the user who plays the game.")
        .arg(Listed(readOnly), readOnly.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
             readOnly.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

} // namespace

void SetFileWritableCheck(std::function<bool(const QString&)> check) { WritableCheck() = std::move(check); }

DbConnection::DbConnection(const QString& filePath, bool mustExist)
    : m_filePath(filePath), m_connectionName(NextConnectionName())
{
    const QFileInfo info(filePath);
    const QString cannotOpen = QStringLiteral("Cannot open the game database \"%1\": %2");
    if (mustExist && !info.exists())
        throw DatabaseError(cannotOpen.arg(filePath, QStringLiteral("the file does not exist.")));
    if (info.exists() && !info.isFile())
        throw DatabaseError(cannotOpen.arg(filePath, QStringLiteral("it is not a file.")));
    if (const auto readOnly = ReadOnlySideFiles(filePath))
        throw DatabaseError(cannotOpen.arg(filePath, *readOnly));

    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(filePath);
    // A database that another program holds locked is waited for no longer
    // than this, so that a click never freezes the game for long; the write
    // is then refused and the pupil told.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    QString error;
    if (!m_db.open()) {
        error = ErrorText(m_db.lastError());
    } else {
        // The first read of the schema is where a file that is not a database shows.
        for (const char* sql : {"SELECT count(*) FROM sqlite_master", "PRAGMA journal_mode = WAL",
                 "PRAGMA synchronous = NORMAL", "PRAGMA foreign_keys = ON"}) {
            QSqlQuery query(m_db);
            if (!query.exec(QString::fromLatin1(sql))) {
                error = ErrorText(query.lastError());
                break;
            }
        }
    }
    if (!error.isEmpty()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DatabaseError(cannotOpen.arg(filePath, error));
    }
}

DbConnection::~DbConnection()
{
    // Qt removes a connection cleanly only when no statement or handle uses it.
    m_statements.clear();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlQuery& DbConnection::Prepare(const QString& sql, const QString& what)
{
    auto found = m_statements.constFind(sql);
    if (found != m_statements.constEnd())
        return **found;
    auto query = std::make_shared<QSqlQuery>(m_db);
    query->setForwardOnly(true);
    if (!query->prepare(sql))
        throw DatabaseError(QStringLiteral("%1 cannot run %2: %3").arg(Describe(), what, ErrorText(query->lastError())));
    m_statements.insert(sql, query);
    return *query;
}

QSqlQuery& DbConnection::Run(const QString& sql, const QList<QVariant>& values, const QString& what)
{
    QSqlQuery& query = Prepare(sql, what);
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(static_cast<int>(i), values.at(i));
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        query.finish();
        ThrowFailed(error, QStringLiteral("%1 cannot run %2: %3").arg(Describe(), what, ErrorText(error)));
    }
    return query;
}

void DbConnection::ExecuteOnce(const QString& sql)
{
    QSqlQuery query(m_db);
    if (!query.exec(sql)) {
        const QSqlError error = query.lastError();
        ThrowFailed(error, QStringLiteral("%1 cannot run \"%2\": %3").arg(Describe(), sql.left(200), ErrorText(error)));
    }
}

void DbConnection::RollBack() noexcept
{
    try {
        QSqlQuery query(m_db);
        // The error that led here goes on to the caller; this one is only
        // left for whoever looks into the database afterwards.
        if (!query.exec(QStringLiteral("ROLLBACK")))
            qWarning("The game database \"%s\" could not roll back a failed change; passed over: %s",
                qUtf8Printable(m_filePath), qUtf8Printable(ErrorText(query.lastError())));
    } catch (...) {
        // Nothing more can be done for a transaction the database has dropped.
    }
}

const QStringList& DbConnection::Columns(const QString& table)
{
    const QString key = table.toLower();
    auto found = m_columns.constFind(key);
    if (found != m_columns.constEnd())
        return *found;
    QStringList columns;
    {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QuoteName(table))))
            throw DatabaseError(QStringLiteral("%1 cannot read table %2: %3").arg(Describe(), table, ErrorText(query.lastError())));
        while (query.next())
            columns << query.value(1).toString();
    }
    if (columns.isEmpty())
        throw DatabaseError(QStringLiteral("%1 has no table %2.").arg(Describe(), table));
    return *m_columns.insert(key, columns);
}

QString DbConnection::Column(const QString& table, const QString& field)
{
    for (const QString& column : Columns(table)) {
        if (column.compare(field, Qt::CaseInsensitive) == 0)
            return column;
    }
    throw DatabaseError(QStringLiteral("%1 has no field \"%2\" in table %3.").arg(Describe(), field, table));
}

QString DbConnection::Describe() const
{
    return QStringLiteral("The game database \"%1\"").arg(m_filePath);
}
