// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every reaction rule of every stage, met in play: the meters carried across the rule's
// threshold by an item or by their own drift, and carried just short of it.
#include "anim/AnimLibrary.h"
#include "assets/SpriteRegistry.h"
#include "child/Child.h"
#include "items/ItemBar.h"
#include "play/Player.h"
#include "stage/Transition.h"
#include "support/GameState.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// What moves the watched meter: an item used as a player would, the drift over some
// seconds, or (where no play stops short of a threshold) the meter set just short of it.
enum Act { Rub, Swipe, Touch, Wait, Nudge };

struct Move {
    Act act;
    int item;     // on the bar, for Rub, Swipe and Touch
    float from;   // the watched meter at the start
    float amount; // seconds that pass after the act, or (Nudge) the meter's new value
};

struct RuleCase {
    const char* rule;
    int stage;
    int meter;      // the meter the rule watches
    float start[4]; // the other meters at the start
    Move across, shortOf;
    int itemSound; // what the item used in both moves sounds like; 0: none
    // What the player meets once the rule has fired.
    AnimClip AnimLibrary::*face; // nullptr: the face stays
    WaveFunction scale, angle;
    float rates[4], spreads[4]; // the drift that follows
    int clipSound;              // heard from the face; 0: none
    int nextStage;              // 0: the stage goes on; else the stage after the fade
    const char* nextMusic;
    // A meter the rule wants within a range, and a value outside it at which the same
    // crossing changes nothing; -1 where no play crosses with that meter outside.
    int rangeMeter;
    float outside;
};

const WaveFunction one = waveOne, zero = waveZero, sway = waveSway, sob = waveSob;
#define NO_FACE nullptr, nullptr, nullptr, {}, {}, 0

