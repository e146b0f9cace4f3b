#pragma once
#include <GL/glu.h>

// Which screen is up; there is no way back to the title.
enum ScreenState : int { Title = 0, Playing = 2 };

extern ScreenState screenState;
extern GLUquadric* scopeQuadric; // the gun scope's disk
extern bool windowClosed;        // set by onClose; every callback stands down after it

// Graphics state, pictures, sounds, clips and the first stage, with the window's context current.
void startUp();
// Moves the world on by dt seconds, holding it still during the first half of a fade.
void updateWorld(float dt);
// The child outside a disk around the pointer; the room and the baby it was inside it.
void drawScopeView();

void onReshape(int width, int height);
void onDisplay();
void onIdle();
void onClose();
