#pragma once
// The rows of a stored query or a table lookup, read whole when opened (a
// static copy), walked forwards and backwards and read by field name. A result
// that has a base table (a table lookup, or a stored query whose StoredQueries
// row names "UpdateTable" and "UpdateKey") can also change that table one row
// at a time: Edit or AddNew, SetValue, then Update stores the row at once.
//
//   Recordset rs = db.OpenTable("Users", {{"ID", gUserID}});
//   if (!rs.IsEOF()) { rs.Edit(); rs.SetValue("Current Shot", n); rs.Update(); }
//
// Field names are matched without regard to case. Every failure (a field the
// result lacks, reading with no current row, a write the table refuses) is a
// DatabaseError whose message names the field, the query or the table.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>

class DbConnection;

class Recordset {
public:
    // What a Database hands over when it opens a result.
    struct Source {
        std::weak_ptr<DbConnection> connection;
        QString description; // "query GetContainer", "table Users"
        QString table;       // base table for writes; empty: read-only
        QString keyColumn;   // the base table's key ("rowid" for table lookups)
        int keyIndex = -1;   // where each row holds that key
        bool hideKey = false; // the key column was added by the data layer
    };

    // A closed result with no rows (EOF and BOF).
    Recordset() = default;
    Recordset(Source source, QStringList fields, QList<QList<QVariant>> rows);
    Recordset(Recordset&&) noexcept = default;
    Recordset& operator=(Recordset&&) noexcept = default;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // --- Walking. A new result stands on its first row. ---
    int RecordCount() const { return static_cast<int>(m_rows.size()); }
    // Past the last row (also: no rows at all).
    bool IsEOF() const { return m_position >= RecordCount(); }
    // Before the first row (also: no rows at all).
    bool IsBOF() const { return m_position < 0 || m_rows.isEmpty(); }
    // To the first / last row; with no rows EOF and BOF stay true.
    void MoveFirst();
    void MoveLast();
    // One row on / back; past the last row gives EOF, before the first BOF.
    // DatabaseError when already at EOF (MoveNext) or BOF (MovePrevious).
    void MoveNext();
    void MovePrevious();
    // 0-based index of the current row (RecordCount() at EOF, -1 at BOF).
    int Position() const { return m_position; }
    // A cursor's step from a current row, as a pupil pages through rows: one
    // row on or back; past the last or before the first row it goes round to
    // the other end, or stays on the end row. False when it met the end.
    enum class AtTheEnd { GoRound, Stay };
    bool StepForward(AtTheEnd atTheEnd);
    bool StepBack(AtTheEnd atTheEnd);

    // --- Reading the current row (DatabaseError at EOF/BOF or for a missing field). ---
    bool HasField(const QString& field) const;
    QStringList FieldNames() const;
    // The raw value; a Null is a null QVariant.
    QVariant Value(const QString& field) const;
    bool IsNull(const QString& field) const { return Value(field).isNull(); }
    // Text; a Null gives empty text (test IsNull where it matters).
    QString Text(const QString& field) const;
    // 16-bit integer, halves rounded to even; Null or out of range is an error.
    int16_t Int16(const QString& field) const;
    // 32-bit integer (IDs); Null or out of range is an error.
    int32_t Int32(const QString& field) const;
    // Single-precision float; Null is an error.
    float Single(const QString& field) const;
    // Flag: non-zero is true, Null is false.
    bool Flag(const QString& field) const;

    // --- Changing the base table. ---
    // Starts editing the current row.
    void Edit();
    // Starts a new row of the base table (fields not set take the table's defaults).
    void AddNew();
    // Sets a field of the row being edited or added; the field must be one of
    // the base table's (a null QVariant stores Null).
    void SetValue(const QString& field, const QVariant& value);
    // Stores the edited or new row at once and returns its key (for a new row
    // of a table such as Users, its "ID"). An edited row's new values are also
    // seen through this result; a new row is not added to this result, and the
    // current row stays where it was.
    int64_t Update();
    // Drops the pending edit or new row.
    void CancelUpdate();
    // Deletes the current row from the base table at once; the row after it
    // (or EOF) becomes current.
    void Delete();
    bool IsEditing() const { return m_mode != Mode::None; }

    // Forgets the rows; further reads fail. Results also close when destroyed.
    void Close();

private:
    enum class Mode { None, Edit, AddNew };

    int IndexOf(const QString& field) const;
    const QList<QVariant>& CurrentRow() const;
    QString Describe(const QString& field) const;
    std::shared_ptr<DbConnection> WritableConnection() const;
    void RequireTable(const char* operation) const;

    Source m_source;
    QStringList m_fields;
    QHash<QString, int> m_index; // lower-cased field -> column
    QList<QList<QVariant>> m_rows;
    int m_position = 0;
    bool m_closed = true;
    Mode m_mode = Mode::None;
    QList<std::pair<QString, QVariant>> m_pending; // base-table field, value
};
