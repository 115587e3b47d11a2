// PlaySoundEffect: which file each request plays, which requests draw from the
// generator, and silence that neither plays nor draws.
#include "game/assets/sound_effects.h"
#include "sim_world.h"

using SoundEffects = SimWorld;

TEST_F(SoundEffects, KnocksPickTheirVariantFromOneDraw) {
    app.settings.sound = 1;
    const struct {
        int request, draw;
        const char* file;
    } rows[] = {
        {PlayerCollision, 0, "tukm01.wav"},     {PlayerCollision, 4, "tukm02.wav"},
        {PlayerCollision, 32765, "tukm03.wav"}, {PlayerCollision, 32767, "tukm02.wav"},
        {OpponentCollision, 3, "tuk01.wav"},    {OpponentCollision, 7, "tuk02.wav"},
        {OpponentCollision, 5, "tuk03.wav"},    {OpponentCollision, 32766, "tuk01.wav"},
    };
    for (const auto& r : rows) {
        const uint32_t seed = SeedGivingDraw(1, r.draw);
        app.rng.Seed(seed);
        Fake().sounds.clear();
        EXPECT_EQ(app.PlaySoundEffect(r.request), 1) << "the player's result comes back";
        ASSERT_EQ(Fake().sounds.size(), 1u);
        EXPECT_EQ(Fake().sounds[0], r.file) << "request " << r.request << ", draw " << r.draw;
        // Exactly one draw was made: the next one is the reference's second.
        GameRandom ref;
        ref.Seed(seed);
        ref.Next();
        EXPECT_EQ(app.rng.Next(), ref.Next()) << "request " << r.request;
    }
}

TEST_F(SoundEffects, SplashAndUnknownCodesDrawNothing) {
    app.settings.sound = 1;
    const struct {
        int request;
        const char* file;  // null: nothing played
        int result;
    } rows[] = {{TankPickup, "zblunk.wav", 1}, {0, nullptr, 0}, {4, nullptr, 0}, {-1, nullptr, 0}};
    for (const auto& r : rows) {
        app.rng.Seed(77);
        Fake().sounds.clear();
        EXPECT_EQ(app.PlaySoundEffect(r.request), r.result) << "request " << r.request;
        EXPECT_EQ(Fake().sounds.size(), r.file ? 1u : 0u) << "request " << r.request;
        if (r.file) {
            EXPECT_EQ(Fake().sounds[0], r.file);
        }
        GameRandom ref;
        ref.Seed(77);
        EXPECT_EQ(app.rng.Next(), ref.Next()) << "request " << r.request;
    }
}

TEST_F(SoundEffects, SilenceMakesNoCallAndNoDraw) {
    app.settings.sound = 0;
    app.rng.Seed(77);
    for (int request = -1; request <= 4; ++request)
        EXPECT_EQ(app.PlaySoundEffect(request), 0) << "request " << request;
    EXPECT_TRUE(Fake().calls.empty());
    GameRandom ref;
    ref.Seed(77);
    EXPECT_EQ(app.rng.Next(), ref.Next());
}

TEST_F(SoundEffects, EveryVariantComesUp) {
    app.settings.sound = 1;
    app.rng.Seed(3);
    for (int k = 0; k < 60; ++k) {
        app.PlaySoundEffect(PlayerCollision);
        app.PlaySoundEffect(OpponentCollision);
    }
    for (const char* file : kKnockFiles) {
        int count = 0;
        for (const std::string& s : Fake().sounds) count += s == file;
        EXPECT_GT(count, 5) << file;
    }
}
