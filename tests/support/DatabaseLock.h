#pragma once
// Another program holding the game database locked, as an sqlite3 shell
// inside "BEGIN EXCLUSIVE" does: the game can still read, but every write
// waits for the lock and is then refused.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <atomic>

class DatabaseLock {
public:
    explicit DatabaseLock(const QString& file) : m_name(QStringLiteral("test-lock-%1").arg(++counter()))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        m_locked = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~DatabaseLock()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    bool locked() const { return m_locked; }

private:
    static std::atomic<int>& counter()
    {
        static std::atomic<int> n{0};
        return n;
    }
    QString m_name;
    bool m_locked = false;
};
