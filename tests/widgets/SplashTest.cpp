/*
 * Tests the title window: the pure layout arithmetic of LayOutSplash, the window built on the
 * first ShowTitle from two pictures, the CD prompt when a picture is missing, and the Start, Exit
 * and Demo buttons. TitlePictures points gResourcePath at a fresh temporary folder, and cleanup
 * calls ResetGlobals after each slot. PromptThatInsertsTheCd writes the pictures while its box is
 * up, so the retry finds them. CatchProgramEnd lets a slot catch the end of the program as a
 * ProgramEnded exception.
 */
#include "engine/base/CdPrompt.h"
#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "frontend/title/PictureButton.h"
#include "frontend/title/Splash.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A resource directory holding the two title pictures (names in their own case).
class TitlePictures {
public:
    // Sets gResourcePath, with a trailing slash, to a new folder that already has an empty
    // Graphics subfolder. It must be created before the Splash reads its pictures and must live as
    // long as they are needed.
    TitlePictures()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Graphics"));
        gResourcePath = dir.path() + QStringLiteral("/");
    }
    // relative is taken under the temporary folder, and Graphics must already exist. The fill
    // colour plays no part in the checks.
    void Write(const QString& relative, QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(dir.filePath(relative), "BMP"));
    }
    // The names are in mixed case. The opening picture defaults to 640x480, and the second picture
    // is always 300x200.
    void WriteBoth(QSize opening = {640, 480})
    {
        Write(QStringLiteral("Graphics/Opening.BMP"), opening);
        Write(QStringLiteral("Graphics/slide03.bmp"), QSize(300, 200));
    }
    QTemporaryDir dir;
};

// Answers the CD prompt with OK after putting the missing pictures in place.
class PromptThatInsertsTheCd : public FakePrompts {
public:
    explicit PromptThatInsertsTheCd(TitlePictures& pictures) : m_pictures(pictures) {}
    // Records the prompt through the base class, writes both pictures, then answers Ok whatever
    // answers are queued, so the retry succeeds.
    Answer message(const QString& text, Buttons buttons, const QString& title) override
    {
        FakePrompts::message(text, buttons, title);
        m_pictures.WriteBoth();
        return Answer::Ok;
    }

private:
    TitlePictures& m_pictures;
};

// Finds a PictureButton by object name; the result is null if there is none.
PictureButton* Button(QWidget& window, const char* name)
{
    return window.findChild<PictureButton*>(QString::fromLatin1(name));
}

} // namespace

class SplashTest : public QObject {
    Q_OBJECT
private slots:
    // Undoes gResourcePath and the other globals a slot has changed.
    void cleanup() { ResetGlobals(); }

