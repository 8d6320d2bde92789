#include "engine/view/ShotView.h"

#include "engine/base/CdPrompt.h"
#include "engine/base/Errors.h"
#include "engine/base/GameControl.h"
#include "engine/base/Globals.h"
#include "engine/base/HandlerGuard.h"
#include "engine/base/Process.h"
#include "engine/media/cSoundMgr.h"
#include "engine/view/ArialFont.h"
#include "engine/view/MessageHook.h"
#include "engine/view/ProgramPictures.h"
#include "engine/view/ResourcePicture.h"
#include "engine/view/ShotViewLayout.h"
#include "frontend/setup/frmSetup.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

ShotView*& instance()
{
    // Never deleted: the window lives as long as the process.
    static ShotView* view = nullptr;
    return view;
}

std::function<void()>& setupDialogOverride()
{
    static std::function<void()> show;
    return show;
}

const QColor kLabelText(255, 224, 192);

QLabel* makeLabel(QWidget* parent, const QString& caption, const QColor& textColour)
{
    auto* label = new QLabel(caption, parent);
    // Names and texts come from pupils and content, never markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(ArialFont(9, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, textColour);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground); // the frame shows through
    return label;
}

QSize primaryScreenSize()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    return ShotViewPlaces::kFrame;
}

// The standard pointer numbers 0 to 15 of the game's scripts and set files.
Qt::CursorShape standardPointer(int16_t number)
{
    switch (number) {
    case 2:
        return Qt::CrossCursor;
    case 3:
        return Qt::IBeamCursor;
    case 5:
    case 15:
        return Qt::SizeAllCursor;
    case 6:
        return Qt::SizeBDiagCursor;
    case 7:
        return Qt::SizeVerCursor;
    case 8:
        return Qt::SizeFDiagCursor;
    case 9:
        return Qt::SizeHorCursor;
    case 10:
        return Qt::UpArrowCursor;
    case 11:
        return Qt::WaitCursor;
    case 12:
        return Qt::ForbiddenCursor;
    case 13:
        return Qt::BusyCursor;
    case 14:
        return Qt::WhatsThisCursor;
    default: // 0 default, 1 arrow, 4 icon, and numbers that name no pointer
        return Qt::ArrowCursor;
    }
}

// The toolkit's own number of the custom pointer.
constexpr int16_t kCustomPointer = 99;

} // namespace

ShotView& TheShotView()
{
    if (!instance())
        instance() = new ShotView();
    return *instance();
}

bool ShotViewLoaded() { return instance() != nullptr; }

ShotView::ShotView(QSize screenSize) : QWidget(nullptr)
{
    setWindowTitle(QStringLiteral("Brimhollow"));
    setWindowIcon(ProgramIcon());
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setFocusPolicy(Qt::StrongFocus);
    createControls();
    Form_Load(screenSize.isEmpty() ? primaryScreenSize() : screenSize);
}

ShotView::~ShotView() = default;

void ShotView::SetSetupDialog(std::function<void()> show) { setupDialogOverride() = std::move(show); }

void ShotView::ShowSetupDialog()
{
    if (setupDialogOverride())
        setupDialogOverride()();
    else
        ShowSetupDialogModal();
}

