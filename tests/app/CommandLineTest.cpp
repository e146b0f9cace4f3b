// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs parseCommandLine on made-up argument lists and checks both what it recognised and what it
// left behind. parse builds a C-style argv, calls the parser and copies the results out before the
// arguments are destroyed, so the tests read p.unknown for the text and line.unknown only for
// null.
struct Parsed {
    CommandLine line;
    std::string unknown;           // copied: line.unknown points into the arguments
    std::vector<std::string> left; // what glutInit would see after the program's name
};

Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "cradlewick");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not change size from here on.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = int(args.size());
    Parsed p;
    p.line = parseCommandLine(argc, argv.data());
    if (p.line.unknown) p.unknown = p.line.unknown;
    // The parser lowers argc as it removes options: with --fullscreen among four arguments it goes
    // from 5 to 4, and argv[4] must be null.
    for (int i = 1; i < argc; ++i) p.left.push_back(argv[std::size_t(i)]);
    EXPECT_EQ(argv[std::size_t(argc)], nullptr);
    return p;
}

} // namespace

TEST(CommandLine, GameOptionsAreTakenOutAndGlutOptionsLeftForGlut) {
    const Parsed p = parse({"-display", ":7", "--fullscreen", "-sync"});
    EXPECT_TRUE(p.line.fullscreen);
    EXPECT_FALSE(p.line.help);
    EXPECT_FALSE(p.line.version);
    EXPECT_EQ(p.line.unknown, nullptr);
    EXPECT_EQ(p.left, (std::vector<std::string>{"-display", ":7", "-sync"}));
}

TEST(CommandLine, HelpAndVersionAreRecognised) {
    EXPECT_TRUE(parse({"--help"}).line.help);
    EXPECT_TRUE(parse({"-h"}).line.help);
    EXPECT_TRUE(parse({"--version"}).line.version);
    EXPECT_EQ(parse({}).line.unknown, nullptr);
}

TEST(CommandLine, AnythingElseIsNamedAsUnknown) {
    // A shortened option such as --full is not accepted for --fullscreen.
    struct {
        std::vector<std::string> args;
        const char* unknown;
    } cases[] = {
        {{"--bogus"}, "--bogus"},   {{"stray"}, "stray"},
        {{"-x", "--help"}, "-x"},   {{"--fullscreen", "--full"}, "--full"},
        {{"-display"}, "-display"}, // its value is missing
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.args);
        ASSERT_NE(p.line.unknown, nullptr) << c.unknown;
        EXPECT_EQ(p.unknown, c.unknown);
    }
}
