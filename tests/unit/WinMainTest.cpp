/*
 * Tests the start-up path: locating the resource folder, reading stored settings into globals and
 * the sound manager, repeating the setup dialog until its folder holds graphics, repeating the
 * missing-resources message, and Main reaching the title splash. StartUpTest makes a scratch
 * folder the working folder for each test, resets the globals and PanBase to 1 before and after,
 * and holds TemporarySettings, FakePrompts and CatchProgramEnd for the whole test. Make builds
 * whatever folders and files a case needs; SetupDialogDriver answers each showing of the setup
 * dialog with the next scripted step.
 */
#include "engine/app/WinMain.h"
#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/base/Settings.h"
#include "engine/media/cSoundMgr.h"
#include "frontend/title/Splash.h"
#include "support/SetupDialogDriver.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// The exact text every missing-resources message must show.
const QString kNoResources =
    QStringLiteral("Unable to locate resource directory. Please re-install the game and try again.");

// A scratch folder that is also the working folder while the test runs.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The previous working folder is kept for TearDown, since setCurrent changes it for the
        // whole process.
        m_oldCwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
        ResetGlobals();
        // 1 is the value PanBase keeps when nothing usable is stored, so a check for 1 shows
        // LoadSettings left it at that default.
        SoundMgr().PanBase = 1;
    }
    void TearDown() override
    {
        QDir::setCurrent(m_oldCwd);
        ResetGlobals();
        SoundMgr().PanBase = 1;
    }
    QString Path(const QString& relative) const { return dir.path() + u'/' + relative; }
    // A relative name ending in "/" makes a folder, any other a file (with its folders).
    void Make(const QString& relative)
    {
        if (relative.endsWith(u'/')) {
            ASSERT_TRUE(QDir().mkpath(Path(relative)));
            return;
        }
        // Parent folders are made first; the file gets two bytes, since only its being a regular
        // file is checked.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Path(relative)).path()));
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BM");
    }

    TemporarySettings settings;
    FakePrompts prompts;
    CatchProgramEnd catchEnd;
    // Destroyed before the other members, and TearDown has already restored the working folder, so
    // the folder being removed is not the current one.
    QTemporaryDir dir;

private:
    QString m_oldCwd;
};

TEST(DatabaseDirectory, IsTheDatabaseFolderBesideTheProgramWithOneSeparator)
{
    struct Case {
        const char* programFolder;
        const char* expected;
    } cases[] = {
        {"/opt/brimhollow", "/opt/brimhollow/Database/"},
        {"/opt/brimhollow/", "/opt/brimhollow/Database/"},
        {"/", "/Database/"},
    };
    // DatabaseDirectoryFor appends "Database/" with exactly one separator, so "/" gives
    // "/Database/".
    for (const auto& c : cases)
        EXPECT_EQ(DatabaseDirectoryFor(QString::fromUtf8(c.programFolder)), QString::fromUtf8(c.expected)) << c.programFolder;
}

