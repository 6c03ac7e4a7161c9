// The sample's input boxes drawn by the shell's frames in the host while they run modally: the text
// input box, the number input box and the multiline input box, typed into through the window and
// answered by key. Each leaves a picture under the build's "shots" folder.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "common/PictureReferences.h"
#include "common/ShellFixture.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDInputBoxNumber.h"
#include "hudlib/HUDMultilineEditBox.h"
#include "hudlib/HUDMultilineInputBox.h"
#include "engine/EngineWindow.h"
#include "platform/VirtualKeys.h"

namespace shelltest {
namespace {

class InputBoxDrawTest : public ShellFixture {
protected:
    // Runs the actions at the frames counted from now (1 is the first nested frame).
    void Script(std::map<std::uint64_t, std::function<void()>> actions) {
        const std::uint64_t start = engine_->FrameCount();
        engine_->SetFrameHook([this, start, actions](std::uint64_t frame) {
            auto it = actions.find(frame - start);
            if (it != actions.end()) it->second();
        });
    }
    // Starts the shell and lets the login screen's server list come in first: the list's status lights
    // blink from the frame their answer arrives, so a picture taken before would depend on the web thread.
    void StartWithServerList() {
        ASSERT_EQ(AttachAndStart(), engine::LT_OK);
        engine_->WaitForWebAnswers(20000);
        engine_->RunFrame();
        engine_->RunFrame();
    }
    void Type(const std::wstring& text) {
        for (wchar_t c : text) engine_->Char(static_cast<std::uint32_t>(c));
    }
    void Press(std::uint32_t key) {
        engine_->KeyDown(key);
        engine_->KeyUp(key);
    }
    void Shot(const std::string& name) {
        const std::string shots = std::string(ZOR_BINARY_DIR) + "/shots";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(engine_->Framebuffer().SavePng(shots + "/" + name));
        ExpectPicturesMatchReferences("startup/" + name.substr(0, name.size() - 4), shots, {name});
    }
    // Bright pixels of text inside a screen rectangle.
    int BrightPixels(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const host::Rgba p = engine_->Framebuffer().Pixel(x, y);
                if (p.r > 200 && p.g > 200 && p.b > 200) ++n;
            }
        return n;
    }
};

TEST_F(InputBoxDrawTest, TextAndNumberInputBoxesDrawWhatIsTyped) {
    StartWithServerList();
    if (HasFatalFailure()) return;
    ASSERT_NE(CHUDInput_Instance().GetActiveScreen(), nullptr);
    CHUDDialog* shown = nullptr;
    int typed = 0;
    Script({{1, [&] { Type(L"hello"); }},
            {3,
             [&] {
                 Shot("input-box.png");
                 ASSERT_NE(shown, nullptr);
                 const HUD_RECT box = shown->GetScreenRect();
                 typed = BrightPixels(box.pos.x, box.pos.y + 30, box.pos.x + box.size.width,
                                      box.pos.y + box.size.height - 40);
             }},
            {4, [&] { Press(platform::VK_RETURN); }}});
    CHUDString out;
    EXPECT_EQ(
        HUDInputBox(out, L"请输入角色名称：", L"", CHUDInputBox::kShowOK | CHUDInputBox::kShowCancel, L"", 12, &shown),
        1);
    EXPECT_EQ(out, L"hello");
    EXPECT_EQ(shown, nullptr);
    EXPECT_GT(typed, 20) << "the prompt and the typed text are drawn";

    int value = 0;
    Script({{1, [&] { Type(L"150"); }}, {3, [&] { Shot("number-input-box.png"); }}, {4, [&] {
                                                                                         Press(platform::VK_RETURN);
                                                                                     }}});
    EXPECT_EQ(InputNumber(value, L"数量（1-99）：", L"", 1, 99), 1);
    EXPECT_EQ(value, 99);
}

TEST_F(InputBoxDrawTest, MultilineInputBoxTakesLinesAndCancelsOnEscape) {
    StartWithServerList();
    if (HasFatalFailure()) return;
    auto* box = new CHUDMultilineInputBox();
    ASSERT_NE(box->GetEditBox(), nullptr);
    box->SetText(L"第一行");
    // A click into the field gives it the focus; the caret goes to the end of the clicked line.
    const HUD_RECT field = box->GetEditBox()->GetScreenRect();
    int lines = 0;
    Script({{1,
             [&] {
                 engine_->Mouse(engine::kWmLButtonDown, field.pos.x + field.size.width - 20, field.pos.y + 12);
                 engine_->Mouse(engine::kWmLButtonUp, field.pos.x + field.size.width - 20, field.pos.y + 12);
                 Type(L"\rline two\rline three");
             }},
            {3,
             [&] {
                 Shot("multiline-input-box.png");
                 lines = BrightPixels(field.pos.x, field.pos.y, field.pos.x + field.size.width / 2,
                                      field.pos.y + field.size.height);
             }},
            {4, [&] { Press(platform::VK_ESCAPE); }}});
    box->ShowModal();
    EXPECT_GT(lines, 60) << "three lines of text are drawn";
    EXPECT_EQ(box->GetResult(), CHUDMultilineInputBox::kResultCancel);
    EXPECT_EQ(box->GetText(), L"第一行\nline two\nline three");
    delete box;
}

} // namespace
} // namespace shelltest
