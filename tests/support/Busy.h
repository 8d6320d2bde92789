#pragma once
// A machine as busy as a school computer often is, made by the test itself:
// every core kept busy by threads of ordinary priority, or the game's main
// thread kept busy for part of every moment, as painting and timers do.
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <thread>
#include <vector>

// One spinning thread per core and one more, from construction to destruction.
class CpuLoad {
public:
    CpuLoad()
    {
        const unsigned threads = std::max(1u, std::thread::hardware_concurrency()) + 1;
        for (unsigned i = 0; i < threads; ++i) {
            m_threads.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
        }
    }
    ~CpuLoad()
    {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
    }
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

// While it lives and the event loop runs, the main thread is busy `busyMs`
// of every `periodMs`.
class BusyMainThread {
public:
    explicit BusyMainThread(int busyMs = 50, int periodMs = 100)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [busyMs] {
            QElapsedTimer busy;
            busy.start();
            while (busy.elapsed() < busyMs) {
            }
        });
        m_timer.start(periodMs);
    }

private:
    QTimer m_timer;
};
