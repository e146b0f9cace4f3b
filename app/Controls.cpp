// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Controls.h"

#include "app/KeyTable.h"
#include "app/NewGame.h"
#include "app/PointerState.h"
#include "app/Routing.h"
#include "app/Screen.h"
#include "child/Child.h"
#include "items/ItemBar.h"

namespace {

constexpr short mouseDown = 0; // GLUT_DOWN in PointerState's buttons
constexpr int cancelAll = -1;  // a report that lets everything go

struct Report {
    int command, source;
    bool down;
    std::int32_t atMs;
};

// Enough for a frame of any typist; a fuller queue is applied at once.
constexpr int queueSize = 128;

struct ControlState {
    std::uint64_t held[CommandCount] = {}; // the sources down for each command
    Report queue[queueSize];
    int queued = 0;
    std::int32_t chargedMs = 0; // the held keys have carried the pointer up to here
    bool charged = false;
    int padButtons = 0; // the pad's buttons at the last read
    bool padPresent = false;
    int lastPicked = -1; // the item last seen picked: Tab steps on from it once it is put down
};
ControlState state;

// The pad's buttons and their commands.
struct PadRow {
    int bit, command;
};
const PadRow padRows[] = {
    {PadA, CommandButton},
    {PadLeftShoulder, CommandPreviousItem},
    {PadRightShoulder, CommandNextItem},
    {PadStart, CommandBegin},
    {PadUp, CommandUp},
    {PadDown, CommandDown},
    {PadLeft, CommandLeft},
    {PadRight, CommandRight},
};

int sourceBit(int bit) {
    int n = 0;
    while (bit > 1) bit >>= 1, ++n;
    return n;
}

bool leftHeld() {
    const PointerState& pointer = PointerState::instance();
    return pointer.keyButton || pointer.buttonState[0] == mouseDown;
}

// Where the keys start from: the pointer's place, or the picture's middle before any.
WorldPoint keyStart() {
    const PointerState& pointer = PointerState::instance();
    if (!pointer.placed) return {0, 37.5f};
    return {pointer.worldX, pointer.worldY};
}

void keyMovedPointer(WorldPoint p) {
    PointerState& pointer = PointerState::instance();
    pointer.worldX = p.x;
    pointer.worldY = p.y;
    pointer.placed = true;
    pointer.keysLast = true;
    pointerMoved(p.x, p.y, leftHeld());
}

int directionOf(int command) {
    switch (command) {
    case CommandLeft:
        return DirectionLeft;
    case CommandRight:
        return DirectionRight;
    case CommandDown:
        return DirectionDown;
    case CommandUp:
        return DirectionUp;
    default:
        return 0;
    }
}

void notePicked() {
    if (itemBar.selected >= 0) state.lastPicked = itemBar.selected;
}

// The held keys and the stick carry the pointer from the last charge up to ms.
void carryTo(std::int32_t ms) {
    if (state.charged) {
        const std::int32_t gap = std::int32_t(std::uint32_t(ms) - std::uint32_t(state.chargedMs));
        if (gap <= 0) return;
        if (screenState == Playing && !windowClosed) {
            const WorldPoint at = keyStart();
            const WorldPoint to = stepKeyPointer(PointerState::instance().keys, at, gap * 0.001f);
            if (to.x != at.x || to.y != at.y) keyMovedPointer(to);
        }
    }
    state.chargedMs = ms;
    state.charged = true;
}

void letGo() {
    PointerState& pointer = PointerState::instance();
    for (std::uint64_t& sources : state.held) sources = 0;
    pointer.keys.held = 0;
    pointer.keys.heldFor = 0;
    pointer.keys.fine = false;
    setPadStick(pointer.keys, 0, 0);
    if (pointer.keyButton && pointer.buttonState[0] != mouseDown) child.lastTouch = {-1, -1};
    pointer.keyButton = false;
}

void stepItem(bool next) {
    const int count = int(itemBar.items.size());
    if (itemBar.selected < 0 && state.lastPicked >= 0 && state.lastPicked < count)
        itemBar.selected = state.lastPicked; // on from the item just put down, not the top
    itemBar.stepSelection(next);
}

// A command goes down (its first source) or up (its last).
void act(int command, bool down) {
    PointerState& pointer = PointerState::instance();
    if (command == CommandFine) {
        pointer.keys.fine = down;
        return;
    }
    if (const int direction = directionOf(command)) {
        if (!down) {
            releaseDirection(pointer.keys, direction);
            return;
        }
        const WorldPoint at = keyStart();
        const WorldPoint to = pressDirection(pointer.keys, direction, at);
        if (screenState == Playing && (to.x != at.x || to.y != at.y)) keyMovedPointer(to);
        return;
    }
    notePicked();
    if (!down) {
        if (command != CommandButton || !pointer.keyButton) return;
        pointer.keyButton = false;
        if (pointer.buttonState[0] != mouseDown)
            routeButton(pointer.worldX, pointer.worldY, true, false);
        return;
    }
    const bool begins = command == CommandButton || command == CommandBegin;
    if (screenState == Title) {
        if (!begins) return;
        startPlay();                 // this press only starts the game, its release does nothing
        keyMovedPointer(keyStart()); // and the keys' pointer shows where they begin
        return;
    }
    if (screenState == Ended) {
        if (begins) newGame();
        return;
    }
    if (command == CommandButton && !pointer.keyButton) {
        // As a press of the mouse: the held item is shown where it acts.
        const WorldPoint at = keyStart();
        keyMovedPointer(at);
        pointer.keyButton = true;
        if (pointer.buttonState[0] != mouseDown) routeButton(at.x, at.y, true, true);
    } else if (command == CommandNextItem || command == CommandPreviousItem) {
        stepItem(command == CommandNextItem);
    } else if (command >= CommandItem) {
        itemBar.pick(command - CommandItem);
    }
    // A picked item shows at once, under the pointer or in the picture's middle.
    if (!pointer.placed) keyMovedPointer(keyStart());
    notePicked();
}

// One report applied: the command changes only when its first source goes down or its last
// comes up.
void apply(const Report& r) {
    carryTo(r.atMs);
    if (r.command == cancelAll) {
        letGo();
        return;
    }
    const std::uint64_t bit = std::uint64_t(1) << r.source;
    if (r.down) {
        for (const std::uint64_t sources : state.held)
            if (sources & bit) return; // a repeat
        std::uint64_t& sources = state.held[r.command];
        const bool first = sources == 0;
        sources |= bit;
        if (first) act(r.command, true);
        return;
    }
    for (int command = 0; command < CommandCount; ++command) {
        std::uint64_t& sources = state.held[command];
        if (!(sources & bit)) continue;
        sources &= ~bit;
        if (sources == 0) act(command, false);
    }
}

void enqueue(const Report& r) {
    if (state.queued == queueSize) applyControls(r.atMs);
    state.queue[state.queued++] = r;
}

} // namespace

