#include "app/PointerState.h"

float pointerX = 0, pointerY = 0;

PointerState& PointerState::instance() {
    static PointerState pointer;
    return pointer;
}
