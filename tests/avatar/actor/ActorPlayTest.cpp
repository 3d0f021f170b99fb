// Playing actions: restart and force, the finish messages as the host sees them, the
// exclusive actions of both builds, turning, and frame timing on a clock the test moves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/avatar/actor/ActorTestKit.h"

using namespace actortest;

namespace {

// Draws until the clock has passed `ms`, in steps of `step` ms.
void Advance(G_Actor& actor, FakeClock& clock, uint32_t ms, uint32_t step = 10) {
    // Small steps are needed because one render moves on by at most one frame. A single jump of
    // 1000 ms would advance just once, while 100 steps of 10 ms let each frame run its time.
    for (uint32_t t = 0; t < ms; t += step) {
        clock.now += step;
        actor.RenderFrame();
    }
}

// The host answers the end of `finished` by playing `next` once, armed to report its own end,
// as the editor's chat sequence plays its entries.
void PlayNextWhenFinished(RecordingHost& host, G_Actor& actor, uint16_t finished, uint16_t next) {
    host.onDone = [&actor, finished, next](uint16_t key) {
        if (key != finished) return;
        actor.PlayAction(next, 0, false);
        actor.SetPlayRange(0, -1, false);
    };
}

// Compares three ways of playing an action again by counting textures: the same action and
// direction, the same with force, and another direction.
TEST(ActorPlay, ARestartRewindsAndStopsWithoutRebuildingAndForceRebuilds) {
    RecordingRenderer renderer;
    FakeClock clock;
    auto actor = MakeActor(nullptr, clock);
    ASSERT_EQ(actor->PlayedKey(), ACT_BASE);
    actor->SetPlayRange(0, -1, true);
    // The first frame lasts 120 ms, so 130 ms are enough for the second but not for the third.
    clock.now += 130;
    actor->RenderFrame();
    ASSERT_EQ(actor->CurrentFrameIndex(), 1);

    // The counter is shared and runs on from the setup, so it is set to zero here. The counts
    // below all add up from this point.
    RecordingRenderer::TexturesMade() = 0;
    EXPECT_TRUE(actor->PlayAction(ACT_BASE, 0, false));
    EXPECT_EQ(actor->CurrentFrameIndex(), 0);
    EXPECT_FALSE(actor->IsPlaying());
    EXPECT_EQ(RecordingRenderer::TexturesMade(), 0) << "a restart builds nothing";
    clock.now += 1000;
    // Far more than the whole action's 420 ms, so a clock still running after the restart would
    // show.
    actor->RenderFrame();
    EXPECT_EQ(actor->CurrentFrameIndex(), 0) << "no advance until SetPlayRange";

    // The list of deleted textures is never cleared here, so only its growth is compared.
    const size_t deletedBefore = RecordingRenderer::TexturesDeleted().size();
    EXPECT_TRUE(actor->PlayAction(ACT_BASE, 0, true));
    // Three and not more: force composes the frames again but keeps the body parts' textures.
    EXPECT_EQ(RecordingRenderer::TexturesMade(), 3) << "force composes the three frames again";
    EXPECT_EQ(RecordingRenderer::TexturesDeleted().size() - deletedBefore, 3u) << "the old frames' textures go";

    EXPECT_TRUE(actor->PlayAction(ACT_BASE, 5, false));
    // 3 from the force above, 3 frames for the new direction and 2 body parts make 8.
    EXPECT_EQ(RecordingRenderer::TexturesMade(), 3 + 3 + 2) << "another direction rebuilds, its body parts new";
    EXPECT_EQ(actor->GetInfo()->GetDirection(), 5);
}

TEST(ActorPlay, AnUnknownActionOrABadDirectionIsRefused) {
    RecordingRenderer renderer;
    FakeClock clock;
    auto actor = MakeActor(nullptr, clock);
    actor->SetPlayRange(0, -1, true);
    // Directions run from 0 to 7, and force does not get past that check. The stop happens before
    // the refusal, so the action stays while its advance ends.
    EXPECT_FALSE(actor->PlayAction(ACT_BASE, 8, true));
    EXPECT_FALSE(actor->PlayAction(ACT_BASE, -1, true));
    EXPECT_FALSE(actor->IsPlaying()) << "a refused direction still stops the advance";
    EXPECT_EQ(actor->CurrentAction()->key, ACT_BASE);

    // Unlike a bad direction, an unknown key drops the current action. Callers have to expect a
    // null CurrentAction after a false result.
    EXPECT_FALSE(actor->PlayAction(ACT_UNKNOWN, 0, false));
    EXPECT_EQ(actor->CurrentAction(), nullptr);
    RecordingRenderer::Calls().clear();
    actor->Draw(10, 10);
    EXPECT_TRUE(RecordingRenderer::Calls().empty()) << "nothing is drawn";
    const uint8_t* canvas = actor->RenderFrame();
    // Without an action only the background is left, which is opaque white here, so every byte is
    // 255.
    for (size_t i = 0; i < ACTOR_CANVAS_BYTES; ++i) ASSERT_EQ(canvas[i], 255) << "byte " << i;
    actor->SetPlayRange(0, -1, true);
    EXPECT_FALSE(actor->IsPlaying()) << "no range without an action";
    // The empty state is not final; the next known action plays normally.
    EXPECT_TRUE(actor->PlayAction(ACT_WAVE, 0, false));
}

// The start may be as large as the number of frames, which is one past the last index. For 3
// frames 3 is accepted and 4 refused, and code that uses CurrentFrame has to cope with null.
TEST(ActorPlay, ARangeStartingAtTheFrameCountShowsNothingAndDoesNotAdvance) {
    RecordingRenderer renderer;
    FakeClock clock;
    auto actor = MakeActor(nullptr, clock);
    actor->SetPlayRange(4, -1, true);  // beyond the 3 frames
    EXPECT_FALSE(actor->IsPlaying());
    actor->SetPlayRange(0, 4, true);
    EXPECT_FALSE(actor->IsPlaying());
    actor->SetPlayRange(3, -1, true);
    EXPECT_TRUE(actor->IsPlaying());
    EXPECT_EQ(actor->CurrentFrame(), nullptr);
    RecordingRenderer::Calls().clear();
    clock.now += 1000;
    actor->Draw(0, 0);
    EXPECT_TRUE(RecordingRenderer::Calls().empty());
    EXPECT_EQ(actor->CurrentFrameIndex(), 3);
    // A start of -1 keeps the current position. A range without loop would otherwise arm the
    // finish key, so the pending key of -1 shows that nothing was armed.
    actor->SetPlayRange(-1, -1, false);  // from -1: playing, nothing else changes
    EXPECT_EQ(actor->CurrentFrameIndex(), 3);
    EXPECT_EQ(actor->PendingFinishKey(), -1);
}

// One scripted sequence with the finish keys the host must have recorded by its end, in order and
// with repeats.
struct Scenario {
    const char* name;
    std::function<void(G_Actor&, FakeClock&, RecordingHost&)> run;
    std::vector<uint16_t> want;
};

TEST(ActorPlay, FinishMessagesAsTheHostSeesThem) {
    const Scenario scenarios[] = {
        {"without loop: once, then it stays on its last frame",
         [](G_Actor& a, FakeClock& c, RecordingHost&) {
             a.PlayAction(ACT_JUMP, 0, false);
             a.SetPlayRange(0, -1, false);
             Advance(a, c, 1000);
             EXPECT_EQ(a.CurrentFrameIndex(), 1);
             EXPECT_FALSE(a.IsPlaying());
         },
         {ACT_JUMP}},
        {"with loop: every pass",
         [](G_Actor& a, FakeClock& c, RecordingHost&) {
             a.PlayAction(ACT_JUMP, 0, false);
             a.SetPlayRange(0, -1, true);
             Advance(a, c, 400);
             EXPECT_TRUE(a.IsPlaying());
         },
         {ACT_JUMP, ACT_JUMP}},
        {"an armed action reports when replaced, before anything of it changes",
         [](G_Actor& a, FakeClock&, RecordingHost& h) {
             a.PlayAction(ACT_JUMP, 0, false);
             a.SetPlayRange(0, -1, false);
             EXPECT_TRUE(a.PlayAction(ACT_WAVE, 0, false));
             ASSERT_EQ(h.seen.size(), 1u);
             EXPECT_EQ(h.seen[0].currentKey, ACT_JUMP);
             EXPECT_EQ(a.CurrentAction()->key, ACT_WAVE);
         },
         {ACT_JUMP}},
        {"a restart keeps the armed key; a stop reports it once",
         [](G_Actor& a, FakeClock&, RecordingHost&) {
             a.PlayAction(ACT_JUMP, 0, false);
             a.SetPlayRange(0, -1, false);
             a.PlayAction(ACT_JUMP, 0, false);
             a.StopAction(false);
             a.StopAction(true);
         },
         {ACT_JUMP}},
        {"a looping range arms nothing",
         [](G_Actor& a, FakeClock&, RecordingHost&) {
             a.PlayAction(ACT_JUMP, 0, false);
             a.SetPlayRange(0, -1, true);
             a.PlayAction(ACT_WAVE, 0, false);
             a.StopAction(true);
         },
         {}},
        {"the handler plays the next action, as the editor's chat sequence does",
         [](G_Actor& a, FakeClock& c, RecordingHost& h) {
             PlayNextWhenFinished(h, a, ACT_JUMP, ACT_WAVE);
             a.PlayAction(ACT_JUMP, 0, false);
             a.SetPlayRange(0, -1, false);
             Advance(a, c, 200);
             EXPECT_EQ(a.CurrentAction()->key, ACT_WAVE);
             EXPECT_EQ(a.CurrentFrameIndex(), 0) << "the new action starts at its first frame";
             Advance(a, c, 300);
         },
         {ACT_JUMP, ACT_WAVE}},
        {"the handler plays an unknown action",
         [](G_Actor& a, FakeClock& c, RecordingHost& h) {
             h.onDone = [&a](uint16_t) { a.PlayAction(ACT_UNKNOWN, 0, false); };
             a.PlayAction(ACT_JUMP, 0, false);
             a.SetPlayRange(0, -1, true);
             Advance(a, c, 400);
             EXPECT_EQ(a.CurrentAction(), nullptr);
             EXPECT_EQ(a.CurrentFrame(), nullptr);
         },
         {ACT_JUMP}},
        {"the handler of a replace plays something itself: the replacement wins",
         [](G_Actor& a, FakeClock&, RecordingHost& h) {
             h.onDone = [&a](uint16_t) { a.PlayAction(ACT_BASE, 3, false); };
             a.PlayAction(ACT_JUMP, 0, false);
             a.SetPlayRange(0, -1, false);
             EXPECT_TRUE(a.PlayAction(ACT_WAVE, 1, false));
             EXPECT_EQ(a.CurrentAction()->key, ACT_WAVE);
             EXPECT_EQ(a.PlayedKey(), ACT_WAVE);
             EXPECT_EQ(a.GetInfo()->GetDirection(), 1);
             EXPECT_EQ(a.FrameSet().frames.size(), 2u);
         },
         {ACT_JUMP}},
        {"the finish handler of a replace arms the replaced action again: it is not reported twice",
         [](G_Actor& a, FakeClock& c, RecordingHost& h) {
             h.onDone = [&a](uint16_t key) {
                 if (key == ACT_JUMP) a.SetPlayRange(0, -1, false);
             };
             a.PlayAction(ACT_JUMP, 0, false);
             a.SetPlayRange(0, -1, false);
             EXPECT_TRUE(a.PlayAction(ACT_WAVE, 0, false));
             EXPECT_EQ(a.PendingFinishKey(), -1) << "nothing stays armed for the replaced action";
             a.StopAction(false);
             a.SetPlayRange(0, -1, false);
             Advance(a, c, 300);
         },
         {ACT_JUMP, ACT_WAVE}},
        {"the finish handler of a stop arms a range again: the stop ends it",
         [](G_Actor& a, FakeClock&, RecordingHost& h) {
             h.onDone = [&a](uint16_t) { a.SetPlayRange(0, -1, false); };
             a.PlayAction(ACT_JUMP, 0, false);
             a.SetPlayRange(0, -1, false);
             a.StopAction(true);
             EXPECT_FALSE(a.IsPlaying());
             h.onDone = nullptr;
             a.PlayAction(ACT_WAVE, 0, false);
         },
         {ACT_JUMP}},
        {"the finish handler of a replace plays and arms another action: the replacement finishes that one "
         "too",
         [](G_Actor& a, FakeClock&, RecordingHost& h) {
             PlayNextWhenFinished(h, a, ACT_JUMP, ACT_BASE);
             a.PlayAction(ACT_JUMP, 0, false);
             a.SetPlayRange(0, -1, false);
             EXPECT_TRUE(a.PlayAction(ACT_WAVE, 0, false));
             EXPECT_EQ(a.CurrentAction()->key, ACT_WAVE);
             ASSERT_EQ(h.seen.size(), 2u);
             EXPECT_EQ(h.seen[1].currentKey, ACT_BASE) << "reported before the replacement";
             a.StopAction(true);
         },
         {ACT_JUMP, ACT_BASE}},
        {"action 4046 plays to its end without a message",
         [](G_Actor& a, FakeClock& c, RecordingHost&) {
             a.PlayAction(ACT_BOW, 0, false);
             a.SetPlayRange(0, -1, false);
             Advance(a, c, 1000);
             EXPECT_FALSE(a.IsPlaying());
             EXPECT_EQ(a.PendingFinishKey(), ACT_BOW) << "its end leaves the armed key";
         },
         {}},
    };
    FakeClock clock;
    for (const Scenario& s : scenarios) {
        RecordingHost host;
        auto actor = MakeActor(&host, clock);
        host.actor = actor.get();
        s.run(*actor, clock, host);
        EXPECT_EQ(host.Keys(), s.want) << s.name;
        if (HasFailure()) ADD_FAILURE() << "in scenario: " << s.name;
        host.onDone = nullptr;
    }
}

// The lock depends on playing, not on being shown: PlayAction alone does not start the advance,
// SetPlayRange does.
TEST(ActorPlay, Action4046RefusesOtherPlaysOnlyWhileItPlays) {
    RecordingHost host;
    FakeClock clock;
    auto actor = MakeActor(&host, clock);
    ASSERT_TRUE(actor->PlayAction(ACT_BOW, 2, false));
    EXPECT_TRUE(actor->PlayAction(ACT_WAVE, 2, false)) << "shown but not playing: replaced";
    ASSERT_TRUE(actor->PlayAction(ACT_BOW, 2, false));
    actor->SetPlayRange(0, -1, true);
    // Force does not help, and the action cannot even be restarted by playing it again.
    for (int32_t key : {ACT_WAVE, ACT_BOW, ACT_BASE}) {
        EXPECT_FALSE(actor->PlayAction(key, 2, true)) << "key " << key;
        EXPECT_FALSE(actor->ReplayBaseAction(2));
    }
    // The refusal comes before the direction is stored, so a turn leaves no half-done state
    // behind.
    actor->Turn(-1);
    EXPECT_EQ(actor->CurrentAction()->key, ACT_BOW);
    EXPECT_EQ(actor->GetInfo()->GetDirection(), 2);
    clock.now += 150;
    actor->RenderFrame();
    // The refused plays neither rewound nor stopped the action, otherwise the second frame would
    // not be reached.
    ASSERT_EQ(actor->CurrentFrameIndex(), 1);
    actor->StopAction(true);
    EXPECT_EQ(actor->CurrentFrameIndex(), 0) << "a stop still rewinds it";
    EXPECT_TRUE(actor->PlayAction(ACT_WAVE, 2, false)) << "stopped: replaced";
}

// The opposite of the rules above: here 4046 can be replaced, and the lock belongs to 1360.
TEST(ActorPlay, ThePlayersBuildSendsNothingAndRefusesOnlyWhile1360Plays) {
    RecordingHost host;
    FakeClock clock;
    auto actor = MakeActor(&host, clock, ActorPolicy::Player());
    host.actor = actor.get();
    ASSERT_TRUE(actor->PlayAction(ACT_BOW, 0, false));
    actor->SetPlayRange(0, -1, true);
    EXPECT_TRUE(actor->PlayAction(ACT_JUMP, 0, false)) << "4046 can be replaced while it plays";
    actor->SetPlayRange(0, -1, false);
    Advance(*actor, clock, 400);
    EXPECT_FALSE(actor->IsPlaying());
    EXPECT_EQ(actor->PlayedKey(), ACT_JUMP);
    // The end clears the armed key although no message goes out.
    EXPECT_EQ(actor->PendingFinishKey(), -1);

    ASSERT_TRUE(actor->PlayAction(ACT_SWITCH_KEY, 0, false));
    actor->SetPlayRange(0, -1, false);
    EXPECT_FALSE(actor->PlayAction(ACT_WAVE, 0, false)) << "1360 is advancing";
    // Long enough for 1360 to reach its end, which lifts the lock without a stop.
    Advance(*actor, clock, 400);
    EXPECT_FALSE(actor->IsPlaying());
    EXPECT_EQ(actor->PendingFinishKey(), ACT_SWITCH_KEY) << "1360's end keeps the armed key";
    EXPECT_TRUE(actor->PlayAction(ACT_WAVE, 0, false)) << "once its last frame has passed";
    // Arms the wave, so that LoadFromInfo has a pending key that it could report.
    actor->SetPlayRange(0, -1, false);
    EXPECT_TRUE(actor->LoadFromInfo(true));
    EXPECT_TRUE(host.seen.empty()) << "the player's build sends no message";
}

// Turn takes a direction, or -1 for the next one. A real change goes back to the base action and
// drops whatever was playing.
TEST(ActorPlay, TurningReplaysTheBaseAction) {
    FakeClock clock;
    auto actor = MakeActor(nullptr, clock);
    actor->GetInfo()->SetDirection(7);
    actor->PlayAction(ACT_JUMP, 7, false);
    actor->SetPlayRange(0, -1, true);
    actor->Turn(7);
    EXPECT_EQ(actor->CurrentAction()->key, ACT_JUMP) << "turning to the same direction does nothing";
    EXPECT_TRUE(actor->IsPlaying());
    // From 7 the next direction wraps round to 0.
    actor->Turn(-1);
    EXPECT_EQ(actor->GetInfo()->GetDirection(), 0);
    EXPECT_EQ(actor->CurrentAction()->key, ACT_BASE);
    actor->Turn(3);
    EXPECT_EQ(actor->GetInfo()->GetDirection(), 3);
    // The base action is looked up in the info at each replay, so a new one takes effect at once.
    actor->GetInfo()->SetBaseAction(ACT_WAVE);
    EXPECT_TRUE(actor->ReplayBaseAction(3));
    EXPECT_EQ(actor->CurrentAction()->key, ACT_WAVE);
    actor->GetInfo()->SetDirection(42);
    // Simple wrapping would turn 43 into 3, so the 0 expected below shows that a direction outside
    // the range is reset.
    actor->Turn(-1);
    EXPECT_EQ(actor->GetInfo()->GetDirection(), 0) << "from outside 0..7 the next direction is 0";
}

// A frame's time counts from the draw that made it current, not from the start of the range. Frame
// 1 appears at 120, so frame 2 is due at 320.
TEST(ActorPlay, FramesAdvanceByTheirDurationsOnePerDraw) {
    RecordingRenderer renderer;
    FakeClock clock;
    auto actor = MakeActor(nullptr, clock);  // base action: 120, 200, 100 ms
    actor->SetPlayRange(0, -1, true);
    const uint32_t start = clock.now;
    // Frame 2 is due to end at 420 but is first looked at again at 2000. Frame 0 then starts at
    // 2000, so it lasts until 2120 and the delay is not caught up.
    struct Step {
        uint32_t at;  // ms after the range started
        bool draw;    // Draw, else RenderFrame
        int32_t frame;
    } steps[] = {
        {119, true, 0}, {120, true, 1},   // the first draw 120 ms after the frame became current
        {319, false, 1}, {320, false, 2},
        {2000, true, 0},                  // late: one frame per draw, never two
        {2001, true, 0}, {2119, true, 0}, {2120, false, 1},
    };
    for (const Step& s : steps) {
        clock.now = start + s.at;
        // Draw and RenderFrame are mixed on purpose: both move the same frame clock, and either
        // may be the one that notices a frame has ended.
        if (s.draw) {
            actor->Draw(0, 0);
        } else {
            actor->RenderFrame();
        }
        EXPECT_EQ(actor->CurrentFrameIndex(), s.frame) << "at " << s.at << " ms";
    }
}

}  // namespace
