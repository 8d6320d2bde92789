/*
 * Builds the title screen. The constructor creates every control, with Start and Exit hidden.
 * ShowTitle runs FormLoad once: it sizes the window to the primary screen, places the controls
 * using LayOutSplash, loads the two resource pictures with the CD prompt able to retry, then shows
 * Start and Exit. Start and Demo both go through m_startGame, and Exit ends the program.
 * ShowSplash creates the screen if needed, while HideSplash only acts on one that already exists.
 */
#include "frontend/title/Splash.h"

#include "engine/base/CdPrompt.h"
#include "engine/base/FormInstance.h"
#include "engine/base/GameControl.h"
#include "engine/base/Process.h"
#include "engine/view/ArialFont.h"
#include "engine/view/ResourcePicture.h"
#include "frontend/title/PictureButton.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <cmath>

namespace {

// Used only for centring the plane; LoadPictures then resizes the plane to the picture's own size.
constexpr QSize kBackPlaneSize {640, 480};
constexpr QSize kButtonSize {122, 118};
constexpr QSize kVersionSize {65, 17};


} // namespace

SplashLayout LayOutSplash(QSize inner)
{
    SplashLayout layout;
    // For example, an inner size of 1366 x 768 gives a corner of (363, 144), and 1365 x 767 gives
    // (362.5, 143.5).
    layout.backPlaneCorner = QPointF(inner.width() / 2.0 - kBackPlaneSize.width() / 2.0,
        inner.height() / 2.0 - kBackPlaneSize.height() / 2.0);
    // Rounded once, so every control keeps its exact offset from the plane.
    layout.backPlane = QPoint(static_cast<int>(std::lround(layout.backPlaneCorner.x())),
        static_cast<int>(std::lround(layout.backPlaneCorner.y())));
    // The offsets count from the rounded corner. With the plane at (363, 144), Start lands at
    // (626, 502) and Exit at (804, 502).
    layout.image1 = layout.backPlane + QPoint(161, 134);
    layout.btnDemo = layout.backPlane + QPoint(85, 358);
    layout.btnStart = layout.backPlane + QPoint(263, 358);
    layout.btnExit = layout.backPlane + QPoint(441, 358);
    layout.lblVersion = layout.backPlane + QPoint(507, 160);
    return layout;
}

QString VersionCaption()
{
    // With major 1 and minor 2 this gives "Ver. 1.2".
    return QStringLiteral("Ver. %1.%2").arg(BRIM_VERSION_MAJOR).arg(BRIM_VERSION_MINOR);
}

Splash& Splash::instance() { return FormInstance<Splash>(); }

// Returns the screen only if it has been created and never creates it, which lets HideSplash do
// nothing before the first show.
Splash* Splash::existing() { return FormSlot<Splash>(); }

Splash::Splash()
    : QWidget(nullptr, Qt::FramelessWindowHint)
    , m_backPlane(new QLabel(this))
    , m_image1(new QLabel(this))
    , m_btnDemo(new PictureButton(QStringLiteral("btnDemo"), kButtonSize, this))
    , m_btnStart(new PictureButton(QStringLiteral("btnStart"), kButtonSize, this))
    , m_btnExit(new PictureButton(QStringLiteral("btnExit"), kButtonSize, this))
    , m_lblVersion(new QLabel(QStringLiteral("Ver."), this))
    , m_startGame([] { TheGameControl().startGame(); })
{
    setObjectName(QStringLiteral("Splash"));
    setWindowTitle(QStringLiteral("Brimhollow"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kDesktopColour);
    setPalette(colours);

    m_backPlane->setObjectName(QStringLiteral("BackPlane"));
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_lblVersion->setFont(ArialFont(11.25));
    m_lblVersion->setFixedSize(kVersionSize);

    // Start and Exit stay hidden until FormLoad has moved them to their places, so they never show
    // at the window's top-left corner.
    m_btnStart->hide();
    m_btnExit->hide();
    m_btnDemo->setEnabled(false); // laid out, but nothing enables it
    m_btnStart->SetAction([this] { PlayGame(); });
    // QuitProgram is static and never returns, so it is passed as it stands without capturing
    // this.
    m_btnExit->SetAction(QuitProgram);
    m_btnDemo->SetAction([this] { PlayGame(); });
}

void Splash::ShowTitle()
{
    if (!m_loaded) {
        FormLoad();
        // Set only after FormLoad returns, so the layout and picture loading run once for the life
        // of the window.
        m_loaded = true;
    }
    show();
    raise();
}

void Splash::FormLoad()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    setGeometry(screen);
    const SplashLayout layout = LayOutSplash(screen.size());
    m_backPlane->setGeometry(QRect(layout.backPlane, kBackPlaneSize));
    // The plane already has its place, so LoadPictures only sets the picture and size. The retry
    // wrapper runs it again after an OK at the CD prompt.
    RetryWithCdPrompt([this] { LoadPictures(); });
    m_image1->move(layout.image1);
    m_btnDemo->move(layout.btnDemo);
    m_btnStart->move(layout.btnStart);
    m_btnStart->show();
    m_btnExit->move(layout.btnExit);
    m_btnExit->show();
    m_lblVersion->move(layout.lblVersion);
    m_lblVersion->setText(VersionCaption());
    // Keeps the title picture beneath the buttons and the version label.
    m_backPlane->lower();
}

void Splash::LoadPictures()
{
    // Both pictures are read before either is shown, so a retry starts clean.
    const QPixmap opening = QPixmap::fromImage(LoadResourcePicture(QStringLiteral("graphics\\opening.bmp")));
    const QPixmap slide = QPixmap::fromImage(LoadResourcePicture(QStringLiteral("graphics\\slide03.bmp")));
    // The plane takes its picture's size; its corner stays where the centred 640 x 480 plane goes.
    m_backPlane->setPixmap(opening);
    m_backPlane->resize(opening.size());
    m_image1->setPixmap(slide);
    m_image1->resize(slide.size());
}

void Splash::PlayGame()
{
    // An empty function makes Start and Demo do nothing.
    if (m_startGame)
        m_startGame();
}

void Splash::QuitProgram() { EndProgramNow(); }

void ShowSplash() { Splash::instance().ShowTitle(); }

void HideSplash()
{
    // Nothing is created here if the title screen was never shown.
    if (Splash* splash = Splash::existing())
        splash->hide();
}
