/*
 * Puts the fixed 640 by 480 frame picture centred on the client area, in whole pixels.
 */
#include "engine/view/ShotViewLayout.h"

#include <cmath>

namespace {
int centred(int client, int frame)
{
    // A client 801 wide gives 400.5 - 320 = 80.5, which rounds to 80.
    const double position = double(client) / 2.0 - double(frame) / 2.0;
    return int(std::nearbyint(position)); // the default rounding mode: halves to even
}
} // namespace

QPoint FrameOrigin(QSize client)
{
    return {centred(client.width(), ShotViewPlaces::kFrame.width()),
            centred(client.height(), ShotViewPlaces::kFrame.height())};
}
