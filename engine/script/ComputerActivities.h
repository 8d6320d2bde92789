#pragma once
// The in-game computer's activities as the computer command reaches them
// (1 the progress summary, 3 the clean air calculator, 4 the home checkup).
// The activities implement it and the program installs it at start-up.
#include <cstdint>

class ComputerActivities {
public:
    virtual ~ComputerActivities() = default;
    // Places the activity's window over the scene, shows it modeless and runs its Init.
    virtual void open(int16_t activity) = 0;
    virtual void close(int16_t activity) = 0;
    // Prints the activity; a printout that cannot be made is told to the pupil.
    virtual void print(int16_t activity) = 0;
};

// The activities installed; before any are installed nothing opens.
ComputerActivities& TheComputerActivities();
// Installs the activities (nullptr takes them away again).
void SetComputerActivities(ComputerActivities* activities);
