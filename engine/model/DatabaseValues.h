#pragma once
// How the program converts the values it reads from the game database.
// `what` names the value in the error message (e.g. "Field \"CurrentState\"
// of query GetContainer"). Every function but ToText and ToFlag treats a Null
// as an error: content must fill those fields.
#include "engine/base/Rounding.h"

#include <QString>
#include <QVariant>
#include <cstdint>

// A 16-bit integer, rounded half to even; DatabaseError when Null, not a number
// or outside -32768..32767.
int16_t ToInt16(const QVariant& value, const QString& what);

// A 32-bit integer (an "ID"), rounded half to even; DatabaseError as above.
int32_t ToInt32(const QVariant& value, const QString& what);

// A single-precision float; DatabaseError when Null or not a number.
float ToSingle(const QVariant& value, const QString& what);

// A flag: true when the number is not zero; Null is false; DatabaseError when
// the value is not a number.
bool ToFlag(const QVariant& value, const QString& what);

// Text; a Null gives empty text, a number its decimal form ("ADR" is shown so).
QString ToText(const QVariant& value);