// clang-format off
const RuleCase ruleCases[] = {
    // Baby: drift (0.05, -0.01, 0, 0).
    {"baby, content, rubbed past its sleepiness: laughs", 1, 0, {0, 0.8f, 1, 0},
     {Rub, 0, 0.4995f, 0.14f}, {Rub, 0, 0.5115f, 0.14f}, 0,
     &AnimLibrary::babyLaughClip, one, sway, {0.05f, -0.01f, 0, 0}, {}, 4, 0, nullptr, -1, 0},
    {"baby left alone until unhappy: cries and sobs", 1, 1, {0.2f, 0, 1, 0},
     {Wait, 0, 0.41f, 1.4f}, {Wait, 0, 0.41f, 0.9f}, 0,
     &AnimLibrary::babyCryClip, sob, zero, {0, -0.02f, 0, 0}, {}, 5, 0, nullptr, -1, 0},
    {"tired unhappy baby rubbed happy: laughs", 1, 1, {0.3f, 0, 1, 0},
     {Rub, 0, 0.3f, 0.2f}, {Nudge, 0, 0.3f, 0.595f}, 0,
     &AnimLibrary::babyLaughClip, one, sway, {0.01f, 0, 0, 0}, {}, 4, 0, nullptr, -1, 0},
    {"wakeful unhappy baby rubbed happy: sleepy laugh", 1, 1, {0.8f, 0, 1, 0},
     {Rub, 0, 0.3f, 0.3f}, {Nudge, 0, 0.3f, 0.595f}, 0,
     &AnimLibrary::babySleepyLaughClip, one, sway, {0.01f, 0, 0, 0}, {}, 3, 0, nullptr, -1, 0},
    {"content baby waking up: blinks a smile", 1, 0, {0, 0.6f, 1, 0},
     {Wait, 0, 0.49f, 0.5f}, {Wait, 0, 0.49f, 0.15f}, 0,
     &AnimLibrary::babyBlinkSmileClip, one, sway, {0.05f, -0.01f, 0, 0}, {}, 0, 0, nullptr, 1, 0.43f},
    {"baby rubbed very happy: stops losing happiness", 1, 1, {0.8f, 0, 1, 0},
     {Rub, 0, 0.65f, 0.2f}, {Nudge, 0, 0.65f, 0.695f}, 0,
     nullptr, one, sway, {0.01f, 0, 0, 0}, {}, 0, 0, nullptr, -1, 0},
    {"very happy baby wide awake: the baby stage ends", 1, 0, {0, 0.8f, 1, 0},
     {Wait, 0, 0.53f, 0.5f}, {Wait, 0, 0.53f, 0.15f}, 0,
     NO_FACE, 2, "tweenBGm.mp3", 1, 0.65f},
    // Tween: drift (0, -0.02, 0, 0).
    {"tween left alone until unhappy: cries", 2, 1, {0.2f, 0, 1, 0.3f},
     {Wait, 0, 0.405f, 0.5f}, {Wait, 0, 0.405f, 0.2f}, 0,
     &AnimLibrary::tweenCryClip, sob, zero, {0, -0.03f, 0, 0}, {}, 0, 0, nullptr, -1, 0},
    {"tween rubbed happy: beams and sways", 2, 1, {0.2f, 0, 1, 0.3f},
     {Rub, 0, 0.57f, 0.2f}, {Rub, 0, 0.54f, 0.2f}, 0,
     &AnimLibrary::tweenHappyOpenClip, one, sway, {0, -0.02f, 0, 0}, {}, 0, 0, nullptr, -1, 0},
    {"sad tween rubbed out of it: looks up", 2, 1, {0.2f, 0, 1, 0.3f},
     {Rub, 0, 0.38f, 0.2f}, {Rub, 0, 0.36f, 0.2f}, 0,
     &AnimLibrary::tweenNeutralOpenClip, one, zero, {0, -0.02f, 0, 0}, {}, 0, 0, nullptr, -1, 0},
    {"tween rubbed very happy: stays happy", 2, 1, {0.2f, 0, 1, 0.3f},
     {Rub, 0, 0.68f, 0.2f}, {Rub, 0, 0.645f, 0.2f}, 0,
     nullptr, one, sway, {0, 0, 0, 0}, {}, 0, 0, nullptr, -1, 0},
    {"tween left alone to misery: the tween stage ends", 2, 1, {0.2f, 0, 1, 0.3f},
     {Wait, 0, 0.36f, 0.7f}, {Wait, 0, 0.36f, 0.4f}, 0,
     NO_FACE, 3, "teenBGm.mp3", -1, 0},
    // Teen: drift (0, -0.02, 0, 0.02).
    {"teen slapped into misery: shocked", 3, 1, {0.2f, 0, 1, 0.3f},
     {Swipe, 1, 0.8f, 0.2f}, {Swipe, 1, 0.92f, 0.2f}, 1,
     &AnimLibrary::teenShockedClip, one, zero, {0, -0.02f, 0, 0.02f}, {}, 0, 0, nullptr, -1, 0},
    {"teen paid into happiness: happy, and the monster stops growing", 3, 1, {0.2f, 0, 1, 0.3f},
     {Touch, 3, 0.57f, 0.2f}, {Touch, 3, 0.49f, 0.2f}, 0,
     &AnimLibrary::teenHappyClip, one, sway, {0, -0.02f, 0, 0}, {0, 0, 0, 0.01f}, 0, 0, nullptr, -1, 0},
    {"sulking teen given the keys: looks up", 3, 1, {0.2f, 0, 1, 0.3f},
     {Touch, 2, 0.39f, 0.2f}, {Touch, 2, 0.355f, 0.2f}, 0,
     &AnimLibrary::teenNeutralOpenClip, one, zero, {0, -0.02f, 0, 0.02f}, {}, 0, 0, nullptr, -1, 0},
    {"teen rubbed very happy: stays happy", 3, 1, {0.2f, 0, 1, 0.3f},
     {Rub, 0, 0.68f, 0.2f}, {Rub, 0, 0.645f, 0.2f}, 0,
     nullptr, one, sway, {0, 0, 0, 0}, {0, 0, 0, 0.01f}, 0, 0, nullptr, -1, 0},
    {"teen's monster grown past the middle: the teen stage ends", 3, 3, {0.2f, 0.45f, 1, 0},
     {Wait, 0, 0.59f, 0.7f}, {Wait, 0, 0.59f, 0.4f}, 0,
     NO_FACE, 4, "babyBGm.mp3", -1, 0},
};
// clang-format on

#undef NO_FACE

// A face and waves no stage gives, so any change a rule makes shows.
float markerWave(float) { return 0.5f; }
const int markerFace = fakeSpriteId(SlotPalette);

int faceShown() { return child.faceClip ? child.faceClip->getCurrentSprite() : child.faceSprite; }

std::set<int> picturesOf(const AnimClip& clip) {
    std::set<int> sprites;
    for (const AnimFrame& frame : clip.frames)
        if (frame.sprite != -1) sprites.insert(frame.sprite);
    return sprites;
}

const int kindOfStage[5] = {0, Baby, Tween, Teen, Finale};

} // namespace