// The controls as designed, in the window's own order of stacking: the frame
// at the bottom, the backdrop holder and the scene view over it, labels and
// buttons on top.
void ShotView::createControls()
{
    m_backPlane = new PictureControl(this);
    m_backPlane->setAutoSize(true);

    m_backdrop = new PictureControl(this);
    m_backdrop->hide();

    m_displayView = new PictureControl(this);

    m_videoSys = new PictureControl(this);
    m_videoSys->hide();

    m_inElapsedTimeView = new QLineEdit(QStringLiteral("0:00:00"), this);
    m_inElapsedTimeView->hide();
    m_inScore = new QLineEdit(QStringLiteral("100"), this);
    m_inScore->hide();
    connect(m_inScore, &QLineEdit::textChanged, this, &ShotView::InScore_Change);
    connect(m_inElapsedTimeView, &QLineEdit::textChanged, this, &ShotView::InElapsedTimeView_Change);

    m_elapsedTime = new FormTimer(this, 1000, true);
    connect(m_elapsedTime, &FormTimer::timeout, this, &ShotView::ElapsedTime_Timer);
    m_meterTimer = new FormTimer(this);
    connect(m_meterTimer, &FormTimer::timeout, this, &ShotView::MeterTimer_Timer);
    m_gameClock = new FormTimer(this, 75, false);
    connect(m_gameClock, &FormTimer::timeout, this, &ShotView::GameClock_Timer);
    createSpriteElement(); // element 0 of the sprite arrays exists from the start

    m_btnShotEdit = new QPushButton(QStringLiteral("Sh&otEdit"), this);
    m_btnSetForm = new QPushButton(QStringLiteral("S&et Edit"), this);
    m_save = new QPushButton(QStringLiteral("&Save"), this);
    for (QPushButton* button : {m_btnShotEdit, m_btnSetForm, m_save}) {
        button->resize(81, 25);
        button->hide();
    }
    connect(m_btnShotEdit, &QPushButton::clicked, this, [this] { ShowErrorsOf([this] { btnShotEdit_Click(); }); });
    connect(m_btnSetForm, &QPushButton::clicked, this, [this] { ShowErrorsOf([this] { btnSetForm_Click(); }); });
    connect(m_save, &QPushButton::clicked, this, [this] { ShowErrorsOf([this] { Save_Click(); }); });

    m_btnRight = createButton(QStringLiteral("right"), ShotViewPlaces::kBtnRight.size(), &ShotView::btnRight_MouseDown,
                              &ShotView::btnRight_MouseUp);
    m_btnLeft = createButton(QStringLiteral("left"), ShotViewPlaces::kBtnLeft.size(), &ShotView::btnLeft_MouseDown,
                             &ShotView::btnLeft_MouseUp);
    m_btnExit = createButton(QStringLiteral("exit"), ShotViewPlaces::kBtnExit.size(), &ShotView::btnExit_MouseDown,
                             &ShotView::btnExit_MouseUp);
    m_btnComputer = createButton(QStringLiteral("computer"), ShotViewPlaces::kBtnComputer.size(),
                                 &ShotView::btnComputer_MouseDown, &ShotView::btnComputer_MouseUp);
    m_btnStereo = createButton(QStringLiteral("stereo"), ShotViewPlaces::kBtnStereo.size(),
                               &ShotView::btnStereo_MouseDown, &ShotView::btnStereo_MouseUp);

    m_meterAnim.setPicture(MeterStripPicture());

    m_elapsedTimeView = makeLabel(this, QStringLiteral("0:00:00"), kLabelText);
    m_elapsedTimeView->resize(64, 16);

    auto* highlight = makeLabel(this, QStringLiteral("HotSpot"), QColor(128, 255, 255));
    highlight->setAttribute(Qt::WA_TranslucentBackground, false);
    highlight->setAttribute(Qt::WA_NoSystemBackground, false); // set along with translucency; it would paint black
    highlight->setAutoFillBackground(true);
    QPalette window = highlight->palette();
    window.setColor(QPalette::Window, QApplication::palette().color(QPalette::Base));
    highlight->setPalette(window);
    highlight->setFont(QApplication::font());
    highlight->hide();
    m_highlight.push_back(highlight);

    m_score = makeLabel(this, QStringLiteral("100"), kLabelText);
    m_score->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_score->resize(ShotViewPlaces::kMeterCell.width(), 16);

    m_textWindow = makeLabel(this, QString(), Qt::black);
    m_textWindow->setWordWrap(true);
    m_textWindow->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // MouseMessage is the boundary of every click: it tells the error that ends one.
    m_msgBlaster1 = new MessageHook(this);
    m_msgBlaster1->exclude(m_displayView);
    m_msgBlaster1->exclude(m_videoSys);
    connect(m_msgBlaster1, &MessageHook::message, this, &ShotView::MsgBlaster1_Message);

    connect(m_displayView, &PictureControl::mouseDown, this, [this](int button, int shift, float x, float y) {
        DisplayView_MouseDown(int16_t(button), int16_t(shift), x, y);
    });
    connect(m_displayView, &PictureControl::mouseMove, this, [this](int button, int shift, float x, float y) {
        DisplayView_MouseMove(int16_t(button), int16_t(shift), x, y);
    });
}

