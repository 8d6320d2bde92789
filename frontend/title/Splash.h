#pragma once
// The title screen: a screen-sized borderless window in the desktop colour with
// the 640 x 480 title picture centred on it, the Start, Exit and (disabled)
// Demo picture buttons and the version label. Created once, never destroyed;
// laid out the first time it is shown.
#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QWidget>
#include <functional>

class QLabel;
class PictureButton;

// Where the title screen's controls go on a window of the given inner size.
struct SplashLayout {
    QPointF backPlaneCorner; // exact centre position of a 640 x 480 plane; may be fractional
    QPoint backPlane;        // the same corner in whole pixels; every offset counts from it
    QPoint image1;
    QPoint btnDemo;
    QPoint btnStart;
    QPoint btnExit;
    QPoint lblVersion;
};
SplashLayout LayOutSplash(QSize inner);

// "Ver. " followed by the major and minor version numbers.
QString VersionCaption();

// The colour around the title picture: the classic desktop colour.
inline constexpr QColor kDesktopColour {0, 128, 128};

class Splash : public QWidget {
    Q_OBJECT
public:
    // The one title screen of the game, created on first use.
    static Splash& instance();
    // The title screen if it has been created, else nullptr.
    static Splash* existing();

    Splash();

    // Lays the window out the first time (a missing title picture brings the
    // CD prompt: OK tries again, Cancel ends the program), then shows it.
    void ShowTitle();

    // What Start does; the game start unless a test replaces it.
    void SetStartGame(std::function<void()> startGame) { m_startGame = std::move(startGame); }

private:
    void FormLoad();
    void LoadPictures();
    void PlayGame();
    [[noreturn]] static void QuitProgram();

    QLabel* m_backPlane;
    QLabel* m_image1;
    PictureButton* m_btnDemo;
    PictureButton* m_btnStart;
    PictureButton* m_btnExit;
    QLabel* m_lblVersion;
    bool m_loaded = false;
    std::function<void()> m_startGame;
};

// Shows the title screen (start-up, a cancelled login, the end of a game).
void ShowSplash();
// Hides the title screen if it exists (a pupil has entered a game).
void HideSplash();
