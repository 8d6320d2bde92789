#pragma once
// The screen saver: a slide show over the whole screen. On black, it shows
// the slides "Slide01.bmp" to "Slide11.bmp" of the resource directory's
// graphics, one every 5 seconds at a random place, with a caption that jumps
// about too, and hides the mouse pointer. A key, a click or a little mouse
// movement closes it. Nothing in the game shows it.
//
// Created on first use and then only shown and hidden; its timer goes on
// changing the (hidden) slide while it is hidden. Each showing starts the
// show again at the first slide.
#include <QCursor>
#include <QRandomGenerator>
#include <QWidget>
#include <cstdint>
#include <functional>

class FormTimer;
class MessageHook;
class QLabel;

class ScreenSaver : public QWidget {
    Q_OBJECT
public:
    static constexpr int16_t kSlides = 11;
    static constexpr int kSlideMs = 5000;
    static const QString kCaption;

    static ScreenSaver& instance();
    ScreenSaver();

    // Shows the show over the whole screen.
    void Show();

    void Form_Activate();
    void Timer1_Timer();
    // Every message but a mouse move closes the show at once; mouse moves
    // close it from the sixth since the show started.
    void MsgBlaster1_Message(int32_t msg, int32_t wParam, int32_t lParam, int32_t& result);

    // The slide shown (1 to 11; 0 before the first).
    int16_t Slide() const { return m_nSlide; }
    QLabel* Image1() const { return m_image1; }
    QLabel* Label1() const { return m_label1; }
    FormTimer* Timer1() const { return m_timer1; }

    // Numbers in [0, 1) that place the slides and the caption instead of the
    // random generator; an empty function brings the generator back.
    static void SetRandomForTests(std::function<double()> random);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void NextSlide();
    bool LoadSlide(int16_t slide);
    double Rnd();

    int16_t m_nSlide = 0;
    int16_t m_nMouseMoves = 0;
    QRandomGenerator m_random;
    QCursor m_invisiblePointer;
    QLabel* m_image1;
    QLabel* m_label1;
    FormTimer* m_timer1;
    MessageHook* m_msgBlaster1;
};
