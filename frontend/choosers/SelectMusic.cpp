#include "frontend/choosers/SelectMusic.h"

#include "engine/base/FormInstance.h"
#include "engine/base/Globals.h"
#include "engine/base/HandlerGuard.h"
#include "engine/base/SoundDevices.h"
#include "engine/media/cSoundMgr.h"
#include "frontend/common/InGameText.h"

#include <QLabel>
#include <array>

namespace {

const QString kChooserPictures = QStringLiteral("frontend/choosers/pictures");

// Up and left of the centre of the scene, as the object help sits.
constexpr int kUpLeft = 40;

struct Style {
    QString name; // what the label shows before the tune's number
    std::array<QString, 3> tunes; // passed to the sound manager exactly as written
};

// The rock tunes' names are in capitals on the disc; the names are passed as
// they stand, the resource directory's resolver finds them in any case.
const Style kRock{QStringLiteral("Rock"), {QStringLiteral("ROCK1.mid"), QStringLiteral("ROCK2.mid"), QStringLiteral("ROCK3.mid")}};
const Style kJazz{QStringLiteral("Jazz"), {QStringLiteral("Jazz1.mid"), QStringLiteral("Jazz2.mid"), QStringLiteral("Jazz3.mid")}};
const Style kClassical{QStringLiteral("Classical"),
    {QStringLiteral("Classical1.mid"), QStringLiteral("Classical2.mid"), QStringLiteral("Classical3.mid")}};
const Style kSoul{QStringLiteral("Soul"), {QStringLiteral("Soul1.mid"), QStringLiteral("Soul2.mid"), QStringLiteral("Soul3.mid")}};
const Style kCountry{QStringLiteral("Country"),
    {QStringLiteral("Country1.mid"), QStringLiteral("Country2.mid"), QStringLiteral("Country3.mid")}};

// Plays the style's next tune and names it; the counter and the label change
// only once the sound manager is done with the tune (after a CD prompt too).
// Where nothing plays (the sound system is gone), the label names nothing and
// the next press asks for the same tune again.
void PlayNextTune(const Style& style, int16_t& counter, QLabel& label)
{
    const int16_t tune = counter;
    if (!SoundMgr().PlayMidi(style.tunes[tune])) {
        label.clear();
        return;
    }
    label.setText(style.name + u' ' + QString::number(tune + 1));
    counter = int16_t((tune + 1) % 3);
}

} // namespace

SelectMusic& SelectMusic::instance() { return FormInstance<SelectMusic>(); }

SelectMusic* SelectMusic::existing() { return FormSlot<SelectMusic>(); }

SelectMusic::SelectMusic()
    : InGameDialog(QStringLiteral("SelectMusic"), kChooserPictures, QStringLiteral("SelectMusic"), kUpLeft)
    , m_btnOK(AddButton(kInGamePictures, QStringLiteral("btnOK"), QRect(259, 168, 53, 64), QStringLiteral("Close Music Select")))
    , m_btnRock(AddButton(kChooserPictures, QStringLiteral("btnRock"), QRect(18, 136, 116, 31), QStringLiteral("Play Rock")))
    , m_btnJazz(AddButton(kChooserPictures, QStringLiteral("btnJazz"), QRect(18, 168, 116, 31), QStringLiteral("Play Jazz")))
    , m_btnClassical(AddButton(kChooserPictures, QStringLiteral("btnClassical"), QRect(18, 201, 116, 31),
          QStringLiteral("Play Classical")))
    , m_btnSoul(AddButton(kChooserPictures, QStringLiteral("btnSoul"), QRect(139, 135, 116, 31), QStringLiteral("Play Soul")))
    , m_btnCountry(AddButton(kChooserPictures, QStringLiteral("btnCountry"), QRect(139, 168, 116, 31),
          QStringLiteral("Play Country")))
    , m_btnOff(AddButton(kChooserPictures, QStringLiteral("btnOff"), QRect(139, 202, 116, 31), QStringLiteral("Turn Off Music")))
    , m_currentSelection(AddArialLabel(this, QStringLiteral("CurrentSelection"), QRect(222, 103, 87, 19), 11.25, true))
{
    m_currentSelection->setWordWrap(false);
    // A lost sound server ends the tune: the label names none.
    SoundMgr().SetMusicStoppedHandler([this] { m_currentSelection->clear(); });
    m_btnOff->setDefault(true);
    QWidget::setTabOrder(m_btnOK, m_btnRock);
    QWidget::setTabOrder(m_btnRock, m_btnJazz);
    QWidget::setTabOrder(m_btnJazz, m_btnClassical);
    QWidget::setTabOrder(m_btnClassical, m_btnSoul);
    QWidget::setTabOrder(m_btnSoul, m_btnCountry);
    QWidget::setTabOrder(m_btnCountry, m_btnOff);

    connect(m_btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(m_btnRock, &QPushButton::clicked, this, [this] { ShowErrorsOf([this] { btnRock_Click(); }); });
    connect(m_btnJazz, &QPushButton::clicked, this, [this] { ShowErrorsOf([this] { btnJazz_Click(); }); });
    connect(m_btnClassical, &QPushButton::clicked, this, [this] { ShowErrorsOf([this] { btnClassical_Click(); }); });
    connect(m_btnSoul, &QPushButton::clicked, this, [this] { ShowErrorsOf([this] { btnSoul_Click(); }); });
    connect(m_btnCountry, &QPushButton::clicked, this, [this] { ShowErrorsOf([this] { btnCountry_Click(); }); });
    connect(m_btnOff, &QPushButton::clicked, this, [this] { ShowErrorsOf([this] { btnOff_Click(); }); });
}

SelectMusic::~SelectMusic() { SoundMgr().SetMusicStoppedHandler({}); }

void SelectMusic::btnRock_Click() { PlayNextTune(kRock, m_nRockTune, *m_currentSelection); }
void SelectMusic::btnJazz_Click() { PlayNextTune(kJazz, m_nJazzTune, *m_currentSelection); }
void SelectMusic::btnClassical_Click() { PlayNextTune(kClassical, m_nClassicalTune, *m_currentSelection); }
void SelectMusic::btnSoul_Click() { PlayNextTune(kSoul, m_nSoulTune, *m_currentSelection); }
void SelectMusic::btnCountry_Click() { PlayNextTune(kCountry, m_nCountryTune, *m_currentSelection); }

// The tune is stopped, not closed: the counters stay, and the next press of a
// style plays that style's next tune.
void SelectMusic::btnOff_Click()
{
    cSoundMgr& sounds = SoundMgr();
    sounds.m_DirectControl = true;
    sounds.MusicDevice().stop();
    sounds.m_DirectControl = false;
    m_currentSelection->clear();
}

void SelectMusic::btnOK_Click() { accept(); }

void SelectMusic::PlayNextLikeSelection()
{
    const QString label = m_currentSelection->text();
    // A label shorter than a blank and a number names no style.
    if (label.size() < 2)
        return;
    const QString style = label.chopped(2);
    if (style == kRock.name)
        btnRock_Click();
    else if (style == kJazz.name)
        btnJazz_Click();
    else if (style == kClassical.name)
        btnClassical_Click();
    else if (style == kSoul.name)
        btnSoul_Click();
    else if (style == kCountry.name)
        btnCountry_Click();
}

void ShowSelectMusic(const QImage& palette)
{
    SelectMusic& chooser = SelectMusic::instance();
    chooser.SetPaletteFrom(palette);
    chooser.exec();
}

void UnloadSelectMusic()
{
    SelectMusic*& chooser = FormSlot<SelectMusic>();
    delete chooser;
    chooser = nullptr;
}
