#pragma once
// The program's own pictures (button faces, dialog backgrounds) are SVG
// sources compiled into the resources; they are drawn at the size the window
// lays out, so they stay sharp whatever the source's own size.
#include <QPixmap>
#include <QSize>
#include <QString>

// The picture ":/frontend/title/pictures/<name>.svg" drawn at `size`; a
// missing source is a programming error and gives a transparent picture.
QPixmap ProgramPicture(const QString& name, QSize size);
