#pragma once
// Everything a script line does to the game goes through this host, so that
// tests can run real script text and watch the commands it gives.
#include <QString>
#include <cstdint>

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual void computer(const QString& item);
    virtual void animateSprite(const QString& name);
    virtual void stopSprite(const QString& name);
    virtual void setContainer(const QString& name, int16_t state, bool repaint);
    virtual void toggleContainer(const QString& name, bool repaint);
    virtual void showDialog(const QString& name);
    virtual void showDialogString(const QString& text);
    virtual void showInfoBox(const QString& name);
    virtual void showContainer(const QString& name);
    virtual void showVideo(const QString& word);
    virtual void stopVideo();
    virtual void gotoSet(const QString& file);
    virtual void gotoShot(const QString& name);
    virtual void playLocal(const QString& sound, bool looped);
    virtual void stopLocal(const QString& sound);
    virtual int16_t loadSound(const QString& file, const QString& sound);
    virtual void setHotspotState(const QString& name, bool enabled);
    virtual void startSet(const QString& file);
};

// The host in use: the game's own unless a test has installed another.
ScriptHost& TheScriptHost();
// Installs a host (nullptr brings back the game's own).
void SetScriptHost(ScriptHost* host);
