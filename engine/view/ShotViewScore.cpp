// Score caption, meter and elapsed-time clock of the scene view.
#include "engine/view/ShotView.h"

#include "engine/app/Globals.h"

#include <QLabel>
#include <QLineEdit>

void ShotView::SetScore(int16_t nScore)
{
    // Placeholder: the score display work sets the caption and the meter's speed.
    gScore = nScore;
}

void ShotView::ElapsedTime_Timer()
{
    // Placeholder: the clock work counts and shows the playing time here.
}

void ShotView::Form_Activate()
{
    // Placeholder: the meter paints only once the window has been activated.
}

void ShotView::MeterTimer_Timer()
{
    // Placeholder: the meter work paints the next cell of MeterAnim here.
}

void ShotView::InScore_Change() { m_score->setText(m_inScore->text()); }

void ShotView::InElapsedTimeView_Change() { m_elapsedTimeView->setText(m_inElapsedTimeView->text()); }
