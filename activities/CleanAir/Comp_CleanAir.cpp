/*
 * Builds the clean air calculator window: a participants list, thirteen item check boxes and a
 * total label, each placed from twip coordinates. Every tick and every change of the participants
 * list calls UpdateTotal. UpdateTotal adds up the pounds of the ticked items from m_CO2 and scales
 * the sum by the multiplier of the chosen list entry. Init must run before the totals mean
 * anything, because it fills m_CO2 from the item table, resets the list and marks the container;
 * until then every item counts as zero pounds.
 */
#include "activities/CleanAir/Comp_CleanAir.h"

#include "engine/base/Errors.h"
#include "engine/base/FormInstance.h"
#include "engine/base/Globals.h"
#include "engine/model/cSet.h"
#include "engine/script/ScriptCommands.h"
#include "engine/view/ArialFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <cmath>
#include <exception>

namespace {

// The container name, which Init first looks up and then sets.
const QString kCleanAir = QStringLiteral("CleanAir");

// The caption already shows the pounds to the pupil; only pounds is added up, and int16_t holds
// the largest entry, 20,956.
struct Item {
    const char* caption;
    int16_t pounds; // of carbon dioxide a year
};

// Table order is check box order: entries 0 to 6 go in the left column and entries 7 to 12 in the
// right.
const std::array<Item, Comp_CleanAir::kItems> kItemTable{{
    {"Lighting - 1,045 lbs", 1045},
    {"Color Television - 510 lbs", 510},
    {"Cars - 20,956 lbs", 20956},
    {"Refrigerator - 1,136 lbs", 1136},
    {"Clothes Washer - 1,199 lbs", 1199},
    {"Dishwasher - 1,038 lbs", 1038},
    {"Range - 933 lbs", 933},
    {"Air conditioner  - 547 lbs", 547},
    {"Spa/hot tub - 2,555 lbs", 2555},
    {"Water heater - 4,476 lbs", 4476},
    {"Space heater - 12,958 lbs", 12958},
    {"Furnace Fan - 666 lbs", 666},
    {"Home Computer - 144 lbs", 144},
}};

struct Participants {
    const char* text;
    int32_t multiplier;
};

// Each multiplier is stored as the list entry's data, where UpdateTotal reads it back.
const std::array<Participants, 5> kParticipants{{
    {"1 (just you)", 1},
    {"25 (your classroom)", 25},
    {"1,000 (your school)", 1000},
    {"50,000 (your community)", 50000},
    {"1,000,000 (your state)", 1000000},
}};

// Up to this many participants the total is shown in pounds, beyond it in tons.
constexpr int32_t kLargestGroupInPounds = 1000;
// The calculator speaks US units, where a (short) ton is 2,000 pounds.
constexpr double kPoundsPerTon = 2000.0;

constexpr int kTwipsPerPixel = 15;
QRect Twips(int left, int top, int width, int height)
{
    // Integer division drops any remainder, so a width of 2,955 twips becomes 197 pixels.
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel};
}

// Labels wrap by default, and the parent widget owns each new label.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect place, const QFont& font,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    return label;
}

} // namespace

Comp_CleanAir& Comp_CleanAir::instance() { return FormInstance<Comp_CleanAir>(); }

