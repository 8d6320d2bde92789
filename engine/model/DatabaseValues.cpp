/*
 * Converts values read from the game database into program types. ToNumber is the shared gate: it
 * rejects Null, text that is not numeric, and infinite or NaN values. ToWholeNumber then rounds
 * half to even and checks the target's range before casting. ToFlag and ToText deal with Null
 * themselves before any conversion.
 */
#include "engine/model/DatabaseValues.h"

#include "engine/base/Errors.h"

#include <cmath>
#include <limits>

namespace {

double ToNumber(const QVariant& value, const QString& what)
{
    if (value.isNull())
        throw DatabaseError(QStringLiteral("%1 holds no value.").arg(what));
    bool ok = false;
    const double number = value.toDouble(&ok);
    // ok is false for text such as "abc", and isfinite also turns away infinities and NaN.
    if (!ok || !std::isfinite(number))
        throw DatabaseError(QStringLiteral("%1 holds \"%2\", which is not a number.").arg(what, value.toString()));
    return number;
}

template <typename Int>
Int ToWholeNumber(const QVariant& value, const QString& what, const char* kind)
{
    // Rounding comes before the range check. 2.5 gives 2 and 3.5 gives 4, while 32767.5 rounds to
    // 32768 and throws for a 16-bit integer.
    const double rounded = RoundHalfEven(ToNumber(value, what));
    if (rounded < std::numeric_limits<Int>::min() || rounded > std::numeric_limits<Int>::max())
        throw DatabaseError(QStringLiteral("%1 holds %2, which does not fit a %3.")
                                .arg(what, value.toString(), QString::fromLatin1(kind)));
    return static_cast<Int>(rounded);
}

} // namespace

int16_t ToInt16(const QVariant& value, const QString& what)
{
    return ToWholeNumber<int16_t>(value, what, "16-bit integer");
}

int32_t ToInt32(const QVariant& value, const QString& what)
{
    return ToWholeNumber<int32_t>(value, what, "32-bit integer");
}

float ToSingle(const QVariant& value, const QString& what)
{
    return static_cast<float>(ToNumber(value, what));
}

bool ToFlag(const QVariant& value, const QString& what)
{
    // Null is false without going through ToNumber. Text "0" is false, and text "abc" throws.
    if (value.isNull())
        return false;
    return ToNumber(value, what) != 0.0;
}

QString ToText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}
