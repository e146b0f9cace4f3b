// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/Player.h"

#include "app/Camera.h"
#include "app/Frame.h"
#include "app/Input.h"
#include "app/PointerState.h"
#include "child/Child.h"
#include "items/ItemBar.h"
#include "support/GameState.h"

#include <GL/freeglut.h>

#include <cmath>

namespace player {

namespace {

// The world point of the last move, from which dragTo starts. Whatever moves the pointer must
// update it.
Spot at = {0, 0};

// The 1024x768 window shows x from -50 to 50 and y from 0 to 75, 10.24 pixels a unit.
int windowX(float x) { return int(std::lround(512 + x * 10.24f)); }
// Window y runs downwards, so world y 0 is pixel 768 and 75 is pixel 0.
int windowY(float y) { return int(std::lround(768 - y * 10.24f)); }

} // namespace

void begin() {
    resetGame();
    Camera::instance() = Camera{};
    PointerState::instance() = PointerState{};
    screenState = Playing;
    windowClosed = false;
    at = {0, 0};
    forgetSounds();
}

void moveTo(Spot p) {
    onPassiveMotion(windowX(p.x), windowY(p.y));
    at = p;
}

void press(int button, Spot p) {
    moveTo(p);
    onMouseButton(button, GLUT_DOWN, windowX(p.x), windowY(p.y));
}

void dragTo(Spot p) {
    // One motion for each unit begun: 6 units give 6 steps, 6.5 give 7. No distance gives no
    // steps, so nothing is sent and nothing divided by zero. The steps are measured from the old
    // point, so it must not change until the loop ends.
    const float dx = p.x - at.x, dy = p.y - at.y;
    const int steps = int(std::ceil(std::sqrt(dx * dx + dy * dy)));
    for (int i = 1; i <= steps; ++i)
        onMotion(windowX(at.x + dx * float(i) / float(steps)),
                 windowY(at.y + dy * float(i) / float(steps)));
    at = p;
}

void release(int button, Spot p) {
    dragTo(p);
    onMouseButton(button, GLUT_UP, windowX(p.x), windowY(p.y));
}

// The path needs at least one point; a single one makes a click. The release adds no motion, as
// the pointer is already at the last point.
void stroke(int button, std::initializer_list<Spot> path) {
    const Spot* p = path.begin();
    press(button, *p);
    for (++p; p != path.end(); ++p) dragTo(*p);
    release(button, *(path.end() - 1));
}

Spot onBar(int index) { return {40, ItemBar::itemCentreY(index)}; }

void pick(int index) { stroke(GLUT_LEFT_BUTTON, {onBar(index)}); }

Spot head() { return {child.x, child.y + child.size * 0.5f}; }
// Three quarters of the size from the head's centre, beyond its radius of half the size.
Spot body() { return {child.x, child.y - child.size * 0.25f}; }
Spot besideLeft() { return {child.x - child.size - 6, child.y}; }
Spot besideRight() { return {child.x + child.size + 6, child.y}; }

namespace {

Spot shifted(Spot p, float dx) { return {p.x + dx, p.y}; }

} // namespace

// Six units are enough for one push of more than four, but not for two.
void rubHead(int button) { stroke(button, {shifted(head(), -3), shifted(head(), 3)}); }
void rubBody(int button) { stroke(button, {shifted(body(), -3), shifted(body(), 3)}); }
void sweepOntoBody(int button) { stroke(button, {besideLeft(), body()}); }
// Level with the head's centre all the way, so the head is met before the body.
void sweepOntoHead(int button) { stroke(button, {{besideLeft().x, head().y}, head()}); }
void clickHead(int button) { stroke(button, {head()}); }
void clickBody(int button) { stroke(button, {body()}); }
void dragOffBody(int button) { stroke(button, {body(), besideLeft()}); }
void clickBeside(int button) { stroke(button, {besideLeft()}); }
void fromBarOntoBody(int button, int index) {
    // One unbroken stroke: the press picks the item and the button stays down until the body.
    stroke(button, {onBar(index), besideRight(), body()});
}

void passOver() {
    for (Spot p : {besideLeft(), body(), head(), shifted(head(), 5), besideRight()}) moveTo(p);
}

void wait(float seconds) {
    // Rounded, so that float error in a time such as 4.9 s (294 frames) cannot drop a frame.
    for (int frames = int(std::lround(seconds * 60)); frames > 0; --frames) updateWorld(1.0f / 60);
}

} // namespace player
