// Score caption, meter and elapsed-time clock of the scene view.
#include "engine/view/ShotView.h"

#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/model/cShot.h"
#include "engine/view/ShotViewLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kWonMeterInterval = 3000;
// Above 116 the speed formula gives no interval a timer can take; the meter
// then keeps the fastest step the formula gives any score (that of 115), so
// a house that uses more never turns it slower.
constexpr int kFastestMeterInterval = 8;

// One counted second: 1/86400 of a day, rounded to single precision.
constexpr float kOneSecond = std::bit_cast<float>(uint32_t(0x37422E45));
constexpr int kSecondsPerDay = 86400;

int16_t difference16(int16_t a, int16_t b)
{
    const int d = int(a) - int(b);
    if (d < INT16_MIN || d > INT16_MAX)
        throw OverflowError(QStringLiteral("The score %1 is out of range.").arg(b));
    return int16_t(d);
}

// Higher scores (a house that uses more) turn the meter faster: 133 ms at
// 100, 958 ms at 1; 116 stands it still.
int meterInterval(int16_t score)
{
    const double ms = double(difference16(110, score)) / 120.0 * 1000.0 + 50.0;
    const double rounded = std::nearbyint(ms); // halves to the even neighbour
    return rounded < 0 ? kFastestMeterInterval : int(rounded);
}

// "h:nn:ss" of a playing time in days: the time of day, to the nearest
// second, without whole days.
QString timeOfDay(float days)
{
    const double fraction = std::fabs(double(days)) - std::floor(std::fabs(double(days)));
    const auto seconds = int(std::floor(fraction * kSecondsPerDay + 0.5)) % kSecondsPerDay;
    return QString::asprintf("%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

} // namespace

void ShotView::SetScore(int16_t nScore)
{
    if (gHasWonGame) {
        m_score->setText(QStringLiteral("zell!"));
        m_meterTimer->setInterval(kWonMeterInterval);
        gScore = 1;
        return;
    }
    gScore = nScore;
    m_score->setText(QString::number(nScore));
    m_score->repaint();
    m_meterTimer->setInterval(meterInterval(gScore));
}

void ShotView::ElapsedTime_Timer()
{
    if (!gCurrShot)
        return;
    if (gCurrShot->m_bGoElapsedTime && !gClockPaused && !gHasWonGame)
        gElapsedTime = gElapsedTime + kOneSecond;
    m_elapsedTimeView->setText(timeOfDay(gElapsedTime));
}

void ShotView::Form_Activate() { m_bActivated = true; }

void ShotView::MeterTimer_Timer()
{
    if (!m_bActivated)
        return;
    PaintOnForm(m_meterAnim.cell(m_nMeterCell), m_backPlane->pos() + ShotViewPlaces::kMeter);
    ++m_nMeterCell;
    if (m_nMeterCell > ShotViewPlaces::kMeterCells - 1)
        m_nMeterCell = 0;
}

void ShotView::InScore_Change() { m_score->setText(m_inScore->text()); }

void ShotView::InElapsedTimeView_Change() { m_elapsedTimeView->setText(m_inElapsedTimeView->text()); }
