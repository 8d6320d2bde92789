#pragma once
// The pictures that belong to the program itself (not to the resource
// directory): the picture buttons of the scene view, the meter strip, the
// window icon and the custom pointer.
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QString>

// engine/view/pictures/<name>.svg drawn at `size`.
QImage ProgramPicture(const QString& name, QSize size);
// The meter strip: 24 cells of 32 by 29 side by side, a dial turning one
// 24th of a revolution from cell to cell.
QImage MeterStripPicture();
QIcon ProgramIcon();
// The scene view's custom pointer (pointer numbers above 100).
QCursor CustomPointer();
