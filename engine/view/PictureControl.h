#pragma once
// A control that shows a picture at its top-left corner and lets code paint
// further pictures over it (the frame, the scene view, the backdrop holder,
// the elements of the picture buttons). It reports the mouse the way the
// game's handlers expect it: button and shift as bit sets, the position in
// the control's own pixels.
#include <QColor>
#include <QImage>
#include <QWidget>

// Button bits: 1 left, 2 right, 4 middle. Shift bits: 1 Shift, 2 Ctrl, 4 Alt.
int MouseButtonBits(Qt::MouseButtons buttons);
int ShiftBits(Qt::KeyboardModifiers modifiers);

class PictureControl : public QWidget {
    Q_OBJECT
public:
    explicit PictureControl(QWidget* parent = nullptr);

    // An auto-sizing control takes the size of each picture it is given.
    void setAutoSize(bool on) { m_autoSize = on; }
    // Shown where no picture covers the control.
    void setBackColour(const QColor& colour);

    // Replaces everything shown, painted pictures included.
    void setPicture(const QImage& picture);
    // The picture last given with setPicture (not what was painted over it).
    const QImage& picture() const { return m_picture; }
    // Paints `source` at its own size with its top-left corner at `at`
    // (control pixels), over whatever is shown.
    void paintPicture(const QImage& source, QPoint at);
    // What the control shows now: the picture with everything painted over it.
    const QImage& shownImage() const { return m_canvas; }

signals:
    void mouseDown(int button, int shift, float x, float y);
    void mouseUp(int button, int shift, float x, float y);
    void mouseMove(int button, int shift, float x, float y);
    void doubleClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void redrawCanvas();

    QImage m_picture;
    QImage m_canvas;
    QColor m_backColour = Qt::black;
    bool m_autoSize = false;
};
