/*
 * Renders resource SVGs into pixmaps of the requested size. SetUpButtonFaces fixes a widget's size
 * and renders both of its faces at that same size, so faces and widget always match.
 */
#include "frontend/common/ProgramPicture.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

QPixmap ProgramPicture(const QString& folder, const QString& name, QSize size)
{
    QPixmap picture(size);
    // The transparent fill is what remains when the source is invalid and the assert is compiled
    // out.
    picture.fill(Qt::transparent);
    QSvgRenderer source(QStringLiteral(":/%1/%2.svg").arg(folder, name));
    Q_ASSERT_X(source.isValid(), "ProgramPicture", qPrintable(name));
    QPainter painter(&picture);
    source.render(&painter);
    return picture;
}

ButtonFaces SetUpButtonFaces(QWidget* button, const QString& folder, const QString& name, QSize size)
{
    button->setObjectName(name);
    button->setFixedSize(size);
    return {ProgramPicture(folder, name, size), ProgramPicture(folder, name + QStringLiteral("-pressed"), size)};
}
