// The screen saver's slide show on slides written by the test: the order of
// the slides and their wrap, slides that cannot be read, where slides and the
// caption land (also for slides larger than the window), and what closes it.
#include "engine/base/Globals.h"
#include "engine/view/FormTimer.h"
#include "frontend/screensaver/ScreenSaver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>

namespace {

// Slide n is (40 + n) x (20 + n) pixels, so that its size tells which it is.
QSize SlideSize(int n) { return {40 + n, 20 + n}; }

// Writes slide n as a solid BMP of the given size into folder, named with a two-digit number, so
// slide 3 becomes Slide03.bmp; the red channel 20 * n stays within 0 to 255 for the eleven slides
// used here.
void WriteSlide(const QString& folder, int n, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(20 * n, 100, 200));
    picture.save(QStringLiteral("%1/Slide%2.bmp").arg(folder).arg(n, 2, 10, QLatin1Char('0')), "BMP");
}

// Delivers one mouse event synchronously at the widget's local point (3, 4) and its global
// equivalent; the one button is passed both as the event's button and as the held buttons, and
// NoButton suits a plain move.
void SendMouse(QWidget* to, QEvent::Type type, Qt::MouseButton button = Qt::NoButton)
{
    const QPointF at(3, 4);
    QMouseEvent event(type, at, to->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

// With times of zero no event is sent, which the key-and-click rows use for their no-moves case.
void MoveMouse(QWidget* over, int times)
{
    for (int i = 0; i < times; ++i)
        SendMouse(over, QEvent::MouseMove);
}

// The numbers the placing rule takes, in the order it takes them.
class RandomNumbers {
public:
    // Installs a random source that hands out the queued numbers first in, first out, and 0.5 once
    // the queue runs dry, so draws made before queue is called still get a fixed value.
    RandomNumbers()
    {
        ScreenSaver::SetRandomForTests([this] {
            if (m_numbers.empty())
                return 0.5;
            const double next = m_numbers.front();
            m_numbers.pop_front();
            return next;
        });
    }
    // Passing an empty function takes the test source out again, so later tests are not fed this
    // object's numbers after it is gone.
    ~RandomNumbers() { ScreenSaver::SetRandomForTests({}); }
    void queue(std::initializer_list<double> numbers) { m_numbers.insert(m_numbers.end(), numbers); }

private:
    std::deque<double> m_numbers;
};

} // namespace

// Each test runs on eleven freshly written slides in a temporary resource folder, with the saver's
// own timer stopped so that only explicit Timer1_Timer calls advance the show.
class ScreenSaverTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_resources;
    QString Graphics() const { return m_resources.path() + QStringLiteral("/Graphics"); }
    ScreenSaver& Saver() { return ScreenSaver::instance(); }

    // Shown at a known size instead of over the whole screen.
    void ShowAt(QSize size)
    {
        Saver().hide();
        Saver().setWindowState(Qt::WindowNoState);
        Saver().resize(size);
        Saver().show();
        QCOMPARE(Saver().size(), size);
    }
    // Reads the slide number back from the shown width, which SlideSize sets to 40 + n: a
    // 45-pixel-wide image is slide 5. A hidden image gives 0. This holds only while the slides
    // keep the sizes from init.
    int ShownSlide() const
    {
        const QSize shown = ScreenSaver::instance().Image1()->size();
        return ScreenSaver::instance().Image1()->isVisible() ? shown.width() - 40 : 0;
    }

private slots:
    // The timer ticks from the saver's creation on, shown or not; the tests
    // then tick it themselves.
    void initTestCase()
    {
        QVERIFY(Saver().Timer1()->isTicking());
        QCOMPARE(Saver().Timer1()->interval(), 5000);
        // Disabled after checking the 5000 ms interval, so no real tick can land in the middle of
        // a test and shift the slide count.
        Saver().Timer1()->setEnabled(false);
    }
    void init()
    {
        // The folder is wiped and rewritten before every test because some tests delete slides,
        // corrupt them or overwrite them at other sizes; gResourcePath gets a trailing slash, and
        // Graphics/ is found below it.
        QDir(m_resources.path()).removeRecursively();
        QDir().mkpath(Graphics());
        for (int n = 1; n <= 11; ++n)
            WriteSlide(Graphics(), n, SlideSize(n));
        gResourcePath = m_resources.path() + QStringLiteral("/");
    }
    void cleanup() { Saver().hide(); }

    void looksAsDesigned()
    {
        ScreenSaver& saver = Saver();
        saver.Show();
        QVERIFY(saver.windowState() & Qt::WindowFullScreen);
        QCOMPARE(saver.geometry(), QGuiApplication::primaryScreen()->geometry());
        QVERIFY(saver.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(saver.windowTitle(), QStringLiteral("ScreenSaver"));
        QCOMPARE(saver.palette().color(QPalette::Window), QColor(Qt::black));
        QLabel* caption = saver.Label1();
        QCOMPARE(caption->text(), QStringLiteral("Brimhollow(tm) Screen Saver - Hit any key to continue!"));
        QCOMPARE(caption->size(), QSize(321, 17));
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(Qt::cyan));
        QCOMPARE(caption->font().family(), QStringLiteral("Arial"));
        QCOMPARE(caption->font().pointSizeF(), 9.75);
        QVERIFY(saver.children().indexOf(caption) > saver.children().indexOf(saver.Image1())); // above the slide

        // Every pixel of the 32 x 32 pointer must have zero alpha, so the pointer is invisible
        // over the show.
        const QImage pointer = saver.cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(pointer.size(), QSize(32, 32));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                QCOMPARE(qAlpha(pointer.pixel(x, y)), 0);
    }

    void slidesRunInOrderAndStartAgainAfterTheEleventh()
    {
        ShowAt({400, 300});
        QList<int> shown{ShownSlide()};
        QList<int> numbers{Saver().Slide()};
        for (int tick = 0; tick < 12; ++tick) {
            Saver().Timer1_Timer();
            shown << ShownSlide();
            numbers << Saver().Slide();
        }
        // Thirteen entries: the slide shown at start plus twelve ticks, with slide 11 followed by
        // 1 and then 2.
        const QList<int> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2};
        QCOMPARE(shown, expected);
        QCOMPARE(numbers, expected);
    }

    void aSlideThatCannotBeReadIsPassedOver()
    {
        // Slide 3 is made missing and slide 4 unreadable. From slide 1, the first tick shows 2 and
        // the second skips both, landing on 5. The expected warnings must be registered before the
        // tick that emits them.
        QFile::remove(Graphics() + QStringLiteral("/Slide03.bmp"));
        QFile garbage(Graphics() + QStringLiteral("/Slide04.bmp"));
        QVERIFY(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
        garbage.write("not a picture");
        garbage.close();
        ShowAt({400, 300});
        // Each slide passed over leaves a line for whoever looks after the show.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("passes over a slide: .*Slide03\\.bmp.*missing")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("passes over a slide: .*Slide04\\.bmp.*cannot be read")));
        Saver().Timer1_Timer();
        Saver().Timer1_Timer();
        QCOMPARE(ShownSlide(), 5);
        QCOMPARE(Saver().Slide(), 5);

        // Not one slide left: black with the caption, and the show goes on.
        const auto expectPassedOver = [](int slides) {
            for (int n = 0; n < slides; ++n)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("passes over a slide: ")));
        };
        // With every slide gone, one tick tries all eleven, warns eleven times, hides the image
        // and leaves the saver on screen.
        QDir(Graphics()).removeRecursively();
        expectPassedOver(11);
        Saver().Timer1_Timer();
        QVERIFY(!Saver().Image1()->isVisible());
        QVERIFY(Saver().isVisible());
        // Only slide 1 comes back, so the next tick searches forward from 5, warns for 6 to 11,
        // and wraps around to 1.
        QDir().mkpath(Graphics());
        WriteSlide(Graphics(), 1, SlideSize(1));
        expectPassedOver(6); // slides 6 to 11, after the 5 shown last
        Saver().Timer1_Timer();
        QCOMPARE(ShownSlide(), 1);
    }

    // Left and top edges for the random numbers 0 and just below 1: inside
    // the window when the picture fits, else covering it and sticking out.
    void slidesAndCaptionLandWithinTheirRoom_data()
    {
        QTest::addColumn<QSize>("slide");
        QTest::addColumn<double>("random");
        QTest::addColumn<QPoint>("slideAt");
        QTest::addColumn<QPoint>("captionAt");
        // The expected points fit left = floor(random * (window − slide)): 0.99999 times the 300
        // spare pixels of a 100-wide slide is 299.997, which gives 299. For a 500-wide slide it is
        // −99.999, which gives −100. The 321 x 17 caption gets 78 and 282 from 79 and 283 spare
        // pixels.
        const double nearlyOne = 0.99999;
        QTest::newRow("small, lowest") << QSize(100, 50) << 0.0 << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("small, highest") << QSize(100, 50) << nearlyOne << QPoint(299, 249) << QPoint(78, 282);
        QTest::newRow("wider and taller, lowest") << QSize(500, 400) << 0.0 << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("wider and taller, highest") << QSize(500, 400) << nearlyOne << QPoint(-100, -100) << QPoint(78, 282);
        QTest::newRow("wider only, highest") << QSize(450, 100) << nearlyOne << QPoint(-50, 199) << QPoint(78, 282);
    }
    void slidesAndCaptionLandWithinTheirRoom()
    {
        QFETCH(QSize, slide);
        QFETCH(double, random);
        QFETCH(QPoint, slideAt);
        QFETCH(QPoint, captionAt);
        // Every slide is overwritten with the row's size, so whichever slide the tick picks has
        // that size.
        for (int n = 1; n <= 11; ++n)
            WriteSlide(Graphics(), n, slide);
        RandomNumbers numbers;
        ShowAt({400, 300});
        // Four equal numbers cover both edges of the slide and both edges of the caption, so the
        // order in which the placing rule takes them does not matter here.
        numbers.queue({random, random, random, random});
        Saver().Timer1_Timer();
        QCOMPARE(Saver().Image1()->geometry(), QRect(slideAt, slide));
        QCOMPARE(Saver().Label1()->pos(), captionAt);
        // A slide wider than the window must cover the window's full width along its top row
        // rather than leave a gap at one side.
        if (slide.width() > 400)
            QVERIFY(Saver().Image1()->geometry().contains(QRect(0, slideAt.y(), 400, 1)));
        // The caption is always fully inside the window, whatever the slide's size or the random
        // draw.
        QVERIFY(QRect(0, 0, 400, 300).contains(Saver().Label1()->geometry()));
    }

    // Moves over the label and the slide count toward the same total as moves over the window: 3 +
    // 1 + 1 is five tolerated moves, and the sixth, wherever it lands, closes the saver.
    void fiveMouseMovesAreToleratedTheSixthCloses()
    {
        ShowAt({400, 300});
        MoveMouse(&Saver(), 3);
        MoveMouse(Saver().Label1(), 1);
        MoveMouse(Saver().Image1(), 1);
        QVERIFY(Saver().isVisible());
        MoveMouse(&Saver(), 1);
        QVERIFY(!Saver().isVisible());
    }

    void aKeyOrAClickClosesAtOnce_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("movesBefore");
        // Six kinds of input times two move counts gives twelve rows; the 5-move rows show that a
        // key or a click still closes at once after the tolerated moves.
        for (const char* what : {"key", "left click", "right click", "middle click", "click on the slide", "double click"})
            for (int moves : {0, 5})
                QTest::addRow("%s after %d moves", what, moves) << QString::fromLatin1(what) << moves;
    }
    void aKeyOrAClickClosesAtOnce()
    {
        QFETCH(QString, what);
        QFETCH(int, movesBefore);
        ShowAt({400, 300});
        MoveMouse(&Saver(), movesBefore);
        if (what == u"key")
            QTest::keyClick(&Saver(), Qt::Key_Space);
        else if (what == u"left click")
            SendMouse(&Saver(), QEvent::MouseButtonPress, Qt::LeftButton);
        else if (what == u"right click")
            SendMouse(&Saver(), QEvent::MouseButtonPress, Qt::RightButton);
        else if (what == u"middle click")
            SendMouse(&Saver(), QEvent::MouseButtonPress, Qt::MiddleButton);
        else if (what == u"click on the slide")
            SendMouse(Saver().Image1(), QEvent::MouseButtonPress, Qt::LeftButton);
        else
            SendMouse(&Saver(), QEvent::MouseButtonDblClick, Qt::LeftButton);
        QVERIFY(!Saver().isVisible());
    }

    // Two ticks move the show to slide 3 and five moves come close to the limit before Escape
    // hides the saver.
    void eachShowingStartsAgainAtTheFirstSlideWithNoMovesCounted()
    {
        ShowAt({400, 300});
        Saver().Timer1_Timer();
        Saver().Timer1_Timer();
        MoveMouse(&Saver(), 5);
        QTest::keyClick(&Saver(), Qt::Key_Escape);
        QVERIFY(!Saver().isVisible());

        // A tick while hidden still advances the slide, from 3 to 4; show() then resets it to 1
        // and clears the move count, so five new moves leave the saver open.
        Saver().Timer1_Timer(); // hidden, the show goes on
        QCOMPARE(Saver().Slide(), 4);

        Saver().show();
        QCOMPARE(Saver().Slide(), 1);
        QCOMPARE(ShownSlide(), 1);
        MoveMouse(&Saver(), 5);
        QVERIFY(Saver().isVisible());
    }
};

// Creates the application and runs each private slot in turn, with init before and cleanup after
// each test, and initTestCase once before the first.
QTEST_MAIN(ScreenSaverTest)
#include "ScreenSaverTest.moc"
