/*
 * Runs the game database over one shared DbConnection. Query reads a stored query's row from
 * StoredQueries once, rewrites its named parameters to "?" positions, prepares it and caches the
 * definition under the lower-cased name. A StoredQuery pairs that shared definition with a weak
 * reference to the connection, gathers bound values by ParameterKey and lays them out by position
 * when run. Open, OpenTable and Execute run through the connection, and ReadAll copies every row
 * into a Recordset whose Source names the table and key column.
 */
#include "engine/model/Database.h"

#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/model/DbConnection.h"
#include "engine/model/SqlText.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>

// What the data layer keeps of a stored query after its first lookup.
struct StoredQueryDef {
    QString name;            // as stored
    QString sql;             // with "?" in place of each named parameter
    QStringList positions;   // ParameterKey of each "?", in order
    QStringList written;     // the name of each "?" as written
    QStringList parameters;  // as written in the SQL, each once
    QString updateTable;     // empty: the result is read-only
    QString updateKey;
};

namespace {

QString Description(const StoredQueryDef& def)
{
    return QStringLiteral("query %1").arg(def.name);
}

// Reads every row of an executed statement and releases the statement.
std::pair<QStringList, QList<QList<QVariant>>> ReadAll(QSqlQuery& query)
{
    QStringList fields;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        fields << record.fieldName(i);
    QList<QList<QVariant>> rows;
    while (query.next()) {
        QList<QVariant> row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            row << query.value(i);
        rows << std::move(row);
    }
    query.finish();
    return {fields, rows};
}

// The first field whose name matches without regard to case; -1 when none does.
int FieldIndex(const QStringList& fields, const QString& name)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

// ---------------------------------------------------------------- StoredQuery

StoredQuery::StoredQuery(std::shared_ptr<DbConnection> connection, std::shared_ptr<const StoredQueryDef> def)
    : m_connection(std::move(connection)), m_def(std::move(def))
{
}

std::shared_ptr<DbConnection> StoredQuery::Connection() const
{
    // The lock fails only once no shared owner is left. The Database and every Recordset opened
    // from it (source.connection) each hold one.
    auto connection = m_connection.lock();
    if (!connection)
        throw DatabaseError(QStringLiteral("The game database of stored query \"%1\" has been closed.").arg(m_def->name));
    return connection;
}

StoredQuery& StoredQuery::Bind(const QString& parameter, const QVariant& value)
{
    // Bound names go through ParameterKey, so "User ID" finds a parameter written :UserID. A key
    // that is empty or not used by the query throws before anything is stored, and binding the
    // same key again replaces its value.
    const QString key = ParameterKey(parameter);
    if (key.isEmpty() || !m_def->positions.contains(key))
        throw DatabaseError(QStringLiteral("%1: stored query \"%2\" has no parameter \"%3\".")
                                .arg(Connection()->Describe(), m_def->name, parameter));
    m_values.insert(key, value);
    return *this;
}

QList<QVariant> StoredQuery::PositionalValues() const
{
    QList<QVariant> values;
    values.reserve(m_def->positions.size());
    // One value for each "?", in order, so a parameter written twice fills both places from its
    // single bound value. The error names the parameter as it is spelled at the place that lacks a
    // value.
    for (qsizetype i = 0; i < m_def->positions.size(); ++i) {
        const auto found = m_values.constFind(m_def->positions.at(i));
        if (found == m_values.constEnd())
            throw DatabaseError(QStringLiteral("%1: parameter \"%2\" of stored query \"%3\" has no value.")
                                    .arg(Connection()->Describe(), m_def->written.at(i), m_def->name));
        values << *found;
    }
    return values;
}

Recordset StoredQuery::Open()
{
    const QString what = QStringLiteral("stored query \"%1\"").arg(m_def->name);
    auto connection = Connection();
    // The local shared_ptr keeps the connection alive through the run and the reading of rows.
    // PositionalValues throws before the statement is run when a value is missing.
    auto [fields, rows] = ReadAll(connection->Run(m_def->sql, PositionalValues(), what));
    Recordset::Source source;
    source.connection = connection;
    source.description = Description(*m_def);
    // The key's position is looked up among the result's field names without regard to case. A
    // result that lacks the key throws instead of opening.
    if (!m_def->updateTable.isEmpty()) {
        source.table = m_def->updateTable;
        source.keyColumn = m_def->updateKey;
        source.keyIndex = FieldIndex(fields, m_def->updateKey);
        if (source.keyIndex < 0)
            throw DatabaseError(QStringLiteral("%1: the result of stored query \"%2\" lacks its key field \"%3\".")
                                    .arg(connection->Describe(), m_def->name, m_def->updateKey));
    }
    return Recordset(std::move(source), std::move(fields), std::move(rows));
}

int StoredQuery::Execute()
{
    QSqlQuery& query = Connection()->Run(m_def->sql, PositionalValues(), QStringLiteral("stored query \"%1\"").arg(m_def->name));
    const int changed = query.numRowsAffected();
    query.finish();
    return changed;
}

QString StoredQuery::Name() const
{
    return m_def->name;
}

QStringList StoredQuery::Parameters() const
{
    return m_def->parameters;
}

// ------------------------------------------------------------------- Database

Database::Database(const QString& filePath, OpenMode mode)
    : m_connection(std::make_shared<DbConnection>(filePath, mode == OpenMode::Existing))
{
}

Database::~Database() = default;

QString Database::FilePath() const
{
    return Connection().FilePath();
}

void Database::Close()
{
    // StoredQuery objects already handed out keep their definitions, which are shared, but only a
    // weak reference to the connection.
    m_queries.clear();
    m_connection.reset();
}

DbConnection& Database::Connection() const
{
    if (!m_connection)
        throw DatabaseError(QStringLiteral("The game database is closed."));
    return *m_connection;
}

StoredQuery Database::Query(const QString& name)
{
    DbConnection& connection = Connection();
    // The cache key is lower-cased, so "GetContainer" and "getcontainer" share one entry. The
    // SELECT below still uses the name as given.
    const QString key = name.toLower();
    auto found = m_queries.constFind(key);
    if (found == m_queries.constEnd()) {
        const QString table = QStringLiteral("StoredQueries");
        for (const char* field : {"Name", "Sql", "UpdateTable", "UpdateKey"})
            connection.Column(table, QString::fromLatin1(field));
        auto [fields, rows] = ReadAll(connection.Run(
            QStringLiteral("SELECT \"Name\", \"Sql\", \"UpdateTable\", \"UpdateKey\" FROM \"StoredQueries\" WHERE \"Name\" = ?"),
            {name}, QStringLiteral("the lookup of a stored query")));
        if (rows.isEmpty())
            throw DatabaseError(QStringLiteral("%1 has no stored query \"%2\".").arg(connection.Describe(), name));
        // Only the first matching row is used, and def->name takes the name as stored there, not
        // the caller's spelling.
        const QList<QVariant>& row = rows.first();
        auto def = std::make_shared<StoredQueryDef>();
        def->name = row.at(0).toString();
        const PositionalSql positional = ToPositionalSql(row.at(1).toString());
        def->sql = positional.sql;
        // positions and written get one entry per positional parameter, while parameters skips
        // names already present without regard to case. A list UserID, userid gives two positions
        // with one key, written UserID and userid, and parameters UserID only.
        for (const QString& parameter : positional.parameters) {
            def->positions << ParameterKey(parameter);
            def->written << parameter;
            if (!def->parameters.contains(parameter, Qt::CaseInsensitive))
                def->parameters << parameter;
        }
        def->updateTable = row.at(2).toString();
        def->updateKey = row.at(3).toString();
        if (!def->updateTable.isEmpty())
            def->updateKey = connection.Column(def->updateTable, def->updateKey);
        // Prepare runs before the definition is cached, so SQL that does not fit the tables fails
        // at lookup. The cache is then left unchanged, and the next lookup tries again.
        connection.Prepare(def->sql, QStringLiteral("stored query \"%1\"").arg(def->name));
        found = m_queries.insert(key, def);
    }
    // Every call returns a new StoredQuery with no values bound, sharing the cached definition.
    return StoredQuery(m_connection, *found);
}

Recordset Database::Open(const QString& name, const NamedValues& parameters)
{
    StoredQuery query = Query(name);
    // Parameters are bound in list order, and a name given twice keeps its last value. An unknown
    // name throws before the query runs.
    for (const auto& [parameter, value] : parameters)
        query.Bind(parameter, value);
    return query.Open();
}

int Database::Run(const QString& name, const NamedValues& parameters)
{
    StoredQuery query = Query(name);
    for (const auto& [parameter, value] : parameters)
        query.Bind(parameter, value);
    return query.Execute();
}

Recordset Database::OpenTable(const QString& table, const NamedValues& where)
{
    DbConnection& connection = Connection();
    connection.Columns(table);
    QStringList conditions;
    QList<QVariant> values;
    for (const auto& [field, value] : where) {
        // Each field name goes through Column and is quoted, and its value is bound to the "?" in
        // the same order. {{"User Name", x}} gives WHERE <quoted column> = ? with the values [x].
        conditions << QuoteName(connection.Column(table, field)) + QStringLiteral(" = ?");
        values << value;
    }
    // rowid is selected first, which is why keyIndex is 0 and hideKey is set.
    QString sql = QStringLiteral("SELECT rowid, * FROM %1").arg(QuoteName(table));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY rowid");
    auto [fields, rows] = ReadAll(connection.Run(sql, values, QStringLiteral("the lookup in table %1").arg(table)));
    Recordset::Source source;
    source.connection = m_connection;
    source.description = QStringLiteral("table %1").arg(table);
    source.table = table;
    source.keyColumn = QStringLiteral("rowid");
    source.keyIndex = 0;
    source.hideKey = true;
    return Recordset(std::move(source), std::move(fields), std::move(rows));
}

void Database::ExecuteScript(const QString& script)
{
    DbConnection& connection = Connection();
    // A script may change tables that cached lookups describe.
    m_queries.clear();
    connection.ForgetSchema();
    // Statements run one by one. When one throws, those before it have already run and the rest do
    // not.
    for (const QString& statement : SplitSqlStatements(script))
        connection.ExecuteOnce(statement);
}

void Database::AllOrNothing(const std::function<void()>& work)
{
    // Keeps the connection for the rollback even if `work` closes the database.
    const std::shared_ptr<DbConnection> connection = m_connection;
    // This goes through Connection(), which throws on a closed database before the try, so no
    // rollback is attempted then.
    Connection().ExecuteOnce(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        work();
        connection->ExecuteOnce(QStringLiteral("COMMIT"));
    } catch (...) {
        connection->RollBack();
        // The original exception is rethrown unchanged after the rollback.
        throw;
    }
}

// --------------------------------------------------------------------- Schema

QString SchemaSql()
{
    QFile file(QStringLiteral(":/content/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("The schema of the game database is missing from the program."));
    return QString::fromUtf8(file.readAll());
}

void CreateDatabaseFromSchema(const QString& filePath)
{
    // Refusing an existing file means the cleanup below only removes files this call created.
    if (QFileInfo::exists(filePath))
        throw DatabaseError(QStringLiteral("Cannot make the game database \"%1\": the file exists already.").arg(filePath));
    try {
        // db lives inside the try, so it is destroyed and its connection released before the catch
        // removes the file and its -wal and -shm companions. Only a DatabaseError triggers that
        // cleanup.
        Database db(filePath, Database::OpenMode::CreateNew);
        db.ExecuteScript(SchemaSql());
    } catch (const DatabaseError&) {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(filePath + QString::fromLatin1(suffix));
        throw;
    }
}

Database& GameDatabase()
{
    if (!gDB)
        throw DatabaseError(QStringLiteral("The game database is not open."));
    return *gDB;
}
