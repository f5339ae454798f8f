#pragma once

class Application;
class QString;

// The application's session and shutdown steps: the sign-out of a session (asked for, or
// forced by a kick), the quit, and the release of everything the run holds when it ends.
// GUI thread.
class SessionEnd
{
public:
    explicit SessionEnd(Application& application);

    void endSession();
    void kickUser(int reason, const QString& message);
    void logoutMainwnd();
    void onQuit();
    void releaseAll();
    void releaseMainWindow();
    // The work of the application's destructor, while all its members still live.
    void tearDown();

private:
    Application& m_app;
};
