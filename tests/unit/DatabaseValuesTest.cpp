/*
 * Checks the conversions that read stored field values as 16- and 32-bit integers, floats, flags
 * and text, and the SQL text helpers that turn named parameters into positional "?" and split
 * scripts into statements.
 */
#include "engine/base/Errors.h"
#include "engine/model/DatabaseValues.h"
#include "engine/model/SqlText.h"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseValues, WholeNumbersRoundHalvesToEven)
{
    struct Case {
        double value;
        int expected;
    } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {0.5, 0}, {1.5, 2}, {7.0, 7},
        {32767.4, 32767}, {-32768.5, -32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToInt16(c.value, QStringLiteral("v")), c.expected) << c.value;
    EXPECT_EQ(ToInt16(QStringLiteral("12"), QStringLiteral("v")), 12);
    EXPECT_EQ(ToInt32(2147483647.0, QStringLiteral("v")), 2147483647);
}

TEST(DatabaseValues, ValuesThatCannotBeConvertedAreNamedErrors)
{
    // Values out of range after rounding, Null, and text that is not a number all throw
    // DatabaseError; the label passed in appears in the message.
    for (const QVariant& bad : {QVariant(32767.5), QVariant(-32769), QVariant(), QVariant(QStringLiteral("ten"))})
        EXPECT_THROW(ToInt16(bad, QStringLiteral("Field \"X\"")), DatabaseError) << bad.toString().toStdString();
    EXPECT_THROW(ToInt32(QVariant(2147483648.0), QStringLiteral("ID")), DatabaseError);
    EXPECT_THROW(ToSingle(QVariant(), QStringLiteral("ElapsedTime")), DatabaseError);
    try {
        ToInt16(QVariant(), QStringLiteral("Field \"CountOfName\""));
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("CountOfName")));
    }
}

TEST(DatabaseValues, FlagsSinglesAndText)
{
    // Any nonzero number, -1 and 0.5 included, is true, and Null is false rather than an error.
    for (const auto& [value, expected] : {std::pair{QVariant(1), true}, {QVariant(-1), true}, {QVariant(0), false},
             {QVariant(0.5), true}, {QVariant(), false}})
        EXPECT_EQ(ToFlag(value, QStringLiteral("HasWonGame")), expected) << value.toString().toStdString();
    EXPECT_EQ(ToSingle(0.1, QStringLiteral("v")), 0.1f);
    EXPECT_EQ(ToText(QVariant()), QString());
    EXPECT_EQ(ToText(2.5), QStringLiteral("2.5"));
}

// Colons inside single or double quotes, line comments and block comments are left alone.
// Parameters are listed in order with their case kept, so "UserID" and "userid" appear separately.
// ParameterKey drops spaces and dots and lowercases.
TEST(SqlText, NamedParametersBecomePositionalOutsideQuotesAndComments)
{
    const PositionalSql p = ToPositionalSql(QStringLiteral(
        "SELECT ':NotOne', \":Nor\" FROM t -- :Comment\n"
        "WHERE a = :UserID AND b = :Shot_2 /* :x */ OR c = :userid AND d = 'it''s :no'"));
    EXPECT_EQ(p.parameters, (QStringList{QStringLiteral("UserID"), QStringLiteral("Shot_2"), QStringLiteral("userid")}));
    EXPECT_EQ(p.sql.count(u'?'), 3);
    EXPECT_TRUE(p.sql.contains(QStringLiteral("'it''s :no'")));

    EXPECT_EQ(ParameterKey(QStringLiteral("User ID")), ParameterKey(QStringLiteral("UserID")));
    EXPECT_EQ(ParameterKey(QStringLiteral("Containers.Name")), QStringLiteral("containersname"));
}

// Empty statements from ";;" and from a comment followed by ";" are dropped, the closing semicolon
// is removed, and a last statement without one is kept, giving 3.
TEST(SqlText, ScriptsSplitAtSemicolonsOutsideQuotesAndComments)
{
    const QStringList statements = SplitSqlStatements(QStringLiteral(
        "-- a comment; with a semicolon\n"
        "CREATE TABLE \"a;b\" (x TEXT);\n"
        "INSERT INTO \"a;b\" VALUES ('one; two');;\n"
        "/* only; a comment */ ;\n"
        "SELECT 1"));
    ASSERT_EQ(statements.size(), 3);
    EXPECT_TRUE(statements.at(1).endsWith(QStringLiteral("('one; two')")));
    EXPECT_EQ(statements.at(2), QStringLiteral("SELECT 1"));
}

} // namespace
