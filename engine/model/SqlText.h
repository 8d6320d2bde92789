#pragma once
// Small readers of SQL text for the data layer: named parameters and the
// statements of a script. Both skip quoted text and comments, so a colon or a
// semicolon inside a string literal or a quoted name is left alone.
#include <QString>
#include <QStringList>

// A stored query's SQL with each named parameter (":UserID") replaced by "?",
// and the parameter names in the order of those question marks (a name used
// twice appears twice).
struct PositionalSql {
    QString sql;
    QStringList parameters;
};
PositionalSql ToPositionalSql(const QString& sql);

// The key under which a parameter is matched: letters, digits and "_" only,
// lower-cased, so "User ID" matches ":UserID" and "Containers.Name" matches
// ":ContainersName".
QString ParameterKey(const QString& name);

// The statements of a script, split at the semicolons outside quotes and
// comments; statements that hold only blanks and comments are dropped.
QStringList SplitSqlStatements(const QString& script);

// A table or field name quoted for SQL ("User Name" -> "\"User Name\"").
QString QuoteName(const QString& name);
