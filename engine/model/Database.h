#pragma once
// The game database: one SQLite file opened through Qt SQL. Content and the
// pupils' progress live in tables; the queries the program runs are content
// too, kept by name in the table StoredQueries ("Name", "Sql", "UpdateTable",
// "UpdateKey"). The program names a query, binds its named parameters and
// opens or runs it; values are always bound, never pasted into SQL text.
//
//   Database db(gDatabasePath + "Brimhollow.db");
//   Recordset rs = db.Open("GetContainer", {{"SelectContainer", name}, {"SelectUserID", gUserID}});
//   if (!rs.IsEOF()) { rs.Edit(); rs.SetValue("CurrentState", 1); rs.Update(); }
//   db.Run("Make New User", {{"User ID", newId}});
//   Recordset user = db.OpenTable("Users", {{"User Name", typedName}});
//
// A parameter named "User ID" is written :UserID in the SQL: parameters match
// on their letters, digits and "_" without regard to case. Every failure (the
// file cannot be opened; a table, stored query, parameter or field is missing;
// the database refuses a statement) is a DatabaseError whose message names
// the file and what is missing. Every write is stored at once, except inside
// AllOrNothing, whose writes are stored together or not at all. A database
// locked by another program is waited for about a second, then refused.
// Use from one thread only.
#include "engine/model/Recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>

class DbConnection;
struct StoredQueryDef;

// Named values: parameters of a stored query, or fields and values of a lookup.
using NamedValues = QList<std::pair<QString, QVariant>>;

// A stored query ready to run; from Database::Query. Bind every parameter,
// then Open (rows) or Execute (action). Bound values stay for the next run.
// Running it after its Database has closed is a DatabaseError.
class StoredQuery {
public:
    StoredQuery(std::shared_ptr<DbConnection> connection, std::shared_ptr<const StoredQueryDef> def);

    // Binds a parameter by name; DatabaseError when the query has no such parameter.
    StoredQuery& Bind(const QString& parameter, const QVariant& value);
    // Runs the query and reads its rows; DatabaseError when a parameter is unbound.
    Recordset Open();
    // Runs an action query; returns the number of rows it changed.
    int Execute();
    // The query's name as stored.
    QString Name() const;
    // The parameter names as written in the SQL, each once.
    QStringList Parameters() const;

private:
    QList<QVariant> PositionalValues() const;
    std::shared_ptr<DbConnection> Connection() const;

    std::weak_ptr<DbConnection> m_connection;
    std::shared_ptr<const StoredQueryDef> m_def;
    QHash<QString, QVariant> m_values; // ParameterKey -> value
};

class Database {
public:
    enum class OpenMode {
        Existing,  // the file must exist
        CreateNew, // the file must not exist; an empty database is made
    };

    // Opens the file (WAL journal, synchronous NORMAL, foreign keys on);
    // DatabaseError naming the file when it cannot be opened.
    explicit Database(const QString& filePath, OpenMode mode = OpenMode::Existing);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString FilePath() const;
    bool IsOpen() const { return m_connection != nullptr; }
    // Closes the connection; results still open can be read but no longer write.
    void Close();

    // The stored query of that name (without regard to case), prepared once and
    // kept; DatabaseError when there is none or its SQL does not fit the tables.
    StoredQuery Query(const QString& name);
    // Query(name), every parameter bound, opened.
    Recordset Open(const QString& name, const NamedValues& parameters = {});
    // Query(name), every parameter bound, run as an action; rows changed.
    int Run(const QString& name, const NamedValues& parameters = {});

    // The rows of a table whose fields equal the given values (all rows when
    // none are given), in the order they were added; editable, and AddNew adds
    // to the table. Text fields declared COLLATE NOCASE match without regard
    // to case. DatabaseError when the table or a field is missing.
    Recordset OpenTable(const QString& table, const NamedValues& where = {});

    // Runs a script of SQL statements separated by semicolons (schema, content).
    void ExecuteScript(const QString& script);

    // Runs `work` as one transaction: every change it makes is stored, or,
    // when it throws, none is and the error goes on to the caller.
    void AllOrNothing(const std::function<void()>& work);

private:
    DbConnection& Connection() const;

    std::shared_ptr<DbConnection> m_connection;
    QHash<QString, std::shared_ptr<const StoredQueryDef>> m_queries; // lower-cased name
};

// The SQL that makes an empty game database: every table, index and stored query.
QString SchemaSql();

// The game database open from game start to game end (gDB); DatabaseError
// when none is open.
Database& GameDatabase();

// Makes a new game database file from SchemaSql(); DatabaseError when the file
// exists already or cannot be made (a half-made file is removed).
void CreateDatabaseFromSchema(const QString& filePath);
