// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A stage's files hold everything the stage set up by the game shows and plays: what it gives
// the child, its rules' clips, its walks, its items, the monster's parts, the scope's baby,
// its room and its music; and not the later stages' characters.
#include "stage/StageFiles.h"
#include "anim/AnimLibrary.h"
#include "app/Cursor.h"
#include "app/Frame.h"
#include "app/PointerState.h"
#include "assets/AssetLoader.h"
#include "assets/Backdrop.h"
#include "assets/SoundBank.h"
#include "assets/SpriteRegistry.h"
#include "child/Child.h"
#include "items/ItemBar.h"
#include "stage/RuleBook.h"
#include "support/GameState.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// What a stage set up by loadStage shows and plays, seen from the game's state.
struct Seen {
    std::set<int> slots, sounds;
};

void seeSprite(Seen& seen, int spriteId) {
    if (spriteId >= 0) seen.slots.insert(spriteId - fakeSpriteId(0));
}

void seeClip(Seen& seen, const AnimClip* clip) {
    if (!clip) return;
    for (const AnimFrame& frame : clip->frames) {
        seeSprite(seen, frame.sprite);
        if (frame.sound) seen.sounds.insert(frame.sound);
    }
}

// Every slot painted a colour of its own (green and blue fixed, red by slot), so a drawing's
// slots can be read back from the window.
std::uint32_t slotColour(int slot) { return std::uint32_t(8 + 4 * slot) << 16 | 0x8040; }
static_assert(8 + 4 * (SpriteCount - 1) <= 255, "a red for every slot");

void seePainted(Seen& seen, void (*draw)()) {
    clearFrame();
    draw();
    std::vector<unsigned char> rgb(1024 * 768 * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        if (rgb[i + 1] == 0x80 && rgb[i + 2] == 0x40 && rgb[i] >= 8 && rgb[i] % 4 == 0)
            seen.slots.insert((rgb[i] - 8) / 4);
}

void seeStage(int n, Seen& seen) {
    resetGame();
    child.loadStage(n);
    seeSprite(seen, child.faceSprite);
    seeSprite(seen, child.bodySprite);
    for (const MoodRule& rule : ruleBook.rules) seeClip(seen, rule.faceClip);
    for (const auto& item : itemBar.items) {
        seeSprite(seen, item->spriteId());
        if (item->effect.sound) seen.sounds.insert(item->effect.sound);
    }
    // Walks to both sides: many targets, from where the stage puts the child.
    const float x = child.x, y = child.y;
    for (int i = 0; i < 40 && child.bodyClip; ++i) {
        child.x = x;
        child.y = y;
        child.chooseTarget();
        seeClip(seen, child.bodyClip);
    }
    if (child.mood[3] > 0 || child.moodRate[3] > 0)
        for (int slot = SlotMonsterTailLeft; slot <= SlotMonsterHead; ++slot)
            seen.slots.insert(slot);
    // Each item picked from the bar, the pointer on the scope's baby where the game would draw
    // it: what the frame's scope view and the cursor then draw.
    for (int slot = 0; slot < SpriteCount; ++slot) paintSlot(slot, slotColour(slot));
    innerChild.update(0);
    for (int i = 0; i < int(itemBar.items.size()); ++i) {
        ASSERT_EQ(itemBar.click(40, ItemBar::itemCentreY(i)), i);
        pointerX = cursor.x = innerChild.x;
        pointerY = cursor.y = innerChild.y;
        seePainted(seen, [] {
            if (gunSelected) drawScopeView();
        });
        seePainted(seen, [] { cursor.draw(); });
    }
}

bool characterOf(int slot, const char* prefix) {
    return std::strstr(spritePaths[slot], prefix) != nullptr;
}

} // namespace

class StageFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { REQUIRE_GAME(); }
};

TEST_F(StageFilesTest, HoldWhatEachStageShowsAndPlays) {
    for (int n = 1; n <= stageCount; ++n) {
        SCOPED_TRACE("stage " + std::to_string(n));
        Seen seen;
        seeStage(n, seen);
        const StageFiles files = stageFiles(n);
        for (int slot : seen.slots) EXPECT_TRUE(files.sprites[slot]) << spritePaths[slot];
        for (int id : seen.sounds) EXPECT_TRUE(files.sounds[id]) << soundPaths[id];
        // The bar and the fades are drawn in every stage.
        EXPECT_TRUE(files.sprites[SlotPalette]);
        EXPECT_TRUE(files.sprites[SlotWhitescreen]);
        const SoundBank& bank = SoundBank::instance();
        if (!bank.open) {
            EXPECT_STREQ(files.music, bank.pendingMusic);
        }
    }
}

