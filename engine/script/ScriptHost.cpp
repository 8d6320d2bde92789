/*
 * Supplies the game's own script host: each virtual method forwards to the matching free command
 * function, the sound manager, the script screen, the current shot or the start-set global. A
 * function-local static pointer holds a replacement host. TheScriptHost returns that replacement
 * when one is set and otherwise a static default host, and SetScriptHost swaps the pointer. Calls
 * made through TheScriptHost therefore reach whichever host was installed last.
 */
#include "engine/script/ScriptHost.h"

#include "engine/base/Globals.h"
#include "engine/media/cSoundMgr.h"
#include "engine/model/cShot.h"
#include "engine/script/ComputerCommands.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptScreen.h"

namespace {
// Returns a reference so that SetScriptHost writes the same static pointer TheScriptHost reads;
// null means no replacement is installed.
ScriptHost*& installed()
{
    static ScriptHost* host = nullptr;
    return host;
}
} // namespace

void ScriptHost::computer(const QString& item) { ComputerCommand(item); }
void ScriptHost::animateSprite(const QString& name) { AnimateSprite(name); }
void ScriptHost::stopSprite(const QString& name) { StopSprite(name); }
void ScriptHost::setContainer(const QString& name, int16_t state, bool repaint) { SetContainer(name, state, repaint); }
void ScriptHost::toggleContainer(const QString& name, bool repaint) { ToggleContainer(name, repaint); }
void ScriptHost::showDialog(const QString& name) { ShowDialog(name); }
void ScriptHost::showDialogString(const QString& text) { ShowDialogString(text); }
void ScriptHost::showInfoBox(const QString& name) { ShowInfoBox(name); }
void ScriptHost::showContainer(const QString& name) { ShowContainer(name); }
void ScriptHost::showVideo(const QString& word) { ShowVideo(word); }
void ScriptHost::stopVideo() { TheScriptScreen().stopVideo(); }
void ScriptHost::gotoSet(const QString& file) { GotoSet(file); }
void ScriptHost::gotoShot(const QString& name) { GotoShot(name); }
void ScriptHost::playLocal(const QString& sound, bool looped) { SoundMgr().PlayLocal(sound, 0, looped); }
void ScriptHost::stopLocal(const QString& sound) { SoundMgr().StopLocal(sound); }
int16_t ScriptHost::loadSound(const QString& file, const QString& sound) { return SoundMgr().LoadSound(file, sound); }
// Acts on the shot gCurrShot points to, so a shot must be current when a script calls this.
void ScriptHost::setHotspotState(const QString& name, bool enabled) { gCurrShot->SetHotspotState(name, enabled); }
// Only records the set name in gStartSetName; nothing is loaded here.
void ScriptHost::startSet(const QString& file) { gStartSetName = file; }

ScriptHost& TheScriptHost()
{
    static ScriptHost game;
    // Falls back to the static default whenever the installed pointer is null, so
    // SetScriptHost(nullptr) restores the game's behaviour.
    return installed() ? *installed() : game;
}

// Stores the pointer without taking ownership; the host must outlive its use through
// TheScriptHost.
void SetScriptHost(ScriptHost* host) { installed() = host; }
