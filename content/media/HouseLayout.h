#pragma once
// Where the sprites of the sample house sit on their backdrops. The backdrops
// leave these places for them and the strips are cut to these sizes; the
// house's scenario file gives the same positions.
#include <QRect>

namespace media::layout {

const QRect kTvScreen(318, 118, 114, 70);         // LivingRoom
const QRect kKitchenWater(235, 152, 12, 28);      // Kitchen
const QRect kFridgeDisplay(442, 110, 36, 16);     // Kitchen
const QRect kWasherWindow(177, 177, 56, 56);      // Laundry
const QRect kDryerCorner(262, 100, 106, 154);     // Laundry
const QRect kWasherCorner(156, 108, 106, 146);    // Laundry
const QRect kTubTap(398, 146, 26, 40);            // Laundry
const QRect kLampBulb(482, 114, 36, 38);          // LivingRoom
const QRect kFridgeCorner(402, 50, 108, 204);     // Kitchen
const QRect kDishwasherCorner(286, 140, 86, 112); // Kitchen
const QRect kHeaterCorner(150, 8, 120, 244);      // Basement
const QRect kToiletCorner(136, 50, 94, 200);      // Bathroom
const QRect kShowerHead(424, 56, 60, 36);         // Bathroom
const QRect kHoseEnd(0, 186, 108, 134);           // Yard
const QRect kWashingLine(532, 96, 100, 122);      // Yard
const QRect kThermostatDisplay(186, 128, 36, 22); // Hall
const QRect kCeilingFan(236, 8, 160, 44);         // Bedroom
const QRect kSprinkler(220, 222, 160, 84);        // Yard
const QRect kBasinWater(305, 162, 12, 24);        // Bathroom
const QRect kCursor(262, 284, 10, 16);            // Computer
// The first button of the Computer shot's task bar; the others follow to the right.
const QRect kComputerButton(4, 348, 74, 36);
constexpr int kComputerButtonStep = 78;

} // namespace media::layout
