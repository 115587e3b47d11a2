// A fingerprint of the rules of the fall: a hash of the worlds a few fixed
// falls leave behind, made by playing them. Whatever change to the rules
// moves a bottle, a tank, a sound or a draw of the generator changes it, as
// it changes the golden falls; a kept fall carries the fingerprint of the
// rules it was played by, so a replay under other rules can say so.
#pragma once

#include <cstdint>

// Computed on the first call (a few thousand steps, well under a
// millisecond), the same value afterwards.
uint32_t RulesFingerprint();
