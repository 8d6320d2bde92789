#pragma once
// The title screen's and the login dialogs' own pictures, kept under
// ":/frontend/title/pictures".
#include "frontend/common/ProgramPicture.h"

inline const QString kTitlePictures = QStringLiteral("frontend/title/pictures");

// The picture "<name>" of the title pictures drawn at `size`.
QPixmap TitlePicture(const QString& name, QSize size);

// Gives `button` its name and fixed size and draws its faces from the title
// pictures "<name>" and "<name>-pressed".
ButtonFaces SetUpButtonFaces(QWidget* button, const QString& name, QSize size);
