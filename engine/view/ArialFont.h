#pragma once
// The typeface of the game's windows and dialogs. "Arial" resolves here to
// Liberation Sans, which has the same metrics, so texts fit where the design
// places them.
#include <QFont>

QFont ArialFont(double points, bool bold = false);
