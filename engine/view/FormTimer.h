#pragma once
// A form timer as the game's windows use it: it ticks only while it is
// switched on AND has a positive interval. A timer switched on with no
// interval (the meter before its first score) stays silent until it gets one.
#include "engine/base/HandlerGuard.h"

#include <QObject>
#include <QTimer>

class FormTimer : public QObject {
    Q_OBJECT
public:
    explicit FormTimer(QObject* parent = nullptr, int intervalMs = 0, bool enabled = false);

    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    // Changing the interval of a ticking timer starts its count again.
    void setInterval(int ms);
    int interval() const { return m_interval; }
    // Switched on with a positive interval: ticks are coming.
    bool isTicking() const { return m_timer.isActive(); }

signals:
    void timeout();

private:
    void apply();

    QTimer m_timer;
    RepeatingHandlerGuard m_errors;
    bool m_enabled;
    int m_interval;
};
