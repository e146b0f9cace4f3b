// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Frame.h"
#include "app/Camera.h"
#include "child/Child.h"
#include "stage/RuleBook.h"
#include "stage/Transition.h"
#include "support/GameState.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

class WorldUpdate : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_GAME();
        child.loadStage(1);
    }
};

TEST_F(WorldUpdate, FirstHalfOfAFadeHoldsTheWorldStill) {
    startTransition(3);
    const float clock = child.clock, mood = child.mood[1];
    int frames = 0;
    while (child.stageKind == Baby) {
        updateWorld(0.125f);
        ++frames;
        if (child.stageKind == Baby) {
            EXPECT_EQ(child.clock, clock);
            EXPECT_EQ(child.mood[1], mood);
        }
    }
    EXPECT_EQ(frames, 12); // the frame that reaches 1.5 s switches, without updating
    EXPECT_EQ(child.clock, clock);
    updateWorld(0.125f);
    EXPECT_GT(child.clock, clock); // the new stage runs under the fading white
    for (int i = 0; i < 10; ++i) updateWorld(0.125f);
    ASSERT_NE(currentTransition, nullptr);
    updateWorld(0.125f); // reaches 3 s
    EXPECT_EQ(currentTransition, nullptr);
}

TEST_F(WorldUpdate, FadeStartedByTheRulesAdvancesInTheSameFrame) {
    // Rule 7 of the baby: mood[0] rises above 0.54 while mood[1] is at least 0.7.
    child.mood[0] = 0.5f;
    child.mood[1] = 0.8f;
    child.moodRate[0] = 0;
    child.moodRate[1] = 0;
    updateWorld(0.01f);
    ASSERT_EQ(currentTransition, nullptr);
    child.mood[0] = 0.6f;
    updateWorld(0.05f);
    ASSERT_NE(currentTransition, nullptr);
    EXPECT_FLOAT_EQ(currentTransition->elapsed, 0.05f);
}

TEST_F(WorldUpdate, NoFadeNoFreeze) {
    const float clock = child.clock;
    updateWorld(0.1f);
    EXPECT_FLOAT_EQ(child.clock, clock + 0.1f);
    EXPECT_EQ(innerChild.x, child.x);
}

TEST_F(WorldUpdate, FinalesMidpointEndsPlayAndTheDesktopExitsWithStatusZero) {
    child.loadStage(4);
    screenState = Playing;
    startTransition(10);
    for (int i = 0; i < 49; ++i) updateWorld(0.1f);
    ASSERT_FALSE(currentTransition->pastMidpoint());
    EXPECT_EQ(screenState, Playing);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(updateWorld(0.12f), ::testing::ExitedWithCode(0), "");
}

namespace {

// Pixels of the back buffer that are not white.
long nonWhitePixels() {
    std::vector<unsigned char> rgb(1024 * 768 * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    long count = 0;
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        count += rgb[i] != 255 || rgb[i + 1] != 255 || rgb[i + 2] != 255;
    return count;
}

} // namespace

TEST_F(WorldUpdate, AnEndedFrameIsWhiteOnlyAndPrintsNothing) {
    // The browser's end: the finale's fade held at full white, in a window shaped for bars
    // beside the picture, over a frame of another colour.
    child.loadStage(4);
    startTransition(10);
    currentTransition->advance(5);
    ASSERT_TRUE(currentTransition->finaleOver);
    screenState = Ended;
    Camera& camera = Camera::instance();
    camera.fixedWindow = false; // as in the browser, whose page sizes the canvas
    camera.reshape(1024, 600);
    ASSERT_TRUE(camera.hasBars());
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1, 1, 1, 1);
    const float clock = child.clock;
    ::testing::internal::CaptureStdout();
    onDisplay();
    onDisplay();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    const long nonWhite = nonWhitePixels();
    camera.reshape(1024, 768);
    camera.fixedWindow = true;
    EXPECT_EQ(nonWhite, 0) << "bars, the world or the old frame show";
    EXPECT_EQ(printed, "");
    EXPECT_EQ(child.clock, clock);
    EXPECT_EQ(currentTransition->elapsed, 5.0f);
    EXPECT_EQ(screenState, Ended);
}
