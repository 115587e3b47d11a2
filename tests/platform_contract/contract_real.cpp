// The contract tests' harness for a backend on a real system (SDL2 on an X
// server, Win32 under Wine): nothing to reset, the machine's own clock.
#include <chrono>
#include <thread>

#include "tests/platform_contract/contract.h"

void ContractSetUp() {}

bool ContractRealClock() { return true; }

void ContractLetTimePass(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
