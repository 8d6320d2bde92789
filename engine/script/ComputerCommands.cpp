#include "engine/script/ComputerCommands.h"

#include "activities/CleanAir/Comp_CleanAir.h"
#include "activities/HomeCheckup/Comp_HomeCheckup.h"
#include "activities/HowAmIDoing/Comp_HowAmIDoing.h"
#include "engine/app/Errors.h"
#include "engine/app/Globals.h"
#include "engine/app/Printer.h"
#include "engine/app/Prompts.h"
#include "engine/script/ScriptCommands.h"

namespace {

void Open(ActivityWindow& window)
{
    window.PlaceAndShow();
    window.Init();
}

// A printout that cannot be made is the pupil's to know about, and the game
// goes on: it does not end the command that asked for it.
template <typename Print>
void PrintTelling(Print print)
{
    try {
        print();
    } catch (const ProgramEnded&) {
        throw;
    } catch (const std::exception& error) {
        MsgBox(QStringLiteral("The printout could not be made: %1").arg(QString::fromStdString(error.what())));
    }
}

void PrintOpenActivity()
{
    switch (gComputerActivity) {
    case 1:
        PrintTelling([] {
            // The summary as it is shown on screen.
            Comp_HowAmIDoing& summary = Comp_HowAmIDoing::instance();
            PrintImageAndTell(summary.grab().toImage(), QStringLiteral("How Am I Doing"));
        });
        break;
    case 3:
        Comp_CleanAir::instance().Do_Print();
        break;
    case 4:
        PrintTelling([] { Comp_HomeCheckup::instance().PrintQuestionaire(); });
        break;
    default:
        break;
    }
}

} // namespace

void ComputerCommand(const QString& item)
{
    if (item == u"shutdown") {
        ComputerShutdown();
    } else if (item == u"print") {
        PrintOpenActivity();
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

void CloseComputerActivity()
{
    switch (gComputerActivity) {
    case 1:
        Comp_HowAmIDoing::instance().Shutdown();
        break;
    case 3:
        Comp_CleanAir::instance().Shutdown();
        break;
    case 4:
        Comp_HomeCheckup::instance().Shutdown();
        break;
    default:
        break;
    }
    gComputerActivity = 0;
}

void OpenHowAmIDoing() { Open(Comp_HowAmIDoing::instance()); }
void OpenCleanAir() { Open(Comp_CleanAir::instance()); }
void OpenHomeCheckup() { Open(Comp_HomeCheckup::instance()); }

void ShowExplorerDemo() { ShowInfoBox(QStringLiteral("DemoVersion")); }

void ShowCommunityChalkboard() {}
