// The picture buttons around the scene: Computer, Exit, Left, Right, Stereo.
// Each pair reports presses and releases of both its elements here.
#include "engine/view/ShotView.h"

// Placeholders: the buttons work swaps the pictures and acts on release.
void ShotView::btnComputer_MouseDown(int16_t, int16_t, int16_t, float, float) {}
void ShotView::btnComputer_MouseUp(int16_t, int16_t, int16_t, float, float) {}
void ShotView::btnExit_MouseDown(int16_t, int16_t, int16_t, float, float) {}
void ShotView::btnExit_MouseUp(int16_t, int16_t, int16_t, float, float) {}
void ShotView::btnLeft_MouseDown(int16_t, int16_t, int16_t, float, float) {}
void ShotView::btnLeft_MouseUp(int16_t, int16_t, int16_t, float, float) {}
void ShotView::btnRight_MouseDown(int16_t, int16_t, int16_t, float, float) {}
void ShotView::btnRight_MouseUp(int16_t, int16_t, int16_t, float, float) {}
void ShotView::btnStereo_MouseDown(int16_t, int16_t, int16_t, float, float) {}
void ShotView::btnStereo_MouseUp(int16_t, int16_t, int16_t, float, float) {}
