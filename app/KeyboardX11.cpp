// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KeyboardX11.h"

#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

void prepareKeyboard() {
    Display* display = glXGetCurrentDisplay();
    if (!display) return;
    Bool detectable = False;
    XkbSetDetectableAutoRepeat(display, True, &detectable);
    // Shift+Tab is ISO_Left_Tab, for which freeglut names no key. Shift is spent on choosing
    // it; Caps Lock and Num Lock may be on besides, each set a binding of its own. The
    // keyboard's map is loaded first: XRebindKeysym would load it while it holds the
    // display's lock, and wait on itself.
    XkbKeysymToModifiers(display, XK_Shift_L);
    const KeySym locks[] = {XK_Caps_Lock, XK_Num_Lock};
    for (int set = 0; set < 4; ++set) {
        KeySym mods[2];
        int n = 0;
        for (int i = 0; i < 2; ++i)
            if (set & (1 << i)) mods[n++] = locks[i];
        XRebindKeysym(display, XK_ISO_Left_Tab, mods, n,
                      reinterpret_cast<const unsigned char*>("\t"), 1);
    }
}

namespace {

// `window`, or a window above it (a window manager's frame), is `focus`.
bool holds(Display* display, Window window, Window focus) {
    for (int depth = 0; window && depth < 8; ++depth) {
        if (window == focus) return true;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
        if (children) XFree(children);
        if (parent == root) return false;
        window = parent;
    }
    return false;
}

} // namespace

bool keyboardFocused() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window) return true;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == PointerRoot) return true;
    if (focus == None) return false;
    return holds(display, window, focus);
}
