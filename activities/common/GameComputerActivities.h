#pragma once
// The game's own computer activities behind the computer command.
#include "engine/script/ComputerActivities.h"

class GameComputerActivities : public ComputerActivities {
public:
    void open(int16_t activity) override;
    void close(int16_t activity) override;
    void print(int16_t activity) override;
};
