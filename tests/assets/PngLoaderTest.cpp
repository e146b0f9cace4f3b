// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture loader: every kind of PNG the game may meet comes out as RGBA, top row first,
// in a clamped, linearly filtered texture of one level; anything else gives texture 0. The
// textures are made by the game's loader, as sprites' pictures.
#include "assets/PngImage.h"

#include "assets/ScratchDir.h"
#include "assets/SpriteRegistry.h"
#include "support/GlContext.h"
#include "support/Loading.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A PNG written with libpng's full interface, so that every colour type, bit depth and
// interlacing can be made; rows are given as PNG stores them (packed, big-endian).
struct RawPng {
    // Sides in pixels; encodeRaw uses them both for the header and to work out how many bytes rows
    // must hold.
    int width, height;
    int colorType;
    int bitDepth;
    bool interlaced;
    Bytes rows; // height rows of png rowbytes each
    // Left empty for types without a palette: encodeRaw then writes no PLTE chunk.
    std::vector<png_color> palette;
    // One alpha per palette entry, from entry 0 on. It may be shorter than the palette, and the
    // entries past its end are opaque.
    Bytes paletteAlpha;
};

// libpng's write callback. It is called many times for one picture, so each piece is appended to
// the vector that encodeRaw registered as the io pointer.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Builds the file in memory, giving an empty vector and a test failure when libpng reports an
// error or the rows don't fit the header. libpng reports errors by jumping back to the setjmp, so
// both vectors are constructed before it: a jump then skips no destructor.
Bytes encodeRaw(const RawPng& p) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rowPointers(std::size_t(p.height));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng refused a test picture";
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(p.width), png_uint_32(p.height), p.bitDepth, p.colorType,
                 p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!p.palette.empty()) png_set_PLTE(png, info, p.palette.data(), int(p.palette.size()));
    if (!p.paletteAlpha.empty())
        png_set_tRNS(png, info, p.paletteAlpha.data(), int(p.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    // Known only once the header is set, since it depends on colour type and depth: 4 grey pixels
    // of 2 bits take 1 byte, 9 RGB pixels of 8 bits take 27. The check below keeps the row
    // pointers inside p.rows.
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    if (p.rows.size() != rowBytes * std::size_t(p.height)) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "test picture rows have the wrong size";
        return {};
    }
    for (int y = 0; y < p.height; ++y)
        rowPointers[std::size_t(y)] = const_cast<png_bytep>(&p.rows[std::size_t(y) * rowBytes]);
    // Takes whole rows even for an interlaced picture; libpng picks out the pixels of each Adam7
    // pass itself.
    png_write_image(png, rowPointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit without a table. 0u - (crc & 1u) is all
// ones when the low bit is set and zero otherwise, so the polynomial is mixed in only for a set
// bit.
std::uint32_t crc32Of(const unsigned char* data, std::size_t length) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(unsigned char* at, std::uint32_t value) {
    at[0] = (value >> 24) & 0xff;
    at[1] = (value >> 16) & 0xff;
    at[2] = (value >> 8) & 0xff;
    at[3] = value & 0xff;
}

// Each byte is widened before its shift, as a top byte of 0x80 or more would not fit a signed int
// when shifted by 24.
std::uint32_t getBigEndian(const unsigned char* at) {
    return (std::uint32_t(at[0]) << 24) | (std::uint32_t(at[1]) << 16) |
           (std::uint32_t(at[2]) << 8) | at[3];
}

// Offset of the first chunk of the given type (its length field), or 0.
std::size_t findChunk(const Bytes& png, const char* type) {
    // Chunks begin after the 8-byte signature, which is why 0 can stand for "not found".
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        if (std::string(reinterpret_cast<const char*>(&png[at + 4]), 4) == type) return at;
        // A chunk is 4 bytes of length, 4 of type, the data and 4 of CRC, and the length field
        // counts the data alone. IHDR at 8 holds 13 bytes, so the next chunk is at 8 + 12 + 13 =
        // 33.
        at += 12 + getBigEndian(&png[at]);
    }
    return 0;
}

// Recomputes the CRC of the chunk at offset, so that only the change made is wrong.
void fixCrc(Bytes& png, std::size_t chunk) {
    const std::uint32_t length = getBigEndian(&png[chunk]);
    // The CRC covers type and data but not the length field, and is stored right after the data.
    // For IHDR at 8 that is 17 bytes from offset 12, with the result at 29.
    putBigEndian(&png[chunk + 8 + length], crc32Of(&png[chunk + 4], 4 + length));
}

// Works on its own copy and changes only the size claimed in IHDR; the compressed data stays that
// of the original picture. With the CRC made right again, a decoder has to judge the size itself
// instead of stopping at a checksum error.
Bytes withHeaderSize(Bytes png, std::uint32_t width, std::uint32_t height) {
    const std::size_t ihdr = findChunk(png, "IHDR");
    putBigEndian(&png[ihdr + 8], width);
    putBigEndian(&png[ihdr + 12], height);
    fixCrc(png, ihdr);
    return png;
}

// Puts the bytes together in memory order, so the value reads 0xRRGGBBAA whatever the byte order
// of the machine.
std::uint32_t rgba(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

std::vector<std::uint32_t> asRgba(const Bytes& pixels) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) out.push_back(rgba(&pixels[i]));
    return out;
}

