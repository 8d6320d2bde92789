#pragma once
// The home checkup questionnaire (activity 4 of the in-game computer) and its printout.
#include "activities/common/ActivityWindow.h"

class Comp_HomeCheckup : public ActivityWindow {
    Q_OBJECT
public:
    static Comp_HomeCheckup& instance();
    Comp_HomeCheckup();

    void Init() override;
    void Shutdown() override;
    void PrintQuestionaire();
};
