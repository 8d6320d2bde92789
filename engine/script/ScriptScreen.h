#pragma once
// What the script commands need of the screens: the scene view's text window,
// video, backdrop and score, its authoring mode, and the modal information box
// and object chooser over it. The program installs the game's own at start-up
// (the screens implement it); tests install what they need.
#include <QString>
#include <cstdint>

class ScriptScreen {
public:
    virtual ~ScriptScreen() = default;
    virtual void setText(const QString& text) = 0;
    // The information box of that name, modal, in the scene's palette.
    virtual void showInfoBox(const QString& name) = 0;
    // The object chooser of that container, modal, in the scene's palette.
    virtual void showObjectChooser(const QString& container) = 0;
    virtual void playVideo(int16_t x, int16_t y, const QString& file) = 0;
    virtual void stopVideo() = 0;
    // Leaves authoring mode while another set loads, and comes back to it.
    virtual void editOff() = 0;
    virtual void modeDebug() = 0;
    // The shot is being rebuilt: no hot spot is under the pointer any more.
    virtual void forgetHotSpot() = 0;
    virtual void setBackdrop(const QString& file, bool repaint) = 0;
    // Shows the score (and sets gScore).
    virtual void setScore(int16_t score) = 0;
};

// The screen installed; before one is installed nothing is shown.
ScriptScreen& TheScriptScreen();
// Installs a screen (nullptr takes it away again).
void SetScriptScreen(ScriptScreen* screen);
