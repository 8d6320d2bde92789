// The authoring mode of the scene view: highlights over the hot spots and
// the three hidden authoring buttons.
#include "engine/view/ShotView.h"

#include "engine/app/Globals.h"

void ShotView::modeDebug()
{
    // Placeholder: the authoring work shows the highlights and the plain backdrop.
    gPlayMode = 0;
}

void ShotView::EditOff()
{
    // Placeholder: the authoring work removes the highlights and shows the scene view.
    gPlayMode = 1;
}

void ShotView::SetHighlights()
{
    // Placeholder: one highlight per hot spot of the current shot.
}

void ShotView::UnSetHighlights()
{
    // Placeholder: hides the highlights and destroys all but element 0.
}

void ShotView::AddHotSpot(int16_t, int16_t)
{
    // Placeholder: a new 20 by 20 hot spot around the point.
}

void ShotView::btnShotEdit_Click()
{
    // Placeholder: the shot dialog.
}

void ShotView::btnSetForm_Click()
{
    // Placeholder: the set dialog.
}

void ShotView::Save_Click()
{
    // Placeholder: writes the current set to its file.
}

// The authoring branches of the mouse dispatcher and the hover tick.

void ShotView::EditDoubleClick(int16_t, int16_t)
{
    // Placeholder: the hot-spot dialog for the hot spot under the point.
}

void ShotView::EditRightPress(int16_t, int16_t)
{
    // Placeholder: a new hot spot on empty space, or the start of a resize.
}

void ShotView::EditDragStep(int16_t, int16_t)
{
    // Placeholder: moves and resizes the current hot spot by the mouse movement.
}
