#include "engine/app/Globals.h"
#include "engine/script/ScriptCommands.h"
#include "engine/view/ShotView.h"

void ShowDialog(const QString&) {}

void ShowDialogString(const QString& text)
{
    if (text == u"last") {
        TheShotView().SetText(gLastDialogString);
        return;
    }
    TheShotView().SetText(text);
    gLastDialogString = text;
}

void ShowInfoBox(const QString&) {}
void ShowContainer(const QString&) {}
void ToggleContainer(const QString&, bool) {}
void SetContainer(const QString&, int16_t, bool) {}
void ShowVideo(const QString&) {}
