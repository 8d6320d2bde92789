#include "frontend/title/TitleLook.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QWidget>

void StyleTitleBox(QWidget* box)
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(11.25);
    arial.setBold(true);
    box->setFont(arial);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, QColor(224, 224, 224));
    box->setPalette(colours);
}

void CentreOnScreen(QWidget* window)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window->move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(), screen).topLeft());
}
