/*
 * Gives the sprite, scene-model and script layers their calls into the scene view. Each method
 * hands the work to the one view from TheShotView() or to a dialog over it. clearSprites and
 * refreshShot first check ShotViewLoaded(), so that they do not make the view just to act on it.
 * The drag of hot spots and the mode switches stay in the view; these classes only pass the calls
 * on.
 */
#include "engine/view/ShotViewScreens.h"

#include "engine/base/Globals.h"
#include "engine/model/cShot.h"
#include "engine/script/Script.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ShotRefresh.h"
#include "engine/view/FormTimer.h"
#include "engine/view/PictureClip.h"
#include "engine/view/PictureControl.h"
#include "engine/view/ResourcePicture.h"
#include "engine/view/ShotView.h"
#include "frontend/choosers/SelectObject.h"
#include "frontend/infobox/InfoBox.h"

void ShotViewSpriteStage::loadCels(int16_t number, const QString& file)
{
    // drawCel takes cells from what cutCels has cut this picture into, so for a given number
    // loadCels and then cutCels must run before drawCel.
    TheShotView().SpriteCels(number).setPicture(LoadResourcePicture(file));
}

void ShotViewSpriteStage::cutCels(int16_t number, int16_t frames) { TheShotView().SpriteCels(number).cut(1, frames); }

void ShotViewSpriteStage::drawCel(int16_t number, int16_t frame, QPoint at)
{
    ShotView& view = TheShotView();
    view.DisplayView()->paintPicture(view.SpriteCels(number).cell(frame), at);
}

void ShotViewSpriteStage::startTimer(int16_t number, int interval)
{
    // A number without a timer gives null, and the call then does nothing; stopTimer does the
    // same.
    if (FormTimer* timer = TheShotView().SpriteTimer(number)) {
        timer->setEnabled(true);
        timer->setInterval(interval);
    }
}

void ShotViewSpriteStage::stopTimer(int16_t number)
{
    if (FormTimer* timer = TheShotView().SpriteTimer(number))
        timer->setEnabled(false);
}

int ShotViewSpriteStage::sceneWidth() { return TheShotView().DisplayView()->width(); }

void ShotViewSceneHost::setPointer(int16_t icon) { TheShotView().SetCursor(icon); }
int16_t ShotViewSceneHost::addSprite() { return TheShotView().AddSprite(); }

void ShotViewSceneHost::clearSprites()
{
    // Sprites can be cleared before the view exists. The check keeps this call from making the
    // view only to empty it.
    if (ShotViewLoaded())
        TheShotView().ClearSprites();
}

void ShotViewSceneHost::stopVideo() { TheShotView().StopVideo(); }
// Whichever way a shot comes on screen (a set loaded, "goto shot", the
// computer button), the authoring labels follow it. A view not made yet has
// no labels to keep in step.
void ShotViewSceneHost::refreshShot(cShot& shot, bool repaintBackdrop)
{
    if (gPlayMode == 0 && ShotViewLoaded())
        TheShotView().SetHighlights();
    RefreshVisualElements(shot, repaintBackdrop);
}
void ShotViewSceneHost::runScriptLine(const QString& line) { RunScriptLine(line); }
void ShotViewSceneHost::runScript(const QString& text) { RunScript(text); }
void ShotViewSceneHost::showDialogString(const QString& text) { ShowDialogString(text); }

void ShotViewScriptScreen::setText(const QString& text) { TheShotView().SetText(text); }

void ShotViewScriptScreen::showInfoBox(const QString& name)
{
    InfoBox& box = InfoBox::instance();
    // The name and palette are set before exec(). The palette is taken from the picture now on the
    // scene.
    box.m_sName = name;
    box.SetPaletteFrom(TheShotView().DisplayView()->picture());
    box.exec();
}

void ShotViewScriptScreen::showObjectChooser(const QString& container)
{
    SelectObject& chooser = SelectObject::instance();
    // Init(container) comes before exec(), so the chooser runs with this container.
    chooser.Init(container);
    chooser.SetPaletteFrom(TheShotView().DisplayView()->picture());
    chooser.exec();
}

void ShotViewScriptScreen::playVideo(int16_t x, int16_t y, const QString& file) { TheShotView().PlayVideo(x, y, file); }
void ShotViewScriptScreen::stopVideo() { TheShotView().StopVideo(); }
void ShotViewScriptScreen::editOff() { TheShotView().EditOff(); }
void ShotViewScriptScreen::modeDebug() { TheShotView().modeDebug(); }
// Sets the lit index to none without darkening the hot spot. The next hover tick or click then
// starts with nothing lit, and lightInstead darkens nothing.
void ShotViewScriptScreen::forgetHotSpot() { TheShotView().nCurrHS = -1; }
void ShotViewScriptScreen::setBackdrop(const QString& file, bool repaint) { TheShotView().SetBackdrop(file, repaint); }
void ShotViewScriptScreen::setScore(int16_t score) { TheShotView().SetScore(score); }

void SwitchShotViewGameClock(bool on) { TheShotView().SetGameClockEnabled(on); }
