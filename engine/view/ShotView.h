#pragma once
// The main game window. (Placeholder interface: the scene view work fills in
// the window; engine code calls only these members.)
#include <QString>
#include <cstdint>

class ShotView {
public:
    int16_t nNumSprites = 0;
    int16_t nCurrHS = -1;

    void PlayVideo(int16_t nX, int16_t nY, const QString& szMovie);
    void StopVideo();
    void SetScore(int16_t nScore);
    void SetCursor(int16_t nIcon);
    int16_t AddSprite();
    void ClearSprites();
    void SetBackdrop(const QString& sFilename, bool bRepaint);
    void ElapsedTime_Timer();
    void modeDebug();
    void EditOff();

    // The text window's caption.
    void SetText(const QString& text);
    QString Text() const;
    // The hover timer (GameClock).
    void SetGameClockEnabled(bool on);

private:
    QString m_text;
};

// The one scene view, created on first use.
ShotView& TheShotView();
// True once the scene view exists (its first use has happened).
bool ShotViewLoaded();