TEST_F(StageFilesTest, LeaveOutTheLaterStagesCharacters) {
    const struct {
        int n;
        const char* absent[3];
    } cases[] = {
        {1, {"tween-", "teen-", "monster_"}},
        {2, {"baby-", "teen-", "gun"}},
        {3, {"baby-", "tween-", "gun"}},
    };
    for (const auto& c : cases) {
        const StageFiles files = stageFiles(c.n);
        for (const char* prefix : c.absent)
            for (int slot = 0; slot < SpriteCount; ++slot) {
                if (characterOf(slot, prefix)) {
                    EXPECT_FALSE(files.sprites[slot]) << c.n << ": " << spritePaths[slot];
                }
            }
    }
}

TEST_F(StageFilesTest, RoomIsTheOneTheStageDraws) {
    Backdrop& backdrop = Backdrop::instance();
    const std::uint32_t colours[3] = {0xd02020, 0x20d020, 0x2020d0};
    for (int room = 0; room < 3; ++room) {
        const unsigned char rgba[4] = {static_cast<unsigned char>(colours[room] >> 16),
                                       static_cast<unsigned char>(colours[room] >> 8),
                                       static_cast<unsigned char>(colours[room]), 255};
        backdrop.*backdropSprites[room] = makeTestSprite(rgba, 1, 1);
    }
    backdrop.setRect(75, 50, 0, -50);
    for (int n = 1; n <= stageCount; ++n) {
        resetGame();
        child.loadStage(n);
        clearFrame();
        backdrop.drawRoom();
        const int room = stageFiles(n).room;
        ASSERT_TRUE(room >= 0 && room < 3) << n;
        EXPECT_EQ(pixelAt(300, 384), colours[room]) << n;
    }
    for (int room = 0; room < 3; ++room) backdrop.*backdropSprites[room] = -1;
}

// What a stage draws as it begins, read back from the window, is among its first frame's files,
// which are fewer than all its files: play from the title begins once those are in.
TEST_F(StageFilesTest, FirstFrameHoldsWhatTheStageBeginsWith) {
    for (int n = 1; n <= stageCount; ++n) {
        SCOPED_TRACE("stage " + std::to_string(n));
        resetGame();
        child.loadStage(n);
        for (int slot = 0; slot < SpriteCount; ++slot) paintSlot(slot, slotColour(slot));
        Seen seen;
        seePainted(seen, [] {
            child.draw();
            itemBar.draw();
            cursor.draw();
        });
        const StageFiles files = stageFiles(n);
        EXPECT_FALSE(seen.slots.empty());
        int first = 0, all = 0;
        for (int slot = 0; slot < SpriteCount; ++slot) {
            first += files.firstFrame[slot];
            all += files.sprites[slot];
            if (files.firstFrame[slot]) {
                EXPECT_TRUE(files.sprites[slot]) << spritePaths[slot];
            }
        }
        for (int slot : seen.slots) EXPECT_TRUE(files.firstFrame[slot]) << spritePaths[slot];
        EXPECT_TRUE(files.firstFrame[SlotPalette] && files.firstFrame[SlotWhitescreen]);
        EXPECT_LT(first, all);
    }
}

// The plan asks for play's first frame first: the first stage's room and first-frame sprites
// before its other files, which are asked for with the next stage's.
TEST(LoadPlan, AsksForPlaysFirstFrameFirst) {
    bool restBegun = false;
    int first = 0, rest = 0;
    for (const PlannedFile& file : loadPlan()) {
        if (file.stage != 1) continue;
        if (file.firstFrame) {
            EXPECT_FALSE(restBegun) << file.path << " after the stage's other files";
            EXPECT_EQ(requestStage(file), 1) << file.path;
            ++first;
        } else {
            restBegun = true;
            EXPECT_EQ(requestStage(file), 2) << file.path;
            ++rest;
        }
    }
    EXPECT_EQ(first, 7) << "the room, the bar, two items, the body, the face and the fade's white";
    EXPECT_GT(rest, 0);
}

TEST(StageAfter, FollowsTheFades) {
    const int cases[][2] = {{0, 1}, {Baby, 2}, {Tween, 3}, {Teen, 4}, {Finale, 5}};
    for (const auto& c : cases) EXPECT_EQ(stageAfter(c[0]), c[1]) << c[0];
    EXPECT_FALSE(stageFiles(0).music);
    EXPECT_FALSE(stageFiles(5).sprites[SlotPalette]);
}
