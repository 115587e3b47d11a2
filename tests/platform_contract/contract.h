// What the platform layer's contract tests need to know of the backend they
// run on: each backend's harness file defines these.
#pragma once

// Puts the backend into the state of a fresh program, before every test.
void ContractSetUp();
// Whether the backend's clock is the machine's (false: a clock the test moves).
bool ContractRealClock();
// Lets time pass: seconds on a real clock are slept, on a test clock advanced.
void ContractLetTimePass(double seconds);
