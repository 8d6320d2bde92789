/*
 * NoActivities, whose open, close and print do nothing, is the fallback that TheComputerActivities
 * returns until SetComputerActivities installs others.
 */
#include "engine/script/ComputerActivities.h"

#include "engine/base/Seam.h"

namespace {
class NoActivities : public ComputerActivities {
public:
    void open(int16_t) override {}
    void close(int16_t) override {}
    void print(int16_t) override {}
};
} // namespace

ComputerActivities& TheComputerActivities() { return Seam<ComputerActivities, NoActivities>::get(); }

void SetComputerActivities(ComputerActivities* activities) { Seam<ComputerActivities, NoActivities>::set(activities); }
