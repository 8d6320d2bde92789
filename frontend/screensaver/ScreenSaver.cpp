#include "frontend/screensaver/ScreenSaver.h"

#include "engine/base/Errors.h"
#include "engine/base/FormInstance.h"
#include "engine/view/ArialFont.h"
#include "engine/view/FormTimer.h"
#include "engine/view/MessageHook.h"
#include "engine/view/ResourcePicture.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <cmath>

namespace {

constexpr int32_t kKeyDown = 256; // the window message of a key press
constexpr int16_t kMovesThatClose = 6;

std::function<double()>& RandomForTests()
{
    static std::function<double()> random;
    return random;
}

QString SlideName(int16_t slide)
{
    return QStringLiteral("graphics\\Slide%1.bmp").arg(slide, 2, 10, QLatin1Char('0'));
}

// A pointer with no visible pixel: the pointer disappears over the show.
QCursor InvisiblePointer()
{
    QPixmap nothing(32, 32);
    nothing.fill(Qt::transparent);
    return QCursor(nothing, 0, 0);
}

// `span` times a number in [0, 1), rounded down: between the overflow (taken
// negative) and 0 when the span is negative, so a picture larger than the
// window still covers it.
int Spread(int span, double random) { return int(std::floor(span * random)); }

} // namespace

const QString ScreenSaver::kCaption = QStringLiteral("Brimhollow(tm) Screen Saver - Hit any key to continue!");

ScreenSaver& ScreenSaver::instance() { return FormInstance<ScreenSaver>(); }

ScreenSaver::ScreenSaver()
    : QWidget(nullptr, Qt::FramelessWindowHint)
    , m_invisiblePointer(InvisiblePointer())
    , m_image1(new QLabel(this))
    , m_label1(new QLabel(kCaption, this))
    , m_timer1(new FormTimer(this, kSlideMs, true))
    , m_msgBlaster1(new MessageHook(this))
{
    setObjectName(QStringLiteral("ScreenSaver"));
    setWindowTitle(QStringLiteral("ScreenSaver"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setFocusPolicy(Qt::StrongFocus);

    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->hide();

    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFont(ArialFont(9.75));
    QPalette cyan = m_label1->palette();
    cyan.setColor(QPalette::WindowText, Qt::cyan);
    m_label1->setPalette(cyan);
    m_label1->setTextFormat(Qt::PlainText);
    // Until the first tick moves it, the caption sits in the top-left corner.
    m_label1->setGeometry(0, 0, 321, 17);
    m_label1->raise();

    connect(m_timer1, &FormTimer::timeout, this, &ScreenSaver::Timer1_Timer);
    connect(m_msgBlaster1, &MessageHook::message, this, &ScreenSaver::MsgBlaster1_Message);
    m_msgBlaster1->setTarget(this);
}

void ScreenSaver::Show()
{
    // Covers the screen also where no window manager makes it full screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    showFullScreen();
    raise();
    activateWindow();
}

void ScreenSaver::SetRandomForTests(std::function<double()> random) { RandomForTests() = std::move(random); }

double ScreenSaver::Rnd() { return RandomForTests() ? RandomForTests()() : m_random.generateDouble(); }

// Each showing starts the show afresh.
void ScreenSaver::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        Form_Activate();
}

void ScreenSaver::Form_Activate()
{
    m_random.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
    m_nSlide = 0;
    m_nMouseMoves = 0;
    NextSlide();
}

void ScreenSaver::Timer1_Timer()
{
    NextSlide();
    const int top = Spread(height() - m_label1->height(), Rnd());
    const int left = Spread(width() - m_label1->width(), Rnd());
    m_label1->move(left, top);
}

// A slide that cannot be read is passed over for the next one, so that a
// missing picture leaves a gap in the show instead of ending it.
void ScreenSaver::NextSlide()
{
    setCursor(m_invisiblePointer);
    for (int16_t tried = 0; tried < kSlides; ++tried) {
        m_nSlide = int16_t(m_nSlide % kSlides + 1);
        if (LoadSlide(m_nSlide))
            return;
    }
    m_image1->hide(); // not one slide to show: black with the caption
}

bool ScreenSaver::LoadSlide(int16_t slide)
{
    QImage picture;
    try {
        picture = LoadResourcePicture(SlideName(slide));
    } catch (const ResourceError& error) {
        qWarning("The screen saver passes over a slide: %s", qUtf8Printable(error.message()));
        return false;
    }
    m_image1->setPixmap(QPixmap::fromImage(picture));
    m_image1->resize(picture.size());
    m_image1->hide();
    const int left = Spread(width() - picture.width(), Rnd());
    const int top = Spread(height() - picture.height(), Rnd());
    m_image1->move(left, top);
    m_image1->show();
    m_image1->stackUnder(m_label1);
    return true;
}

void ScreenSaver::MsgBlaster1_Message(int32_t msg, int32_t, int32_t, int32_t&)
{
    if (msg == WindowMessage::kMouseMove) {
        if (m_nMouseMoves < kMovesThatClose)
            ++m_nMouseMoves;
        if (m_nMouseMoves < kMovesThatClose)
            return;
    }
    hide();
}

void ScreenSaver::keyPressEvent(QKeyEvent* event)
{
    int32_t result = 0;
    MsgBlaster1_Message(kKeyDown, event->key(), 0, result);
}
