// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SwapInterval.h"

#include <GL/glx.h>

#include <cstring>

namespace {

// A whole name in a space-separated extension list (not a prefix of a longer name).
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        const bool startsWord = p == list || p[-1] == ' ';
        // The end of the list counts as a word's end too. Searching for GLX_EXT_swap_control, a
        // hit inside GLX_EXT_swap_control_tear is followed by '_', so it is refused and the search
        // goes on past it.
        const bool endsWord = p[length] == ' ' || p[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

// EXT names the display and drawable and returns nothing; MESA and SGI act on the current context
// and return 0 on success.
typedef void (*SwapIntervalEXT)(Display*, GLXDrawable, int);
typedef int (*SwapIntervalMESA)(unsigned int);
typedef int (*SwapIntervalSGI)(int);

// A non-null pointer does not prove support, since GLX may return one for a function the driver
// lacks: check the extension list first.
template <typename F> F lookUp(const char* name) {
    return reinterpret_cast<F>(glXGetProcAddress(reinterpret_cast<const GLubyte*>(name)));
}

} // namespace

bool requestVerticalSync() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    // With no current context both are null, and there is no display to query.
    if (!display || !drawable) return false;
    // The extensions both the client library and the server's screen support.
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (hasExtension(extensions, "GLX_EXT_swap_control")) {
        if (auto swapInterval = lookUp<SwapIntervalEXT>("glXSwapIntervalEXT")) {
            swapInterval(display, drawable, 1);
            return true;
        }
    }
    // Reached also when EXT is listed but its function was not found. A refusal here is final: SGI
    // is not tried after it.
    if (hasExtension(extensions, "GLX_MESA_swap_control")) {
        if (auto swapInterval = lookUp<SwapIntervalMESA>("glXSwapIntervalMESA"))
            return swapInterval(1) == 0;
    }
    if (hasExtension(extensions, "GLX_SGI_swap_control")) {
        if (auto swapInterval = lookUp<SwapIntervalSGI>("glXSwapIntervalSGI"))
            return swapInterval(1) == 0;
    }
    return false;
}
