// The scene view window: layout, pointer, backdrop, creation failures, keys
// and the video entry points, on the offscreen platform with a resource
// folder written by the test.
#include "engine/base/CdPrompt.h"
#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/base/Process.h"
#include "engine/media/cSoundMgr.h"
#include "engine/view/ShotView.h"
#include "engine/view/ShotViewLayout.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Prompts that run a step of the test when a box is shown (as if the user
// fixed the folder before answering).
class ActingPrompts : public FakePrompts {
public:
    // Runs the onMessage step before the base class records the prompt and returns its queued
    // answer. A test can therefore put a file in place while the box is up, and the code that
    // retries after the answer will find it.
    Answer message(const QString& text, Buttons buttons, const QString& title) override
    {
        if (onMessage)
            onMessage();
        return FakePrompts::message(text, buttons, title);
    }
    // When empty, the prompt behaves exactly like FakePrompts.
    std::function<void()> onMessage;
};

// Counts the resource-directory dialogs the window shows, and runs a step
// for each (the user choosing a folder, or Quit).
class SetupDialogSpy {
public:
    // The constructor installs a hook through ShotView::SetSetupDialog. Each time the window would
    // show the resource-directory dialog, the hook counts it and runs the optional step instead.
    // The lambda captures this, so the spy must outlive every ShotView call that may show the
    // dialog.
    explicit SetupDialogSpy(std::function<void()> act = {}) : m_act(std::move(act))
    {
        ShotView::SetSetupDialog([this] {
            ++shown;
            if (m_act)
                m_act();
        });
    }
    // Clears the hook with an empty function, so a spy does not reach into later slots. Destroying
    // any spy clears the hook, even if another spy still exists.
    ~SetupDialogSpy() { ShotView::SetSetupDialog({}); }
    int shown = 0;

private:
    std::function<void()> m_act;
};

// Writes a solid-colour BMP, creating the parent folders first. A failing QVERIFY returns only
// from this helper, so the calling test carries on and fails at a later check.
void writePicture(const QString& path, QSize size, const QColor& colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(picture.save(path, "BMP"));
}

// Reads the pixel actually shown, not the stored picture. The two differ once something has been
// painted over the scene.
QRgb shownAt(const PictureControl* control, QPoint at) { return control->shownImage().pixel(at); }

} // namespace

class ShotViewTest : public QObject {
    Q_OBJECT

private:
    // One temporary folder serves every slot. init writes Menu.bmp into it before each slot and
    // cleanup deletes its Graphics folder afterwards, so each slot starts with only the frame
    // picture.
    QTemporaryDir m_resources;
    QString folder() const { return m_resources.path() + u'/'; }
    QString graphics(const QString& name) const { return m_resources.path() + QStringLiteral("/Graphics/") + name; }

private slots:
    // The frame picture must exist at frame size for the ShotView constructor to load without any
    // dialog. gPlayMode is reset to 0 so a slot can see construction set it to 1.
    void init()
    {
        QVERIFY(m_resources.isValid());
        writePicture(graphics(QStringLiteral("Menu.bmp")), ShotViewPlaces::kFrame, QColor(90, 60, 30));
        gResourcePath = folder();
        gPlayMode = 0;
    }

    // Only Graphics is removed; the temporary folder itself stays for the next slot.
    void cleanup() { QDir(m_resources.path() + QStringLiteral("/Graphics")).removeRecursively(); }

