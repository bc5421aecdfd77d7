// The headless backend as the tests and tools use it: the message order of the
// display backend, input sent as the person would, frames kept as presented,
// message boxes and sounds written down.
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics_factory.h"
#include "platform/media.h"
#include "platform/window.h"

using namespace platform;

namespace {

using namespace std::chrono_literals;

// Every message the test window's procedure saw, in order; SetUp empties it.
std::vector<Message> received;

LResult recordMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam) {
    received.push_back({window, message, wParam, lParam});
    // Passing each message on to the default procedure keeps the backend's own handling. The close
    // test relies on it to destroy the window, and the order test relies on it to validate after
    // painting.
    return DefaultWindowProc(window, message, wParam, lParam);
}

class HeadlessTest : public testing::Test {
  protected:
    static constexpr const wchar_t* kClassName = L"headless test window";

    void SetUp() override {
        received.clear();
        WindowClass windowClass{};
        windowClass.windowProc = recordMessage;
        windowClass.instance = GetProgramInstance();
        windowClass.className = kClassName;
        ASSERT_NE(RegisterWindowClass(windowClass), 0);
        // The window is placed at 10, 20 with a 600 by 720 client area; the first test checks that
        // both come back unchanged.
        window = OpenWindow(0, kClassName, L"test", kSystemMenu, 10, 20, 600, 720, nullptr, nullptr,
                            GetProgramInstance(), nullptr);
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override {
        DestroyWindow(window);
        // Each test registers the class afresh in SetUp, so it is unregistered here.
        EXPECT_TRUE(UnregisterWindowClass(kClassName, GetProgramInstance()));
    }

    // The next message, handed to the window as a message loop does.
    Message pump() {
        Message message{};
        // The one-second limit fails the test instead of hanging when nothing arrives.
        EXPECT_TRUE(headless::waitForMessage(&message, 1s));
        DispatchWindowMessage(&message);
        return message;
    }

    WindowHandle window = nullptr;
};

TEST_F(HeadlessTest, WindowKeepsItsPlaceAndClientSizeAndStartsHidden) {
    const RectI outer = headless::windowRect(window);
    EXPECT_EQ(outer.left, 10);
    EXPECT_EQ(outer.top, 20);
    RectI client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right, 600);
    EXPECT_EQ(client.bottom, 720);
    EXPECT_FALSE(headless::isShown(window));
    ShowWindow(window, kShowNormal);
    EXPECT_TRUE(headless::isShown(window));
}

TEST_F(HeadlessTest, PostedAndInputMessagesComeBeforeTheQuitRequestAndThePaint) {
    // The paint and the quit request are queued first, yet both must come out after the key, the
    // posted message and the focus change.
    InvalidateRect(window, nullptr, false);
    PostQuitMessage(3);
    ASSERT_TRUE(headless::sendKey(window, 0x25, true));
    ASSERT_TRUE(PostWindowMessage(window, 0x8001, 7, 9));
    ASSERT_TRUE(headless::sendFocus(window, false));

    EXPECT_EQ(pump().message, kKeyDownMessage);
    const Message posted = pump();
    EXPECT_EQ(posted.message, 0x8001u);
    EXPECT_EQ(posted.wParam, 7u);
    EXPECT_EQ(posted.lParam, 9);
    const Message focus = pump();
    EXPECT_EQ(focus.message, kActivateMessage);
    EXPECT_EQ(focus.wParam, kInactive);
    Message quit{};
    // The quit request makes GetNextMessage return 0, the value a message loop exits on, and it is
    // not dispatched.
    ASSERT_EQ(GetNextMessage(&quit), 0);
    EXPECT_EQ(quit.message, kQuitMessage);
    EXPECT_EQ(quit.wParam, 3u);
    EXPECT_EQ(pump().message, kPaintMessage);
    // The default handling of that paint validated the window: nothing is left.
    Message none{};
    EXPECT_FALSE(headless::waitForMessage(&none, 20ms));
}

TEST_F(HeadlessTest, CloseRequestDestroysTheWindowAndItsHandleStaysSafe) {
    // The default handling of this close request destroys the window while the message is being
    // dispatched.
    ASSERT_TRUE(headless::sendClose(window));
    EXPECT_EQ(pump().message, kCloseMessage);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().message, kDestroyMessage);
    // Other threads may still hold the handle: everything refuses it quietly.
    EXPECT_FALSE(PostWindowMessage(window, 0x8001, 0, 0));
    EXPECT_FALSE(InvalidateRect(window, nullptr, false));
    EXPECT_FALSE(headless::sendKey(window, 0x20, true));
    RectI client{};
    EXPECT_FALSE(GetClientRect(window, &client));
    // Clearing the handle means TearDown is given nullptr instead of the destroyed handle.
    window = nullptr;
}

