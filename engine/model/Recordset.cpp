/*
 * Keeps a query's rows as a static copy walked by the cursor m_position, with m_index mapping
 * lower-cased field names to columns. Changes follow a set order: Edit or AddNew sets m_mode and
 * clears m_pending, SetValue collects base-table values, and Update or Delete turn them into SQL
 * run through the Source's connection, which must still be open.
 */
#include "engine/model/Recordset.h"

#include "engine/base/Errors.h"
#include "engine/model/DatabaseValues.h"
#include "engine/model/DbConnection.h"
#include "engine/model/SqlText.h"

Recordset::Recordset(Source source, QStringList fields, QList<QList<QVariant>> rows)
    : m_source(std::move(source)), m_fields(std::move(fields)), m_rows(std::move(rows)), m_closed(false)
{
    // With two fields of one name the first one answers, as it is listed first.
    for (int i = static_cast<int>(m_fields.size()) - 1; i >= 0; --i) {
        // The key column that the data layer added stays out of the index, so it cannot be read by
        // name, though every row still carries it at keyIndex.
        if (!(m_source.hideKey && i == m_source.keyIndex))
            m_index.insert(m_fields.at(i).toLower(), i);
    }
}

void Recordset::MoveFirst()
{
    m_position = 0;
}

void Recordset::MoveLast()
{
    // With no rows the position is 0, which equals RecordCount, so both EOF and BOF stay true.
    m_position = m_rows.isEmpty() ? 0 : RecordCount() - 1;
}

void Recordset::MoveNext()
{
    if (IsEOF())
        throw DatabaseError(QStringLiteral("No current row: the result of %1 is already past its last row.").arg(m_source.description));
    ++m_position;
}

void Recordset::MovePrevious()
{
    if (IsBOF())
        throw DatabaseError(QStringLiteral("No current row: the result of %1 is already before its first row.").arg(m_source.description));
    --m_position;
}

// MoveNext throws at EOF, so the cursor must stand on a row. With 3 rows at position 2, MoveNext
// gives 3 (EOF); GoRound then goes to 0 and Stay back to 2, and both return false.
bool Recordset::StepForward(AtTheEnd atTheEnd)
{
    MoveNext();
    if (!IsEOF())
        return true;
    atTheEnd == AtTheEnd::GoRound ? MoveFirst() : MoveLast();
    return false;
}

bool Recordset::StepBack(AtTheEnd atTheEnd)
{
    // From position 0, MovePrevious gives -1 (BOF); GoRound then goes to the last row and Stay
    // back to 0.
    MovePrevious();
    if (!IsBOF())
        return true;
    atTheEnd == AtTheEnd::GoRound ? MoveLast() : MoveFirst();
    return false;
}

bool Recordset::HasField(const QString& field) const
{
    return m_index.contains(field.toLower());
}

QStringList Recordset::FieldNames() const
{
    QStringList names;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!(m_source.hideKey && i == m_source.keyIndex))
            names << m_fields.at(i);
    }
    return names;
}

int Recordset::IndexOf(const QString& field) const
{
    const auto found = m_index.constFind(field.toLower());
    if (found == m_index.constEnd())
        throw DatabaseError(QStringLiteral("The result of %1 has no field \"%2\".").arg(m_source.description, field));
    return *found;
}

const QList<QVariant>& Recordset::CurrentRow() const
{
    if (m_closed)
        throw DatabaseError(QStringLiteral("The result of %1 is closed.").arg(m_source.description));
    if (IsEOF() || IsBOF())
        throw DatabaseError(QStringLiteral("No current row in the result of %1.").arg(m_source.description));
    return m_rows.at(m_position);
}

QString Recordset::Describe(const QString& field) const
{
    return QStringLiteral("Field \"%1\" of %2").arg(field, m_source.description);
}

QVariant Recordset::Value(const QString& field) const
{
    const int index = IndexOf(field);
    return CurrentRow().at(index);
}

QString Recordset::Text(const QString& field) const
{
    return ToText(Value(field));
}

int16_t Recordset::Int16(const QString& field) const
{
    return ToInt16(Value(field), Describe(field));
}

int32_t Recordset::Int32(const QString& field) const
{
    return ToInt32(Value(field), Describe(field));
}

float Recordset::Single(const QString& field) const
{
    return ToSingle(Value(field), Describe(field));
}

bool Recordset::Flag(const QString& field) const
{
    return ToFlag(Value(field), Describe(field));
}