// ResourcesFound needs a visible regular file directly in a folder named Graphics in any letter
// case, found by appending "Graphics" to gResourcePath.
TEST_F(StartUpTest, ResourcesFoundNeedsARegularFileInGraphics)
{
    struct Case {
        const char* name;
        std::vector<const char*> made; // below the scratch folder
        const char* resourcePath;      // "{}" stands for the scratch folder
        bool found;
    } cases[] = {
        {"a file in Graphics", {"res/Graphics/Menu.bmp"}, "{}/res/", true},
        {"any name counts", {"res/Graphics/README"}, "{}/res/", true},
        {"Graphics in another letter case", {"res/graphics/menu.bmp"}, "{}/res/", true},
        {"empty Graphics", {"res/Graphics/"}, "{}/res/", false},
        {"only a hidden file", {"res/Graphics/.hidden.bmp"}, "{}/res/", false},
        {"only sub-folders", {"res/Graphics/Sub/Menu.bmp"}, "{}/res/", false},
        {"no Graphics at all", {"res/Audio/Click.wav"}, "{}/res/", false},
        {"Graphics is a file", {"res/Graphics"}, "{}/res/", false},
        {"folder does not exist", {"res/Graphics/Menu.bmp"}, "{}/nowhere/", false},
        {"path lacks its final separator", {"res/Graphics/Menu.bmp"}, "{}/res", false},
        {"the name is appended as it stands", {"resGraphics/Menu.bmp"}, "{}/res", true},
        {"empty path is the working folder", {"Graphics/Menu.bmp"}, "", true},
        {"empty path, nothing in the working folder", {"res/Graphics/Menu.bmp"}, "", false},
        {"relative path below the working folder", {"res/Graphics/Menu.bmp"}, "res/", true},
    };
    int number = 0;
    for (const auto& c : cases) {
        // Each case in a folder of its own, which is also the working folder.
        const QString folder = QStringLiteral("case%1").arg(++number);
        Make(folder + u'/');
        for (const char* made : c.made)
            Make(folder + u'/' + QString::fromUtf8(made));
        // The case folder becomes the working folder, so an empty or relative resource path
        // resolves inside it.
        QDir::setCurrent(Path(folder));
        // For "the name is appended as it stands", the folder plus "/res" plus "Graphics" gives
        // ".../resGraphics", which exists, so it is found.
        gResourcePath = QString::fromUtf8(c.resourcePath).replace(QStringLiteral("{}"), Path(folder));
        EXPECT_EQ(ResourcesFound(), c.found) << c.name;
    }
}

TEST_F(StartUpTest, ResourcesFoundCountsReadOnlyFilesButNotBrokenLinks)
{
    Make(QStringLiteral("ro/Graphics/Menu.bmp"));
    // The file is readable by its owner only, and still counts.
    QFile::setPermissions(Path(QStringLiteral("ro/Graphics/Menu.bmp")), QFile::ReadOwner);
    gResourcePath = Path(QStringLiteral("ro/"));
    EXPECT_TRUE(ResourcesFound());

    Make(QStringLiteral("broken/Graphics/"));
    // A link whose target does not exist does not count as a file.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("gone.bmp")), Path(QStringLiteral("broken/Graphics/Menu.bmp"))));
    gResourcePath = Path(QStringLiteral("broken/"));
    EXPECT_FALSE(ResourcesFound());
}

TEST_F(StartUpTest, LoadSettingsWorksOutFoldersFromTheStoredSettings)
{
    // Graphics in the working folder lets the empty resource path find graphics, so the dialog is
    // never needed.
    Make(QStringLiteral("Graphics/Menu.bmp"));
    Make(QStringLiteral("Game Disc/Graphics/Menu.bmp"));
    // The stored master password is copied into gMasterPassword exactly as stored.
    const QString hash = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2g");
    struct Case {
        const char* name;
        QVariant resourcePath; // invalid: not stored
        QVariant masterPassword;
        QString expectedResourcePath;
        QString expectedMasterPassword;
    } cases[] = {
        {"nothing stored", {}, {}, QString(), QString()},
        {"stored path kept exactly as stored", Path(QStringLiteral("Game Disc/")), hash,
         Path(QStringLiteral("Game Disc/")), hash},
    };
    SetupDialogDriver user; // no showing expected: any one is answered with Quit
    for (const auto& c : cases) {
        ASSERT_TRUE(Settings::Remove(QStringLiteral("ResourcePath")));
        ASSERT_TRUE(Settings::Remove(QStringLiteral("MasterPassword")));
        if (c.resourcePath.isValid()) {
            ASSERT_TRUE(Settings::Write(QStringLiteral("ResourcePath"), c.resourcePath));
        }
        if (c.masterPassword.isValid()) {
            ASSERT_TRUE(Settings::Write(QStringLiteral("MasterPassword"), c.masterPassword));
        }
        // Shows that when nothing is stored LoadSettings overwrites the global with an empty
        // string.
        gMasterPassword = QStringLiteral("left over");
        LoadSettings();
        EXPECT_EQ(gResourcePath, c.expectedResourcePath) << c.name;
        EXPECT_EQ(gMasterPassword, c.expectedMasterPassword) << c.name;
        // The database path always comes from the program's folder, whatever is stored.
        EXPECT_EQ(gDatabasePath, QCoreApplication::applicationDirPath() + QStringLiteral("/Database/")) << c.name;
    }
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(user.showings, 0) << "the dialog is not needed when the graphics are there";
}

