#pragma once

// The client draws every window of its own with the raster engine and uses no OpenGL, yet Qt's
// xcb platform loads an OpenGL integration (GLX, and with it Mesa and its LLVM) for the first
// window: tens of milliseconds before the sign-in window shows and some 40 MiB for the rest of
// the run. The client's process therefore asks for none, unless the user chose an integration
// in QT_XCB_GL_INTEGRATION; the programs the client starts (games, the updater, the browser)
// keep choosing their own.
class OpenGlChoice
{
public:
    // Before the application object is made.
    static void chooseNone();
    // Once the application object exists and before the client starts any program: Qt takes its
    // choice now, and the variable chooseNone set goes again.
    static void settle();
};
