// The format of a fall: what is written reads back bit for bit, and every
// kind of bad bytes is refused with its own error, leaving the record alone.
#include <gtest/gtest.h>

#include <zlib.h>

#include <limits>

#include "falls/fall_messages.h"
#include "tests/falls/fall_fixture.h"

namespace {

// Each case goes through two paths, the bare body (ReadFallBody) and the packed file (UnpackFall),
// so a failure shows whether the layout or the packing around it broke. SameFall compares the step
// times with memcmp, so a time that is merely close fails.
TEST(FallRecord, ReadsBackBitForBit) {
    struct Case {
        const char* what;
        size_t steps;
        bool manyTimes;
    } cases[] = {
        {"no steps", 0, false}, {"one step", 1, false}, {"a browser's minute", 3600, false},
        {"a native clock's steps", 5000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FallRecord fall = MadeFall(c.steps, c.manyTimes);
        // Only the one-step case is odd, so the escaped flag is read back both set and clear.
        fall.header.escaped = c.steps % 2 == 1;
        // -86401 is one second before the start of 1969-12-31, so the date must keep its sign.
        fall.header.date = -86401;  // before 1970 reads back too
        FallRecord read;
        const std::vector<uint8_t> body = BodyOf(fall);
        ASSERT_EQ(ReadFallBody(body.data(), body.size(), &read), FallError::None);
        EXPECT_TRUE(SameFall(fall, read));
        const std::vector<uint8_t> file = PackFall(fall);
        FallRecord unpacked;
        ASSERT_EQ(UnpackFall(file.data(), file.size(), &unpacked), FallError::None);
        EXPECT_TRUE(SameFall(fall, unpacked));
    }
}

// A day's fall carries its day; its world must be that day's.
TEST(FallRecord, ADaysFallReadsBackAndMustBeItsDaysWorld) {
    const int64_t day = 20823;  // 2027-01-05
    // MadeDayFall takes the seed and bottles from the day itself, so this record agrees with its
    // day until a case below changes one field.
    const FallRecord fall = MadeDayFall(500, day);
    FallRecord read;
    const std::vector<uint8_t> file = PackFall(fall);
    ASSERT_EQ(UnpackFall(file.data(), file.size(), &read), FallError::None);
    EXPECT_TRUE(SameFall(fall, read));
    EXPECT_TRUE(read.header.today);
    EXPECT_EQ(read.header.day, day);

    struct Case {
        const char* what;
        void (*change)(FallHeader*);
    } cases[] = {
        {"another seed", [](FallHeader* h) { h->seed ^= 1; }},
        {"other bottles", [](FallHeader* h) { h->bottles = h->bottles == 4 ? 5 : 4; }},
        {"knocks that do not draw", [](FallHeader* h) { h->sound = false; }},
        {"another day", [](FallHeader* h) { h->day += 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FallRecord other = fall;
        c.change(&other.header);
        // The body is written from the changed header as it stands, so it is the reader that has
        // to notice the mismatch.
        const std::vector<uint8_t> body = BodyOf(other);
        FallRecord untouched = MadeFall(3, false, 99);
        EXPECT_EQ(ReadFallBody(body.data(), body.size(), &untouched), FallError::NotThatDay);
        EXPECT_EQ(untouched.dt.size(), 3u);
    }
}

TEST(FallRecord, KeepsOddStepTimesExactly) {
    FallRecord fall = MadeFall(6, false);
    // Six times for the six arrows already made: BodyOf takes the number of steps from dt and
    // hands over the arrows without a count of their own. Plain zero is a legal step, while minus
    // zero is refused in the next test.
    fall.dt = {0.0f, std::numeric_limits<float>::denorm_min(), 1e-30f, 86400.0f, 3.4e38f, 0.0166f};
    const std::vector<uint8_t> file = PackFall(fall);
    FallRecord read;
    ASSERT_EQ(UnpackFall(file.data(), file.size(), &read), FallError::None);
    EXPECT_TRUE(SameFall(fall, read));
}

// A body with one thing changed, for each thing a reader must refuse.
TEST(FallRecord, RefusesBadBodies) {
    const FallRecord good = MadeFall(100, false);
    const std::vector<uint8_t> body = BodyOf(good);
    // The header is 24 bytes: rules 0, seed 4, bottles 8, tanks 9, flags 10,
    // collected 11, date 12, then the steps' varint at 20.
    auto with = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> changed = body;
        changed[at] = value;
        return changed;
    };
    auto bad = [&](FallRecord fall) { return BodyOf(fall); };
    FallRecord nan = good;
    // The bad times stand in the middle, at the last step and at the first, so a reader that
    // checks only part of the list fails here.
    nan.dt[50] = std::numeric_limits<float>::quiet_NaN();
    FallRecord infinite = good;
    infinite.dt[99] = std::numeric_limits<float>::infinity();
    FallRecord negative = good;
    negative.dt[0] = -0.0166f;
    FallRecord negativeZero = good;
    // -0.0f equals 0.0f in a comparison, so a check for "less than zero" lets it through; only the
    // sign bit tells them apart.
    negativeZero.dt[3] = -0.0f;
    // With manyTimes nearly every step has its own length, so the check must also hold for a long
    // list of times, not just for the browser's two.
    FallRecord manyNegative = MadeFall(100, true);
    manyNegative.dt[10] = -1.0f;
    std::vector<uint8_t> longer = body;
    longer.push_back(0);
    std::vector<uint8_t> moreSteps = body;
    // 200 does not fit in a varint's seven bits, so it takes two bytes: 0xC8 gives 72 and says
    // more follows, 0x01 adds 128. The second byte is inserted, which keeps the rest of the body
    // intact behind it.
    moreSteps[20] = 0xC8;  // 100 steps written, 200 claimed
    moreSteps.insert(moreSteps.begin() + 21, 0x01);
    std::vector<uint8_t> oneMore = body;
    oneMore[20] = 101;

    // Most values lie just past a limit: 65 bottles, 129 tanks, 31 collected of 30. The last six
    // bytes are the three runs, so size - 6 is the first run's arrows, where 16 needs a fifth bit,
    // and size - 1 is the last run's length, where 21 makes 101 steps and 19 makes 99.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        FallError error;
    } cases[] = {
        {"nothing", {}, FallError::Empty},
        {"the header cut", std::vector<uint8_t>(body.begin(), body.begin() + 15), FallError::Truncated},
        {"the steps cut", std::vector<uint8_t>(body.begin(), body.end() - 5), FallError::Truncated},
        {"no bottles", with(8, 0), FallError::BadCounts},
        {"65 bottles", with(8, 65), FallError::BadCounts},
        {"129 tanks", with(9, 129), FallError::BadCounts},
        {"an unknown flag", with(10, 8), FallError::UnknownVersion},
        {"a day's flag on a fall of no day", with(10, 5), FallError::NotThatDay},
        {"more tanks collected than tanks", with(11, 31), FallError::BadResult},
        {"more steps claimed than the body holds", moreSteps, FallError::TooManySteps},
        {"a step time that is not a number", bad(nan), FallError::BadStepTime},
        {"an infinite step time", bad(infinite), FallError::BadStepTime},
        {"a negative step time", bad(negative), FallError::BadStepTime},
        {"minus zero", bad(negativeZero), FallError::BadStepTime},
        {"a negative native step time", bad(manyNegative), FallError::BadStepTime},
        // The body ends with the arrows' runs: 3 runs, (0, 40), (1, 40), (2, 20).
        {"a fifth arrow", with(body.size() - 6, 16), FallError::BadKeys},
        {"runs longer than the steps", with(body.size() - 1, 21), FallError::BadKeys},
        {"runs shorter than the steps", with(body.size() - 1, 19), FallError::BadKeys},
        {"a byte after the end", longer, FallError::TrailingBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FallRecord read = MadeFall(3, false, 99);
        const FallRecord before = read;
        // For the empty case data() may be null, so the size has to be looked at before any byte.
        EXPECT_EQ(ReadFallBody(c.bytes.data(), c.bytes.size(), &read), c.error);
        EXPECT_TRUE(SameFall(read, before)) << "a refused body changed the record";
    }
    // One step more than written is found wherever the reader runs out.
    FallRecord read;
    // Which error comes back depends on the part that runs out first, so only the refusal is
    // required.
    EXPECT_NE(ReadFallBody(oneMore.data(), oneMore.size(), &read), FallError::None);
}

// Counts that claim far more than the bytes hold are refused before anything
// of that size is made.
TEST(FallRecord, RefusesClaimsBeyondTheBytes) {
    // The first 20 bytes end just before the steps' varint, so each case below appends its own
    // count to an otherwise good header.
    std::vector<uint8_t> body = BodyOf(MadeFall(0, false));
    body.resize(20);
    // 2^24 + 1 steps, more than any fall.
    const uint8_t tooMany[] = {0x81, 0x80, 0x80, 0x08};
    std::vector<uint8_t> huge = body;
    huge.insert(huge.end(), tooMany, tooMany + 4);
    FallRecord read;
    EXPECT_EQ(ReadFallBody(huge.data(), huge.size(), &read), FallError::TooManySteps);
    // A million steps claimed in a few bytes.
    const uint8_t million[] = {0xC0, 0x84, 0x3D, 0x00, 0x00};
    std::vector<uint8_t> claimed = body;
    claimed.insert(claimed.end(), million, million + 5);
    EXPECT_EQ(ReadFallBody(claimed.data(), claimed.size(), &read), FallError::TooManySteps);
    // A list of distinct times longer than the body.
    std::vector<uint8_t> times = body;
    // One step, and a list whose length 0xFF, 0xFF, 0x03 reads as 127 + 127 * 128 + 3 * 16384 =
    // 65535, with nothing after it.
    const uint8_t list[] = {0x01, 0x00, 0xFF, 0xFF, 0x03};
    times.insert(times.end(), list, list + 5);
    EXPECT_EQ(ReadFallBody(times.data(), times.size(), &read), FallError::Truncated);
    // A varint that never ends.
    std::vector<uint8_t> endless = body;
    // Every 0xFF says another byte follows, and twelve of them are more than the ten a 64-bit
    // varint can need.
    endless.insert(endless.end(), 12, 0xFF);
    EXPECT_NE(ReadFallBody(endless.data(), endless.size(), &read), FallError::None);
}

TEST(FallFile, RefusesBadFiles) {
    const std::vector<uint8_t> good = PackFall(MadeFall(500, false));
    std::vector<uint8_t> version = good;
    // Bytes 0 to 2 are the magic, byte 3 is the version, and the deflate stream starts at byte 4.
    version[3] = 2;
    std::vector<uint8_t> flipped = good;
    // Raw deflate has no checksum, so the damage goes where the block's header stands; further on
    // it might merely inflate to other bytes.
    flipped[4] ^= 0xFF;
    flipped[5] ^= 0xFF;
    std::vector<uint8_t> trailing = good;
    // A deflate stream marks its own end, so the extra byte is found only by checking what is left
    // of the input after inflating.
    trailing.push_back(7);
    // Longer than the four bytes before the stream, so it is refused for its magic and not for its
    // length. Three bytes of the right magic count as a fall cut short instead.
    const std::vector<uint8_t> bmp = {'B', 'M', 0, 0, 0, 0};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        FallError error;
    } cases[] = {
        {"an empty file", {}, FallError::Empty},
        {"a picture", bmp, FallError::NotAFall},
        {"only the magic", {'K', 'D', 'F'}, FallError::Truncated},
        {"another version", version, FallError::UnknownVersion},
        {"the deflate stream cut", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
         FallError::Truncated},
        {"the deflate stream damaged", flipped, FallError::Damaged},
        {"a byte after the stream", trailing, FallError::TrailingBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FallRecord read;
        EXPECT_EQ(UnpackFall(c.bytes.data(), c.bytes.size(), &read), c.error);
    }
}

// A small file that inflates past any fall's size is stopped as it inflates.
TEST(FallFile, StopsADeflateBomb) {
    const size_t size = kMaxFallBytes + (1u << 20);
    std::vector<uint8_t> zeros(size, 0);
    z_stream z{};
    // The negative window size makes raw deflate, without zlib's header and trailer, which is what
    // UnpackFall expects after the version byte.
    ASSERT_EQ(deflateInit2(&z, 1, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<uint8_t> file = {'K', 'D', 'F', kFallFormatVersion};
    // deflateBound gives room for the worst case, which lets the single Z_FINISH call below end
    // the stream. The resize may move the buffer, so next_out is taken after it.
    file.resize(4 + deflateBound(&z, static_cast<uLong>(size)));
    z.next_in = zeros.data();
    z.avail_in = static_cast<uInt>(size);
    z.next_out = file.data() + 4;
    z.avail_out = static_cast<uInt>(file.size() - 4);
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // The unused room is cut off, so that the file ends with its stream and has no trailing bytes.
    file.resize(4 + z.total_out);
    deflateEnd(&z);
    // Shows that the file itself is small, so TooLarge must come from the inflated size.
    ASSERT_LT(file.size(), 1u << 20);
    FallRecord read;
    EXPECT_EQ(UnpackFall(file.data(), file.size(), &read), FallError::TooLarge);
}

TEST(FallMessages, NameTheFileAndWhatIsWrong) {
    // The loop relies on Empty and NotThatDay being the ends of the enum; an error added after
    // NotThatDay is not covered until this bound moves.
    for (int e = static_cast<int>(FallError::Empty); e <= static_cast<int>(FallError::NotThatDay); ++e) {
        const FallError error = static_cast<FallError>(e);
        for (Language language : {Language::Czech, Language::English}) {
            const std::string file = FallProblemMessage(error, "/tmp/můj pád.kdfall", language);
            EXPECT_NE(file.find("/tmp/můj pád.kdfall"), std::string::npos) << file;
            EXPECT_NE(file.find(PlayerText(FallErrorText(error), language)), std::string::npos) << file;
            // An empty name stands for a fall from a link, whose message must not show a leftover
            // {file} placeholder.
            const std::string link = FallProblemMessage(error, "", language);
            EXPECT_EQ(link.find("{file}"), std::string::npos) << link;
        }
    }
    EXPECT_EQ(FallProblemMessage(FallError::UnknownVersion, "a.kdfall", Language::English),
              "The fall in a.kdfall cannot be played: it was made by a version of the game this one does "
              "not know.");
    EXPECT_EQ(FallProblemMessage(FallError::Truncated, "", Language::Czech),
              "Pád z odkazu nelze přehrát: záznam je neúplný, chybí jeho konec.");
}

}  // namespace
