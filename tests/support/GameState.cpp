#include "support/GameState.h"

#include "anim/AnimLibrary.h"
#include "assets/SpriteRegistry.h"
#include "child/Child.h"
#include "child/Random.h"
#include "items/ItemBar.h"
#include "stage/RuleBook.h"
#include "stage/Transition.h"
#include "support/GlContext.h"

#include <GL/gl.h>

bool resetGame() {
    if (!ensureGlContext()) return false;
    if (!spriteRegistry) spriteRegistry = new SpriteRegistry;
    for (int slot = 0; slot < SpriteCount; ++slot) spriteRegistry->slots[slot] = fakeSpriteId(slot);
    delete animLibrary;
    animLibrary = new AnimLibrary;
    child = Child(false);
    innerChild = Child(true);
    itemBar.clear();
    gunSelected = false;
    ruleBook.clear();
    for (float& p : ruleBook.previous) p = 0;
    delete currentTransition;
    currentTransition = nullptr;
    seedRandom(12345);
    return true;
}

int makeTestSprite(const unsigned char* rgba, int w, int h) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    int list = -1, tex = int(texture);
    makeSprite(list, tex, "");
    return list;
}

void paintSlot(int slot, std::uint32_t rgb) {
    const unsigned char pixel[4] = {static_cast<unsigned char>(rgb >> 16),
                                    static_cast<unsigned char>(rgb >> 8),
                                    static_cast<unsigned char>(rgb), 255};
    spriteRegistry->slots[slot] = makeTestSprite(pixel, 1, 1);
}
