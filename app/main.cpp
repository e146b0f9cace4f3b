#include "app/CommandLine.h"
#include "app/Frame.h"
#include "app/FrameClock.h"
#include "app/Input.h"
#include "app/SwapInterval.h"

#include <GL/freeglut.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a window there is no game: say why in plain words and stop. freeglut carries on
// after a user error handler returns, so this one must not return.
void onGlutError(const char* format, va_list args) {
    std::fputs("cradlewick: cannot open the game window: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputs("\n", stderr);
    std::exit(1);
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine options = parseCommandLine(argc, argv);
    if (options.unknown) {
        std::fprintf(stderr, "cradlewick: unknown option '%s' (try 'cradlewick --help')\n",
                     options.unknown);
        return 2;
    }
    if (options.help) {
        std::fputs(usageText, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("cradlewick %s\n", gameVersion);
        return 0;
    }
    glutInitErrorFunc(onGlutError);
    glutInit(&argc, argv);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(1024, 768);
    glutInitWindowPosition(100, 100); // shown in its place at once, not after the loading
    glutCreateWindow("Cradlewick");
    glutPositionWindow(100, 100);
    // Frames are requested back to back; let the swap wait for the display, not burn a core.
    requestVerticalSync();

    glutReshapeFunc(onReshape);
    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    glutMotionFunc(onMotion);
    glutPassiveMotionFunc(onPassiveMotion);
    glutMouseFunc(onMouseButton);
    glutKeyboardFunc(onKeyboard);
    glutKeyboardUpFunc(onOtherKeyUp);
    glutSpecialFunc(onOtherKey);
    glutSpecialUpFunc(onOtherKey);
    glutIgnoreKeyRepeat(1);
    glutCloseFunc(onClose);

    FrameClock::instance(); // before loading, so the first frame's time counts the loading
    startUp();
    glutMainLoop();
    return 0;
}
