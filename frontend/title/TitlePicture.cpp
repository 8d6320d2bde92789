/*
 * Passes the title pictures' resource folder on to the shared program-picture functions.
 */
#include "frontend/title/TitlePicture.h"

QPixmap TitlePicture(const QString& name, QSize size) { return ProgramPicture(kTitlePictures, name, size); }

ButtonFaces SetUpButtonFaces(QWidget* button, const QString& name, QSize size)
{
    return SetUpButtonFaces(button, kTitlePictures, name, size);
}
