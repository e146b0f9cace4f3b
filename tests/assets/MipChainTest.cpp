// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Mipmap chains built on the CPU: every level down to 1 by 1, each the 2 by 2 average of the
// level above, and uploaded they are what the driver's own mipmap generation makes.
#include "assets/MipChain.h"

#include "support/GlContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Builds chains from small generated pictures and checks their sizes and texels, then uploads them
// and reads the textures back. A per-channel function supplies the pixels, pushed row by row as
// interleaved RGBA, the layout that the OpenGL calls here read and write. The first three tests
// need no OpenGL; the last two need a context and delete the textures they make.
PngImage picture(int w, int h, unsigned char (*value)(int x, int y, int c)) {
    PngImage image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) image.pixels.push_back(value(x, y, c));
    return image;
}

unsigned char stripes(int x, int y, int c) {
    // Wraps at 256, so neighbouring texels can jump sharply and the channels differ. At x 6, y 3,
    // channel 0 the sum is 261, which gives 5.
    return (unsigned char)((x * 40 + y * 7 + c * 60) % 256);
}

} // namespace

TEST(MipChain, EveryLevelDownToOnePixelHalvingEachSide) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> sizes;
    };
    // An odd side halves rounding down, 5 to 2 and 3 to 1, and a side already at 1 stays there
    // while the other shrinks.
    const Case cases[] = {
        {8, 6, {{8, 6}, {4, 3}, {2, 1}, {1, 1}}},
        {1, 4, {{1, 4}, {1, 2}, {1, 1}}},
        {5, 5, {{5, 5}, {2, 2}, {1, 1}}},
        {1, 1, {{1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        MipChain chain;
        buildMipChain(picture(c.w, c.h, stripes), chain);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same
        // count.
        ASSERT_EQ(chain.levels.size(), c.sizes.size());
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            EXPECT_EQ(chain.levels[i].width, c.sizes[i].first);
            EXPECT_EQ(chain.levels[i].height, c.sizes[i].second);
            EXPECT_EQ(chain.levels[i].pixels.size(),
                      std::size_t(c.sizes[i].first * c.sizes[i].second * 4));
        }
    }
    MipChain empty;
    // A picture without pixels gives no levels at all, not a single empty one.
    buildMipChain(PngImage{}, empty);
    EXPECT_TRUE(empty.levels.empty());
}

TEST(MipChain, WithoutSmallerLevelsOnlyThePictureItself) {
    const PngImage base = picture(8, 6, stripes);
    MipChain chain;
    // Hands over a copy, because the base's pixels are compared with the result afterwards.
    buildMipChain(PngImage(base), chain, false);
    ASSERT_EQ(chain.levels.size(), 1u);
    EXPECT_EQ(chain.levels[0].width, 8);
    EXPECT_EQ(chain.levels[0].height, 6);
    EXPECT_EQ(chain.levels[0].pixels, base.pixels);
}

TEST(MipChain, EachTexelIsTheRoundedAverageOfTheFourAbove) {
    // Two by two: the one texel below averages all four, channel by channel, rounding half up.
    PngImage image;
    image.width = image.height = 2;
    image.pixels = {0, 10, 255, 1, 1, 20, 255, 2, 2, 30, 0, 3, 3, 41, 0, 4};
    MipChain chain;
    buildMipChain(std::move(image), chain);
    ASSERT_EQ(chain.levels.size(), 2u);
    // The channel sums are 6, 101, 510 and 10. Their quarters 1.5, 25.25, 127.5 and 2.5 become 2,
    // 25, 128 and 3, so both a half and a smaller fraction are covered.
    const std::vector<unsigned char> expected = {2, 25, 128, 3};
    EXPECT_EQ(chain.levels[1].pixels, expected);
}

TEST(MipChain, UploadedLevelsMatchTheDriversOwnAndOnlyTheBaseIsSampled) {
    REQUIRE_GL();
    // Both sides are powers of two, so no level drops an odd row or column: 64x32 halves evenly to
    // 2x1 and ends at 1x1, seven levels in all.
    const PngImage image = picture(64, 32, stripes);
    MipChain chain;
    buildMipChain(PngImage(image), chain);
    const GLuint ours = uploadMipChain(chain, GL_CLAMP, GL_LINEAR, GL_LINEAR);
    ASSERT_GT(ours, 0u);

    GLuint driver = 0;
    glGenTextures(1, &driver);
    glBindTexture(GL_TEXTURE_2D, driver);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Has to be set before the base level is uploaded, as that upload is what makes the driver
    // generate the smaller levels.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());

    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (std::size_t level = 0; level < chain.levels.size(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const PngImage& mine = chain.levels[level];
        std::vector<unsigned char> a(mine.pixels.size()), b(mine.pixels.size());
        glBindTexture(GL_TEXTURE_2D, ours);
        glGetTexImage(GL_TEXTURE_2D, GLint(level), GL_RGBA, GL_UNSIGNED_BYTE, a.data());
        glBindTexture(GL_TEXTURE_2D, driver);
        glGetTexImage(GL_TEXTURE_2D, GLint(level), GL_RGBA, GL_UNSIGNED_BYTE, b.data());
        // Our own texture must come back byte for byte; only the driver's is given leeway, one
        // step per channel, for rounding differently.
        EXPECT_EQ(a, mine.pixels);
        int worst = 0;
        for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
        EXPECT_LE(worst, 1) << "differs from the driver's mipmap";
    }
    glBindTexture(GL_TEXTURE_2D, ours);
    GLint minFilter = 0, wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    // Plain linear minification reads level 0 alone, so the smaller levels are stored but not
    // sampled.
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(wrap, GL_CLAMP);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &ours);
    glDeleteTextures(1, &driver);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(MipChain, UploadTakesTheCallersWrapAndFilters) {
    REQUIRE_GL();
    MipChain chain;
    buildMipChain(picture(4, 4, stripes), chain);
    const GLuint texture = uploadMipChain(chain, GL_REPEAT, GL_NEAREST, GL_NEAREST);
    ASSERT_NE(texture, 0u);
    glBindTexture(GL_TEXTURE_2D, texture);
    const struct {
        GLenum name;
        GLint value;
    } expected[] = {{GL_TEXTURE_WRAP_S, GL_REPEAT},
                    {GL_TEXTURE_WRAP_T, GL_REPEAT},
                    {GL_TEXTURE_MIN_FILTER, GL_NEAREST},
                    {GL_TEXTURE_MAG_FILTER, GL_NEAREST}};
    for (const auto& e : expected) {
        // Starts at a value that none of the expected settings has, so a query that writes nothing
        // fails the comparison.
        GLint value = -1;
        glGetTexParameteriv(GL_TEXTURE_2D, e.name, &value);
        EXPECT_EQ(value, e.value) << std::hex << e.name;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
    // An empty chain gives 0, the name OpenGL never hands out for a texture, so there is nothing
    // to delete here.
    EXPECT_EQ(uploadMipChain(MipChain{}, GL_CLAMP, GL_LINEAR, GL_LINEAR), 0u) << "no picture";
}
