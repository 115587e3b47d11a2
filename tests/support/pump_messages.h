// The game's message loop, run for a while by a test of a platform backend.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/platform.h"

// Gets, translates and dispatches one message, as the game's loop does;
// false on the quit message.
inline bool PumpOneMessage() {
    PlatformMessage message{};
    if (!PlatformGetMessage(&message)) return false;
    PlatformTranslateMessage(&message);
    PlatformDispatchMessage(&message);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return true;
}

// Runs the loop until done() holds, checking after every message, or until
// the quit message; false if done() still does not hold after
// timeoutSeconds. For what a test waits to see happen.
inline bool PumpMessagesUntil(const std::function<bool()>& done, double timeoutSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end || !PumpOneMessage()) return done();
    }
    return true;
}

// Runs the loop for `seconds`, at least one message, or until the quit
// message: for what a test checks does not happen in that time.
inline void PumpMessages(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (PumpOneMessage() && std::chrono::steady_clock::now() < end) {
    }
}
