/*
 * Draws the program's own pictures: SVG resources rendered at a requested size, and a meter strip
 * painted cell by cell. The icon and pointer reuse the SVG path at 32 by 32.
 */
#include "engine/view/ProgramPictures.h"

#include "engine/view/ShotViewLayout.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>
#include <QtMath>

QImage ProgramPicture(const QString& name, QSize size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    // Starting transparent means a missing or invalid SVG yields a blank picture of the requested
    // size rather than an error.
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/engine/view/pictures/%1.svg").arg(name));
    if (renderer.isValid()) {
        QPainter painter(&picture);
        // Rendering with no target rectangle stretches the drawing over the whole image, so the
        // SVG fills `size`.
        renderer.render(&painter);
    }
    return picture;
}

namespace {
// One cell: the rotating disc of a utility meter seen from the front, with a
// red mark that goes once round in 24 steps.
void paintMeterCell(QPainter& painter, QRectF cell, int step)
{
    const QPointF centre = cell.center();
    // Less one pixel keeps the 1.5-pixel outline inside the cell.
    const qreal radius = qMin(cell.width(), cell.height()) / 2.0 - 1.0;

    painter.setPen(QPen(QColor(40, 30, 20), 1.5));
    QRadialGradient face(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    face.setColorAt(0.0, QColor(255, 250, 230));
    face.setColorAt(1.0, QColor(190, 175, 140));
    painter.setBrush(face);
    painter.drawEllipse(centre, radius, radius);

    // Tick marks every quarter turn.
    painter.setPen(QPen(QColor(90, 70, 50), 1.0));
    for (int q = 0; q < 4; ++q) {
        const qreal a = q * M_PI / 2.0;
        // Angles run clockwise from twelve o'clock: sin gives x, and minus cos gives y because
        // screen y grows downward.
        const QPointF dir(qSin(a), -qCos(a));
        painter.drawLine(centre + dir * (radius - 3.0), centre + dir * (radius - 0.5));
    }

    // Step k turns the needle k/kMeterCells of a revolution; with 24 cells, step 6 points to three
    // o'clock.
    const qreal angle = step * 2.0 * M_PI / ShotViewPlaces::kMeterCells;
    const QPointF dir(qSin(angle), -qCos(angle));
    const QPointF side(-dir.y(), dir.x());
    QPainterPath needle;
    needle.moveTo(centre + dir * (radius - 2.5));
    needle.lineTo(centre + side * 2.2);
    needle.lineTo(centre - dir * 3.0);
    needle.lineTo(centre - side * 2.2);
    needle.closeSubpath();
    painter.setPen(QPen(QColor(110, 0, 0), 0.8));
    painter.setBrush(QColor(215, 30, 20));
    painter.drawPath(needle);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 30, 20));
    painter.drawEllipse(centre, 1.8, 1.8);
}
} // namespace

QImage MeterStripPicture()
{
    const QSize cell = ShotViewPlaces::kMeterCell;
    // One row of cells side by side, as ShotView's cut(1, kMeterCells) expects.
    QImage strip(cell.width() * ShotViewPlaces::kMeterCells, cell.height(), QImage::Format_RGB32);
    strip.fill(QColor(60, 45, 30));
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < ShotViewPlaces::kMeterCells; ++k)
        paintMeterCell(painter, QRectF(k * cell.width(), 0, cell.width(), cell.height()), k);
    return strip;
}

QIcon ProgramIcon()
{
    return QIcon(QPixmap::fromImage(ProgramPicture(QStringLiteral("icon"), QSize(32, 32))));
}

QCursor CustomPointer()
{
    // The tip of the pointing finger is the hot spot.
    return QCursor(QPixmap::fromImage(ProgramPicture(QStringLiteral("pointer"), QSize(32, 32))), 9, 1);
}
