// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PadSdl.h"

#include "app/Controls.h"

#include <SDL2/SDL.h>

namespace {

bool started = false, unavailable = false;
SDL_GameController* pad = nullptr;

// The same buttons as the browser's standard layout (web/page/gamepad.js).
struct ButtonRow {
    SDL_GameControllerButton button;
    int bit;
};
const ButtonRow buttonRows[] = {
    {SDL_CONTROLLER_BUTTON_A, PadA},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadRightShoulder},
    {SDL_CONTROLLER_BUTTON_START, PadStart},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadRight},
};

float axis(SDL_GameControllerAxis a) {
    const float v = SDL_GameControllerGetAxis(pad, a) / 32767.0f;
    return v < -1 ? -1 : v;
}

} // namespace

PadReading readSdlPad() {
    if (!started) {
        started = true;
        // The pads are read, not waited for: no events pile up in SDL's queue.
        unavailable = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0;
        if (!unavailable) {
            SDL_GameControllerEventState(SDL_IGNORE);
            SDL_JoystickEventState(SDL_IGNORE);
        }
    }
    if (unavailable) return {};
    SDL_GameControllerUpdate(); // the pads' state now, and any plugged in or out
    if (pad && !SDL_GameControllerGetAttached(pad)) {
        SDL_GameControllerClose(pad);
        pad = nullptr;
    }
    for (int i = 0; !pad && i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) pad = SDL_GameControllerOpen(i);
    if (!pad) return {};
    PadReading r;
    r.present = true;
    for (const ButtonRow& row : buttonRows)
        if (SDL_GameControllerGetButton(pad, row.button)) r.buttons |= row.bit;
    r.x = axis(SDL_CONTROLLER_AXIS_LEFTX);
    r.y = -axis(SDL_CONTROLLER_AXIS_LEFTY); // SDL's y points down, the game's up
    return r;
}
