#pragma once
// The open SQLite connection behind a Database, shared with the results it
// hands out so that a result outliving its Database reports an error instead
// of writing to a closed file. Internal to the data layer.
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

// Whether this process may write a file: what opening a database checks of
// the files beside it. Tests replace it, since a process running as root may
// write any file; an empty function brings back the real check.
void SetFileWritableCheck(std::function<bool(const QString&)> check);

class DbConnection {
public:
    DbConnection(const QString& filePath, bool mustExist);
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    const QString& FilePath() const { return m_filePath; }

    // A statement prepared once per SQL text and kept for the connection's life.
    QSqlQuery& Prepare(const QString& sql, const QString& what);

    // Runs a prepared statement with its values bound by position; the
    // statement is left ready to read.
    QSqlQuery& Run(const QString& sql, const QList<QVariant>& values, const QString& what);

    // Runs one statement of a script (not cached).
    void ExecuteOnce(const QString& sql);
    // Ends an open transaction without storing it; never throws (it runs on
    // the way out of an error).
    void RollBack() noexcept;

    // The fields of a table as declared; DatabaseError naming the table when
    // there is no such table.
    const QStringList& Columns(const QString& table);

    // The declared spelling of a field of a table, found without regard to
    // case; DatabaseError naming both when the table has no such field.
    QString Column(const QString& table, const QString& field);

    // Drops what is known of the tables (after a script changed them).
    void ForgetSchema() { m_columns.clear(); }

    // "The game database \"<file>\"" for the start of error messages.
    QString Describe() const;

private:
    QString m_filePath;
    QString m_connectionName;
    QSqlDatabase m_db;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;
    QHash<QString, QStringList> m_columns; // lower-cased table name -> fields
};
