/*
 * Builds an Arial font at a fractional point size and weight.
 */
#include "engine/view/ArialFont.h"

QFont ArialFont(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
