// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PadSdl.h"
#include "app/Controls.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

// A pad plugged in while the game runs, pressed, pushed and unplugged, through SDL's own
// stand-in for one: the same buttons and stick as the browser's standard layout.
TEST(PadSdl, APadPluggedInIsReadUntilItGoes) {
    const PadReading none = readSdlPad(); // SDL's pads start here
    ASSERT_FALSE(none.present) << "a real pad is plugged in";
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    EXPECT_TRUE(readSdlPad().present);

    struct Case {
        const char* what;
        SDL_GameControllerButton button;
        int bit;
    };
    const Case cases[] = {
        {"A", SDL_CONTROLLER_BUTTON_A, PadA},
        {"the left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadLeftShoulder},
        {"the right shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadRightShoulder},
        {"Start", SDL_CONTROLLER_BUTTON_START, PadStart},
        {"the d-pad's left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadLeft},
        {"the d-pad's up", SDL_CONTROLLER_BUTTON_DPAD_UP, PadUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_JoystickSetVirtualButton(stick, c.button, 1);
        EXPECT_EQ(readSdlPad().buttons, c.bit);
        SDL_JoystickSetVirtualButton(stick, c.button, 0);
        EXPECT_EQ(readSdlPad().buttons, 0);
    }
    // Pushed right and up: SDL's y points down, the game's up.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    const PadReading pushed = readSdlPad();
    EXPECT_FLOAT_EQ(pushed.x, 1);
    EXPECT_FLOAT_EQ(pushed.y, 1);

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    EXPECT_FALSE(readSdlPad().present);
}
