#include "frontend/title/TitlePicture.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

QPixmap TitlePicture(const QString& name, QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QSvgRenderer source(QStringLiteral(":/frontend/title/pictures/%1.svg").arg(name));
    Q_ASSERT_X(source.isValid(), "TitlePicture", qPrintable(name));
    QPainter painter(&picture);
    source.render(&painter);
    return picture;
}

ButtonFaces SetUpButtonFaces(QWidget* button, const QString& name, QSize size)
{
    button->setObjectName(name);
    button->setFixedSize(size);
    return {TitlePicture(name, size), TitlePicture(name + QStringLiteral("-pressed"), size)};
}
