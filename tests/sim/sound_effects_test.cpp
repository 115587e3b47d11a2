// PlaySoundEffect: which file each sound event plays, that playing draws
// nothing, and silence that plays nothing.
#include "game/assets/sound_effects.h"
#include "sim_app.h"

using SoundEffects = SimApp;

// Feeds sound events straight to PlaySoundEffect and reads the fake's records to see what was
// played. The event carries the draw made at the collision, and the rows agree with a choice by
// draw modulo 3: 32765 leaves 2 and gives the third file, 32767 leaves 1 and gives the second. The
// sound setting is switched on or off first, since it decides whether anything plays.
TEST_F(SoundEffects, KnocksPlayTheVariantTheirDrawChose) {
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
        app.world.rng.Seed(77);
        Fake().sounds.clear();
        EXPECT_EQ(app.PlaySoundEffect(SoundEvent{r.request, r.draw}), 1) << "the player's result comes back";
        // Fatal on failure, because the next line reads element 0.
        ASSERT_EQ(Fake().sounds.size(), 1u);
        EXPECT_EQ(Fake().sounds[0], r.file) << "request " << r.request << ", draw " << r.draw;
        // The draw was the world's, at the collision: playing makes none.
        GameRandom ref;
        // A second generator with the same seed shows what the world's must yield next; one extra
        // draw while playing would put them out of step.
        ref.Seed(77);
        EXPECT_EQ(app.world.rng.Next(), ref.Next()) << "request " << r.request;
    }
}

// The result tells whether a file was played. Request 4 stays silent even though it carries a
// draw.
TEST_F(SoundEffects, SplashUnknownCodesAndUndrawnKnocks) {
    app.settings.sound = 1;
    const struct {
        int request, draw;
        const char* file;  // null: nothing played
        int result;
    } rows[] = {{TankPickup, kNoDraw, "zblunk.wav", 1},
                {0, kNoDraw, nullptr, 0},
                {4, 5, nullptr, 0},
                {-1, kNoDraw, nullptr, 0},
                // A knock of a world stepped with sound off has nothing to choose by.
                {PlayerCollision, kNoDraw, nullptr, 0},
                {OpponentCollision, kNoDraw, nullptr, 0}};
    for (const auto& r : rows) {
        Fake().sounds.clear();
        EXPECT_EQ(app.PlaySoundEffect(SoundEvent{r.request, r.draw}), r.result) << "request " << r.request;
        EXPECT_EQ(Fake().sounds.size(), r.file ? 1u : 0u) << "request " << r.request;
        if (r.file) {
            EXPECT_EQ(Fake().sounds[0], r.file);
        }
    }
}

TEST_F(SoundEffects, SilenceMakesNoCall) {
    app.settings.sound = 0;
    for (int request = -1; request <= 4; ++request)
        EXPECT_EQ(app.PlaySoundEffect(SoundEvent{request, 1234}), 0) << "request " << request;
    // Looks at the whole call record, not just the sounds, so a platform call that plays nothing
    // would fail too.
    EXPECT_TRUE(Fake().calls.empty());
}

// Makes 120 knocks, 60 of each kind. With three variants a kind that is about 20 per file, well
// above the 5 that must be exceeded, and the fixed seed repeats the same draws in every run.
TEST_F(SoundEffects, EveryVariantComesUp) {
    app.settings.sound = 1;
    GameRandom draws;
    draws.Seed(3);
    for (int k = 0; k < 60; ++k) {
        app.PlaySoundEffect(SoundEvent{PlayerCollision, draws.Next()});
        app.PlaySoundEffect(SoundEvent{OpponentCollision, draws.Next()});
    }
    for (const char* file : kKnockFiles) {
        int count = 0;
        for (const std::string& s : Fake().sounds) count += s == file;
        EXPECT_GT(count, 5) << file;
    }
}
