#pragma once
// A value of the house's JSON together with where it sits in the file
// ("containers[3] \"TV\" .friendlyName"), so that every complaint about the
// content can say which row and which field is wrong.
#include "engine/base/Errors.h"

#include <QJsonValue>
#include <QString>
#include <vector>

namespace house {

// Content that cannot become a game database: bad JSON, a missing or
// mistyped field, a name that is used twice or points at nothing.
class ContentError : public GameError {
    using GameError::GameError;
};

class JsonPlace {
public:
    JsonPlace(QJsonValue value, QString where);

    // A field of an object; ContentError when this is no object or lacks it.
    JsonPlace field(const char* name) const;
    bool isNull() const { return m_value.isNull() || m_value.isUndefined(); }

    QString text() const;
    // Text, or a null QString for null.
    QString textOrNull() const;
    int integer(int min, int max) const;
    double number() const;
    bool flag() const;
    // The items of an array, each named "<where>[i]" and, when it has a
    // "name", also by that name.
    std::vector<JsonPlace> items() const;
    // Text lines of an array of strings.
    QStringList lines() const;

    const QString& where() const { return m_where; }
    [[noreturn]] void fail(const QString& problem) const;

private:
    QJsonValue m_value;
    QString m_where;
};

} // namespace house