Comp_CleanAir::Comp_CleanAir() : ActivityWindow(3, QStringLiteral("Community Chalkboard"))
{
    setObjectName(QStringLiteral("Comp_CleanAir"));

    QLabel* title = MakeLabel(this, "Title", QStringLiteral("Clean Air Calculator"), Twips(0, 0, 9420, 420),
                              ArialFont(15.75, true), Qt::AlignHCenter | Qt::AlignTop);
    QPalette red = title->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    title->setPalette(red);
    MakeLabel(this, "Label1",
              QStringLiteral("The typical household in some US states produces close to 50,000 pounds of carbon dioxide "
                             "(CO2) a year. Use this clean air calculator to see how much CO2 you, your class or community "
                             "emits a year. Then use the suggestions you find throughout this home to help you use less "
                             "energy to keep our air clean."),
              Twips(60, 480, 9375, 855), ArialFont(9.75, false), Qt::AlignHCenter | Qt::AlignTop);
    MakeLabel(this, "Label2", QStringLiteral("Number of Participants:"), Twips(1140, 1500, 2760, 300), ArialFont(12, true));

    m_lstParticipants = new QComboBox(this);
    m_lstParticipants->setObjectName(QStringLiteral("lstParticipants"));
    m_lstParticipants->setGeometry(Twips(3960, 1440, 3795, 405));
    m_lstParticipants->setFont(ArialFont(12, true));
    m_lstParticipants->setEditable(false);
    QPalette lightGreen = m_lstParticipants->palette();
    lightGreen.setColor(QPalette::Button, QColor(192, 255, 192));
    lightGreen.setColor(QPalette::Base, QColor(192, 255, 192));
    m_lstParticipants->setPalette(lightGreen);
    for (const Participants& entry : kParticipants)
        m_lstParticipants->addItem(QString::fromLatin1(entry.text), entry.multiplier);

    MakeLabel(this, "Label3", QStringLiteral("Check the items below that you find in your home."),
              Twips(0, 1980, 9435, 315), ArialFont(9.75, true), Qt::AlignHCenter | Qt::AlignTop);
    for (int index = 0; index < kItems; ++index) {
        auto* box = new QCheckBox(QString::fromLatin1(kItemTable[size_t(index)].caption), this);
        box->setObjectName(QStringLiteral("Check1_%1").arg(index));
        // Seven boxes fill the left column and index 7 starts the right one at row 0; each row
        // sits 300 twips (20 pixels) below the one before, so index 9 is at top 2340 + 600 = 2940.
        const bool left = index < 7;
        const int row = left ? index : index - 7;
        box->setGeometry(Twips(left ? 1200 : 5220, 2340 + 300 * row, index == 0 ? 2955 : 2895, 255));
        box->setFont(ArialFont(9.75, false));
        box->setAutoFillBackground(true);
        QPalette white = box->palette();
        white.setColor(QPalette::Window, Qt::white);
        box->setPalette(white);
        // The new state is ignored, because the total is always worked out again from every box.
        connect(box, &QCheckBox::stateChanged, this, [this] { UpdateTotal(); });
        m_check1[size_t(index)] = box;
    }
    MakeLabel(this, "Label12", QStringLiteral("Your Annual Carbon Dioxide Emission Total . . . . . . ."),
              Twips(660, 4500, 5820, 300), ArialFont(12, true));
    m_lblTotal = MakeLabel(this, "lblTotal", QStringLiteral("lbs"), Twips(6540, 4500, 1920, 300), ArialFont(12, true),
                           Qt::AlignRight | Qt::AlignTop);
    // The total stays on one line, unlike the other labels.
    m_lblTotal->setWordWrap(false);

    // Connected only after the items are added and m_lblTotal exists, so filling the list in the
    // constructor never calls UpdateTotal.
    connect(m_lstParticipants, &QComboBox::currentIndexChanged, this, [this] { UpdateTotal(); });
}

// A set without "CleanAir" gets the calculator unmarked, and a pupil without
// its row gets it after SetContainer's own message. A mark that fails
// otherwise (the database refuses it) leaves the calculator working and goes
// on to the caller once the calculator is ready, so that the pupil is told.
void Comp_CleanAir::Init()
{
    gComputerActivity = activityNumber();
    std::exception_ptr markFailed;
    if (gCurrSet && gCurrSet->FindContainer(kCleanAir)) {
        // Only ProgramEnded leaves at once; every other exception is held in markFailed.
        try {
            SetContainer(kCleanAir, 1, false);
        } catch (const ProgramEnded&) {
            throw;
        } catch (...) {
            markFailed = std::current_exception();
        }
    }
    for (int index = 0; index < kItems; ++index)
        m_CO2[size_t(index)] = kItemTable[size_t(index)].pounds;
    m_lstParticipants->setCurrentIndex(0);
    // Choosing the entry already chosen changes nothing in the list, and the
    // table has only now been filled: the total is made afresh here.
    UpdateTotal();
    if (markFailed)
        std::rethrow_exception(markFailed);
}

void Comp_CleanAir::Shutdown() { hide(); }

void Comp_CleanAir::Do_Print() { BringToFront(); }

void Comp_CleanAir::UpdateTotal()
{
    // An entry's data is its multiplier; with no entry chosen, the invalid data reads as 0.
    const int32_t multiplier = m_lstParticipants->currentData().toInt();
    int32_t pounds = 0;
    for (int index = 0; index < kItems; ++index) {
        // Any state other than Unchecked counts the item.
        if (m_check1[size_t(index)]->checkState() != Qt::Unchecked)
            pounds += m_CO2[size_t(index)];
    }
    // Up to 1,000 participants the total is in whole pounds: lighting alone for a classroom is
    // 1,045 × 25 = 26,125 lbs, and even every item for a school, 48,163 × 1,000, stays inside
    // int32_t.
    if (multiplier <= kLargestGroupInPounds)
        m_lblTotal->setText(FormatThousands(double(pounds * multiplier)) + QStringLiteral(" lbs"));
    else
        m_lblTotal->setText(FormatThousands(pounds / kPoundsPerTon * multiplier) + QStringLiteral(" tons"));
}

QString Comp_CleanAir::FormatThousands(double value)
{
    // llround rounds halves away from zero, so 24,081.5 becomes 24,082.
    const long long whole = std::llround(value);
    // With nothing ticked, the label therefore shows only the unit.
    if (whole == 0)
        return {};
    // Grouping works on the digits alone, and the minus sign is put back at the end.
    QString digits = QString::number(whole < 0 ? -whole : whole);
    const QString separator = QLocale().groupSeparator();
    // Separators go in from the right every three digits: 1234567 gets one at position 4 and then
    // at 1, giving 1,234,567 with a comma separator.
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(at, separator);
    return whole < 0 ? u'-' + digits : digits;
}
