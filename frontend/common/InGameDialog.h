#pragma once
// The dialogs shown modally over the scene (information box, object chooser,
// object help): borderless windows of 320 by 240 pixels with a background
// picture of their own, placed once, when first created, over the scene
// view's picture area. They have no Cancel: Esc and the window's close
// request do nothing, only their own OK button closes them.
#include "frontend/common/PictureCommandButton.h"

#include <QDialog>
#include <QImage>

class QLabel;

inline const QString kInGamePictures = QStringLiteral("frontend/common/pictures");

class InGameDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize kSize{320, 240};

    // Draws the background with the colours of the scene's picture when that
    // picture has a colour table (a 256-colour backdrop), else with its own.
    void SetPaletteFrom(const QImage& scenePicture);
    // The background as drawn now.
    QImage Background() const;

    void reject() override {}

protected:
    // `upLeft` pixels further up and left than centred on the scene.
    InGameDialog(const QString& name, const QString& pictureFolder, const QString& backgroundName, int upLeft);

    PictureCommandButton* AddButton(const QString& folder, const QString& name, QRect place, const QString& tip);

private:
    void PlaceOverScene(int upLeft);

    QImage m_ownBackground;
    QLabel* m_background;
};
