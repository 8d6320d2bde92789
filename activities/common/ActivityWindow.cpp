#include "activities/common/ActivityWindow.h"

#include "engine/app/Globals.h"

ActivityWindow::ActivityWindow(int16_t activityNumber, const QString& title)
    : m_activityNumber(activityNumber)
{
    setWindowTitle(title);
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedSize(630, 320);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

// Placeholder placement and keep-in-front rule until the computer's frame is built.
void ActivityWindow::PlaceAndShow() { show(); }

void ActivityWindow::Form_Deactivate()
{
    if (keepsInFront() && gComputerActivity == m_activityNumber)
        show();
}
