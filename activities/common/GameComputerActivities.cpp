#include "activities/common/GameComputerActivities.h"

#include "activities/CleanAir/Comp_CleanAir.h"
#include "activities/HomeCheckup/Comp_HomeCheckup.h"
#include "activities/HowAmIDoing/Comp_HowAmIDoing.h"
#include "engine/base/Errors.h"
#include "engine/base/HandlerGuard.h"
#include "engine/base/Printer.h"

namespace {

ActivityWindow* windowOf(int16_t activity)
{
    switch (activity) {
    case 1:
        return &Comp_HowAmIDoing::instance();
    case 3:
        return &Comp_CleanAir::instance();
    case 4:
        return &Comp_HomeCheckup::instance();
    default:
        return nullptr;
    }
}

// A printout that cannot be made is the pupil's to know about, and the game
// goes on: the print ends at a boundary of its own, not the command that
// asked for it.
template <typename Print>
void PrintTelling(Print print)
{
    ShowErrorsOf([&] {
        try {
            print();
        } catch (const GameError& error) {
            throw GameError(QStringLiteral("The printout could not be made: %1").arg(error.message()));
        }
    });
}

} // namespace

void GameComputerActivities::open(int16_t activity)
{
    if (ActivityWindow* window = windowOf(activity)) {
        window->PlaceAndShow();
        window->Init();
    }
}

void GameComputerActivities::close(int16_t activity)
{
    if (ActivityWindow* window = windowOf(activity))
        window->Shutdown();
}

void GameComputerActivities::print(int16_t activity)
{
    switch (activity) {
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
