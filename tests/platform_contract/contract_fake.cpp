// The contract tests' harness for the recording fake: a fresh fake before
// each test, its clock moved by hand, and the wall clock set to the machine's
// (the fake's own starts at 0).
#include <ctime>

#include "platform/fake/platform_fake.h"
#include "tests/platform_contract/contract.h"

void ContractSetUp() {
    FakeReset();
    Fake().timeSeconds = static_cast<int64_t>(std::time(nullptr));
    // The fake ends its message loop once its paints are used up; the
    // contract's loops stop on their own.
    Fake().paintBudget = 1000;
}

bool ContractRealClock() { return false; }

void ContractLetTimePass(double seconds) { FakeAdvanceSeconds(seconds); }
