// The game's message loop, run for a while by a test of a platform backend.
#pragma once

#include <chrono>
#include <thread>

#include "platform/platform.h"

// Gets, translates and dispatches messages for `seconds`, as the game's loop
// does, or until the quit message.
inline void PumpMessages(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    PlatformMessage message{};
    while (std::chrono::steady_clock::now() < end && PlatformGetMessage(&message)) {
        PlatformTranslateMessage(&message);
        PlatformDispatchMessage(&message);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