// A colour for each quarter of the picture, so that a flip or a swap of channels shows. In a 6 x 4
// picture the right half starts at x = 3 and the bottom half at y = 2; the bottom right quarter is
// half transparent.
std::uint32_t cornerColour(int x, int y, int w, int h) {
    const bool right = x >= w / 2, bottom = y >= h / 2;
    if (!right && !bottom) return 0xff0000ff;
    if (right && !bottom) return 0x00ff00ff;
    if (!right) return 0x0000ffff;
    return 0xffff0080;
}

// Red tells the column and green the row, so a misplaced pixel can be recognised: (2, 4) gives
// 0x28507fff. The factor 20 fits a byte up to position 12.
std::uint32_t byPosition(int x, int y, int, int) {
    return (std::uint32_t(x * 20) << 24) | (std::uint32_t(y * 20) << 16) | 0x7f00u | 0xffu;
}

// 9 x 9 RGB, each pixel telling its own position, Adam7-interlaced so that every pass
// holds pixels.
RawPng interlacedRgb() {
    RawPng p{9, 9, PNG_COLOR_TYPE_RGB, 8, true, {}, {}, {}};
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            p.rows.insert(p.rows.end(), {Bytes::value_type(x * 25), Bytes::value_type(y * 25), 9});
    return p;
}

// What interlacedRgb must decode to, in plain row order and with full alpha added; the two
// formulas have to change together. Pixel (8, 1) is 0xc81909ff.
std::vector<std::uint32_t> interlacedRgbPixels() {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            out.push_back((std::uint32_t(x * 25) << 24) | (std::uint32_t(y * 25) << 16) | 0x09ffu);
    return out;
}

struct GoodPicture {
    const char* name;
    Bytes png;
    int width, height;
    std::vector<std::uint32_t> pixels; // expected RGBA, 0xRRGGBBAA, top row first
};

