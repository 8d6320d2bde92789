#pragma once
// What the three windows of the in-game computer share: a borderless white
// window of 630x320 shown modeless over the scene view, created once per
// process and hidden between openings so that its controls keep their state,
// and the rule that keeps the open activity in front of the scene view after
// a click on the scene behind it.
#include <QWidget>
#include <cstdint>

class ActivityWindow : public QWidget {
    Q_OBJECT
public:
    ActivityWindow(int16_t activityNumber, const QString& title);

    // Fills the window and sets gComputerActivity to its number.
    virtual void Init() = 0;
    // Closes the activity (hides the window).
    virtual void Shutdown() = 0;

    int16_t activityNumber() const { return m_activityNumber; }

    // Places the window over the scene view and shows it, modeless.
    void PlaceAndShow();

protected:
    // The keep-in-front rule, run when the window stops being in front
    // (a click on the scene view behind it): let that click run, then come
    // back in front while this is still the open activity.
    void Form_Deactivate();
    // False while the window must not bring itself back (the home checkup
    // while its printout is being made).
    virtual bool keepsInFront() const { return true; }

private:
    int16_t m_activityNumber;
};
