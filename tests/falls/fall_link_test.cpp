// Links of falls: base64url both ways, a link, a fragment or the bare text
// read back to the same fall, and what is not a fall's link refused.
#include <gtest/gtest.h>

#include "falls/fall_link.h"
#include "tests/falls/fall_fixture.h"

namespace {

TEST(Base64Url, MatchesTheStandardsVectors) {
    // RFC 4648's test vectors, in the URL alphabet and without padding.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"foob", "Zm9vYg"},
        {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf", "-_-_"},
    };
    for (const auto& [plain, coded] : vectors) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(plain.data());
        EXPECT_EQ(Base64Url(bytes, plain.size()), coded);
        std::vector<uint8_t> back;
        ASSERT_TRUE(FromBase64Url(coded, &back)) << coded;
        EXPECT_EQ(std::string(back.begin(), back.end()), plain);
    }
    std::vector<uint8_t> out;
    // Padding, a length no encoding has, the other alphabet's letters, and
    // leftover bits that are not zero (no encoder writes those).
    for (const char* bad : {"Zg=", "Z", "Zm9v+", "Zm9v/", "Zh", "Zm9"}) EXPECT_FALSE(FromBase64Url(bad, &out)) << bad;
}

TEST(FallLink, CarriesTheFallEveryWayItIsPasted) {
    const FallRecord fall = MadeFall(3600, false);
    const std::vector<uint8_t> file = PackFall(fall);
    const std::string fragment = FallLinkFragment(file);
    ASSERT_EQ(fragment.rfind("fall=", 0), 0u);
    const std::string bare = fragment.substr(5);
    for (const std::string& pasted :
         {"https://kelvadro.example/game.html#" + fragment, "http://localhost:8000/#lang=en&" + fragment + "&x=1",
          "#" + fragment, fragment, "  " + bare + "\n", bare}) {
        SCOPED_TRACE(pasted.substr(0, 60));
        EXPECT_TRUE(LooksLikeFallLink(pasted));
        std::vector<uint8_t> bytes;
        ASSERT_EQ(FallBytesFromLink(pasted, &bytes), FallError::None);
        FallRecord read;
        ASSERT_EQ(UnpackFall(bytes.data(), bytes.size(), &read), FallError::None);
        EXPECT_TRUE(SameFall(fall, read));
    }
}

TEST(FallLink, RefusesWhatCarriesNoFall) {
    struct Case {
        std::string link;
        FallError error;
    } cases[] = {
        {"https://kelvadro.example/game.html#lang=en", FallError::NotAFall},
        {"https://kelvadro.example/", FallError::NotAFall},
        {"https://kelvadro.example/#fall=", FallError::Empty},
        {"#fall=  ", FallError::Empty},
        {"#fall=S0RGAQ*", FallError::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        std::vector<uint8_t> bytes = {1, 2, 3};
        EXPECT_EQ(FallBytesFromLink(c.link, &bytes), c.error);
        EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3})) << "a refused link changed the bytes";
    }
    EXPECT_TRUE(LooksLikeFallLink("https://kelvadro.example/#lang=en"));
    EXPECT_FALSE(LooksLikeFallLink("/home/hráč/pády/a.kdfall"));
    EXPECT_FALSE(LooksLikeFallLink("a.kdfall"));
    EXPECT_FALSE(LooksLikeFallLink("mypad"));  // a file's name without a dot is no link either
    EXPECT_FALSE(LooksLikeFallLink(""));
}

// A link cut anywhere in a message reads as a fall whose end is missing.
TEST(FallLink, ALinkCutShortIsAFallCutShort) {
    const std::string fragment = FallLinkFragment(PackFall(MadeFall(300, false)));
    for (size_t cut = 12; cut < fragment.size(); cut += 7) {
        SCOPED_TRACE(cut);
        std::vector<uint8_t> bytes;
        ASSERT_EQ(FallBytesFromLink("#" + fragment.substr(0, cut), &bytes), FallError::None);
        FallRecord read;
        EXPECT_EQ(UnpackFall(bytes.data(), bytes.size(), &read), FallError::Truncated);
    }
}

// A browser's fall of a minute at 60 frames a second fits a chat message.
TEST(FallLink, BrowserMinuteFitsAChatMessage) {
    const std::vector<uint8_t> file = PackFall(MadeFall(3600, false));
    const std::string link = "https://kelvadro.example/game.html#" + FallLinkFragment(file);
    EXPECT_LE(link.size(), 2000u);
}

}  // namespace
