// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The benchmark's floor: only the work the game cannot avoid, done as plainly as possible.
// The same window (1024 by 768, same display mode), the same 55 pictures decoded with the
// game's own decoder and uploaded with the base level only, the same 20 effects loaded and
// the baby's music started, then the baby stage's frame (room, body, face, bar background,
// two items) drawn with the same GL state, frames back to back. With --scope it draws the finale's
// scope view instead, as the game shows it with the gun over the grown child's head: the
// same stencil passes as the game (the monster outside the disk, the room and the baby
// inside it), the bar with the gun, and the crosshairs. Escape quits.
#include "assets/PngImage.h"

#include <GL/freeglut.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The plain way: decoded and uploaded one after another, the base level only (every picture is
// drawn with GL_LINEAR, so a smaller level would never be sampled).
GLuint pngBind(const char* path, GLint wrap, GLint minFilter, GLint magFilter) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    PngImage image;
    if (!readPngFile(path, maxSize, image)) return 0;
    return uploadPicture(image, wrap, minFilter, magFilter);
}

const char* const pictures[] = {
    "whitescreen",
    "palette",
    "hand",
    "hand_strike",
    "money",
    "keys",
    "CD",
    "gun",
    "crosshairs",
    "monster_tail_left",
    "monster_tail_right",
    "monster_tent_left",
    "monster_tent_right",
    "monster_head",
    "baby-body",
    "baby-wakey_yawn",
    "baby-crying_oh",
    "baby-crying_wah",
    "baby-sleepy_smile",
    "baby-sleepy_yawn",
    "baby-wakey_smile",
    "baby-wakey_neutral",
    "baby-sleepy_neutral",
    "baby-crying_neutral",
    "tween-body_stand_left",
    "tween-body_stand_right",
    "tween-body_walk_left_1",
    "tween-body_walk_left_2",
    "tween-body_walk_right_1",
    "tween-body_walk_right_2",
    "tween-cry",
    "tween-evil",
    "tween-frustrated",
    "tween-happy",
    "tween-happy_open",
    "tween-neutral_closed",
    "tween-neutral_open",
    "tween-worried",
    "teen-body_stand_left",
    "teen-body_stand_right",
    "teen-body_walk_left_1",
    "teen-body_walk_left_2",
    "teen-body_walk_right_1",
    "teen-body_walk_right_2",
    "teen-cry",
    "teen-evil",
    "teen-happy",
    "teen-laugh",
    "teen-shocked",
    "teen-neutral_closed",
    "teen-neutral_open",
    "background",
    "tween-bedroom",
    "teen-bedroom",
    "titlescreen",
};
const int pictureCount = int(sizeof pictures / sizeof pictures[0]);
static_assert(sizeof pictures / sizeof pictures[0] == 55, "the game's 55 pictures");

const char* const effects[] = {
    "slap.wav",           "baby_hit.mp3",    "baby_laugh1.mp3",  "baby_laugh2.mp3",
    "wah1.mp3",           "wah2.mp3",        "wah3.mp3",         "monster1.mp3",
    "monster2.mp3",       "teen_hit.mp3",    "teen_hurt1.mp3",   "teen_satisfied.mp3",
    "teen_surprised.mp3", "tween_happy.mp3", "tween_happy2.mp3", "tween_hit1.mp3",
    "tween_hit2.mp3",     "tween_hit3.mp3",  "tween_hurt.mp3",   "tween_hurt2.mp3",
};
static_assert(sizeof effects / sizeof effects[0] == 20, "the game's 20 effects");

enum {
    Palette = 1,
    Hand = 2,
    HandStrike = 3,
    Gun = 7,
    Crosshairs = 8,
    TailLeft = 9,
    TentLeft = 11,
    TentRight = 12,
    MonsterHead = 13,
    BabyBody = 14,
    BabySleepyNeutral = 22,
    TeenWalkLeft = 40,
    Room = 51,
    TeenRoom = 53
};

GLuint textures[pictureCount];
bool scope = false;
// The pointer, in world units, where the benchmark leaves it in the finale: on the grown
// child's head.
const float pointerX = -10, pointerY = 34;

void sprite(int picture) {
    glBindTexture(GL_TEXTURE_2D, textures[picture]);
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-0.5f, -0.5f);
    glTexCoord2f(1, 1);
    glVertex2f(0.5f, -0.5f);
    glTexCoord2f(1, 0);
    glVertex2f(0.5f, 0.5f);
    glTexCoord2f(0, 0);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
}

void spritesOn() {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);
}