// Used by the decoding test, whose limit is 64 a side, and by the upload test, which puts case i
// in sprite slot i. A new case must keep within that limit and takes one more slot.
std::vector<GoodPicture> goodPictures() {
    std::vector<GoodPicture> cases;
    cases.push_back({"grey 8-bit",
                     encodeRaw({2, 2, PNG_COLOR_TYPE_GRAY, 8, false, {0, 85, 170, 255}, {}, {}}),
                     2,
                     2,
                     {0x000000ff, 0x555555ff, 0xaaaaaaff, 0xffffffff}});
    // Four 2-bit levels packed in one byte: 00 01 10 11.
    cases.push_back({"grey 2-bit",
                     encodeRaw({4, 1, PNG_COLOR_TYPE_GRAY, 2, false, {0x1b}, {}, {}}),
                     4,
                     1,
                     {0x000000ff, 0x555555ff, 0xaaaaaaff, 0xffffffff}});
    // The first pixel is fully transparent and still has to keep its grey of 200 (0xc8): colour is
    // not to be cleared or multiplied by alpha.
    cases.push_back(
        {"grey with alpha",
         encodeRaw({2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {200, 0, 40, 128}, {}, {}}),
         2,
         1,
         {0xc8c8c800, 0x28282880}});
    // The indices are out of order, so a decoder that ignores them fails. Only entries 0 and 1
    // have an alpha; entry 2, used by the first pixel, must come out opaque, while entry 1 gets 77
    // (0x4d).
    cases.push_back({"palette with transparency",
                     encodeRaw({3,
                                1,
                                PNG_COLOR_TYPE_PALETTE,
                                8,
                                false,
                                {2, 0, 1},
                                {{255, 0, 0}, {0, 128, 0}, {10, 20, 30}},
                                {0, 77}}),
                     3,
                     1,
                     {0x0a141eff, 0xff000000, 0x0080004d}});
    // Two 4-bit indices in one byte.
    cases.push_back(
        {"palette 4-bit",
         encodeRaw(
             {2, 1, PNG_COLOR_TYPE_PALETTE, 4, false, {0x10}, {{1, 2, 3}, {250, 240, 230}}, {}}),
         2,
         1,
         {0xfaf0e6ff, 0x010203ff}});
    // Every sample a multiple of 257, so the 8-bit value is exactly its high byte.
    cases.push_back({"RGBA 16-bit",
                     encodeRaw({2,
                                1,
                                PNG_COLOR_TYPE_RGB_ALPHA,
                                16,
                                false,
                                {0x80, 0x80, 0x40, 0x40, 0xc0, 0xc0, 0xff, 0xff, 0x20, 0x20, 0xff,
                                 0xff, 0x00, 0x00, 0x80, 0x80},
                                {},
                                {}}),
                     2,
                     1,
                     {0x8040c0ff, 0x20ff0080}});
    cases.push_back(
        {"grey 16-bit",
         encodeRaw({2, 1, PNG_COLOR_TYPE_GRAY, 16, false, {0x80, 0x80, 0x33, 0x33}, {}, {}}),
         2,
         1,
         {0x808080ff, 0x333333ff}});
    cases.push_back(
        {"RGB without alpha",
         encodeRaw({2, 1, PNG_COLOR_TYPE_RGB, 8, false, {1, 2, 3, 250, 251, 252}, {}, {}}),
         2,
         1,
         {0x010203ff, 0xfafbfcff}});
    // The file stores the pixels pass by pass, yet they are expected in ordinary row order.
    cases.push_back({"interlaced RGB", encodeRaw(interlacedRgb()), 9, 9, interlacedRgbPixels()});
    {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) pixels.push_back(cornerColour(x, y, 6, 4));
        cases.push_back({"RGBA, wider than tall", encodePng(6, 4, cornerColour), 6, 4, pixels});
    }
    {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x) pixels.push_back(byPosition(x, y, 3, 5));
        cases.push_back({"RGBA, taller than wide", encodePng(3, 5, byPosition), 3, 5, pixels});
    }
    return cases;
}