void Recordset::RequireTable(const char* operation) const
{
    if (m_closed)
        throw DatabaseError(QStringLiteral("The result of %1 is closed.").arg(m_source.description));
    if (m_source.table.isEmpty())
        throw DatabaseError(QStringLiteral("The result of %1 cannot be changed (%2): it names no table to write to.")
                                .arg(m_source.description, QString::fromLatin1(operation)));
}

std::shared_ptr<DbConnection> Recordset::WritableConnection() const
{
    // The connection is held weakly; once its Database lets go of it, lock fails and no write
    // reaches a closed file.
    auto connection = m_source.connection.lock();
    if (!connection)
        throw DatabaseError(QStringLiteral("The game database of %1 has been closed.").arg(m_source.description));
    return connection;
}

void Recordset::Edit()
{
    RequireTable("Edit");
    // Called only for its check: editing needs a current row, while AddNew below needs none and
    // works on an empty result.
    CurrentRow();
    m_mode = Mode::Edit;
    m_pending.clear();
}

void Recordset::AddNew()
{
    RequireTable("AddNew");
    m_mode = Mode::AddNew;
    m_pending.clear();
}

void Recordset::SetValue(const QString& field, const QVariant& value)
{
    if (m_mode == Mode::None)
        throw DatabaseError(QStringLiteral("%1 cannot be set: call Edit or AddNew first.").arg(Describe(field)));
    // Column throws for a field the base table lacks and gives its declared spelling, so setting a
    // field twice, even in another letter case, replaces the first value.
    const QString column = WritableConnection()->Column(m_source.table, field);
    for (auto& pending : m_pending) {
        if (pending.first == column) {
            pending.second = value;
            return;
        }
    }
    m_pending.append({column, value});
}

int64_t Recordset::Update()
{
    if (m_mode == Mode::None)
        throw DatabaseError(QStringLiteral("Nothing to store in %1: call Edit or AddNew first.").arg(m_source.description));
    auto connection = WritableConnection();
    const QString table = QuoteName(m_source.table);
    QStringList names;
    QList<QVariant> values;
    for (const auto& [column, value] : m_pending) {
        names << QuoteName(column);
        values << value;
    }
    const QString what = QStringLiteral("the change to %1").arg(m_source.description);

    if (m_mode == Mode::AddNew) {
        // With nothing set, the column list would be empty, so the row is made wholly from the
        // table's defaults.
        QString sql = names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u','));
        QSqlQuery& query = connection->Run(sql, values, what);
        // The key is read before finish releases the cached statement for its next Run.
        const int64_t key = query.lastInsertId().toLongLong();
        query.finish();
        m_mode = Mode::None;
        m_pending.clear();
        return key;
    }

    // CurrentRow throws if the cursor has left the row since Edit; the key comes from keyIndex,
    // hidden or not.
    const QVariant key = CurrentRow().at(m_source.keyIndex);
    // An Edit with nothing set touches no table and only returns the row's key.
    if (!m_pending.isEmpty()) {
        QStringList assignments;
        for (const QString& name : names)
            assignments << name + QStringLiteral(" = ?");
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                .arg(table, assignments.join(u','), QuoteName(m_source.keyColumn));
        values << key;
        QSqlQuery& query = connection->Run(sql, values, what);
        const int changed = query.numRowsAffected();
        query.finish();
        // No row matched the key, so another change removed it; the mode and pending values stay
        // until CancelUpdate.
        if (changed != 1)
            throw DatabaseError(QStringLiteral("The row of %1 no longer exists in table %2.").arg(m_source.description, m_source.table));
        auto& row = m_rows[m_position];
        // The copy is brought up to date only for fields this result shows; a base-table field
        // outside it, or the hidden key, is skipped.
        for (const auto& [column, value] : m_pending) {
            if (HasField(column))
                row[IndexOf(column)] = value;
        }
    }
    m_mode = Mode::None;
    m_pending.clear();
    return key.toLongLong();
}

void Recordset::CancelUpdate()
{
    m_mode = Mode::None;
    m_pending.clear();
}

void Recordset::Delete()
{
    RequireTable("Delete");
    const QVariant key = CurrentRow().at(m_source.keyIndex);
    auto connection = WritableConnection();
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                            .arg(QuoteName(m_source.table), QuoteName(m_source.keyColumn));
    QSqlQuery& query = connection->Run(sql, {key}, QStringLiteral("the deletion from %1").arg(m_source.description));
    query.finish();
    // Removing the row at the position makes the row after it current, or EOF when it was the
    // last.
    m_rows.removeAt(m_position);
    m_mode = Mode::None;
    m_pending.clear();
}

void Recordset::Close()
{
    m_rows.clear();
    m_closed = true;
    m_mode = Mode::None;
    m_pending.clear();
}
