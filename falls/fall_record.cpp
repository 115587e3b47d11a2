// The body of a fall, written and read; see fall_record.h.
#include "falls/fall_record.h"

#include "falls/fall_today.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

// The byte in front of the step times that tells ReadTimes which of the two layouts follows.
constexpr uint8_t kTimesDistinct = 0;
constexpr uint8_t kTimesChanges = 1;
constexpr uint8_t kFlagSound = 1;
constexpr uint8_t kFlagEscaped = 2;
constexpr uint8_t kFlagToday = 4;
// Beyond this many distinct step times a list of them saves nothing.
constexpr size_t kMaxDistinctTimes = 4096;

// Copies the bits instead of converting the number, so a time survives exactly: 1.0f becomes
// 0x3F800000 and BitsFloat turns it back.
uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float BitsFloat(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

class Writer {
public:
    void U8(uint8_t value) { bytes.push_back(value); }
    // Shifting puts the lowest byte first whatever the byte order of the machine.
    void U32(uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    void I64(int64_t value) {
        const uint64_t bits = static_cast<uint64_t>(value);
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
    // Seven bits a byte, lowest first, with the high bit set on every byte but the last. 300
    // becomes 0xAC 0x02, and a value below 128 takes one byte.
    void Varint(uint64_t value) {
        while (value >= 0x80) {
            bytes.push_back(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        bytes.push_back(static_cast<uint8_t>(value));
    }
    std::vector<uint8_t> bytes;
};

// Reads what the bytes hold and nothing past them; once anything is missing
// every later read fails too.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : at(data), end(data + size) {}
    bool U8(uint8_t* value) {
        if (end - at < 1) return Fail();
        *value = *at++;
        return true;
    }
    bool U32(uint32_t* value) {
        if (end - at < 4) return Fail();
        *value = 0;
        for (int i = 0; i < 4; ++i) *value |= static_cast<uint32_t>(at[i]) << (8 * i);
        at += 4;
        return true;
    }
    bool I64(int64_t* value) {
        if (end - at < 8) return Fail();
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(at[i]) << (8 * i);
        at += 8;
        *value = static_cast<int64_t>(bits);
        return true;
    }
    // At most ten bytes; a longer one is damage, and so is a value past 64 bits.
    bool Varint(uint64_t* value) {
        *value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t byte;
            if (!U8(&byte)) return false;
            // Nine bytes have filled 63 bits, so the tenth has room for one. A continuation bit
            // here also makes the byte greater than 1 and is refused.
            if (shift == 63 && byte > 1) return Fail();
            *value |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return true;
        }
        return Fail();
    }
    size_t Left() const { return static_cast<size_t>(end - at); }
    bool failed = false;

private:
    // Moving to the end leaves Left() at 0, which makes the later reads fail. A caller can
    // therefore read a group of fields and test failed once.
    bool Fail() {
        failed = true;
        at = end;
        return false;
    }
    const uint8_t* at;
    const uint8_t* end;
};

// Folds signed values so that small ones of either sign stay short as varints: 0, -1, 1, -2 become
// 0, 1, 2, 3. The right shift yields all ones for a negative value, which flips the bits.
uint64_t Zigzag(int64_t value) {
    return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}

// The lowest bit holds the sign: for 3, the half is 1, and xor with -1 gives -2.
int64_t Unzigzag(uint64_t value) {
    return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
}

// Testing the sign bit refuses -0.0 too, which a comparison with zero would let through. A time of
// +0.0 is accepted.
bool GoodStepTime(float dt) { return std::isfinite(dt) && !std::signbit(dt); }

// The steps' times as a list of the distinct ones and an index per step;
// false when there are too many distinct ones for that to pay.
bool WriteDistinctTimes(const float* dt, size_t steps, Writer* out) {
    // Times are compared by their bits, not as floats, so each comes back exactly. Positions
    // follow first appearance: times a, b, a give the list a, b and the indices 0, 1, 0.
    std::unordered_map<uint32_t, uint32_t> index;
    std::vector<uint32_t> distinct;
    std::vector<uint32_t> indices(steps);
    for (size_t i = 0; i < steps; ++i) {
        const uint32_t bits = FloatBits(dt[i]);
        auto found = index.find(bits);
        if (found == index.end()) {
            // Gives up before anything is written to out, so FallBody can go on with
            // WriteTimeChanges on the same writer. Exactly 4096 distinct times still pass.
            if (distinct.size() == kMaxDistinctTimes) return false;
            found = index.emplace(bits, static_cast<uint32_t>(distinct.size())).first;
            distinct.push_back(bits);
        }
        indices[i] = found->second;
    }
    out->U8(kTimesDistinct);
    out->Varint(distinct.size());
    for (uint32_t bits : distinct) out->U32(bits);
    for (uint32_t i : indices) out->Varint(i);
    return true;
}

// The first change is taken from 0 and so carries the whole bit pattern. A step as long as the one
// before costs a single zero byte.
void WriteTimeChanges(const float* dt, size_t steps, Writer* out) {
    out->U8(kTimesChanges);
    uint32_t previous = 0;
    for (size_t i = 0; i < steps; ++i) {
        const uint32_t bits = FloatBits(dt[i]);
        // Widened to 64 bits because the difference of two 32-bit patterns can be negative or need
        // a 33rd bit.
        out->Varint(Zigzag(static_cast<int64_t>(bits) - static_cast<int64_t>(previous)));
        previous = bits;
    }
}

FallError ReadTimes(Reader* in, size_t steps, std::vector<float>* dt) {
    uint8_t way;
    if (!in->U8(&way)) return FallError::Truncated;
    dt->resize(steps);
    if (way == kTimesDistinct) {
        uint64_t count;
        if (!in->Varint(&count)) return FallError::Truncated;
        // Each listed time takes four bytes, so this bounds the allocation below by what the input
        // holds, and the U32 reads in the loop cannot run short. An empty list is valid only for a
        // fall with no steps.
        if (count > in->Left() / 4 || (steps > 0 && count == 0)) return FallError::Truncated;
        std::vector<float> distinct(static_cast<size_t>(count));
        for (float& value : distinct) {
            uint32_t bits = 0;
            in->U32(&bits);
            value = BitsFloat(bits);
            if (!GoodStepTime(value)) return FallError::BadStepTime;
        }
        for (size_t i = 0; i < steps; ++i) {
            uint64_t index;
            if (!in->Varint(&index)) return FallError::Truncated;
            if (index >= count) return FallError::BadStepTime;
            (*dt)[i] = distinct[static_cast<size_t>(index)];
        }
        return FallError::None;
    }
    if (way != kTimesChanges) return FallError::BadStepTime;
    int64_t bits = 0;
    for (size_t i = 0; i < steps; ++i) {
        uint64_t change;
        if (!in->Varint(&change)) return FallError::Truncated;
        bits += Unzigzag(change);
        // The running value must fit in 32 bits before it is narrowed, or a bad change would turn
        // into some other time unnoticed.
        if (bits < 0 || bits > 0xFFFFFFFFll) return FallError::BadStepTime;
        (*dt)[i] = BitsFloat(static_cast<uint32_t>(bits));
        if (!GoodStepTime((*dt)[i])) return FallError::BadStepTime;
    }
    return FallError::None;
}

FallError ReadArrows(Reader* in, size_t steps, std::vector<uint8_t>* arrows) {
    uint64_t runs;
    if (!in->Varint(&runs)) return FallError::Truncated;
    // A run takes at least two bytes, one for the keys and one for the length.
    if (runs > in->Left() / 2) return FallError::Truncated;
    arrows->clear();
    arrows->reserve(steps);
    for (uint64_t r = 0; r < runs; ++r) {
        uint8_t keys;
        uint64_t length;
        if (!in->U8(&keys) || !in->Varint(&length)) return FallError::Truncated;
        if (keys & ~kArrowMask) return FallError::BadKeys;
        // The arrows never outnumber the steps, so the subtraction cannot wrap. With 5 steps and 3
        // already filled, a run of 3 is refused before it is inserted.
        if (length == 0 || length > steps - arrows->size()) return FallError::BadKeys;
        arrows->insert(arrows->end(), static_cast<size_t>(length), keys);
    }
    // Runs that end early are refused too, so a fall that was read has one arrow byte for each
    // time.
    return arrows->size() == steps ? FallError::None : FallError::BadKeys;
}

}  // namespace

bool IsThatDaysWorld(const FallHeader& header) {
    // Works the world out again from the day instead of relying on the stored values. Sound must
    // be on, since a day's knocks draw from the generator.
    return header.seed == TodaySeed(header.day) && header.bottles == TodayBottles(header.day) && header.sound;
}

uint8_t ArrowBits(bool left, bool right, bool up, bool down) {
    return static_cast<uint8_t>((left ? kArrowLeft : 0) | (right ? kArrowRight : 0) |
                                (up ? kArrowUp : 0) | (down ? kArrowDown : 0));
}

std::vector<uint8_t> FallBody(const FallHeader& header, const float* dt, const uint8_t* arrows,
                              size_t steps) {
    Writer out;
    // The fields have no tags, so their order and widths here must match the reads in
    // ReadFallBody. A change to one needs the same change to the other.
    out.U32(header.rules);
    out.U32(header.seed);
    out.U8(static_cast<uint8_t>(header.bottles));
    out.U8(static_cast<uint8_t>(header.tanks));
    out.U8(static_cast<uint8_t>((header.sound ? kFlagSound : 0) | (header.escaped ? kFlagEscaped : 0) |
                                (header.today ? kFlagToday : 0)));
    out.U8(static_cast<uint8_t>(header.tanksCollected));
    out.I64(header.date);
    // Present only with the today flag; the reader uses that flag to decide whether to expect
    // these four bytes.
    if (header.today) out.U32(static_cast<uint32_t>(header.day));
    out.Varint(steps);
    if (!WriteDistinctTimes(dt, steps, &out)) WriteTimeChanges(dt, steps, &out);
    // The number of runs comes before the runs, so they are counted in a pass of their own. Both
    // passes compare the unmasked bytes and therefore agree. Arrows 1, 1, 4, 4, 4 give two runs: 1
    // for 2 steps and 4 for 3.
    size_t runs = 0;
    for (size_t i = 0; i < steps; ++i)
        if (i == 0 || arrows[i] != arrows[i - 1]) ++runs;
    out.Varint(runs);
    for (size_t i = 0; i < steps;) {
        size_t length = 1;
        while (i + length < steps && arrows[i + length] == arrows[i]) ++length;
        out.U8(arrows[i] & kArrowMask);
        out.Varint(length);
        i += length;
    }
    return out.bytes;
}

FallError ReadFallBody(const uint8_t* data, size_t size, FallRecord* record) {
    if (size == 0) return FallError::Empty;
    if (size > kMaxFallBytes) return FallError::TooLarge;
    Reader in(data, size);
    // Filled in here and moved to the caller only after the last check, so an error leaves *record
    // untouched.
    FallRecord read;
    FallHeader& h = read.header;
    uint8_t bottles = 0, tanks = 0, flags = 0, collected = 0;
    in.U32(&h.rules);
    in.U32(&h.seed);
    in.U8(&bottles);
    in.U8(&tanks);
    in.U8(&flags);
    in.U8(&collected);
    in.I64(&h.date);
    uint32_t day = 0;
    // If the flags could not be read they are still 0, and the failed reader is caught by the
    // single test below.
    if (flags & kFlagToday) in.U32(&day);
    uint64_t steps = 0;
    in.Varint(&steps);
    if (in.failed) return FallError::Truncated;
    if (bottles < 1 || bottles > kFallMaxBottles || tanks > kFallMaxTanks) return FallError::BadCounts;
    // A flag this game does not know was set by a later version.
    if (flags & ~(kFlagSound | kFlagEscaped | kFlagToday)) return FallError::UnknownVersion;
    if (collected > tanks) return FallError::BadResult;
    h.bottles = bottles;
    h.sound = (flags & kFlagSound) != 0;
    h.today = (flags & kFlagToday) != 0;
    // Passing through a signed 32-bit value restores days before 1970: 0xFFFFFFFF becomes -1.
    h.day = h.today ? static_cast<int64_t>(static_cast<int32_t>(day)) : 0;
    // Needs the seed, bottles, sound and day, so it comes after those are set.
    if (h.today && !IsThatDaysWorld(h)) return FallError::NotThatDay;
    // Each step takes at least a byte of its time, so a body cannot hold more.
    if (steps > kMaxFallSteps) return FallError::TooManySteps;
    // Both limits on steps come before ReadTimes, which sizes its vector by this number at once.
    if (steps > in.Left()) return FallError::TooManySteps;
    h.tanks = tanks;
    h.escaped = (flags & kFlagEscaped) != 0;
    h.tanksCollected = collected;
    FallError error = ReadTimes(&in, static_cast<size_t>(steps), &read.dt);
    if (error != FallError::None) return error;
    error = ReadArrows(&in, static_cast<size_t>(steps), &read.arrows);
    if (error != FallError::None) return error;
    if (in.Left() != 0) return FallError::TrailingBytes;
    *record = std::move(read);
    return FallError::None;
}

FallError CheckFallPrefix(const uint8_t* data, size_t size) {
    if (size == 0) return FallError::Empty;
    // Tested before the length of the whole prefix, so "KD" is not a fall, while "KDF" alone is a
    // truncated one.
    if (size < 3 || std::memcmp(data, "KDF", 3) != 0) return FallError::NotAFall;
    if (size < kFallPrefixSize) return FallError::Truncated;
    if (data[3] != kFallFormatVersion) return FallError::UnknownVersion;
    return FallError::None;
}

// Inserts at the front and moves the existing bytes up, so it is called once, on the finished
// deflated body.
void PutFallPrefix(std::vector<uint8_t>* bytes) {
    bytes->insert(bytes->begin(), {'K', 'D', 'F', kFallFormatVersion});
}
