// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Sprites, as the loader that runs while the title shows makes them: one display list per
// picture, each binding its own texture (or texture 0 when the picture cannot be loaded) and
// drawing the picture upright on a unit square; and every picture and sound the game names in
// once loading is done.
#include "assets/SpriteRegistry.h"

#include "assets/AssetLoader.h"
#include "assets/Backdrop.h"
#include "assets/PngImage.h"
#include "assets/ScratchDir.h"
#include "assets/SoundBank.h"
#include "stage/StageFiles.h"
#include "support/GlContext.h"
#include "support/Loading.h"
#include "support/TestPictures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The first texel of a texture, as 0xRRGGBB.
std::uint32_t firstTexel(GLint texture) {
    Bytes texels(64 * 4);
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    if (w * h * 4 > int(texels.size())) texels.resize(std::size_t(w * h * 4));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return (std::uint32_t(texels[0]) << 16) | (std::uint32_t(texels[1]) << 8) | texels[2];
}

std::uint32_t slotColour(int slot) {
    return (std::uint32_t(slot * 5) << 16) | (std::uint32_t(255 - slot * 5) << 8) | 0x40;
}

// Ways a picture can be unusable, used in turn for the slots left without a good picture.
enum class Breakage { Missing, Empty, Text, Truncated };

void writeBroken(const char* path, Breakage how) {
    const Bytes good = solidPng(4, 4, 0x808080);
    switch (how) {
    case Breakage::Missing:
        break;
    case Breakage::Empty:
        writeFile(path, {});
        break;
    case Breakage::Text:
        writeFile(path, {'n', 'o', 't', ' ', 'p', 'n', 'g'});
        break;
    case Breakage::Truncated:
        writeFile(path, Bytes(good.begin(), good.begin() + good.size() / 2));
        break;
    }
}

} // namespace

