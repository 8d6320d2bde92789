/*
 * Reads typed values from a JSON value while keeping its path in the file. Each reader checks the
 * JSON type, and for integers the range, and on a mismatch throws a ContentError that starts with
 * that path. field and items lengthen the path, so nested places read like "house.json
 * .containers[3] \"TV\" .friendlyName".
 */
#include "content/compiler/JsonPlace.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace house {

JsonPlace::JsonPlace(QJsonValue value, QString where) : m_value(std::move(value)), m_where(std::move(where)) {}

void JsonPlace::fail(const QString& problem) const
{
    throw ContentError(QStringLiteral("%1: %2").arg(m_where, problem));
}

JsonPlace JsonPlace::field(const char* name) const
{
    if (!m_value.isObject())
        fail(QStringLiteral("must be an object"));
    const QJsonObject object = m_value.toObject();
    const QString where = m_where + QStringLiteral(" .") + QLatin1String(name);
    // A missing key is reported with the child's path, so the message names the absent field.
    if (!object.contains(QLatin1String(name)))
        throw ContentError(QStringLiteral("%1: is missing").arg(where));
    return JsonPlace(object.value(QLatin1String(name)), where);
}

QString JsonPlace::text() const
{
    if (!m_value.isString())
        fail(QStringLiteral("must be text"));
    return m_value.toString();
}

QString JsonPlace::textOrNull() const
{
    // Null or absent gives a null QString; any other value must be text.
    return isNull() ? QString() : text();
}

int JsonPlace::integer(int min, int max) const
{
    // A non-number gives NaN, so the type check fails. The floor check refuses 2.5. integer(1, 3)
    // given 4 fails with "4 is outside 1 to 3".
    const double v = m_value.toDouble(NAN);
    if (!m_value.isDouble() || std::floor(v) != v)
        fail(QStringLiteral("must be a whole number"));
    if (v < min || v > max)
        fail(QStringLiteral("%1 is outside %2 to %3").arg(v).arg(min).arg(max));
    return static_cast<int>(v);
}

double JsonPlace::number() const
{
    if (!m_value.isDouble())
        fail(QStringLiteral("must be a number"));
    return m_value.toDouble();
}

bool JsonPlace::flag() const
{
    if (!m_value.isBool())
        fail(QStringLiteral("must be true or false"));
    return m_value.toBool();
}

std::vector<JsonPlace> JsonPlace::items() const
{
    if (!m_value.isArray())
        fail(QStringLiteral("must be a list"));
    std::vector<JsonPlace> out;
    const QJsonArray array = m_value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        QString where = QStringLiteral("%1[%2]").arg(m_where).arg(i);
        // A non-object item gives an empty object, so no name is added to its place.
        const QJsonValue name = array.at(i).toObject().value(QLatin1String("name"));
        if (name.isString())
            where += QStringLiteral(" \"%1\"").arg(name.toString());
        out.emplace_back(array.at(i), where);
    }
    return out;
}

QStringList JsonPlace::lines() const
{
    QStringList out;
    // Every item must be text; an empty array gives an empty list, which callers judge themselves.
    for (const JsonPlace& item : items())
        out << item.text();
    return out;
}

} // namespace house
