/*
 * Asks the sound server for a connection through its own main loop, turning the loop by hand until
 * the connection settles or a second passes, and answers true only for a ready connection.
 * Everything it creates is taken down again before it returns.
 */
#include "engine/media/SoundServerProbe.h"

#include <QDeadlineTimer>
#include <QThread>
#include <pulse/context.h>
#include <pulse/mainloop.h>

namespace {

constexpr int kAnswerMilliseconds = 1000;
constexpr int kStepMilliseconds = 10;

bool Settled(pa_context_state_t state)
{
    return state == PA_CONTEXT_READY || state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED;
}

} // namespace

bool SoundServerAnswers()
{
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop)
        return false;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Brimhollow probe");
    bool ready = false;
    // No autospawn: asking must not start a server of its own.
    if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        QDeadlineTimer deadline(kAnswerMilliseconds);
        while (!Settled(pa_context_get_state(context)) && !deadline.hasExpired()) {
            // Iterating without blocking returns how many events were handled; when none were, a
            // short sleep keeps the wait from spinning the processor.
            if (pa_mainloop_iterate(loop, 0, nullptr) == 0)
                QThread::msleep(kStepMilliseconds);
        }
        ready = pa_context_get_state(context) == PA_CONTEXT_READY;
        pa_context_disconnect(context);
    }
    if (context)
        pa_context_unref(context);
    pa_mainloop_free(loop);
    return ready;
}