TEST_F(StartUpTest, LoadSettingsHandsPanBaseToTheSoundManager)
{
    Make(QStringLiteral("Graphics/Menu.bmp"));
    struct Case {
        QVariant stored; // invalid: not stored
        int16_t expected;
    } cases[] = {
        {{}, 1},
        {QStringLiteral("5"), 5},
        {QStringLiteral("-3"), -3},
        {QStringLiteral("0"), 0},
        {QStringLiteral(" 7 "), 7},
        {QStringLiteral("32767"), 32767},
        {QStringLiteral("-32768"), -32768},
        {QStringLiteral("40000"), 1},
        {QStringLiteral("left"), 1},
        {QStringLiteral("2.5"), 1},
        {QStringLiteral(""), 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Settings::Remove(QStringLiteral("PanBase")));
        if (c.stored.isValid()) {
            ASSERT_TRUE(Settings::Write(QStringLiteral("PanBase"), c.stored));
        }
        // 99 would remain if LoadSettings did not set PanBase at all.
        SoundMgr().PanBase = 99;
        LoadSettings();
        EXPECT_EQ(SoundMgr().PanBase, c.expected) << c.stored.toString().toStdString();
    }
}

TEST_F(StartUpTest, LoadSettingsShowsTheDialogUntilTheChosenFolderHoldsGraphics)
{
    Make(QStringLiteral("empty/"));
    Make(QStringLiteral("disc/Graphics/Menu.bmp"));
    // Without the final "/", "disc" plus "Graphics" names a folder that does not exist, so the
    // dialog is shown.
    ASSERT_TRUE(Settings::Write(QStringLiteral("ResourcePath"), Path(QStringLiteral("disc")))); // lacks its final "/"
    // A QPointer turns null when its dialog is deleted, which tells a discarded dialog from a
    // hidden one.
    QPointer<frmSetup> closedOne, keptOne;
    SetupDialogDriver user;
    user.Then([&](frmSetup& d) {
            closedOne = &d;
            d.close();
        })
        .Then([&](frmSetup& d) {
            EXPECT_TRUE(closedOne.isNull()) << "the close box discards the dialog";
            keptOne = &d;
            // The empty folder holds no graphics, so after OK the same dialog is shown again.
            SetupDialogDriver::OpenFolder(d, Path(QStringLiteral("empty")));
            SetupDialogDriver::Press(d, "btnOK");
        })
        .Then([&](frmSetup& d) {
            EXPECT_EQ(keptOne.data(), &d) << "OK only hides the dialog";
            SetupDialogDriver::OpenFolder(d, Path(QStringLiteral("disc")));
            // This folder holds graphics, so the loop ends and the path is kept and stored with
            // its final "/" added.
            SetupDialogDriver::Press(d, "btnOK");
        });

    LoadSettings();

    EXPECT_EQ(user.showings, 3);
    EXPECT_EQ(user.unexpectedShowings, 0);
    EXPECT_EQ(gResourcePath, Path(QStringLiteral("disc/")));
    EXPECT_EQ(Settings::Read(QStringLiteral("ResourcePath")).toString(), Path(QStringLiteral("disc/")));
    // No PanBase is stored, so the default of 1 stays.
    EXPECT_EQ(SoundMgr().PanBase, 1);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(StartUpTest, QuitInTheDialogEndsTheStartUp)
{
    SetupDialogDriver user;
    user.Then([](frmSetup& d) { SetupDialogDriver::Press(d, "btnCancel"); });
    ASSERT_TRUE(Settings::Write(QStringLiteral("PanBase"), QStringLiteral("5")));
    // Cancel ends the start-up before PanBase is applied, although "5" is stored, and before any
    // ResourcePath is written.
    EXPECT_THROW(LoadSettings(), ProgramEnded);
    EXPECT_EQ(user.showings, 1);
    EXPECT_EQ(SoundMgr().PanBase, 1) << "nothing after the dialog runs";
    EXPECT_FALSE(Settings::Read(QStringLiteral("ResourcePath")).isValid());
}

TEST_F(StartUpTest, MainReachesTheTitleScreenWithoutAnyMessage)
{
    Make(QStringLiteral("Graphics/"));
    // Main loads these two pictures, so they are written as real 8 by 8 BMP images rather than by
    // Make.
    for (const char* picture : {"Graphics/opening.bmp", "Graphics/slide03.bmp"}) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::gray);
        ASSERT_TRUE(image.save(Path(QString::fromUtf8(picture)), "BMP"));
    }
    EXPECT_NO_THROW(Main());
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(SoundMgr().PanBase, 1);
    ASSERT_NE(Splash::existing(), nullptr);
    EXPECT_TRUE(Splash::existing()->isVisible());
    // The splash is hidden so it does not outlive the test.
    HideSplash();
}

