// The window-message hook and the picture controls: what the scene view's
// mouse handlers will receive.
#include "engine/view/MessageHook.h"
#include "engine/view/PictureControl.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {
// One reported message, its lParam already unpacked into a point.
struct Reported {
    int32_t msg;
    int32_t wParam;
    QPoint at;
};

// The low 16 bits give x and the high 16 bits y, each read as signed so negative coordinates
// survive; 0x0028001E gives (30, 40).
QPoint unpack(int32_t lParam) { return {int16_t(lParam & 0xFFFF), int16_t((uint32_t(lParam) >> 16) & 0xFFFF)}; }
} // namespace

// Each test builds its own Window, so no hook connection or report carries over between tests.
class MessageHookTest : public QObject {
    Q_OBJECT

    // A window with a label, a picture and a picture that is a window of its own.
    struct Window {
        // Declared first because members are built in declaration order, and the controls below
        // need window to exist as their parent.
        QWidget window;
        QLabel* label = new QLabel(QStringLiteral("Score"), &window);
        PictureControl* picture = new PictureControl(&window);
        PictureControl* ownWindow = new PictureControl(&window);
        MessageHook hook;
        // Filled by the connection in the constructor, in the order messages arrive.
        std::vector<Reported> reported;

        Window()
        {
            window.resize(400, 300);
            label->setGeometry(100, 20, 60, 20);
            picture->setGeometry(200, 100, 50, 40);
            ownWindow->setGeometry(10, 150, 100, 100);
            // ownWindow is excluded so its clicks are never reported, as
            // aControlWithItsOwnWindowIsNotReported checks.
            hook.exclude(ownWindow);
            hook.setTarget(&window);
            // The lambda captures this, so a Window must not be copied or moved once built; the
            // last argument is ignored.
            QObject::connect(&hook, &MessageHook::message, [this](int32_t msg, int32_t wParam, int32_t lParam, int32_t&) {
                reported.push_back({msg, wParam, unpack(lParam)});
            });
        }
    };

private slots:
    void reportsEachMouseMessageOnceInWindowPixels_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QPoint>("windowPoint");
        // Each point lies inside its control's rectangle: (105, 27) in the label at (100, 20, 60,
        // 20), (210, 103) in the picture at (200, 100, 50, 40), and (30, 40) in neither.
        QTest::newRow("window itself") << "window" << QPoint(30, 40);
        QTest::newRow("label") << "label" << QPoint(105, 27);
        QTest::newRow("picture") << "picture" << QPoint(210, 103);
    }
    void reportsEachMouseMessageOnceInWindowPixels()
    {
        QFETCH(QString, where);
        QFETCH(QPoint, windowPoint);
        Window w;
        QWidget* target = where == "label" ? static_cast<QWidget*>(w.label)
                          : where == "picture" ? static_cast<QWidget*>(w.picture)
                                               : &w.window;
        // Events go in target-local coordinates but reports are expected in window pixels; for the
        // label, local (5, 7) must come back as (105, 27).
        const QPoint local = target->mapFrom(&w.window, windowPoint);

        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, local);
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, local);
        QTest::mousePress(target, Qt::RightButton, Qt::ShiftModifier, local);
        QTest::mouseRelease(target, Qt::RightButton, Qt::NoModifier, local);

        // Four reports, one per press and release, so an event seen by both child and window is
        // not reported twice.
        const std::vector<int32_t> expected = {513, 514, 516, 517};
        QCOMPARE(w.reported.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(w.reported[i].msg, expected[i]);
            QCOMPARE(w.reported[i].at, windowPoint);
        }
        QCOMPARE(w.reported[0].wParam, 1);     // left held
        QCOMPARE(w.reported[2].wParam, 2 | 4); // right held, Shift
    }

    void aControlWithItsOwnWindowIsNotReported()
    {
        Window w;
        QTest::mousePress(w.ownWindow, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(w.ownWindow, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(w.reported.empty());
    }

    // The label is created after the hook was targeted and is still reported, at (300 + 2, 200 +
    // 3).
    void controlsAddedLaterAreReported()
    {
        Window w;
        auto* highlight = new QLabel(QStringLiteral("HotSpot"), &w.window);
        highlight->setGeometry(300, 200, 30, 30);
        highlight->show(); // polished now
        QTest::mousePress(highlight, Qt::LeftButton, Qt::NoModifier, QPoint(2, 3));
        QCOMPARE(w.reported.size(), size_t(1));
        QCOMPARE(w.reported[0].at, QPoint(302, 203));
    }

    // A mouseDown's arguments are expected in the order buttons, modifiers, x, y, with the
    // position in control pixels as floats.
    void pictureControlReportsButtonBitsAndLocalPosition()
    {
        PictureControl control;
        control.resize(100, 100);
        QSignalSpy downs(&control, &PictureControl::mouseDown);
        QSignalSpy ups(&control, &PictureControl::mouseUp);
        QSignalSpy doubles(&control, &PictureControl::doubleClick);

        QTest::mousePress(&control, Qt::RightButton, Qt::ControlModifier, QPoint(12, 34));
        QTest::mouseRelease(&control, Qt::RightButton, Qt::NoModifier, QPoint(12, 34));
        QCOMPARE(downs.size(), 1);
        QCOMPARE(downs[0][0].toInt(), 2);
        QCOMPARE(downs[0][1].toInt(), 2);
        QCOMPARE(downs[0][2].toFloat(), 12.0f);
        QCOMPARE(downs[0][3].toFloat(), 34.0f);
        QCOMPARE(ups.size(), 1);

        // The second press of a double click is not another press.
        QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(5, 5), control.mapToGlobal(QPointF(5, 5)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The double-click event is sent straight to the control, without a press first, so only
        // doubleClick should fire.
        QApplication::sendEvent(&control, &second);
        QCOMPARE(doubles.size(), 1);
        QCOMPARE(downs.size(), 1);
    }

    // paintPicture draws on the shown image only, clipping at the edge; picture() keeps the
    // original, and setPicture again restores the shown image.
    void pictureControlPaintsOverItsPicture()
    {
        PictureControl control;
        control.resize(40, 30);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        control.setPicture(picture);
        QImage sprite(5, 5, QImage::Format_RGB32);
        sprite.fill(Qt::blue);
        control.paintPicture(sprite, QPoint(38, 28)); // partly outside: clipped
        QCOMPARE(control.shownImage().pixelColor(39, 29), QColor(Qt::blue));
        QCOMPARE(control.shownImage().pixelColor(37, 27), QColor(Qt::red));
        QCOMPARE(control.picture().pixelColor(39, 29), QColor(Qt::red));
        control.setPicture(picture);
        QCOMPARE(control.shownImage().pixelColor(39, 29), QColor(Qt::red));
    }
};

QTEST_MAIN(MessageHookTest)
#include "MessageHookTest.moc"
