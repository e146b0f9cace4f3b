// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes a w x h RGBA PNG whose pixels come from colour(x, y) as 0xRRGGBBAA.
std::vector<unsigned char> encodePng(int w, int h,
                                     std::uint32_t (*colour)(int x, int y, int w, int h));

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes);
std::vector<unsigned char> readFile(const std::string& path);

// A w x h picture of one opaque colour (0xRRGGBB), as PNG bytes.
std::vector<unsigned char> solidPng(int w, int h, std::uint32_t rgb);