TEST_F(HeadlessTest, RenderTargetKeepsThePresentedFrameAndReportsALostDevice) {
    GraphicsFactory* factory = nullptr;
    ASSERT_EQ(CreateGraphicsFactory(FactoryType::SingleThreaded, &factory), kOk);
    RenderTarget* target = nullptr;
    // {4, 3} is the target's pixel size, as the presented frame's width and height show.
    ASSERT_EQ(factory->CreateWindowRenderTarget(window, {4, 3}, &target), kOk);
    RenderTarget* second = nullptr;
    // A window takes only one render target; a second is refused.
    EXPECT_EQ(factory->CreateWindowRenderTarget(window, {4, 3}, &second), kInvalidArgument);
    EXPECT_EQ(headless::presentedFrame(window).pixels.size(), 0u);

    target->BeginDraw();
    target->Clear({1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(target->EndDraw(), kOk);
    const PixelImage frame = headless::presentedFrame(window);
    ASSERT_EQ(frame.width, 4u);
    ASSERT_EQ(frame.height, 3u);
    // The opaque red clear comes back with alpha in the top byte, followed by red.
    EXPECT_EQ(frame.pixels[0], 0xFFFF0000u);

    headless::loseDevice(window);
    target->BeginDraw();
    // Once the device is lost, EndDraw asks for the target to be recreated instead of reporting
    // success.
    EXPECT_EQ(target->EndDraw(), kRecreateTarget);
    target->Release();
    factory->Release();
}

TEST(HeadlessMessageBox, IsWrittenDownAndAnsweredOk) {
    headless::clearMessageBoxes();
    // The box is answered at once, as if OK had been pressed.
    EXPECT_EQ(ShowMessageBox(nullptr, L"text", L"caption", kOkBox), kOkPressed);
    const auto boxes = headless::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"caption");
    EXPECT_EQ(boxes[0].text, L"text");
}

TEST_F(HeadlessTest, SoundsAreWrittenDownAndTheirEndReachesTheNotifyWindow) {
    headless::clearPlayedSounds();
    GraphBuilder* graph = nullptr;
    ASSERT_EQ(CreateFilterGraph(&graph), kOk);
    ASSERT_EQ(graph->RenderFile(L"sound\\any.mp3", nullptr), kOk);
    // A graph takes one file; a second RenderFile is refused as the wrong state.
    EXPECT_EQ(graph->RenderFile(L"sound\\other.mp3", nullptr), kWrongState);
    MediaControl* control = nullptr;
    MediaEventEx* events = nullptr;
    ASSERT_EQ(graph->QueryControl(&control), kOk);
    ASSERT_EQ(graph->QueryEvents(&events), kOk);
    // The graph's events are announced to window as message 0x8002, carrying 55 as lParam.
    ASSERT_EQ(events->SetNotifyWindow(window, 0x8002, 55), kOk);

    control->Run();
    // Each Run is recorded separately, so two calls give two entries for the same file.
    control->Run();
    const auto played = headless::playedSounds();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].name, L"sound\\any.mp3");

    std::int32_t code = 0;
    LParam param1 = 0;
    LParam param2 = 0;
    // With a zero wait and no sound finished, GetEvent reports kAborted.
    EXPECT_EQ(events->GetEvent(&code, &param1, &param2, 0), kAborted);
    // Finishing the sound posts the notify message, and the event itself is then fetched with
    // GetEvent.
    headless::finishSound(L"sound\\any.mp3");
    const Message notice = pump();
    EXPECT_EQ(notice.message, 0x8002u);
    EXPECT_EQ(notice.lParam, 55);
    ASSERT_EQ(events->GetEvent(&code, &param1, &param2, 0), kOk);
    EXPECT_EQ(code, kStreamComplete);

    std::vector<std::wstring> heard;
    // While a listener is set, plays go to it instead of the played list, as the size check below
    // shows.
    headless::setPlayListener([&heard](std::wstring_view name) { heard.emplace_back(name); });
    control->Run();
    headless::setPlayListener(nullptr);
    EXPECT_EQ(heard, std::vector<std::wstring>{L"sound\\any.mp3"});
    EXPECT_EQ(headless::playedSounds().size(), 2u);  // the listener took that one

    // The interfaces are released in the reverse of the order in which they were obtained from the
    // graph.
    events->Release();
    control->Release();
    graph->Release();
}

}  // namespace
