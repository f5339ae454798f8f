// The client's frameless windows cast their shadow into a transparent margin only where a
// compositing manager blends it; elsewhere that margin would show black, and the window is cut
// to its body instead. The display's answer is told to each case through the seam.
#include "client/widgets/dropshadow.h"
#include "client/widgets/paneldialog.h"
#include "client/widgets/qzupopupbox.h"
#include "client/widgets/contentwidget.h"
#include "platform/os/windowshadow.h"
#include "privatexserver.h"

#include <QDialog>
#include <QTest>

#include <xcb/xcb.h>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using quarn::os::WindowShadow;

namespace {

struct Made
{
    std::unique_ptr<QWidget> window;
    QWidget* body;
};

void expectDrawnFor(bool composited, const Made& made, const char* what)
{
    QWidget& window = *made.window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << what;
    const QRect body(made.body->mapTo(&window, QPoint(0, 0)), made.body->size());
    ASSERT_LT(body.width(), window.width()) << what << ": a margin is left around the body";
    if (composited) {
        EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground)) << what;
        EXPECT_NE(made.body->graphicsEffect(), nullptr) << what << ": the shadow";
        EXPECT_TRUE(window.mask().isEmpty()) << what << ": the margin is drawn, translucent";
        return;
    }
    EXPECT_FALSE(window.testAttribute(Qt::WA_TranslucentBackground)) << what;
    EXPECT_EQ(made.body->graphicsEffect(), nullptr) << what << ": no shadow to draw";
    const QRegion shape = window.mask();
    EXPECT_FALSE(shape.isEmpty()) << what;
    EXPECT_FALSE(shape.contains(QPoint(1, 1))) << what << ": the margin is not part of the window";
    EXPECT_TRUE(shape.contains(body.center())) << what;
    EXPECT_EQ(shape.boundingRect(), body) << what << ": the window is its body";

    // The shape follows the body as the window changes size.
    window.resize(window.width() + 20, window.height() + 10);
    QCoreApplication::processEvents();
    const QRect grown(made.body->mapTo(&window, QPoint(0, 0)), made.body->size());
    EXPECT_EQ(window.mask().boundingRect(), grown) << what << " after a resize";
}

} // namespace

TEST(WindowShadow, TheShadowMarginIsDrawnOnlyWhereComposited)
{
    const struct
    {
        const char* what;
        std::function<Made()> make;
    } windows[] = {
        {"a sign-in panel",
         [] {
             auto dialog = std::make_unique<PanelDialog>(QSize(300, 200), "Arial");
             QWidget* panel = dialog->panel();
             return Made{std::move(dialog), panel};
         }},
        {"a message box",
         [] {
             auto box = std::make_unique<QZupopupBox>("Title", "Message", nullptr, false);
             QWidget* content = box->content();
             return Made{std::move(box), content};
         }},
        {"a window with a shadowed body",
         [] {
             auto window = std::make_unique<QDialog>(nullptr, Qt::FramelessWindowHint);
             window->setContentsMargins(7, 7, 7, 7);
             auto* body = new QWidget(window.get());
             window->resize(200, 100);
             body->setGeometry(window->contentsRect());
             addDropShadow(body);
             return Made{std::move(window), body};
         }},
    };
    for (const bool composited : {true, false}) {
        const WindowShadow::ScopedAnswer answer(composited);
        for (const auto& w : windows)
            expectDrawnFor(composited, w.make(), w.what);
    }
}

TEST(WindowShadow, OffscreenWindowsCountAsComposited)
{
    // Pictures of offscreen windows keep their translucency; only X asks a compositing manager.
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    EXPECT_TRUE(WindowShadow::composited());
    {
        const WindowShadow::ScopedAnswer answer(false);
        EXPECT_FALSE(WindowShadow::composited());
    }
    EXPECT_TRUE(WindowShadow::composited()) << "the display is asked again";
}

TEST(WindowShadow, AskedOfXTheSelectionOwnerTells)
{
    quarn::test::PrivateXServer server;
    if (!server.start())
        GTEST_SKIP() << "no Xvfb";
    EXPECT_FALSE(WindowShadow::compositingManagerOn(server.name())) << "a bare X server";

    // A compositing manager takes the screen's selection with a window of its own.
    int screenNumber = 0;
    xcb_connection_t* manager = xcb_connect(server.name().constData(), &screenNumber);
    ASSERT_EQ(xcb_connection_has_error(manager), 0);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(manager)).data;
    const xcb_window_t window = xcb_generate_id(manager);
    xcb_create_window(manager, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber);
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(manager, xcb_intern_atom(manager, 0, name.size(), name.constData()), nullptr);
    ASSERT_NE(atom, nullptr);
    xcb_set_selection_owner(manager, window, atom->atom, XCB_CURRENT_TIME);
    free(atom);
    free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr));  // the server has it
    EXPECT_TRUE(WindowShadow::compositingManagerOn(server.name())) << "while it runs";
    xcb_disconnect(manager);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !WindowShadow::compositingManagerOn(server.name()); }, 5000))
        << "and no more once it ended";
    EXPECT_FALSE(WindowShadow::compositingManagerOn(":4242")) << "a display nobody serves";
}