void reportControl(int command, int source, bool down, std::int32_t atMs) {
    if (windowClosed || source < 0 || source >= 64) return;
    if (down && (command < 0 || command >= CommandCount)) return;
    enqueue({down ? command : 0, source, down, atMs});
}

void cancelControls(std::int32_t atMs) { enqueue({cancelAll, 0, false, atMs}); }

void applyControls(std::int32_t nowMs) {
    if (windowClosed) return;
    notePicked();
    // Reports made while one is applied (a new game) wait for the next frame.
    const int count = state.queued;
    state.queued = 0;
    for (int i = 0; i < count; ++i) apply(state.queue[i]);
    carryTo(nowMs);
}

bool controlsPending() { return state.queued > 0; }

bool controlsHeld() {
    for (const std::uint64_t sources : state.held)
        if (sources) return true;
    const KeyPointer& keys = PointerState::instance().keys;
    return keys.padX != 0 || keys.padY != 0;
}

void readPadState(bool present, int buttons, float x, float y, std::int32_t atMs) {
    if (!present) {
        if (state.padPresent) cancelControls(atMs);
        state.padPresent = false;
        state.padButtons = 0;
        return;
    }
    state.padPresent = true;
    setPadStick(PointerState::instance().keys, x, y);
    const int changed = buttons ^ state.padButtons;
    state.padButtons = buttons;
    for (const PadRow& row : padRows)
        if (changed & row.bit)
            reportControl(row.command, SourcePad + sourceBit(row.bit), (buttons & row.bit) != 0,
                          atMs);
}

void resetControls() { state = ControlState{}; }
