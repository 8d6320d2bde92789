#pragma once
// The music chooser behind the scene view's Stereo button: five styles of
// three tunes each. Each press of a style plays that style's next tune through
// the sound manager and shows its name; Off stops the music; OK hides the
// chooser while the music plays on.
//
// Unlike the other dialogs over the scene it does not last for the whole
// process: the game end destroys it, so that each game starts every style at
// its first tune and shows no tune.
#include "frontend/common/InGameDialog.h"

#include <QImage>
#include <cstdint>

class SelectMusic : public InGameDialog {
    Q_OBJECT
public:
    // The chooser of this game, created on first use.
    static SelectMusic& instance();
    // The chooser if this game has created it, else nullptr.
    static SelectMusic* existing();
    SelectMusic();
    ~SelectMusic() override;

    void btnRock_Click();
    void btnJazz_Click();
    void btnClassical_Click();
    void btnSoul_Click();
    void btnCountry_Click();
    void btnOff_Click();
    void btnOK_Click();
    // Plays the next tune of the style the label names; does nothing when the
    // label names no style (empty at first and after Off).
    void PlayNextLikeSelection();

    QLabel* CurrentSelection() const { return m_currentSelection; }
    PictureCommandButton* btnOK() const { return m_btnOK; }
    PictureCommandButton* btnRock() const { return m_btnRock; }
    PictureCommandButton* btnJazz() const { return m_btnJazz; }
    PictureCommandButton* btnClassical() const { return m_btnClassical; }
    PictureCommandButton* btnSoul() const { return m_btnSoul; }
    PictureCommandButton* btnCountry() const { return m_btnCountry; }
    PictureCommandButton* btnOff() const { return m_btnOff; }

private:
    // The number (0 to 2) of the tune a style plays next.
    int16_t m_nRockTune = 0;
    int16_t m_nJazzTune = 0;
    int16_t m_nClassicalTune = 0;
    int16_t m_nSoulTune = 0;
    int16_t m_nCountryTune = 0;

    PictureCommandButton* m_btnOK;
    PictureCommandButton* m_btnRock;
    PictureCommandButton* m_btnJazz;
    PictureCommandButton* m_btnClassical;
    PictureCommandButton* m_btnSoul;
    PictureCommandButton* m_btnCountry;
    PictureCommandButton* m_btnOff;
    QLabel* m_currentSelection;
};

// Shows the music chooser modally, its colours taken from `palette` (the
// picture now shown in the scene view).
void ShowSelectMusic(const QImage& palette);

// Destroys the music chooser if it exists, so that the next game starts it afresh.
void UnloadSelectMusic();