    // The frame corner is (client - 640x480) / 2. For 800x600 that is (160/2, 120/2) = (80, 60).
    // For 600x400 it goes negative, (-20, -40): the frame is pushed off the edge, not clamped.
    void frameIsCentredOnTheClientArea_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("frame");
        QTest::newRow("800x600") << QSize(800, 600) << QPoint(80, 60);
        QTest::newRow("640x480") << QSize(640, 480) << QPoint(0, 0);
        QTest::newRow("1024x768") << QSize(1024, 768) << QPoint(192, 144);
        QTest::newRow("smaller than the frame") << QSize(600, 400) << QPoint(-20, -40);
    }
    // The scene view sits at offset (4, 48) inside the frame with size 632x390, and the backdrop
    // widget shares exactly that rectangle.
    void frameIsCentredOnTheClientArea()
    {
        QFETCH(QSize, client);
        QFETCH(QPoint, frame);
        ShotView view(client);
        QCOMPARE(view.size(), client);
        QCOMPARE(view.BackPlane()->geometry(), QRect(frame, QSize(640, 480)));
        QCOMPARE(view.DisplayView()->geometry(), QRect(frame + QPoint(4, 48), QSize(632, 390)));
        QCOMPARE(view.Backdrop()->geometry(), view.DisplayView()->geometry());
    }

    // Places are given relative to the frame and moved by its corner f, which is (80, 60) for an
    // 800x600 client.
    void controlsSitAtTheirPlacesOnTheFrame()
    {
        ShotView view(QSize(800, 600));
        const QPoint f(80, 60);
        // Each ImagePair holds two elements at the same place. Index 0 is the released look, shown
        // at start; index 1 is the pressed look, hidden.
        const std::pair<const ImagePair*, QRect> buttons[] = {
            {&view.btnRight(), {579, 440, 61, 40}}, {&view.btnLeft(), {7, 440, 61, 40}},
            {&view.btnExit(), {582, 6, 48, 34}},    {&view.btnComputer(), {472, 2, 42, 42}},
            {&view.btnStereo(), {331, 5, 89, 40}},
        };
        for (const auto& [pair, place] : buttons) {
            for (PictureControl* element : pair->element)
                QCOMPARE(element->geometry(), place.translated(f));
            QVERIFY(!pair->element[0]->isHidden());
            QVERIFY(pair->element[1]->isHidden());
            // Each element carries its own drawn picture, released and pressed differ.
            QVERIFY(pair->element[0]->picture() != pair->element[1]->picture());
        }
        QCOMPARE(view.TextWindow()->geometry(), QRect(f + QPoint(86, 442), QSize(468, 30)));
        QCOMPARE(view.Score()->pos(), f + QPoint(240, 31));
        QCOMPARE(view.ElapsedTimeView()->pos(), f + QPoint(134, 16));
        QCOMPARE(view.btnSetForm()->pos(), f);
        // The hidden edit buttons stack from the frame corner: ShotEdit sits directly below Set
        // Edit, and Save sits to its right.
        QCOMPARE(view.btnShotEdit()->pos(), f + QPoint(0, view.btnSetForm()->height()));
        QCOMPARE(view.Save()->pos(), f + QPoint(view.btnSetForm()->width(), 0));
    }

    // Construction sets gPlayMode to 1, the hot spot index to -1 and the sprite count to 0. The
    // back plane holds the Menu.bmp written by init, colour (90, 60, 30).
    void creationSetsUpControlsTimersAndState()
    {
        ShotView view(QSize(800, 600));
        QCOMPARE(gPlayMode, int16_t(1));
        QCOMPARE(view.nCurrHS, int16_t(-1));
        QCOMPARE(view.nNumSprites, int16_t(0));
        QCOMPARE(view.windowTitle(), QStringLiteral("Brimhollow"));
        QVERIFY(!view.windowIcon().isNull());
        QCOMPARE(view.BackPlane()->picture().pixelColor(10, 10), QColor(90, 60, 30));

        QCOMPARE(view.Score()->text(), QStringLiteral("100"));
        QCOMPARE(view.ElapsedTimeView()->text(), QStringLiteral("0:00:00"));
        for (QLabel* label : {view.Score(), view.ElapsedTimeView(), view.TextWindow()}) {
            QVERIFY(label->font().bold());
            QCOMPARE(label->font().pointSize(), 9);
        }
        QCOMPARE(view.Score()->palette().color(QPalette::WindowText), QColor(255, 224, 192));
        QCOMPARE(view.ElapsedTimeView()->palette().color(QPalette::WindowText), QColor(255, 224, 192));
        QCOMPARE(view.TextWindow()->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(view.TextWindow()->text().isEmpty());

        // The ampersands mark the mnemonic letter of each button.
        QCOMPARE(view.btnShotEdit()->text(), QStringLiteral("Sh&otEdit"));
        QCOMPARE(view.btnSetForm()->text(), QStringLiteral("S&et Edit"));
        QCOMPARE(view.Save()->text(), QStringLiteral("&Save"));
        const std::initializer_list<QWidget*> hiddenControls = {view.btnShotEdit(), view.btnSetForm(), view.Save(),
                                                                view.VideoSys(), view.Highlight(0), view.Backdrop()};
        for (QWidget* hidden : hiddenControls)
            QVERIFY(hidden->isHidden());
        QCOMPARE(view.Highlight(0)->text(), QStringLiteral("HotSpot"));

        // The elapsed-time timer ticks every 1000 ms from creation. The game clock already has its
        // 75 ms interval but stays disabled.
        QVERIFY(view.ElapsedTime()->isTicking());
        QCOMPARE(view.ElapsedTime()->interval(), 1000);
        QVERIFY(!view.GameClock()->isEnabled());
        QCOMPARE(view.GameClock()->interval(), 75);
        // Switched on, but silent until a score gives it an interval.
        QVERIFY(view.MeterTimer()->isEnabled());
        QVERIFY(!view.MeterTimer()->isTicking());
        // The meter animation has 24 cells; the last, index 23, is 32x29.
        QCOMPARE(view.MeterAnim().cellCount(), 24);
        QCOMPARE(view.MeterAnim().cell(23).size(), QSize(32, 29));
        QVERIFY(view.SpriteTimer(0) && !view.SpriteTimer(0)->isEnabled());
    }

    // Expects no earlier slot in this run to have called TheShotView, because the instance created
    // here lives on after the slot.
    void theShotViewIsCreatedOnceOnFirstUse()
    {
        QVERIFY(!ShotViewLoaded());
        ShotView& first = TheShotView();
        QVERIFY(ShotViewLoaded());
        QCOMPARE(gPlayMode, int16_t(1));
        // gPlayMode is cleared and TheShotView called again. The same object comes back, and
        // gPlayMode stays 0, so construction did not run a second time.
        gPlayMode = 0;
        QCOMPARE(&TheShotView(), &first);
        QCOMPARE(gPlayMode, int16_t(0)); // the load steps do not run again
    }

    // Going by the rows, numbers up to 100 select built-in pointer shapes and numbers above 100
    // select bitmap pointers.
    void pointerNumbers_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("shape");
        QTest::newRow("5 standard size pointer") << 5 << int(Qt::SizeAllCursor);
        QTest::newRow("11 hourglass") << 11 << int(Qt::WaitCursor);
        QTest::newRow("100 still standard") << 100 << int(Qt::ArrowCursor);
        QTest::newRow("101 custom") << 101 << int(Qt::BitmapCursor);
        QTest::newRow("103 custom") << 103 << int(Qt::BitmapCursor);
    }
    void pointerNumbers()
    {
        QFETCH(int, number);
        QFETCH(int, shape);
        ShotView view(QSize(800, 600));
        view.SetCursor(int16_t(number));
        QCOMPARE(int(view.DisplayView()->cursor().shape()), shape);
        QCOMPARE(view.cursor().shape(), Qt::ArrowCursor); // only the scene view's pointer changes
    }

    // The held backdrop is compared by name with letter case, and the picture is kept in memory. A
    // repeat of the same name therefore never touches the file.
    void backdropIsReadOnlyWhenItsNameChanges()
    {
        FakePrompts prompts;
        ShotView view(QSize(800, 600));
        const QString kitchen = graphics(QStringLiteral("Kitchen.bmp"));
        writePicture(kitchen, QSize(632, 390), Qt::red);
        const QPoint probe(10, 10);
        QImage patch(20, 20, QImage::Format_RGB32);
        patch.fill(Qt::blue);

        view.SetBackdrop(QStringLiteral("Kitchen.bmp"), false);
        QCOMPARE(shownAt(view.DisplayView(), probe), QColor(Qt::red).rgb());
        QCOMPARE(view.DisplayView()->picture().pixelColor(probe), QColor(Qt::red));

        // Same name, no repaint: nothing is read (the file is gone) and the
        // sprites painted over the scene stay.
        view.DisplayView()->paintPicture(patch, QPoint(0, 0));
        // Deleting the file makes any read fail and bring up a prompt. With the same name and no
        // repaint, the blue patch painted over the scene stays on screen.
        QVERIFY(QFile::remove(kitchen));
        view.SetBackdrop(QStringLiteral("Kitchen.bmp"), false);
        QCOMPARE(shownAt(view.DisplayView(), probe), QColor(Qt::blue).rgb());

        // Same name with repaint: the held picture is copied again, still without reading.
        view.SetBackdrop(QStringLiteral("Kitchen.bmp"), true);
        // Repaint copies the held red picture back over the patch; no prompt shows that nothing
        // was read.
        QCOMPARE(shownAt(view.DisplayView(), probe), QColor(Qt::red).rgb());
        QVERIFY(prompts.shown.empty());

        // Another letter case is another name: the file is read again.
        writePicture(kitchen, QSize(632, 390), Qt::green);
        // This name differs from the held one only in case, so the file is read again. The green
        // picture is found under the other-case name, so the lookup does not depend on letter
        // case.
        view.SetBackdrop(QStringLiteral("KITCHEN.bmp"), false);
        QCOMPARE(shownAt(view.DisplayView(), probe), QColor(Qt::green).rgb());
        QVERIFY(prompts.shown.empty());
    }

    // The first read fails and the CD prompt appears. Ok retries, still missing, so a second
    // prompt appears. Cancel then brings the setup dialog, whose step points gResourcePath at the
    // chosen folder, and the backdrop loads from its lower-case graphics folder.
    void missingBackdropPromptsForTheCdThenOffersTheSetupDialog()
    {
        QTemporaryDir chosen;
        writePicture(chosen.path() + QStringLiteral("/graphics/Attic.bmp"), QSize(632, 390), Qt::yellow);
        ActingPrompts prompts;
        // Queued answers are used in order, one per prompt.
        prompts.answer(Answer::Ok);     // tried again, still missing
        prompts.answer(Answer::Cancel); // the resource-directory dialog
        SetupDialogSpy setup([&] { gResourcePath = chosen.path() + u'/'; });
        ShotView view(QSize(800, 600));

        view.SetBackdrop(QStringLiteral("Attic.bmp"), false);

        // Both prompts carry kCdPromptText with OK and Cancel buttons and an empty title.
        QCOMPARE(prompts.texts(), QStringList({kCdPromptText, kCdPromptText}));
        QCOMPARE(prompts.shown.front().buttons, Buttons::OkCancel);
        QVERIFY(prompts.shown.front().title.isEmpty());
        QCOMPARE(setup.shown, 1);
        QCOMPARE(shownAt(view.DisplayView(), QPoint(5, 5)), QColor(Qt::yellow).rgb());
    }

    // The onMessage step writes Hall.bmp while the first prompt is up. The retry then finds it, so
    // there is one prompt and no setup dialog.
    void cdPromptOkTriesTheSameBackdropAgain()
    {
        ActingPrompts prompts;
        const QString hall = graphics(QStringLiteral("Hall.bmp"));
        prompts.onMessage = [&] { writePicture(hall, QSize(632, 390), Qt::cyan); };
        SetupDialogSpy setup;
        ShotView view(QSize(800, 600));

        view.SetBackdrop(QStringLiteral("Hall.bmp"), false);

        QCOMPARE(prompts.texts(), QStringList({kCdPromptText}));
        QCOMPARE(setup.shown, 0);
        QCOMPARE(shownAt(view.DisplayView(), QPoint(5, 5)), QColor(Qt::cyan).rgb());
    }

    // With CatchProgramEnd in scope, EndProgramNow called from the setup step surfaces as a
    // ProgramEnded exception the slot can check.
    void backdropNameStaysUntilALoadSucceeds()
    {
        CatchProgramEnd catchEnd;
        FakePrompts prompts;
        ShotView view(QSize(800, 600));
        const QString hall = graphics(QStringLiteral("Hall.bmp"));
        writePicture(hall, QSize(632, 390), Qt::cyan);
        view.SetBackdrop(QStringLiteral("Hall.bmp"), false);

        // Cancel on the CD prompt leads to the setup dialog, whose step here quits the program.
        prompts.answer(Answer::Cancel);
        {
            // The spy is scoped so its destructor clears the hook before the later steps.
            SetupDialogSpy quit([] { EndProgramNow(); });
            QVERIFY_THROWS_EXCEPTION(ProgramEnded, view.SetBackdrop(QStringLiteral("Missing.bmp"), true));
        }
        QCOMPARE(shownAt(view.DisplayView(), QPoint(5, 5)), QColor(Qt::cyan).rgb());

        // The held name is still "Hall.bmp": asking for it reads nothing.
        QVERIFY(QFile::remove(hall));
        prompts.shown.clear();
        view.SetBackdrop(QStringLiteral("Hall.bmp"), true);
        QVERIFY(prompts.shown.empty());
        QCOMPARE(shownAt(view.DisplayView(), QPoint(5, 5)), QColor(Qt::cyan).rgb());
    }

    // With Menu.bmp gone, the constructor shows the setup dialog before any CD prompt. The chosen
    // folder stores the picture as Graphics/menu.BMP, and the later layout places the scene at
    // (80, 60) + (4, 48) = (84, 108).
    void missingFramePictureOffersSetupFirst()
    {
        QVERIFY(QFile::remove(graphics(QStringLiteral("Menu.bmp"))));
        QTemporaryDir chosen;
        writePicture(chosen.path() + QStringLiteral("/Graphics/menu.BMP"), ShotViewPlaces::kFrame, Qt::darkGreen);
        FakePrompts prompts;
        SetupDialogSpy setup([&] { gResourcePath = chosen.path() + u'/'; });

        ShotView view(QSize(800, 600));

        QCOMPARE(setup.shown, 1);
        QVERIFY(prompts.shown.empty());
        QCOMPARE(view.BackPlane()->picture().pixelColor(1, 1), QColor(Qt::darkGreen));
        QCOMPARE(view.DisplayView()->pos(), QPoint(84, 108)); // the later steps ran
    }

    // The setup step changes nothing here, so the picture stays missing and the constructor falls
    // back to CD prompts. Ok retries; Cancel ends the program, so construction throws
    // ProgramEnded.
    void missingFramePictureAfterSetupPromptsForTheCd()
    {
        QVERIFY(QFile::remove(graphics(QStringLiteral("Menu.bmp"))));
        CatchProgramEnd catchEnd;
        FakePrompts prompts;
        prompts.answer(Answer::Ok);
        prompts.answer(Answer::Cancel);
        // Records how many prompts had been shown each time the setup dialog ran.
        std::vector<size_t> promptsBeforeSetup;
        SetupDialogSpy setup([&] { promptsBeforeSetup.push_back(prompts.shown.size()); });

        QVERIFY_THROWS_EXCEPTION(ProgramEnded, ShotView(QSize(800, 600)));

        QCOMPARE(promptsBeforeSetup, std::vector<size_t>({0})); // setup once, before any prompt
        QCOMPARE(prompts.texts(), QStringList({kCdPromptText, kCdPromptText}));
    }

    // Setup runs once with no effect. The first CD prompt then writes the frame picture, and the
    // retry after it succeeds.
    void cdPromptOkReadsTheFramePictureAgain()
    {
        const QString menu = graphics(QStringLiteral("Menu.bmp"));
        QVERIFY(QFile::remove(menu));
        ActingPrompts prompts;
        prompts.onMessage = [&] { writePicture(menu, ShotViewPlaces::kFrame, Qt::magenta); };
        SetupDialogSpy setup;

        ShotView view(QSize(800, 600));

        QCOMPARE(setup.shown, 1);
        QCOMPARE(prompts.texts(), QStringList({kCdPromptText}));
        QCOMPARE(view.BackPlane()->picture().pixelColor(1, 1), QColor(Qt::magenta));
    }

    // Only the typed letter counts: held with Alt or Ctrl it is a shortcut,
    // even though the platform still reports the letter with it.
    void sKeyOpensTheSetupDialog_data()
    {
        QTest::addColumn<char>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("s") << 's' << Qt::KeyboardModifiers() << 1;
        QTest::newRow("S") << 'S' << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1;
        QTest::newRow("d") << 'd' << Qt::KeyboardModifiers() << 0;
        QTest::newRow("space") << ' ' << Qt::KeyboardModifiers() << 0;
        QTest::newRow("Alt+s") << 's' << Qt::KeyboardModifiers(Qt::AltModifier) << 0;
        QTest::newRow("Alt+Shift+S") << 'S' << (Qt::AltModifier | Qt::ShiftModifier) << 0;
        QTest::newRow("Ctrl+s") << 's' << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
        QTest::newRow("Ctrl+Alt+s") << 's' << (Qt::ControlModifier | Qt::AltModifier) << 0;
    }
    // The spy is created after the view, so it counts only dialogs caused by the key click.
    void sKeyOpensTheSetupDialog()
    {
        QFETCH(char, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, dialogs);
        ShotView view(QSize(800, 600));
        SetupDialogSpy setup;
        QTest::keyClick(&view, key, modifiers);
        QCOMPARE(setup.shown, dialogs);
    }

    // PlayVideo leaves the sound manager's enabled flag as it was. StopVideo turns it on even
    // though it was disabled beforehand.
    void videoEntryPoints()
    {
        ShotView view(QSize(800, 600));
        SoundMgr().Disable();
        view.PlayVideo(297, 98, QStringLiteral("School.avi"));
        QVERIFY(!SoundMgr().m_bEnabled); // playing a video changes nothing
        view.StopVideo();
        QVERIFY(SoundMgr().m_bEnabled);
        view.PlayVideo(297, 98, QStringLiteral("School.avi"));
        QVERIFY(SoundMgr().m_bEnabled);
    }

    // AddSprite returns indices counting from 0, raises nNumSprites, and gives each element a
    // disabled timer. ClearSprites sets the count back to 0, disables element 0's timer and
    // removes the others, so the next AddSprite reuses index 0.
    void spriteElementsComeAndGo()
    {
        ShotView view(QSize(800, 600));
        QCOMPARE(view.AddSprite(), int16_t(0));
        QCOMPARE(view.AddSprite(), int16_t(1));
        QCOMPARE(view.AddSprite(), int16_t(2));
        QCOMPARE(view.nNumSprites, int16_t(3));
        QVERIFY(view.SpriteTimer(2) && !view.SpriteTimer(2)->isEnabled());
        view.SpriteTimer(0)->setInterval(50);
        view.SpriteTimer(0)->setEnabled(true);

        view.ClearSprites();
        QCOMPARE(view.nNumSprites, int16_t(0));
        QVERIFY(view.SpriteTimer(0) && !view.SpriteTimer(0)->isEnabled());
        QVERIFY(!view.SpriteTimer(1));
        QCOMPARE(view.AddSprite(), int16_t(0)); // element 0 is reused
    }

    // PaintOnForm takes window coordinates. The meter point is the back plane's position plus
    // kMeter, so the cell shows at kMeter within the back plane while the stored frame picture
    // keeps its colour there. Both images are converted to RGB32 so only the pixels are compared.
    void paintingOnTheFormLandsOnTheFrame()
    {
        ShotView view(QSize(800, 600));
        const QImage cell = view.MeterAnim().cell(6);
        const QPoint meter = view.BackPlane()->pos() + ShotViewPlaces::kMeter;
        view.PaintOnForm(cell, meter);
        view.show(); // showing lays the controls out again; what was painted stays
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.BackPlane()->shownImage().copy(QRect(ShotViewPlaces::kMeter, cell.size())).convertToFormat(QImage::Format_RGB32),
                 cell.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(view.BackPlane()->picture().pixelColor(ShotViewPlaces::kMeter), QColor(90, 60, 30));
    }

    void textWindowCaption()
    {
        ShotView view(QSize(800, 600));
        view.SetText(QStringLiteral("The tap is dripping."));
        QCOMPARE(view.TextWindow()->text(), QStringLiteral("The tap is dripping."));
        QCOMPARE(view.Text(), QStringLiteral("The tap is dripping."));
    }

    // A pupil's name or a content text is shown as typed: markup is not
    // read as markup (a name "<b>Bob</b>" in bold, a "<" that swallows the
    // rest of the line).
    void textWindowShowsTextAsTyped()
    {
        ShotView view(QSize(800, 600));
        QLabel* window = view.TextWindow();
        // The right-most inked column of the text window's picture.
        const auto inkedWidth = [window] {
            const QImage shot = window->grab().toImage();
            int right = -1;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (qGray(shot.pixel(x, y)) < 128 && qAlpha(shot.pixel(x, y)) > 128)
                        right = std::max(right, x);
            return right + 1;
        };
        const QFontMetrics metrics(window->font());
        // shownAtLeast is the prefix the ink must at least span. If tags were dropped, or if "<"
        // hid the rest of the line, the ink would be narrower than that prefix's advance and the
        // check would fail.
        const struct {
            const char* text;
            const char* shownAtLeast;
        } cases[] = {
            {"Welcome to Brimhollow <b>Bob</b>!", "Welcome to Brimhollow <b>Bob</b>"},
            {"1 < 2 and the lamp is on", "1 < 2 and the lamp is"},
        };
        for (const auto& c : cases) {
            view.SetText(QString::fromLatin1(c.text));
            QCOMPARE(view.Text(), QString::fromLatin1(c.text));
            QVERIFY2(inkedWidth() >= metrics.horizontalAdvance(QString::fromLatin1(c.shownAtLeast)), c.text);
        }
    }

    // Text set on the hidden input boxes reaches the visible labels at once, without running the
    // event loop.
    void hiddenTextBoxesCopyIntoTheLabels()
    {
        ShotView view(QSize(800, 600));
        view.InScore()->setText(QStringLiteral("87"));
        view.InElapsedTimeView()->setText(QStringLiteral("1:02:03"));
        QCOMPARE(view.Score()->text(), QStringLiteral("87"));
        QCOMPARE(view.ElapsedTimeView()->text(), QStringLiteral("1:02:03"));
    }
};

// QTEST_MAIN creates the application object and runs every slot in declaration order.
QTEST_MAIN(ShotViewTest)
#include "ShotViewTest.moc"
