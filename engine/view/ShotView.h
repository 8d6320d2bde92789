#pragma once
// The main game window: black over the whole screen, the 640 by 480 frame
// picture centred on it, and on the frame the scene view, the text window,
// the score and clock labels, the meter and the picture buttons. Hidden
// controls on it serve the rest of the engine (sprite cel strips and timers,
// the hover timer, the backdrop holder, the highlights, the authoring
// buttons). It is created once, on first use, and lives until the process ends.
#include "engine/view/FormTimer.h"
#include "engine/view/PictureClip.h"
#include "engine/view/PictureControl.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class MessageHook;
class QLabel;
class QLineEdit;
class QPushButton;

// A picture button: two images at one place, element 0 released (shown),
// element 1 pressed (hidden).
struct ImagePair {
    std::array<PictureControl*, 2> element{};
};

class ShotView : public QWidget {
    Q_OBJECT
public:
    // Creates the window and runs its load steps for a screen of
    // `screenSize` pixels (the primary screen's size when empty).
    explicit ShotView(QSize screenSize = {});
    ~ShotView() override;

    int16_t nNumSprites = 0;
    int16_t nCurrHS = -1;

    void PlayVideo(int16_t nX, int16_t nY, const QString& szMovie);
    // Turns digital sound back on, trying a lost sound server again.
    void StopVideo();
    void SetScore(int16_t nScore);
    void SetCursor(int16_t nIcon);
    int16_t AddSprite();
    void ClearSprites();
    void SetBackdrop(const QString& sFilename, bool bRepaint);
    void ElapsedTime_Timer();
    void SetHighlights();
    void UnSetHighlights();
    void modeDebug();
    void EditOff();
    void AddHotSpot(int16_t X, int16_t Y);

    // The text window's caption.
    void SetText(const QString& text);
    QString Text() const;
    // The hover timer (GameClock).
    void SetGameClockEnabled(bool on);

    // --- Controls -------------------------------------------------------
    // The scene view: shows the backdrop copy and the sprites painted over
    // it (paintPicture, scene pixels). Its picture() is the backdrop last
    // copied to it, the palette source of the dialogs over the scene.
    PictureControl* DisplayView() const { return m_displayView; }
    PictureControl* BackPlane() const { return m_backPlane; }
    // Holds the loaded backdrop under the scene view; shown in edit mode.
    PictureControl* Backdrop() const { return m_backdrop; }
    QWidget* VideoSys() const { return m_videoSys; }
    QLabel* TextWindow() const { return m_textWindow; }
    QLabel* Score() const { return m_score; }
    QLabel* ElapsedTimeView() const { return m_elapsedTimeView; }
    QLineEdit* InScore() const { return m_inScore; }
    QLineEdit* InElapsedTimeView() const { return m_inElapsedTimeView; }
    const ImagePair& btnComputer() const { return m_btnComputer; }
    const ImagePair& btnExit() const { return m_btnExit; }
    const ImagePair& btnLeft() const { return m_btnLeft; }
    const ImagePair& btnRight() const { return m_btnRight; }
    const ImagePair& btnStereo() const { return m_btnStereo; }
    QPushButton* btnShotEdit() const { return m_btnShotEdit; }
    QPushButton* btnSetForm() const { return m_btnSetForm; }
    QPushButton* Save() const { return m_save; }

    FormTimer* ElapsedTime() const { return m_elapsedTime; }
    FormTimer* MeterTimer() const { return m_meterTimer; }
    FormTimer* GameClock() const { return m_gameClock; }
    // Element k of the sprite arrays (0 <= k < max(1, nNumSprites)).
    FormTimer* SpriteTimer(int16_t k) const;
    PictureClip& SpriteCels(int16_t k) const;
    // The meter strip, cut into its 24 cells.
    PictureClip& MeterAnim() { return m_meterAnim; }

    // Highlight labels: element 0 exists from the start (hidden); further
    // elements are created and destroyed by the authoring mode.
    QLabel* Highlight(int16_t k) const;
    int16_t HighlightCount() const { return int16_t(m_highlight.size()); }
    QLabel* CreateHighlight();
    void DestroyHighlight(int16_t k);

    // Paints a picture onto the window itself, over the frame picture, with
    // its top-left corner at `windowPixels` (the meter's cells).
    void PaintOnForm(const QImage& picture, QPoint windowPixels);

