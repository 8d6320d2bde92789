#pragma once
// Pictures of the resource directory ("graphics\Menu.bmp", backdrops, cel
// strips), named Windows-style below gResourcePath.
#include <QImage>
#include <QString>

// The picture `relativeName` below the resource directory. Throws
// ResourceError when the name is refused, the file is missing or it is not a
// readable picture, so that callers can offer the CD prompt.
QImage LoadResourcePicture(const QString& relativeName);
