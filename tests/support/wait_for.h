// Waiting with a deadline, for tests that watch another process.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Waits until done() holds, checking every 20 ms; false after timeoutSeconds.
// done() is asked at least once, even with a time-out of 0.
inline bool WaitFor(const std::function<bool()>& done, double timeoutSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
