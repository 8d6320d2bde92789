/*
 * Renders the SVG pictures compiled into the resources into pixmaps of the requested size, and
 * builds a button's released and pressed faces from two such pictures.
 */
#include "frontend/title/ProgramPicture.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

QPixmap ProgramPicture(const QString& name, QSize size)
{
    QPixmap picture(size);
    // A transparent fill leaves areas the SVG does not cover see-through, and it is also what
    // comes back if the renderer draws nothing.
    picture.fill(Qt::transparent);
    QSvgRenderer source(QStringLiteral(":/frontend/title/pictures/%1.svg").arg(name));
    Q_ASSERT_X(source.isValid(), "ProgramPicture", qPrintable(name));
    QPainter painter(&picture);
    source.render(&painter);
    return picture;
}

ButtonFaces SetUpButtonFaces(QWidget* button, const QString& name, QSize size)
{
    button->setObjectName(name);
    button->setFixedSize(size);
    return {ProgramPicture(name, size), ProgramPicture(name + QStringLiteral("-pressed"), size)};
}
