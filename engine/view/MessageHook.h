#pragma once
// The window-message hook of the scene view window: it reports the mouse
// messages of its target window as the numbered window messages the game's
// handler expects (512 move, 513/514/515 left press/release/double click,
// 516/517/518 right, 519/520/521 middle), with the position in window pixels
// packed into lParam (x in the low 16 bits, y in the high 16 bits, both
// signed). Pictures and labels on the window count as the window itself;
// controls that are windows of their own (excluded) report for themselves.
#include <QObject>
#include <QPoint>
#include <QSet>
#include <QWidget>
#include <cstdint>

class QMouseEvent;


namespace WindowMessage {
inline constexpr int32_t kMouseMove = 512;
inline constexpr int32_t kLeftDown = 513;
inline constexpr int32_t kLeftUp = 514;
inline constexpr int32_t kLeftDoubleClick = 515;
inline constexpr int32_t kRightDown = 516;
inline constexpr int32_t kRightUp = 517;
} // namespace WindowMessage

// The message number for a Qt mouse event, or 0 for none.
int32_t MouseMessageNumber(const QMouseEvent& event);
// x in the low 16 bits, y in the high 16 bits.
int32_t PackPosition(QPoint windowPixels);
// The button and key bits of a mouse message (1 left, 2 right, 4 Shift, 8 Ctrl, 16 middle).
int32_t MouseKeyBits(const QMouseEvent& event);

class MessageHook : public QObject {
    Q_OBJECT
public:
    explicit MessageHook(QObject* parent = nullptr);

    // Controls that are windows of their own; set before the target.
    void exclude(QWidget* control) { m_excluded.insert(control); }
    void setTarget(QWidget* window);

signals:
    // `result` is the message's result value; the hook leaves what the
    // receiver writes there unused.
    void message(int32_t msg, int32_t wParam, int32_t lParam, int32_t& result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool covers(QObject* control) const;
    void watch(QWidget* control);

    QWidget* m_target = nullptr;
    QSet<QObject*> m_excluded;
};
