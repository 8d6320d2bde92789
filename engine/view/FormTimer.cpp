#include "engine/view/FormTimer.h"

#include "engine/base/HandlerGuard.h"

FormTimer::FormTimer(QObject* parent, int intervalMs, bool enabled)
    : QObject(parent), m_enabled(enabled), m_interval(intervalMs)
{
    // A tick is a toolkit event: an error its handler meets ends here, and one
    // that comes back on every tick is told once.
    connect(&m_timer, &QTimer::timeout, this, [this] { m_errors.run([this] { emit timeout(); }); });
    apply();
}

void FormTimer::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    apply();
}

void FormTimer::setInterval(int ms)
{
    m_interval = ms;
    if (m_timer.isActive())
        m_timer.stop();
    apply();
}

void FormTimer::apply()
{
    if (m_enabled && m_interval > 0) {
        if (!m_timer.isActive())
            m_timer.start(m_interval);
    } else {
        m_timer.stop();
    }
}