    // The exact corner is (screen - 640x480) / 2 in floating point, and the integer corner rounds
    // it. For 1023x767 that is (383/2, 287/2) = (191.5, 143.5), which becomes (192, 144). Screens
    // smaller than 640x480 give negative corners.
    void layoutCentresThePlaneAndOffsetsFromItsCorner_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPointF>("exactCorner");
        QTest::addColumn<QPoint>("corner");
        QTest::newRow("larger screen") << QSize(1024, 768) << QPointF(192, 144) << QPoint(192, 144);
        QTest::newRow("exactly 640x480") << QSize(640, 480) << QPointF(0, 0) << QPoint(0, 0);
        QTest::newRow("smaller screen") << QSize(600, 400) << QPointF(-20, -40) << QPoint(-20, -40);
        QTest::newRow("odd size, half pixels") << QSize(1023, 767) << QPointF(191.5, 143.5) << QPoint(192, 144);
    }
    void layoutCentresThePlaneAndOffsetsFromItsCorner()
    {
        QFETCH(QSize, screen);
        QFETCH(QPointF, exactCorner);
        QFETCH(QPoint, corner);
        const SplashLayout layout = LayOutSplash(screen);
        QCOMPARE(layout.backPlaneCorner, exactCorner);
        QCOMPARE(layout.backPlane, corner);
        QCOMPARE(layout.image1, corner + QPoint(161, 134));
        QCOMPARE(layout.btnDemo, corner + QPoint(85, 358));
        QCOMPARE(layout.btnStart, corner + QPoint(263, 358));
        QCOMPARE(layout.btnExit, corner + QPoint(441, 358));
        QCOMPARE(layout.lblVersion, corner + QPoint(507, 160));
    }

    // The opening picture is 800x600 rather than 640x480. This shows that the plane takes its
    // picture's size while its corner is still the one centred for 640x480.
    void firstShowingLaysTheWindowOut()
    {
        TitlePictures pictures;
        pictures.WriteBoth(QSize(800, 600)); // another size than 640x480
        FakePrompts prompts;
        Splash splash;
        splash.ShowTitle();

        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(splash.geometry(), screen);
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash.windowTitle(), QStringLiteral("Brimhollow"));
        QCOMPARE(splash.palette().color(QPalette::Window), kDesktopColour);
        const SplashLayout layout = LayOutSplash(screen.size());

        auto* backPlane = splash.findChild<QLabel*>(QStringLiteral("BackPlane"));
        // The plane takes its picture's size but keeps the centred 640x480 corner.
        QCOMPARE(backPlane->geometry(), QRect(layout.backPlane, QSize(800, 600)));
        auto* image1 = splash.findChild<QLabel*>(QStringLiteral("Image1"));
        QCOMPARE(image1->geometry(), QRect(layout.image1, QSize(300, 200)));
        QCOMPARE(Button(splash, "btnDemo")->geometry(), QRect(layout.btnDemo, QSize(122, 118)));
        QCOMPARE(Button(splash, "btnStart")->geometry(), QRect(layout.btnStart, QSize(122, 118)));
        QCOMPARE(Button(splash, "btnExit")->geometry(), QRect(layout.btnExit, QSize(122, 118)));
        QVERIFY(Button(splash, "btnStart")->isVisible());
        QVERIFY(Button(splash, "btnExit")->isVisible());
        QVERIFY(Button(splash, "btnDemo")->isVisible());
        // Demo is shown but disabled.
        QVERIFY(!Button(splash, "btnDemo")->isEnabled());

        auto* version = splash.findChild<QLabel*>(QStringLiteral("lblVersion"));
        QCOMPARE(version->text(), QStringLiteral("Ver. 1.0"));
        QCOMPARE(version->geometry(), QRect(layout.lblVersion, QSize(65, 17)));
        QCOMPARE(version->font().family(), QStringLiteral("Arial"));
        QCOMPARE(version->font().pointSizeF(), 11.25);
        QVERIFY(prompts.shown.empty());

        // Shown again after a game: laid out as before, pictures not read again.
        splash.hide();
        QDir(pictures.dir.path()).removeRecursively();
        splash.ShowTitle();
        QVERIFY(splash.isVisible());
        QVERIFY(prompts.shown.empty());
        QCOMPARE(version->text(), QStringLiteral("Ver. 1.0"));
    }

    // First case: an empty folder and a prompt that inserts the pictures give one prompt and both
    // pictures loaded. Second case: only opening.bmp is present, in lower case, and Cancel ends
    // the program after a single prompt.
    void missingPictureBringsTheCdPrompt()
    {
        {
            TitlePictures pictures; // empty Graphics folder
            PromptThatInsertsTheCd prompts(pictures);
            Splash splash;
            splash.ShowTitle();
            QCOMPARE(prompts.texts(), QStringList {kCdPromptText});
            QCOMPARE(prompts.shown[0].buttons, Buttons::OkCancel);
            QVERIFY(!splash.findChild<QLabel*>(QStringLiteral("BackPlane"))->pixmap().isNull());
            QVERIFY(!splash.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
        }
        {
            TitlePictures pictures;
            pictures.Write(QStringLiteral("Graphics/opening.bmp"), QSize(640, 480)); // slide03 missing
            FakePrompts prompts;
            prompts.answer(Answer::Cancel);
            CatchProgramEnd catchEnd;
            Splash splash;
            bool ended = false;
            try {
                splash.ShowTitle();
            } catch (const ProgramEnded&) {
                ended = true;
            }
            QVERIFY(ended);
            QCOMPARE(prompts.texts(), QStringList {kCdPromptText});
        }
    }

    // Left, right and middle buttons all behave the same way.
    void startShowsThePressLookAndActsOnReleaseAnywhere_data()
    {
        QTest::addColumn<Qt::MouseButton>("mouseButton");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void startShowsThePressLookAndActsOnReleaseAnywhere()
    {
        QFETCH(Qt::MouseButton, mouseButton);
        TitlePictures pictures;
        pictures.WriteBoth();
        Splash splash;
        int starts = 0;
        splash.SetStartGame([&] { ++starts; });
        splash.ShowTitle();
        PictureButton* start = Button(splash, "btnStart");

        // A press shows the pressed look without starting. The release at (-300, 500) lies outside
        // the 122x118 button yet still starts the game, exactly once.
        QTest::mousePress(start, mouseButton, {}, QPoint(10, 10));
        QVERIFY(start->ShowsPressed());
        QCOMPARE(starts, 0);
        // Released far away from the button: still starts.
        QTest::mouseRelease(start, mouseButton, {}, QPoint(-300, 500));
        QVERIFY(!start->ShowsPressed());
        QCOMPARE(starts, 1);

        // The disabled Demo button never responds.
        QTest::mouseClick(Button(splash, "btnDemo"), Qt::LeftButton);
        QVERIFY(!Button(splash, "btnDemo")->ShowsPressed());
        QCOMPARE(starts, 1);
    }

    // MouseDown and MouseUp are called directly. MouseUp on Exit ends the program with no prompt,
    // clears the pressed look and never calls the start callback.
    void exitEndsTheProgramWithoutAQuestion()
    {
        TitlePictures pictures;
        pictures.WriteBoth();
        FakePrompts prompts;
        CatchProgramEnd catchEnd;
        Splash splash;
        int starts = 0;
        splash.SetStartGame([&] { ++starts; });
        splash.ShowTitle();
        PictureButton* exitButton = Button(splash, "btnExit");
        exitButton->MouseDown();
        QVERIFY(exitButton->ShowsPressed());
        bool ended = false;
        try {
            exitButton->MouseUp();
        } catch (const ProgramEnded&) {
            ended = true;
        }
        QVERIFY(ended);
        QVERIFY(!exitButton->ShowsPressed());
        QVERIFY(prompts.shown.empty());
        QCOMPARE(starts, 0);
    }
};

QTEST_MAIN(SplashTest)
#include "SplashTest.moc"
