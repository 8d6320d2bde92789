#pragma once
// The clean air calculator (activity 3 of the in-game computer): the pupil
// ticks the household items the home has and chooses how many people take
// part; the window shows their yearly carbon dioxide in pounds or, for the two
// largest groups, in tons. Opening it marks the container "CleanAir".
#include "activities/common/ActivityWindow.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;

class Comp_CleanAir : public ActivityWindow {
    Q_OBJECT
public:
    static constexpr int kItems = 13;

    static Comp_CleanAir& instance();
    Comp_CleanAir();

    void Init() override;
    void Shutdown() override;
    // The computer's print command: the calculator prints nothing and only
    // comes to the front again.
    void Do_Print();

    QCheckBox* Check1(int index) const { return m_check1.at(size_t(index)); }
    QComboBox* lstParticipants() const { return m_lstParticipants; }
    QLabel* lblTotal() const { return m_lblTotal; }

    // A whole number as the pattern "#,###" writes it: rounded, thousands
    // grouped by the locale's group separator, and nothing at all for zero.
    static QString FormatThousands(double value);

private:
    void UpdateTotal();

    std::array<int16_t, kItems> m_CO2{};
    std::array<QCheckBox*, kItems> m_check1{};
    QComboBox* m_lstParticipants;
    QLabel* m_lblTotal;
};