ImagePair ShotView::createButton(const QString& picture, QSize size, ButtonHandler down, ButtonHandler up)
{
    ImagePair pair;
    const QString states[2] = {QStringLiteral("released"), QStringLiteral("pressed")};
    for (int16_t index = 0; index < 2; ++index) {
        auto* element = new PictureControl(this);
        element->setAutoSize(true);
        element->setBackColour(Qt::transparent);
        element->setPicture(ProgramPicture(picture + u'-' + states[index], size));
        connect(element, &PictureControl::mouseDown, this, [this, down, index](int button, int shift, float x, float y) {
            (this->*down)(index, int16_t(button), int16_t(shift), x, y);
        });
        connect(element, &PictureControl::mouseUp, this, [this, up, index](int button, int shift, float x, float y) {
            (this->*up)(index, int16_t(button), int16_t(shift), x, y);
        });
        pair.element[index] = element;
    }
    pair.element[1]->hide();
    return pair;
}

// The window's creation. Only reading the frame picture can fail; the first
// failure offers the resource-directory dialog, later ones the CD prompt
// (whose Cancel ends the program). Steps that succeeded are not repeated.
void ShotView::Form_Load(QSize screenSize)
{
    gPlayMode = 1;
    nCurrHS = -1;
    nNumSprites = 0;

    setGeometry(QRect(QPoint(0, 0), screenSize));
    setWindowState(Qt::WindowFullScreen); // takes effect when the game shows the window
    m_frameOrigin = FrameOrigin(size());
    m_backPlane->setGeometry(QRect(m_frameOrigin, ShotViewPlaces::kFrame));

    bool failedBefore = false;
    const auto loadFrame = [this] { m_backPlane->setPicture(LoadResourcePicture(QStringLiteral("graphics\\Menu.bmp"))); };
    try {
        loadFrame();
    } catch (const ResourceError&) {
        failedBefore = true;
        ShowSetupDialog();
    }
    if (failedBefore)
        RetryWithCdPrompt(loadFrame);

    placeControls();

    m_meterAnim.cut(1, ShotViewPlaces::kMeterCells);
    m_meterTimer->setEnabled(true);

    m_msgBlaster1->setTarget(this);
}

void ShotView::placeControls()
{
    using namespace ShotViewPlaces;
    m_displayView->setGeometry(OnFrame(m_frameOrigin, kDisplayView));
    m_backdrop->setGeometry(m_displayView->geometry());
    m_elapsedTimeView->move(OnFrame(m_frameOrigin, kElapsedTimeView));
    m_score->move(OnFrame(m_frameOrigin, kScore));
    const std::pair<ImagePair*, QRect> buttons[] = {
        {&m_btnStereo, kBtnStereo}, {&m_btnComputer, kBtnComputer}, {&m_btnExit, kBtnExit},
        {&m_btnLeft, kBtnLeft},     {&m_btnRight, kBtnRight},
    };
    for (const auto& [pair, place] : buttons)
        for (PictureControl* element : pair->element)
            element->move(OnFrame(m_frameOrigin, place.topLeft()));
    m_btnSetForm->move(m_frameOrigin);
    m_btnShotEdit->move(m_frameOrigin + QPoint(0, m_btnSetForm->height()));
    m_save->move(m_frameOrigin + QPoint(m_btnSetForm->width(), 0));
    m_textWindow->setGeometry(OnFrame(m_frameOrigin, kTextWindow));
}

