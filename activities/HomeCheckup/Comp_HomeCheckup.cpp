#include "activities/HomeCheckup/Comp_HomeCheckup.h"

#include "engine/app/FormInstance.h"
#include "engine/app/Globals.h"

Comp_HomeCheckup& Comp_HomeCheckup::instance() { return FormInstance<Comp_HomeCheckup>(); }

Comp_HomeCheckup::Comp_HomeCheckup() : ActivityWindow(4, QStringLiteral("Home Checkup")) {}

// Placeholder until the questionnaire is built.
void Comp_HomeCheckup::Init() { gComputerActivity = 4; }
void Comp_HomeCheckup::Shutdown() { hide(); }
void Comp_HomeCheckup::PrintQuestionaire() {}
