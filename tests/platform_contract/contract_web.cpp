// The contract tests' harness for the web backend, run in a page of the test
// site (contract.html) in the browser: nothing to reset, the browser's own
// clock. Waiting spins on it: the page's one thread has nothing else to do
// meanwhile.
#include <emscripten.h>

#include "tests/platform_contract/contract.h"

void ContractSetUp() {}

bool ContractRealClock() { return true; }

void ContractLetTimePass(double seconds) {
    const double until = emscripten_get_now() + seconds * 1000.0;
    while (emscripten_get_now() < until) {
    }
}