class RulePlay : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_GAME();
        ASSERT_TRUE(openQuietSoundBank());
    }

    // The stage with the meters set, one frame run so the rules have seen them, and the
    // face and waves given markers.
    static void startFrom(const RuleCase& c, float from) {
        player::begin();
        child.loadStage(c.stage);
        std::copy(c.start, c.start + 4, child.mood);
        child.mood[c.meter] = from;
        child.faceSprite = markerFace;
        child.faceScaleWave = child.faceAngleWave = markerWave;
        player::wait(1.0f / 60);
        forgetSounds();
    }

    static void play(const RuleCase& c, const Move& move) {
        const int left = GLUT_LEFT_BUTTON;
        switch (move.act) {
        case Rub:
            player::pick(move.item);
            player::rubHead(left);
            break;
        case Swipe:
            player::pick(move.item);
            player::sweepOntoBody(left);
            break;
        case Touch:
            player::pick(move.item);
            player::clickBody(left);
            break;
        case Nudge:
            child.mood[c.meter] = move.amount;
            break;
        case Wait:
            break;
        }
        player::wait(move.act == Nudge ? 0.2f : move.amount);
    }

    // The move, after which the player meets nothing new: the item's own sound at most.
    static void playExpectingNoReaction(const RuleCase& c, const Move& move) {
        float rates[4], spreads[4];
        std::copy(child.moodRate, child.moodRate + 4, rates);
        std::copy(child.moodSpread, child.moodSpread + 4, spreads);
        play(c, move);

        const std::vector<int> itemOnly = c.itemSound && move.act != Wait && move.act != Nudge
                                              ? std::vector<int>{c.itemSound}
                                              : std::vector<int>{};
        EXPECT_EQ(soundsHeard(), itemOnly);
        EXPECT_EQ(currentTransition, nullptr);
        EXPECT_EQ(child.stageKind, kindOfStage[c.stage]);
        EXPECT_EQ(faceShown(), markerFace);
        EXPECT_EQ(child.faceScaleWave, markerWave);
        EXPECT_EQ(child.faceAngleWave, markerWave);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(child.moodRate[k], rates[k]) << "drift of meter " << k;
            EXPECT_EQ(child.moodSpread[k], spreads[k]) << "spread of meter " << k;
        }
    }
};

TEST_F(RulePlay, CarriedAcrossItsThresholdEachRuleShowsAndSoundsItsReaction) {
    for (const RuleCase& c : ruleCases) {
        SCOPED_TRACE(c.rule);
        startFrom(c, c.across.from);
        play(c, c.across);

        std::set<int> heard;
        if (c.itemSound && c.across.act != Wait && c.across.act != Nudge) heard.insert(c.itemSound);
        if (c.clipSound) heard.insert(c.clipSound);
        const std::vector<int> sounds = soundsHeard();
        EXPECT_EQ(std::set<int>(sounds.begin(), sounds.end()), heard);

        if (c.nextStage) {
            ASSERT_NE(currentTransition, nullptr) << "no fade";
            EXPECT_EQ(currentTransition->duration, 3);
            EXPECT_EQ(child.stageKind, kindOfStage[c.stage]); // white rises over this stage
            player::wait(1.6f);
            EXPECT_EQ(child.stageKind, kindOfStage[c.nextStage]);
            EXPECT_EQ(musicPlaying(), c.nextMusic);
            continue;
        }
        EXPECT_EQ(currentTransition, nullptr);
        if (c.face) {
            EXPECT_EQ(picturesOf(animLibrary->*c.face).count(faceShown()), 1u)
                << "face shows sprite " << faceShown();
        } else {
            EXPECT_EQ(faceShown(), markerFace);
        }
        EXPECT_EQ(child.faceScaleWave, c.scale);
        EXPECT_EQ(child.faceAngleWave, c.angle);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(child.moodRate[k], c.rates[k]) << "drift of meter " << k;
            EXPECT_EQ(child.moodSpread[k], c.spreads[k]) << "spread of meter " << k;
        }
    }
}

TEST_F(RulePlay, StoppingJustShortOfItsThresholdChangesNothing) {
    for (const RuleCase& c : ruleCases) {
        SCOPED_TRACE(c.rule);
        startFrom(c, c.shortOf.from);
        playExpectingNoReaction(c, c.shortOf);
    }
}

TEST_F(RulePlay, CrossingWithAMeterOutsideTheRulesRangeChangesNothing) {
    for (const RuleCase& c : ruleCases) {
        if (c.rangeMeter < 0) continue;
        SCOPED_TRACE(c.rule);
        startFrom(c, c.across.from);
        child.mood[c.rangeMeter] = c.outside;
        player::wait(1.0f / 60);
        playExpectingNoReaction(c, c.across);
    }
}
