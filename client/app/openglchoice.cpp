#include "openglchoice.h"

#include <QByteArray>
#include <QOpenGLContext>
#include <QtGlobal>

namespace {

const char kVariable[] = "QT_XCB_GL_INTEGRATION";
bool g_chosenHere = false;

} // namespace

void OpenGlChoice::chooseNone()
{
    if (qEnvironmentVariableIsSet(kVariable))
        return;
    g_chosenHere = qputenv(kVariable, QByteArrayLiteral("none"));
}

void OpenGlChoice::settle()
{
    if (!g_chosenHere)
        return;
    // The xcb platform reads the variable the first time it is asked about OpenGL, which would
    // otherwise be the first window; asking now fixes the choice for the rest of the run.
    QOpenGLContext::supportsThreadedOpenGL();
    qunsetenv(kVariable);
    g_chosenHere = false;
}
