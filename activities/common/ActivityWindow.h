#pragma once
// What the three windows of the in-game computer share: a borderless white
// window of 630x320 shown modeless over the scene view, created once per
// process and hidden between openings so that its controls keep their state,
// and the rule that keeps the open activity in front of the scene view after
// a click on the scene behind it.
//
// The window lives inside the scene view window as a frameless child laid
// over the scene picture: window managers and the offscreen platform treat
// stacking and activation of separate top-level windows differently, while a
// child's place in front of its siblings is the toolkit's own. A press on the
// scene view window outside the activity counts as the activity losing the
// activation (Form_Deactivate). Mouse and key events that the activity's
// controls do not take stop at the activity, so that nothing typed or clicked
// in it reaches the scene behind it.
#include <QWidget>
#include <cstdint>

class ActivityWindow : public QWidget {
    Q_OBJECT
public:
    ActivityWindow(int16_t activityNumber, const QString& title);
    ~ActivityWindow() override;

    // Fills the window and sets gComputerActivity to its number.
    virtual void Init() = 0;
    // Closes the activity (hides the window).
    virtual void Shutdown() = 0;

    int16_t activityNumber() const { return m_activityNumber; }

    // Places the window over the scene view and shows it, modeless.
    void PlaceAndShow();

    // Where an activity goes in the scene view window: the scene picture's
    // left edge and 70 pixels below the frame's top, over the scene picture
    // whatever the size of the screen.
    static QPoint PlaceOverScene();

protected:
    // The keep-in-front rule, run when the window stops being in front
    // (a click on the scene view behind it): let that click run, then come
    // back in front while this is still the open activity.
    void Form_Deactivate();
    // False while the window must not bring itself back (the home checkup
    // while its printout is being made).
    virtual bool keepsInFront() const { return true; }

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

    // Shows the window again in front of the scene, with the keyboard where
    // it was in the window.
    void BringToFront();
    void TakeKeyboard();

private:
    int16_t m_activityNumber;
    bool m_watching = false;
    bool m_deactivationQueued = false;
};