void spritesOff() {
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

void room(int picture) {
    glPushMatrix();
    glTranslatef(0, 37.5f, 0);
    glScalef(100, 75, 1);
    sprite(picture);
    glPopMatrix();
}

void part(int picture, float x, float y) {
    glPushMatrix();
    glTranslatef(x, y, 0);
    sprite(picture);
    glPopMatrix();
}

// The grown child where it stops in the finale: tail, tentacles, body and the monster's head.
void monster() {
    glPushMatrix();
    glTranslatef(-10, 20, 0);
    glScalef(28.05f, 28.05f, 0);
    part(TailLeft, -0.5f, 0);
    part(TentRight, 0.5f, 0.4f);
    part(TentLeft, -0.5f, 0.2f);
    sprite(TeenWalkLeft);
    glPushMatrix();
    glScalef(0.85f, 0.85f, 1);
    glTranslatef(0.03f, 0.7f, 0);
    glScalef(0.6f, 0.6f, 1);
    sprite(MonsterHead);
    glPopMatrix();
    glPopMatrix();
}

// A baby: body, and the face above its middle, swaying.
void baby(float x, float y, float size) {
    glPushMatrix();
    glTranslatef(x, y, 0);
    glScalef(size, size, 0);
    sprite(BabyBody);
    glPushMatrix();
    glTranslatef(0, 0.5f, 0);
    glRotatef(5, 0, 0, 1);
    sprite(BabySleepyNeutral);
    glPopMatrix();
    glPopMatrix();
}

void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0, -37.5f, -37.5f);
    spritesOn();
    room(scope ? TeenRoom : Room);
    if (scope) {
        // The disk marks the stencil with the sprite state off, as in the game.
        spritesOff();
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 1);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glBegin(GL_TRIANGLE_FAN);
        glVertex2f(pointerX, pointerY);
        for (int i = 0; i <= 40; ++i) {
            const float a = float(i) * 6.2831853f / 40;
            glVertex2f(pointerX + 12 * std::cos(a), pointerY + 12 * std::sin(a));
        }
        glEnd();
        spritesOn();
        glStencilFunc(GL_NOTEQUAL, 1, 1);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        monster();
        glStencilFunc(GL_EQUAL, 1, 1);
        room(TeenRoom);
        baby(-10, 28, 22.44f);
        glDisable(GL_STENCIL_TEST);
    } else {
        baby(-10, 25.5f, 30);
    }
    glPushMatrix();
    glTranslatef(40, 37.5f, 1);
    glScalef(20, 75, 0);
    sprite(Palette);
    glPopMatrix();
    for (int i = 0; i < (scope ? 1 : 2); ++i) {
        glPushMatrix();
        glTranslatef(40, float(63 - 18.75 * i), 1);
        glScalef(18.5f, 18.5f, 1);
        sprite(scope ? Gun : i == 0 ? Hand : HandStrike);
        glPopMatrix();
    }
    if (scope) {
        glPushMatrix();
        glTranslatef(pointerX, pointerY, 1);
        glScalef(18.5f * 1.4f, 18.5f * 1.4f, 1);
        sprite(Crosshairs);
        glPopMatrix();
    }
    spritesOff();
    glutSwapBuffers();
}

void reshape(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90, 1.3333333333333333, 0.001, 200);
    glMatrixMode(GL_MODELVIEW);
}

void idle() { glutPostRedisplay(); }

void keyboard(unsigned char key, int, int) {
    if (key == 27) std::exit(0);
}

} // namespace

int main(int argc, char** argv) {
    scope = argc > 1 && std::strcmp(argv[1], "--scope") == 0;

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(1024, 768);
    glutCreateWindow("Cradlewick floor");
    glutPositionWindow(100, 100);
    glutReshapeFunc(reshape);
    glutDisplayFunc(display);
    glutIdleFunc(idle);
    glutKeyboardFunc(keyboard);

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glClearColor(1, 1, 1, 1);
    glColor4f(1, 1, 1, 1);

    char path[128];
    for (int i = 0; i < pictureCount; ++i) {
        std::snprintf(path, sizeof path, "./images/%s.png", pictures[i]);
        textures[i] = pngBind(path, GL_CLAMP, GL_LINEAR, GL_LINEAR);
    }

    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
        Mix_Init(MIX_INIT_MP3);
        Mix_AllocateChannels(84);
        for (const char* name : effects) {
            std::snprintf(path, sizeof path, "./audio/%s", name);
            Mix_LoadWAV(path);
        }
        if (Mix_Music* music = Mix_LoadMUS("./audio/babyBGm.mp3")) Mix_PlayMusic(music, -1);
    }

    glutMainLoop();
    return 0;
}
