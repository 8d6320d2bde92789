#include "engine/media/cSoundMgr.h"

bool cSoundMgr::IsLooped(int16_t) const { return false; }
void cSoundMgr::Init() { Enable(); }
void cSoundMgr::PlayMidi(const QString&) {}
void cSoundMgr::StopLocal(const QString&) {}
bool cSoundMgr::PlayLocal(const QString&, int16_t, bool) { return m_bEnabled; }
int16_t cSoundMgr::LoadSound(const QString&, const QString&) { return m_bEnabled ? -1 : 0; }
void cSoundMgr::DisableDigital() { Disable(); }
void cSoundMgr::UnloadSounds() { Disable(); }
void cSoundMgr::Disable() { m_bEnabled = false; }
void cSoundMgr::Enable() { m_bEnabled = true; }