    // --- Event handlers -------------------------------------------------
    // Called by the window's controls and timers; public so that tests can
    // drive them directly.
    void Form_KeyPress(int16_t KeyAscii);
    void Form_Activate();
    void MeterTimer_Timer();
    void GameClock_Timer();
    void SpriteTimer_Timer(int16_t Index);
    void DisplayView_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void DisplayView_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void MsgBlaster1_Message(int32_t msg, int32_t wParam, int32_t lParam, int32_t& result);
    // A second entry of the hook's conversion that nothing in the program calls.
    void HookMessage(int32_t hWnd, int32_t msg, int32_t wParam, int32_t lParam, int32_t result, int32_t noDefault);
    void btnComputer_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void btnComputer_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void btnExit_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void btnExit_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void btnLeft_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void btnLeft_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void btnRight_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void btnRight_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void btnStereo_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void btnStereo_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void btnShotEdit_Click();
    void btnSetForm_Click();
    void Save_Click();
    void InScore_Change();
    void InElapsedTimeView_Change();

    // The resource-directory dialog as this window shows it (the S key and
    // the failure paths). Tests replace it; an empty function restores the
    // real dialog.
    static void SetSetupDialog(std::function<void()> show);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using ButtonHandler = void (ShotView::*)(int16_t, int16_t, int16_t, float, float);

    void Form_Load(QSize screenSize);
    void createControls();
    ImagePair createButton(const QString& picture, QSize size, ButtonHandler down, ButtonHandler up);
    void placeControls();
    void createSpriteElement();
    void VideoNotify(const QString& sMode);
    // The one dispatcher of mouse messages, in scene pixels.
    void MouseMessage(int32_t msg, int16_t X, int16_t Y);
    void FireLitHotSpot(int16_t X, int16_t Y);
    // The authoring mode's mouse gestures, run from the dispatcher and the
    // hover tick in edit mode only.
    void EditDoubleClick(int16_t X, int16_t Y);
    void EditRightPress(int16_t X, int16_t Y);
    void EditDragStep(int16_t X, int16_t Y);
    static void ShowSetupDialog();

    PictureControl* m_backPlane = nullptr;
    PictureControl* m_backdrop = nullptr;
    PictureControl* m_displayView = nullptr;
    PictureControl* m_videoSys = nullptr;
    QLabel* m_textWindow = nullptr;
    QLabel* m_score = nullptr;
    QLabel* m_elapsedTimeView = nullptr;
    QLineEdit* m_inScore = nullptr;
    QLineEdit* m_inElapsedTimeView = nullptr;
    ImagePair m_btnRight;
    ImagePair m_btnLeft;
    ImagePair m_btnExit;
    ImagePair m_btnComputer;
    ImagePair m_btnStereo;
    QPushButton* m_btnShotEdit = nullptr;
    QPushButton* m_btnSetForm = nullptr;
    QPushButton* m_save = nullptr;
    std::vector<QLabel*> m_highlight;

    FormTimer* m_elapsedTime = nullptr;
    FormTimer* m_meterTimer = nullptr;
    FormTimer* m_gameClock = nullptr;
    std::vector<FormTimer*> m_spriteTimer;
    std::vector<std::unique_ptr<PictureClip>> m_spriteCels;
    PictureClip m_meterAnim;
    MessageHook* m_msgBlaster1 = nullptr;

    // Mouse state: the last reported position (read by the hover test), the
    // anchor of an authoring drag, and the buttons held.
    int16_t m_nMouseX = 0;
    int16_t m_nMouseY = 0;
    int16_t m_nLastX = 0;
    int16_t m_nLastY = 0;
    bool m_bLeftDown = false;
    bool m_bRightDown = false;
    // The hover tick's boundary: a failing rollover line is told once, not on every tick.
    RepeatingHandlerGuard m_hoverErrors;

    // The meter cell painted next, and whether the window has ever been
    // activated (the meter paints only after that).
    int16_t m_nMeterCell = 0;
    bool m_bActivated = false;

    QPoint m_frameOrigin;
    QString m_sBackdrop;
    // The shot the pupil last entered the computer from; kept from game to game.
    QString m_sReturnShot;
};

// The one scene view, created on first use.
ShotView& TheShotView();
// True once the scene view exists (its first use has happened).
bool ShotViewLoaded();
