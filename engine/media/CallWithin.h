#pragma once
// Asking another thread to do something and waiting for its answer, but only
// so long: a thread held up inside a library (the sound library's own waits
// have no bound) must not hold the game up with it.
#include <QMetaObject>
#include <QObject>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

// Runs `task` in the thread of `context` and waits for its result at most
// `bound`; nullopt when no answer came in time. The task may still run later,
// so it must own or outlive everything it touches.
template <typename Task>
auto CallWithin(QObject* context, std::chrono::milliseconds bound, Task task) -> std::optional<decltype(task())>
{
    using Result = decltype(task());
    struct Reply {
        std::mutex lock;
        std::condition_variable answered;
        std::optional<Result> result;
    };
    auto reply = std::make_shared<Reply>();
    QMetaObject::invokeMethod(
        context,
        [reply, task = std::move(task)]() mutable {
            Result result = task();
            std::lock_guard guard(reply->lock);
            reply->result = std::move(result);
            reply->answered.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock guard(reply->lock);
    reply->answered.wait_for(guard, bound, [&] { return reply->result.has_value(); });
    return reply->result;
}