// Answers like FakePrompts, and puts the disc back after a given message.
class DiscComesBack : public FakePrompts {
public:
    std::function<void()> afterMessage;
    // afterMessage runs after the message is recorded, so shown.size() already counts it.
    Answer message(const QString& text, Buttons buttons, const QString& title) override
    {
        const Answer a = FakePrompts::message(text, buttons, title);
        if (afterMessage)
            afterMessage();
        return a;
    }
};

TEST_F(StartUpTest, StartUpMessageRepeatsUntilTheResourcesAreBackOrCancel)
{
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        int discBackAfter; // messages; 0 = never
        int messages;
        bool ends;
    } cases[] = {
        {"Cancel ends at once", {Answer::Cancel}, 0, 1, true},
        {"OK checks again", {Answer::Ok, Answer::Ok, Answer::Cancel}, 0, 3, true},
        {"disc back after the first OK", {Answer::Ok}, 1, 1, false},
        {"disc back after the second OK", {Answer::Ok, Answer::Ok}, 2, 2, false},
    };
    for (const auto& c : cases) {
        // A fresh, empty folder, so the first check always fails and a message is shown.
        QTemporaryDir scratch;
        gResourcePath = scratch.path() + u'/';
        DiscComesBack answers;
        for (Answer a : c.answers)
            answers.answer(a);
        answers.afterMessage = [&] {
            // When the message count reaches discBackAfter the graphics file appears; with 0 this
            // never happens, since the count is at least 1 here.
            if (int(answers.shown.size()) == c.discBackAfter) {
                QDir(scratch.path()).mkpath(QStringLiteral("Graphics"));
                QFile file(scratch.filePath(QStringLiteral("Graphics/Menu.bmp")));
                file.open(QIODevice::WriteOnly);
            }
        };
        if (c.ends)
            EXPECT_THROW(ConfirmResourceDirectory(), ProgramEnded) << c.name;
        else
            EXPECT_NO_THROW(ConfirmResourceDirectory()) << c.name;
        // "OK checks again" answers OK, OK, Cancel: three messages and the start-up ends.
        ASSERT_EQ(int(answers.shown.size()), c.messages) << c.name;
        for (const auto& shown : answers.shown) {
            EXPECT_EQ(shown.text, kNoResources) << c.name;
            EXPECT_EQ(shown.buttons, Buttons::OkCancel) << c.name;
            EXPECT_TRUE(shown.title.isEmpty()) << c.name;
        }
    }
    // Prompts go back to the fixture's FakePrompts once the loop's DiscComesBack objects are gone.
    SetPrompts(&prompts);
}

} // namespace
