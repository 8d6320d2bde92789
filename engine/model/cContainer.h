#pragma once
// A container of the pupil's house: the thing that holds an object and is in a
// state. Data only; the set's asset loading fills it, scripts change it.
#include <QString>
#include <cstdint>

class cContainer {
public:
    QString M_Name;
    int16_t M_ZellState = 0;
    QString M_ZellObject;
    QString M_CurrentObject;
    int16_t M_CurrentState = 0;
};