TEST(SpriteRegistry, EverySlotGetsASpriteWhenNoPictureExists) {
    REQUIRE_GL();
    ScratchDir dir; // no picture in ./images
    ASSERT_TRUE(loadPicturesOnly(1));
    const SpriteRegistry& registry = *spriteRegistry;
    std::set<int> lists;
    for (int slot = 0; slot < SpriteCount; ++slot) {
        SCOPED_TRACE(spritePaths[slot]);
        ASSERT_GE(registry.slots[slot], 0);
        EXPECT_TRUE(glIsList(GLuint(registry.slots[slot])));
        EXPECT_EQ(textureBoundBy(registry.slots[slot]), 0);
        lists.insert(registry.slots[slot]);
    }
    EXPECT_EQ(lists.size(), std::size_t(SpriteCount));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(SpriteRegistry, EachPictureGetsItsOwnTextureAndBrokenOnesDoNotStopTheRest) {
    REQUIRE_GL();
    ScratchDir dir;
    // Every third slot has a broken picture, each kind of breakage in turn; the others a
    // picture of a colour of their own.
    const Breakage kinds[] = {Breakage::Missing, Breakage::Empty, Breakage::Text,
                              Breakage::Truncated};
    for (int slot = 0; slot < SpriteCount; ++slot) {
        if (slot % 3 == 1)
            writeBroken(spritePaths[slot], kinds[(slot / 3) % 4]);
        else
            writeFile(spritePaths[slot], solidPng(2, 2, slotColour(slot)));
    }
    ASSERT_TRUE(loadPicturesOnly(2));
    std::set<GLint> textures;
    for (int slot = 0; slot < SpriteCount; ++slot) {
        SCOPED_TRACE(spritePaths[slot]);
        ASSERT_GE(spriteRegistry->slots[slot], 0);
        const GLint texture = textureBoundBy(spriteRegistry->slots[slot]);
        if (slot % 3 == 1) {
            EXPECT_EQ(texture, 0);
            continue;
        }
        ASSERT_GT(texture, 0);
        EXPECT_EQ(firstTexel(texture), slotColour(slot));
        EXPECT_TRUE(textures.insert(texture).second) << "texture shared with another slot";
    }
}

TEST(AssetLoader, TitleFirstThenEveryPictureUnderTheIdsLoadingAlwaysGave) {
    REQUIRE_GL();
    setenv("SDL_AUDIODRIVER", "none-such", 1); // pictures only: the bank stays closed
    const Breakage kinds[] = {Breakage::Missing, Breakage::Empty, Breakage::Text,
                              Breakage::Truncated};
    for (int threads : {0, 1, 3}) {
        SCOPED_TRACE("worker threads: " + std::to_string(threads));
        ScratchDir dir;
        for (int i = 0; i < 4; ++i)
            writeFile(backdropPaths[i], solidPng(4, 3, 0x102030u * (i + 1)));
        for (int slot = 0; slot < SpriteCount; ++slot) {
            if (slot % 3 == 1)
                writeBroken(spritePaths[slot], kinds[(slot / 3) % 4]);
            else
                writeFile(spritePaths[slot], solidPng(2, 2, slotColour(slot)));
        }
        Backdrop& backdrop = Backdrop::instance();
        for (int Backdrop::*sprite : backdropSprites) backdrop.*sprite = -1;

        loadTitle(loadPlan());
        // The title is in; every other sprite has its id but draws nothing yet.
        EXPECT_EQ(firstTexel(textureBoundBy(backdrop.titleScreen)), 0x102030u * 4);
        EXPECT_EQ(textureBoundBy(backdrop.babyRoom), -1);
        EXPECT_EQ(textureBoundBy((*spriteRegistry)[SlotBabyBody]), -1);
        EXPECT_FALSE(loadingDone());
        // Ids one after another in the historical order: the backdrop's, then the registry's.
        std::vector<int> ids;
        for (int Backdrop::*sprite : backdropSprites) ids.push_back(backdrop.*sprite);
        forEachSlotInLoadOrder([&](SpriteSlot slot) { ids.push_back((*spriteRegistry)[slot]); });
        for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_EQ(ids[i], ids[i - 1] + 1) << i;

        ASSERT_TRUE(runLoader(threads));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(firstTexel(textureBoundBy(backdrop.*backdropSprites[i])),
                      0x102030u * (i + 1));
        for (int slot = 0; slot < SpriteCount; ++slot) {
            SCOPED_TRACE(spritePaths[slot]);
            const GLint texture = textureBoundBy(spriteRegistry->slots[slot]);
            if (slot % 3 == 1) {
                EXPECT_EQ(texture, 0);
                continue;
            }
            ASSERT_GT(texture, 0);
            EXPECT_EQ(firstTexel(texture), slotColour(slot));
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        stopLoading();
    }
}

namespace {

// The first level of a texture, as RGBA bytes, and its size.
PngImage textureImage(GLint texture) {
    PngImage image;
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &image.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &image.height);
    image.pixels.resize(std::size_t(image.width) * std::size_t(image.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return image;
}

// Whether a sprite shows exactly the picture in the file.
::testing::AssertionResult showsFile(int sprite, const char* path) {
    const GLint texture = textureBoundBy(sprite);
    if (texture <= 0) return ::testing::AssertionFailure() << "no picture";
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    PngImage file;
    if (!readPngFile(path, largest, file)) return ::testing::AssertionFailure() << "unreadable";
    const PngImage shown = textureImage(texture);
    if (shown.width != file.width || shown.height != file.height || shown.pixels != file.pixels)
        return ::testing::AssertionFailure() << "another picture";
    return ::testing::AssertionSuccess();
}

// Whether the bank holds exactly the effect in the file, as the output decodes it.
::testing::AssertionResult holdsFile(int id, const char* path) {
    const Mix_Chunk* held = SoundBank::instance().samples[id];
    if (!held) {
        // Whether the file fails alone too, or failed only in the loader's threads.
        Mix_Chunk* alone = readSoundEffect(path);
        const bool loadsAlone = alone != nullptr;
        releaseSoundEffect(alone);
        return ::testing::AssertionFailure()
               << "no sound; read alone, the file " << (loadsAlone ? "loads" : "fails too: ")
               << (loadsAlone ? "" : Mix_GetError());
    }
    Mix_Chunk* file = readSoundEffect(path);
    if (!file) return ::testing::AssertionFailure() << "unreadable";
    const bool same =
        held->alen == file->alen && std::memcmp(held->abuf, file->abuf, file->alen) == 0;
    releaseSoundEffect(file);
    if (!same) return ::testing::AssertionFailure() << "another sound";
    return ::testing::AssertionSuccess();
}

// Shuts the output the test opened, so that a later child process can open its own.
void closeSoundOutput() {
    SoundBank& bank = SoundBank::instance();
    for (Mix_Chunk* sample : bank.samples) releaseSoundEffect(sample);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    bank = SoundBank{};
}

} // namespace

TEST(AssetLoader, EverySoundAndPictureTheGameNamesIsInOnceLoadingIsDone) {
    REQUIRE_GL();
    const char* source = std::getenv("CRADLEWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "CRADLEWICK_SOURCE_DIR names the game's files";
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(source); // the game's own pictures and sounds
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Backdrop& backdrop = Backdrop::instance();
    for (int Backdrop::*sprite : backdropSprites) backdrop.*sprite = -1;

    loadTitle(loadPlan());
    ASSERT_TRUE(runLoader(2));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(showsFile(backdrop.*backdropSprites[i], backdropPaths[i])) << backdropPaths[i];
    for (int slot = 0; slot < SpriteCount; ++slot)
        EXPECT_TRUE(showsFile((*spriteRegistry)[SpriteSlot(slot)], spritePaths[slot]))
            << spritePaths[slot];
    ASSERT_TRUE(SoundBank::instance().open) << "no sound output to load the effects for";
    EXPECT_EQ(SoundBank::instance().samples[0], nullptr) << "id 0 is no sound";
    for (int id = 1; id < soundIdCount; ++id)
        EXPECT_TRUE(holdsFile(id, soundPaths[id])) << soundPaths[id];

    stopLoading();
    closeSoundOutput();
    std::filesystem::current_path(before);
}

TEST(AssetLoader, ABeginOnEveryTitleFrameLoadsNothingTwice) {
    REQUIRE_GL();
    ScratchDir dir;
    for (int slot = 0; slot < SpriteCount; ++slot)
        writeFile(spritePaths[slot], solidPng(2, 2, slotColour(slot)));
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    loadTitle(loadPlan());
    // The title screen asks on every frame, during the loading and after it.
    beginLoading(1);
    beginLoading(1);
    ASSERT_TRUE(runLoader(1));
    std::vector<GLint> textures;
    for (int slot = 0; slot < SpriteCount; ++slot) {
        SCOPED_TRACE(spritePaths[slot]);
        textures.push_back(textureBoundBy(spriteRegistry->slots[slot]));
        ASSERT_GT(textures.back(), 0);
        EXPECT_EQ(firstTexel(textures.back()), slotColour(slot));
    }
    EXPECT_EQ(std::set<GLint>(textures.begin(), textures.end()).size(), textures.size());

    // Once everything is in: nothing is queued or loaded again.
    beginLoading(1);
    EXPECT_TRUE(loadingDone());
    EXPECT_TRUE(loadingStep());
    for (int slot = 0; slot < SpriteCount; ++slot)
        EXPECT_EQ(textureBoundBy(spriteRegistry->slots[slot]), textures[std::size_t(slot)])
            << spritePaths[slot];
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    stopLoading();
}

TEST(CompileSprite, BindsTheTextureItIsGivenAndTextureZeroForAMissingPicture) {
    REQUIRE_GL();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    const int list = int(glGenLists(1)), missing = int(glGenLists(1));
    compileSprite(list, int(texture));
    compileSprite(missing, 0);
    EXPECT_EQ(textureBoundBy(list), GLint(texture));
    EXPECT_EQ(textureBoundBy(missing), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

namespace {

// 8 x 6 texels: a colour of its own in each corner texel, grey elsewhere.
std::uint32_t cornerTexels(int x, int y, int w, int h) {
    if (x == 0 && y == 0) return 0xff0000ff;         // top left: red
    if (x == w - 1 && y == 0) return 0x00ff00ff;     // top right: green
    if (x == 0 && y == h - 1) return 0x0000ffff;     // bottom left: blue
    if (x == w - 1 && y == h - 1) return 0xffff00ff; // bottom right: yellow
    return 0x808080ff;
}

struct WindowPoint {
    const char* where;
    int wx, wy;           // window pixel, origin top left
    std::uint32_t colour; // 0xRRGGBB
};

bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = int((a >> shift) & 0xff) - int((b >> shift) & 0xff);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

} // namespace

TEST(SpriteRendering, PictureAtFullRoomSizeCoversTheWindowUpright) {
    REQUIRE_GL();
    ScratchDir dir;
    // The title picture, which the loader makes before anything else.
    writeFile(backdropPaths[3], encodePng(8, 6, cornerTexels));
    Backdrop::instance().titleScreen = -1;
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    loadTitle(loadPlan());
    stopLoading();
    const int list = Backdrop::instance().titleScreen;
    ASSERT_GT(textureBoundBy(list), 0);

    clearFrame();
    drawSprite(-1); // draws nothing
    for (const WindowPoint p : {WindowPoint{"top left", 0, 0, 0},
                                {"centre", 512, 384, 0},
                                {"bottom right", 1023, 767, 0}})
        EXPECT_EQ(pixelAt(p.wx, p.wy), 0xffffffu) << "-1 drew something at " << p.where;

    clearFrame();
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glPushMatrix();
    glTranslatef(0, 37.5f, 0);
    glScalef(100, 75, 1);
    drawSprite(list);
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);

    // Each texel is 128 x 128 window pixels; the centres of the corner texels show their
    // colours, the centres of their neighbours grey.
    const WindowPoint texelCentres[] = {
        {"top left", 64, 64, 0xff0000},
        {"top right", 960, 64, 0x00ff00},
        {"bottom left", 64, 704, 0x0000ff},
        {"bottom right", 960, 704, 0xffff00},
        {"right of top left", 192, 64, 0x808080},
        {"below top left", 64, 192, 0x808080},
        {"left of bottom right", 832, 704, 0x808080},
        {"above bottom right", 960, 576, 0x808080},
    };
    for (const WindowPoint& p : texelCentres)
        EXPECT_TRUE(near(pixelAt(p.wx, p.wy), p.colour, 4))
            << p.where << ": 0x" << std::hex << pixelAt(p.wx, p.wy);

    // The outermost window pixels are covered too: the corner's colour, at most darkened by
    // the clamped edge, never the white of the clear.
    const WindowPoint windowCorners[] = {{"top left", 0, 0, 0xff0000},
                                         {"top right", 1023, 0, 0x00ff00},
                                         {"bottom left", 0, 767, 0x0000ff},
                                         {"bottom right", 1023, 767, 0xffff00}};
    for (const WindowPoint& p : windowCorners) {
        const std::uint32_t seen = pixelAt(p.wx, p.wy);
        for (int shift = 0; shift <= 16; shift += 8) {
            const int want = int((p.colour >> shift) & 0xff), got = int((seen >> shift) & 0xff);
            if (want == 0)
                EXPECT_LE(got, 4) << p.where << ": 0x" << std::hex << seen;
            else
                EXPECT_GE(got, 0x40) << p.where << ": 0x" << std::hex << seen;
        }
    }
}
