// The picture buttons around the scene: Computer, Exit, Left, Right, Stereo.
// Each pair reports presses and releases of both its elements here: pressing
// hides the released element, so the release reaches the pressed one.
#include "engine/view/ShotView.h"

#include "engine/base/Errors.h"
#include "engine/base/GameControl.h"
#include "engine/base/Globals.h"
#include "engine/base/HandlerGuard.h"
#include "engine/base/Prompts.h"
#include "engine/media/cSoundMgr.h"
#include "engine/model/cShot.h"
#include "engine/script/ComputerCommands.h"
#include "engine/script/Script.h"
#include "frontend/choosers/SelectMusic.h"

#include <QCoreApplication>

namespace {

const QString kClick = QStringLiteral("Click");
const QString kExitComputerFirst = QStringLiteral("You must exit the computer before you can exit the game...");

// Where the arrows place their click: the left arrow's sound comes from the left.
constexpr int16_t kLeftAzimuth = 2000;
constexpr int16_t kRightAzimuth = -2000;

// Hiding the element that took the press makes the toolkit forget where the
// press went, and it then drops the release; the pressed element takes the
// mouse instead, so the release reaches it wherever the pointer is let go.
void ShowPressed(const ImagePair& button)
{
    button.element[0]->hide();
    button.element[1]->show();
    button.element[1]->grabMouse();
    QCoreApplication::processEvents(); // lets the pressed picture paint, and timers run
}

// Restores the released picture; true when the button was showing its press.
// A release without a press (the second button of a two-button press, the end
// of a double click) does not act a second time.
bool ShowReleased(const ImagePair& button, bool yield)
{
    const bool wasPressed = !button.element[1]->isHidden();
    button.element[1]->releaseMouse();
    button.element[0]->show();
    button.element[1]->hide();
    if (yield)
        QCoreApplication::processEvents();
    return wasPressed;
}

void GotoNeighbour(const QString& name, int16_t azimuth)
{
    if (gPlayMode != 1 || name.isEmpty())
        return;
    ShowErrorsOf([&] {
        SoundMgr().PlayLocal(kClick, azimuth, false);
        RunScriptLine(QStringLiteral("Goto Shot ") + name);
    });
}

} // namespace

void ShotView::btnComputer_MouseDown(int16_t, int16_t, int16_t, float, float) { ShowPressed(m_btnComputer); }

// Whether the pupil is at the computer is told by the shot's name alone (with
// regard to case). With no shot current (a set file that did not load) there
// is nowhere to leave from or return to, so the button does nothing.
void ShotView::btnComputer_MouseUp(int16_t, int16_t, int16_t, float, float)
{
    if (!ShowReleased(m_btnComputer, true) || !gCurrShot)
        return;
    const QString here = gCurrShot->sName();
    ShowErrorsOf([&] {
        if (!IsComputerShot(here)) {
            m_sReturnShot = here;
            SoundMgr().PlayLocal(kClick, 0, false);
            RunScriptLine(QStringLiteral("Goto Shot Computer"));
            RunScriptLine(QStringLiteral("Computer HowAmIDoing"));
        } else if (!m_sReturnShot.isEmpty()) {
            // The move shuts the computer down once it is stored, so a move
            // the database refuses leaves the pupil at the open activity.
            SoundMgr().PlayLocal(kClick, 0, false);
            RunScriptLine(QStringLiteral("Goto Shot ") + m_sReturnShot);
        }
    });
}

void ShotView::btnExit_MouseDown(int16_t, int16_t, int16_t, float, float) { ShowPressed(m_btnExit); }

void ShotView::btnExit_MouseUp(int16_t, int16_t, int16_t, float, float)
{
    if (!ShowReleased(m_btnExit, true))
        return;
    if (gComputerActivity != 0)
        MsgBox(kExitComputerFirst);
    else
        TheGameControl().endGame();
}

void ShotView::btnLeft_MouseDown(int16_t, int16_t, int16_t, float, float) { ShowPressed(m_btnLeft); }

void ShotView::btnLeft_MouseUp(int16_t, int16_t, int16_t, float, float)
{
    if (ShowReleased(m_btnLeft, true) && gCurrShot)
        GotoNeighbour(gCurrShot->m_ShotToLeft, kLeftAzimuth);
}

void ShotView::btnRight_MouseDown(int16_t, int16_t, int16_t, float, float) { ShowPressed(m_btnRight); }

void ShotView::btnRight_MouseUp(int16_t, int16_t, int16_t, float, float)
{
    if (ShowReleased(m_btnRight, true) && gCurrShot)
        GotoNeighbour(gCurrShot->m_ShotToRight, kRightAzimuth);
}

void ShotView::btnStereo_MouseDown(int16_t, int16_t, int16_t, float, float) { ShowPressed(m_btnStereo); }

// The chooser runs its own event loop, so this release does not yield first.
void ShotView::btnStereo_MouseUp(int16_t, int16_t, int16_t, float, float)
{
    if (!ShowReleased(m_btnStereo, false) || gComputerActivity != 0)
        return;
    ShowErrorsOf([this] { ShowSelectMusic(m_displayView->picture()); });
}
