/*
 * Maps the computer command's item words onto the installed ComputerActivities, and keeps track of
 * the open activity only through gComputerActivity. Every item that opens or shows something first
 * closes the current activity, so a new one never opens over another. Print and shutdown act on
 * whichever activity number is held.
 */
#include "engine/script/ComputerCommands.h"

#include "engine/base/Globals.h"
#include "engine/script/ComputerActivities.h"
#include "engine/script/ScriptCommands.h"

void ComputerCommand(const QString& item)
{
    if (item == u"shutdown") {
        ComputerShutdown();
    } else if (item == u"print") {
        TheComputerActivities().print(gComputerActivity);
    } else if (item == u"howamidoing") {
        CloseComputerActivity();
        OpenHowAmIDoing();
    } else if (item == u"communitychalkboard") {
        CloseComputerActivity();
        ShowCommunityChalkboard();
    } else if (item == u"cleanair") {
        CloseComputerActivity();
        OpenCleanAir();
    } else if (item == u"homecheckup") {
        CloseComputerActivity();
        OpenHomeCheckup();
    } else if (item == u"explorer") {
        CloseComputerActivity();
        ShowExplorerDemo();
    }
}

void ComputerShutdown()
{
    CloseComputerActivity();
    gComputerActivity = 0;
}

bool IsComputerShot(const QString& shotName) { return shotName == u"Computer"; }

void CloseComputerActivity()
{
    // close receives the number as it stands, including 0 when nothing is open. The number is then
    // reset either way.
    TheComputerActivities().close(gComputerActivity);
    gComputerActivity = 0;
}

void OpenHowAmIDoing() { TheComputerActivities().open(1); }
void OpenCleanAir() { TheComputerActivities().open(3); }
void OpenHomeCheckup() { TheComputerActivities().open(4); }

void ShowExplorerDemo() { ShowInfoBox(QStringLiteral("DemoVersion")); }

void ShowCommunityChalkboard() {}