// Asks about the texture bound at the moment, so the caller binds first. A failed query leaves -1,
// which matches no expected value.
GLint textureInt(GLenum name) {
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// Like textureInt, for one level of the bound texture; a level that was given no image reports a
// width of 0.
GLint levelInt(int level, GLenum name) {
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

// The texture the loader gave a sprite slot's picture; 0 when it could not be loaded.
GLuint textureOf(int slot) { return GLuint(textureBoundBy((*spriteRegistry)[SpriteSlot(slot)])); }

GLint maxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

} // namespace

TEST(PngDecoding, EveryKindOfPictureComesOutAsRgbaTopRowFirst) {
    for (const GoodPicture& c : goodPictures()) {
        SCOPED_TRACE(c.name);
        PngImage image;
        // No test picture has a side above 9, so the limit of 64 plays no part here.
        ASSERT_TRUE(decodePng(c.png.data(), c.png.size(), 64, image));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(asRgba(image.pixels), c.pixels);
    }
}

// The limit applies to each side: 16 passes at 16 and fails at 15, tried once as the width and
// once as the height.
TEST(PngDecoding, SizeLimitIsInclusive) {
    const Bytes png = solidPng(16, 3, 0x123456);
    PngImage image;
    EXPECT_TRUE(decodePng(png.data(), png.size(), 16, image));
    EXPECT_FALSE(decodePng(png.data(), png.size(), 15, image));
    const Bytes tall = solidPng(3, 16, 0x123456);
    EXPECT_TRUE(decodePng(tall.data(), tall.size(), 16, image));
    EXPECT_FALSE(decodePng(tall.data(), tall.size(), 15, image));
}

TEST(PictureLoading, UploadsEveryKindOfPictureClampedLinearAsItsBaseLevelOnly) {
    REQUIRE_GL();
    ScratchDir dir;
    const std::vector<GoodPicture> cases = goodPictures();
    // The index ties file, slot and expected pixels together: case i is written to path i and read
    // back through textureOf(i).
    for (std::size_t i = 0; i < cases.size(); ++i) writeFile(spritePaths[i], cases[i].png);
    ASSERT_TRUE(loadPicturesOnly(1));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const GoodPicture& c = cases[i];
        SCOPED_TRACE(c.name);
        const GLuint texture = textureOf(int(i));
        ASSERT_NE(texture, 0u);
        glBindTexture(GL_TEXTURE_2D, texture);
        EXPECT_EQ(textureInt(GL_TEXTURE_WRAP_S), GL_CLAMP);
        EXPECT_EQ(textureInt(GL_TEXTURE_WRAP_T), GL_CLAMP);
        EXPECT_EQ(textureInt(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        EXPECT_EQ(textureInt(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        // These two must stop the test on a mismatch: glGetTexImage writes as much as the texture
        // holds, and the buffer below is sized from the expected picture.
        ASSERT_EQ(levelInt(0, GL_TEXTURE_WIDTH), c.width);
        ASSERT_EQ(levelInt(0, GL_TEXTURE_HEIGHT), c.height);
        // Nothing below the base level: GL_LINEAR never samples one.
        if (c.width > 1 || c.height > 1) {
            EXPECT_EQ(levelInt(1, GL_TEXTURE_WIDTH), 0);
        }
        Bytes uploaded(std::size_t(c.width) * std::size_t(c.height) * 4);
        // Rows are to be packed without gaps. With an alignment of 8, the 12-byte rows of the
        // 3-wide picture would be padded to 16 and overrun the buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, uploaded.data());
        // Row 0 of the texture (t = 0) is the picture's top row.
        EXPECT_EQ(asRgba(uploaded), c.pixels);
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST(PictureLoading, PicturesUpToTheLargestTextureLoadAndLargerOnesAreRefused) {
    REQUIRE_GL();
    ScratchDir dir;
    const int largest = maxTextureSize();
    ASSERT_GT(largest, 0);
    struct Case {
        int width, height;
        bool loads;
    };
    // Both sides of the limit in each direction, one pixel thick so that even the largest picture
    // stays small in memory.
    const Case cases[] = {Case{largest, 1, true}, Case{1, largest, true},
                          Case{largest + 1, 1, false}, Case{1, largest + 1, false}};
    for (int i = 0; i < 4; ++i)
        writeFile(spritePaths[i], solidPng(cases[i].width, cases[i].height, 0x808080));
    // Loading as a whole succeeds although two of the pictures are refused.
    ASSERT_TRUE(loadPicturesOnly(1));
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(textureOf(i) != 0, c.loads);
    }
    // Handing GL a texture above its limit would raise GL_INVALID_VALUE, so this also tells that
    // no such error was left behind.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

namespace {

struct BadFile {
    const char* name;
    bool write; // false: the path is left missing
    Bytes bytes;
};

std::vector<BadFile> badFiles() {
    // Small enough for the limit of 64 in the decoding test, so the cases that keep this header
    // are refused for their damage and not for their size.
    const Bytes good = solidPng(8, 8, 0x20a040);
    std::vector<BadFile> cases;
    cases.push_back({"missing file", false, {}});
    cases.push_back({"empty file", true, {}});
    cases.push_back({"only the signature", true, Bytes(good.begin(), good.begin() + 8)});
    // Signature, IHDR's length and type, and the width make 20 bytes, so the file ends just before
    // the height.
    cases.push_back({"cut in the header", true, Bytes(good.begin(), good.begin() + 20)});
    // The closing IEND chunk takes 12 bytes, so cutting 20 also reaches into the chunk before it.
    cases.push_back({"cut in the picture data", true, Bytes(good.begin(), good.end() - 20)});
    {
        // A flipped byte in the compressed data; the chunk's CRC now disagrees.
        Bytes b = good;
        const std::size_t idat = findChunk(b, "IDAT");
        // Data starts at idat + 8, so this is its third byte, just past the two-byte zlib header.
        // The CRC is left as it was on purpose.
        b[idat + 10] ^= 0x5a;
        cases.push_back({"corrupted picture data", true, b});
    }
    {
        // Compressed data that is not a zlib stream, under a correct CRC.
        Bytes b = good;
        const std::size_t idat = findChunk(b, "IDAT");
        const std::uint32_t length = getBigEndian(&b[idat]);
        // A zlib stream names its compression method in the first byte, and 0 is not deflate.
        for (std::uint32_t i = 0; i < length; ++i) b[idat + 8 + i] = 0;
        fixCrc(b, idat);
        cases.push_back({"garbage compressed data, CRC right", true, b});
    }
    {
        Bytes b = good;
        b[1] = 'J';
        cases.push_back({"damaged signature", true, b});
    }
    {
        const std::string text = "this is not a picture\n";
        cases.push_back({"text file", true, Bytes(text.begin(), text.end())});
    }
    cases.push_back({"bitmap header", true, Bytes{'B', 'M', 0x46, 0, 0, 0, 0, 0, 0, 0, 0x36, 0}});
    // Headers claiming pictures far beyond any texture: refused before a buffer of that size
    // is asked for (900000 x 900000 RGBA would be terabytes).
    cases.push_back({"header claims 900000 x 900000", true, withHeaderSize(good, 900000, 900000)});
    // Only the width is beyond the limit: the whole picture would take just 3.6 MB, so a check on
    // the total size alone would let it through.
    cases.push_back({"header claims 900000 x 1", true, withHeaderSize(good, 900000, 1)});
    cases.push_back({"header claims 0 x 8", true, withHeaderSize(good, 0, 8)});
    return cases;
}

} // namespace

TEST(PngDecoding, BrokenDataIsRefused) {
    for (const BadFile& c : badFiles()) {
        // A missing file has no bytes to decode; only the loading test below can try it.
        if (!c.write) continue;
        SCOPED_TRACE(c.name);
        PngImage image;
        EXPECT_FALSE(decodePng(c.bytes.data(), c.bytes.size(), 64, image));
    }
}

TEST(PictureLoading, BadFilesGiveTextureZeroAndTheNextPictureStillLoads) {
    REQUIRE_GL();
    ScratchDir dir;
    // Each bad file in a slot of its own with a good picture in the next; a directory where a
    // file is expected last.
    const std::vector<BadFile> cases = badFiles();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].write) writeFile(spritePaths[2 * i], cases[i].bytes);
        writeFile(spritePaths[2 * i + 1], solidPng(2, 2, 0xc03010));
    }
    // Each case takes two slots, so the 13 cases fill slots 0 to 25 and the directory gets 26, the
    // highest one used.
    const int directorySlot = int(2 * cases.size());
    ASSERT_LT(directorySlot, SpriteCount);
    std::filesystem::create_directory(spritePaths[directorySlot]);
    ASSERT_TRUE(loadPicturesOnly(1));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(textureOf(int(2 * i)), 0u);
        const GLuint next = textureOf(int(2 * i + 1));
        ASSERT_NE(next, 0u);
        glBindTexture(GL_TEXTURE_2D, next);
        // Exactly the 2 x 2 RGBA texels of the good picture. It is of one colour, so the first
        // texel is enough to compare.
        unsigned char texel[16] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        EXPECT_EQ(rgba(texel), 0xc03010ffu);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    EXPECT_EQ(textureOf(directorySlot), 0u) << "a directory";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(PngDecoding, SmallFileClaimingAPictureWithinTheSizeLimitIsRefusedWithoutAllocatingIt) {
    // 16000 x 16000 fits any texture limit we allow here, but a file of a few dozen bytes
    // cannot hold it; decoding it would first zero-fill a gigabyte.
    const Bytes claim = withHeaderSize(solidPng(2, 2, 0x102030), 16000, 16000);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    PngImage image;
    // The limit is above 16000, so the size check cannot be what refuses this one.
    EXPECT_FALSE(decodePng(claim.data(), claim.size(), 16384, image));
    getrusage(RUSAGE_SELF, &after);
    // ru_maxrss is a peak, so a buffer that was allocated, filled and freed again would still
    // show. The claimed picture needs 16000 x 16000 x 4 bytes, about 1000000 kilobytes, ten times
    // what is allowed here.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 100 * 1024) << "kilobytes of peak memory";
    EXPECT_TRUE(image.pixels.empty());
}