void ShotView::PaintOnForm(const QImage& picture, QPoint windowPixels)
{
    m_backPlane->paintPicture(picture, windowPixels - m_backPlane->pos());
}

// --- Services ----------------------------------------------------------

void ShotView::PlayVideo(int16_t, int16_t, const QString&)
{
    // No video is played: the TV shows its channel captions only.
}

// No video ever plays, so stopping one only turns digital sound back on. Every
// shot change and the end of a game come through here: it is where the sound
// manager tries a lost sound server again.
void ShotView::StopVideo() { SoundMgr().Enable(); }

void ShotView::VideoNotify(const QString& sMode)
{
    if (sMode == QLatin1String("stopped")) {
        m_videoSys->hide();
        SoundMgr().Enable();
    }
}

void ShotView::SetCursor(int16_t nIcon)
{
    const int16_t pointer = nIcon > 100 ? kCustomPointer : nIcon;
    if (pointer == kCustomPointer)
        m_displayView->setCursor(CustomPointer());
    else
        m_displayView->setCursor(standardPointer(pointer));
}

// Reads the file only when the name changed (exact comparison); a repaint
// of the same backdrop copies the picture already held. A file that cannot
// be read brings the CD prompt; its Cancel offers the resource-directory
// dialog and the file is tried again, so this returns with the picture
// loaded unless the user ends the program.
void ShotView::SetBackdrop(const QString& sFilename, bool bRepaint)
{
    bool changed = false;
    if (sFilename != m_sBackdrop) {
        RetryWithCdPrompt([&] { m_backdrop->setPicture(LoadResourcePicture(QStringLiteral("graphics\\") + sFilename)); },
                          &ShotView::ShowSetupDialog);
        m_sBackdrop = sFilename;
        changed = true;
    }
    if (bRepaint || changed)
        m_displayView->setPicture(m_backdrop->picture());
}

void ShotView::SetText(const QString& text) { m_textWindow->setText(text); }
QString ShotView::Text() const { return m_textWindow->text(); }
void ShotView::SetGameClockEnabled(bool on) { m_gameClock->setEnabled(on); }

QLabel* ShotView::Highlight(int16_t k) const
{
    return k >= 0 && size_t(k) < m_highlight.size() ? m_highlight[size_t(k)] : nullptr;
}

QLabel* ShotView::CreateHighlight()
{
    const QLabel* first = m_highlight.front();
    auto* label = new QLabel(first->text(), this);
    label->setFont(first->font());
    label->setPalette(first->palette());
    label->setAutoFillBackground(true);
    label->hide();
    m_highlight.push_back(label);
    return label;
}

void ShotView::DestroyHighlight(int16_t k)
{
    if (k < 1 || size_t(k) >= m_highlight.size())
        return;
    delete m_highlight[size_t(k)];
    m_highlight.erase(m_highlight.begin() + k);
}

// --- Keys and activation -----------------------------------------------

// Only a typed character counts: with Alt or Ctrl held the key is a shortcut,
// even where the platform still reports its letter.
void ShotView::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier);
    if (typed.size() == 1 && !shortcut)
        ShowErrorsOf([&] { Form_KeyPress(int16_t(typed.at(0).unicode())); });
    QWidget::keyPressEvent(event); // the key is not taken away from the window
}

// The window has no title bar, so a close comes from outside the game (a
// key of the window manager, the desktop): it ends the program as the title
// screen's Exit does, with a running game's playing time saved first. Closed
// with no game running, the window is only hidden, as before.
void ShotView::closeEvent(QCloseEvent* event)
{
    if (!TheGameControl().gameIsRunning()) {
        QWidget::closeEvent(event);
        return;
    }
    event->accept();
    EndProgramNow();
}

void ShotView::Form_KeyPress(int16_t KeyAscii)
{
    if (KeyAscii == 's' || KeyAscii == 'S')
        ShowSetupDialog();
}

bool ShotView::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}
