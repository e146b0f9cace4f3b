// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A fresh directory made the working directory for one test, removed afterwards, so that
// tests writing ./images or ./audio never see each other's files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class ScratchDir {
  public:
    ScratchDir() {
        char pattern[] = "scratchXXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) {
            ADD_FAILURE() << "cannot make a scratch directory";
            return;
        }
        previous_ = std::filesystem::current_path();
        path_ = previous_ / made;
        std::filesystem::current_path(path_);
        std::filesystem::create_directory("images");
        std::filesystem::create_directory("audio");
    }
    ~ScratchDir() {
        if (path_.empty()) return;
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string path() const { return path_.string(); }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
