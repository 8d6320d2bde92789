#include "engine/app/WinMain.h"

#include "frontend/title/Splash.h"

#include "engine/base/FileResolver.h"
#include "engine/base/Globals.h"
#include "engine/base/Process.h"
#include "engine/base/Prompts.h"
#include "engine/base/Settings.h"
#include "engine/media/cSoundMgr.h"
#include "frontend/setup/frmSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kNoResourcesText =
    QStringLiteral("Unable to locate resource directory. Please re-install the game and try again.");

// The setup dialog only ever writes integers; anything else (hand-edited,
// out of range) falls back to the value the game uses when none is stored.
int16_t PanBaseFromSetting(const QVariant& stored)
{
    bool ok = false;
    const short value = stored.toString().trimmed().toShort(&ok, 10);
    return ok ? value : int16_t(1);
}

// The folder that `gResourcePath` + "Graphics" names. The resource path is
// joined by plain concatenation, so a path without its final separator names
// a sibling ("/x/res" gives "/x/resGraphics"), which then is not found.
std::optional<QString> GraphicsFolder()
{
    const QString joined = QDir::current().absoluteFilePath(gResourcePath + QStringLiteral("Graphics"));
    const QFileInfo named(joined);
    return ResolveFile(named.path(), named.fileName());
}

} // namespace

QString DatabaseDirectoryFor(const QString& programFolder)
{
    QString path = programFolder;
    if (!path.endsWith(u'/'))
        path += u'/';
    return path + QStringLiteral("Database/");
}

bool ResourcesFound()
{
    const auto folder = GraphicsFolder();
    if (!folder)
        return false;
    // Regular files only: hidden files, sub-folders and broken links do not count.
    const QDir graphics(*folder);
    return graphics.exists() && !graphics.entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
}

void LoadSettings()
{
    gDatabasePath = DatabaseDirectoryFor(QCoreApplication::applicationDirPath());
    gMasterPassword = Settings::Read(QStringLiteral("MasterPassword")).toString();
    // Kept as stored: file names below it are matched without regard to case,
    // and upper-casing the path itself would break it on this file system.
    gResourcePath = Settings::Read(QStringLiteral("ResourcePath"), QString()).toString();
    while (!ResourcesFound())
        ShowSetupDialogModal();
    SoundMgr().PanBase = PanBaseFromSetting(Settings::Read(QStringLiteral("PanBase"), 1));
}

void ConfirmResourceDirectory()
{
    while (!ResourcesFound()) {
        if (MsgBox(kNoResourcesText, Buttons::OkCancel) == Answer::Cancel)
            EndProgramNow();
    }
}

void Main()
{
    LoadSettings();
    // Checked again: the disc may have been taken out while the dialog was open.
    ConfirmResourceDirectory();
    ShowTitleScreen();
}

void ShowTitleScreen() { ShowSplash(); }
