/*
 * Builds the frame shared by the in-game dialogs. The SVG background is rendered once at kSize and
 * kept as m_ownBackground. A label lowered beneath the other children shows it. The window is
 * placed over the scene once, at construction. SetPaletteFrom always recolours from the kept
 * original, so repeated calls do not compound.
 */
#include "frontend/common/InGameDialog.h"

#include "engine/view/PictureControl.h"
#include "engine/view/ShotView.h"

#include <QLabel>

InGameDialog::InGameDialog(const QString& name, const QString& pictureFolder, const QString& backgroundName, int upLeft)
    : QDialog(nullptr, Qt::FramelessWindowHint)
    , m_ownBackground(ProgramPicture(pictureFolder, backgroundName, kSize).toImage())
    , m_background(new QLabel(this))
{
    setObjectName(name);
    setModal(true);
    setFixedSize(kSize);
    m_background->setObjectName(QStringLiteral("Background"));
    m_background->setGeometry(QRect(QPoint(0, 0), kSize));
    m_background->setPixmap(QPixmap::fromImage(m_ownBackground));
    // Keeps the background beneath the labels and buttons that subclasses add.
    m_background->lower();
    PlaceOverScene(upLeft);
}

void InGameDialog::PlaceOverScene(int upLeft)
{
    const QWidget* scene = TheShotView().DisplayView();
    const QPoint sceneTopLeft = scene->mapToGlobal(QPoint(0, 0));
    // Integer centring: a 640 by 480 scene puts the dialog at (160, 120) from the scene's
    // top-left, less upLeft on both axes.
    const QPoint centred(scene->width() / 2 - kSize.width() / 2, scene->height() / 2 - kSize.height() / 2);
    move(sceneTopLeft + centred - QPoint(upLeft, upLeft));
}

void InGameDialog::SetPaletteFrom(const QImage& scenePicture)
{
    if (scenePicture.format() == QImage::Format_Indexed8 && !scenePicture.colorTable().isEmpty()) {
        // Qt maps each pixel to the nearest colour of the scene's table.
        const QImage inSceneColours = m_ownBackground.convertToFormat(QImage::Format_Indexed8, scenePicture.colorTable());
        m_background->setPixmap(QPixmap::fromImage(inSceneColours));
    } else {
        m_background->setPixmap(QPixmap::fromImage(m_ownBackground));
    }
}

QImage InGameDialog::Background() const { return m_background->pixmap().toImage(); }

PictureCommandButton* InGameDialog::AddButton(const QString& folder, const QString& name, QRect place, const QString& tip)
{
    auto* button = new PictureCommandButton(folder, name, place.size(), this);
    button->move(place.topLeft());
    button->setToolTip(tip);
    // Without autoDefault, a focused button does not take Enter; only the one given setDefault
    // does.
    button->setAutoDefault(false);
    return button;
}
