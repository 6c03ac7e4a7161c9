// Whatever a widget draws from marks its draw unit when it changes. Verify mode is on throughout: every frame
// walks the dialogs it would not walk and compares them with what they submitted last time, so a change that
// marked nothing shows as a missed mark in the frame after it. Each widget class gets its setters, its
// script methods and the input a player gives it (the mouse over its centre, edges and rows, presses,
// the wheel, keys while it has the focus), each followed by a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "HudCtlFixture.h"
#include "hudlib/HUDArrow.h"
#include "hudlib/HUDBitLabel.h"
#include "hudlib/HUDBlank.h"
#include "hudlib/HUDBrowser.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDCircularBar.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDImage.h"
#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDLabelProgressBar.h"
#include "hudlib/HUDList.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDLuaThread.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMultilineEditBox.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDPageNavigator.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDPasswordEditBox.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDResizeButton.h"
#include "hudlib/HUDRoller.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDTicker.h"
#include "hudlib/HUDTimerLabel.h"
#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeView.h"
#include "hudlib/HUDWidgetTypes.h"
#include "common/LocalWebServer.h"
#include "hudwire/RecordingDrawPrim.h"
#include "platform/RuntimeModule.h"

namespace {

// Drives the HUD one frame at a time on a clock the fixture owns and records what each frame
// submits. A test makes a dialog with a widget, lets it settle, then applies changes one at a time
// through Step, which draws two frames and calls Check. The count of missed marks is static, not
// per widget, so Check reads and clears it after each change, and a miss is charged to the step
// that caused it. PlayerInput strings many such steps together for whatever widget it is handed.
class MissedMarkTest : public HudCtlFixture {
protected:
    void SetUp() override {
        // The base goes first: the screen and the Lua state the tests use come from it. Then the
        // old draw target is detached and the kept frames dropped before the recorder is attached,
        // so that a test does not start from frames kept by an earlier one.
        HudCtlFixture::SetUp();
        CHUDEngineHooks hooks;
        // Engine time is the member now, which moves only in Frame. However long a step takes in
        // real time, the HUD sees the same time between two frames on each run.
        hooks.engineTime = [this] { return now; };
        CHUDManager_Instance().SetEngineHooks(hooks);
        CHUDManager_Instance().AttachDrawPrim(nullptr);
        CHUDRenderer_Instance().Flush();
        CHUDRenderer_Instance().ForgetKeptFrames();
        CHUDRenderer_Instance().SetDepth(1.0f);
        CHUDManager_Instance().AttachDrawPrim(&prim);
        CHUDInput_Instance().SetActiveScreen(2);
        // The dialogs these tests make reach at most 420, 320 (100 + 320, 100 + 220), so this
        // point also serves later as the place where the cursor is off everything.
        HUDOnMouseMove(1000, 700); // away from every window
        CHUDChangeStamp::SetVerify(true);
        // Cleared last, so that nothing done during the set-up counts against the first step.
        CHUDChangeStamp::ResetMissedMarks();
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so the manager has to let go of its address
        // before the fixture is destroyed. The base is torn down last, the reverse of SetUp.
        CHUDManager_Instance().AttachDrawPrim(nullptr);
        CHUDRenderer_Instance().ForgetKeptFrames();
        HudCtlFixture::TearDown();
    }

    // One frame as the shell runs it: the update, then the draw.
    void Frame() {
        // The clock moves before the update, so update and draw of one frame see the same new
        // time. Thirty frames make one second; the three of Settle bring 100.0 to about 100.1.
        now += 1.0f / 30;
        // Cleared at the start and not at the end: after Frame returns, the list holds exactly
        // that frame's draws, which the browser tests search for a texture.
        prim.submissions.clear();
        CHUDInput_Instance().Update();
        CHUDInput_Instance().Render();
    }
    // A few frames, so that the last ones start from a steady screen.
    void Settle() {
        // Misses from the making of the widget are thrown away here, not reported. The checks
        // judge changes to a widget that already stands on the screen.
        for (int i = 0; i < 3; ++i) Frame();
        CHUDChangeStamp::ResetMissedMarks();
    }
    // Fails, naming the step, when a frame since the last check changed without a mark; forgets it then.
    void Check(const std::string& step) {
        // The failure does not end the test, so the steps after it still run and one run can name
        // several misses. With more than one miss since the last check, the message describes just
        // the last of them.
        if (CHUDChangeStamp::GetMissedMarks() != 0)
            ADD_FAILURE() << step << ": " << CHUDChangeStamp::GetLastMiss();
        CHUDChangeStamp::ResetMissedMarks();
    }
    // A step, the frame after it and the one after that (a look changed by its own draw shows a frame later).
    void Step(const std::string& name, const std::function<void()>& apply) {
        // The change runs before Step returns, so callers may pass lambdas that capture their
        // locals by reference. One check covers both frames: a miss in either carries this name.
        apply();
        Frame();
        Frame();
        Check(name);
    }

    // The input a player gives a widget: the cursor over its centre, its edges and corners, down its middle
    // every few pixels (list rows and the gaps between them) and across it; both buttons pressed and
    // released; the wheel both ways; keys and characters while it has the focus. A frame after each.
    void PlayerInput(const std::string& what, CHUDWindow* widget) {
        // Measured once, before any input. All the points below come from this rect, even if the
        // input itself moves or resizes the widget.
        const HUD_RECT r = widget->GetScreenRect();
        const int x0 = r.pos.x, y0 = r.pos.y, w = r.size.width, h = r.size.height;
        const int cx = x0 + w / 2, cy = y0 + h / 2;
        // The rect's last pixel is at x0 + w - 1; x0 + w is already outside. For a rect 224 by 124
        // the edge points are offsets 0 and 223 across, 0 and 123 down.
        std::vector<std::pair<int, int>> points = {{cx, cy},          {x0, cy},          {x0 + w - 1, cy},
                                                   {cx, y0},          {cx, y0 + h - 1},  {x0, y0},
                                                   {x0 + w - 1, y0 + h - 1}, {x0 + 1, y0 + 1}};
        // For a rect 224 by 124 this is 41 points at offset 149 across, and the next loop gives 32
        // points at offset 41 down. In the list view offset 149 lies to the right of the 60-pixel
        // cell controls, where just the row itself is under the cursor.
        for (int y = y0 + 1; y < y0 + h; y += 3) points.push_back({x0 + w * 2 / 3, y});
        for (int x = x0 + 1; x < x0 + w; x += 7) points.push_back({x, y0 + h / 3});
        for (const auto& [x, y] : points) {
            HUDOnMouseMove(x, y);
            // One frame for each point, not the two of Step. A look that shows a frame late is
            // therefore reported under the next point, so look at the point before the named one
            // as well.
            Frame();
            // The offsets are relative to the widget, so a message reads the same wherever the
            // dialog stands.
            Check(what + ": cursor at " + std::to_string(x - x0) + "," + std::to_string(y - y0));
        }
        // The centre, a quarter of the way in, and 3 pixels in from the top right corner. For 224
        // by 124 these are 112,62, then 56,31, then 221,3.
        for (const auto& point : std::vector<std::pair<int, int>>{{cx, cy}, {x0 + w / 4, y0 + h / 4}, {x0 + w - 3, y0 + 3}}) {
            // Plain locals instead of a structured binding, because the lambdas below capture them
            // and C++ before C++20 does not let a lambda capture a binding.
            const int x = point.first, y = point.second;
            const std::string at = " at " + std::to_string(x - x0) + "," + std::to_string(y - y0);
            // This move has no frame of its own. A miss it causes shows up under the left press
            // that follows.
            HUDOnMouseMove(x, y);
            Step(what + ": left press" + at, [&] { HUDOnLeftButtonDown(x, y); });
            Step(what + ": left release" + at, [&] { HUDOnLeftButtonUp(x, y); });
            Step(what + ": right press" + at, [&] { HUDOnRightButtonDown(x, y); });
            Step(what + ": right release" + at, [&] { HUDOnRightButtonUp(x, y); });
            // 120 is one notch of the wheel on Windows, and the negative value turns it towards
            // the user. Down goes first, so that a list standing at its top has somewhere to go
            // and the wheel up then has something to undo.
            Step(what + ": wheel down" + at, [&] { HUDOnMouseWheel(-120, x, y); });
            Step(what + ": wheel up" + at, [&] { HUDOnMouseWheel(120, x, y); });
        }
        // Press, drag and release are three separate steps, since a widget may change its look at
        // each of them. The press stays down over the frames in between.
        Step(what + ": pressed, dragged out and released", [&] {
            HUDOnMouseMove(cx, cy);
            HUDOnLeftButtonDown(cx, cy);
        });
        Step(what + ": dragged", [&] { HUDOnMouseMove(cx + 15, cy + 4); });
        // Released 30 pixels beyond the right and bottom edges, so the button comes up where the
        // widget is not. A pressed look that ends here has to be marked just like one that ends
        // over the widget.
        Step(what + ": released outside", [&] { HUDOnLeftButtonUp(x0 + w + 30, y0 + h + 30); });
        HUDOnMouseMove(cx, cy);
        // The key and character calls below name no widget; the focus decides who gets them. The
        // presses above may have left it elsewhere, so it is set here.
        Step(what + ": focus", [&] { widget->SetFocus(1); });
        // Windows virtual-key codes, in order Home, End, Left, Right, Up, Down, Page Up, Page
        // Down, Delete and Backspace. The step names print them in decimal, so 0x24 is reported as
        // key 36.
        for (int key : {0x24, 0x23, 0x25, 0x27, 0x26, 0x28, 0x21, 0x22, 0x2E, 0x08}) {
            Step(what + ": key " + std::to_string(key), [&] {
                HUDOnKeyDown(key, 1);
                HUDOnKeyUp(key, 0);
            });
        }
        // A letter, a digit and a Chinese character, so that a box which takes just some of these
        // still gets one it may accept.
        for (std::uint16_t c : {std::uint16_t('a'), std::uint16_t('7'), std::uint16_t(0x4E2D)})
            Step(what + ": character " + std::to_string(c), [&] { HUDOnChar(c); });
        // Backspace once more. The first one worked on the text the widget had before; this one
        // comes after the typed characters.
        Step(what + ": key 8 after typing", [&] {
            HUDOnKeyDown(0x08, 1);
            HUDOnKeyUp(0x08, 0);
        });
        // The cursor leaves before the focus does, so the end of the hover look and the end of the
        // focus look are checked apart.
        Step(what + ": cursor gone", [&] { HUDOnMouseMove(1000, 700); });
        Step(what + ": focus gone", [&] { widget->SetFocus(0); });
    }

    // The engine time handed to the HUD through the hook in SetUp.
    float now = 100.0f;
    RecordingDrawPrim prim;
};

// A widget class: how to make one with something in it, and what changes its look.
struct MarkWidgetCase {
    // Used for the trace, the dialog's window name and the start of each step's name.
    const char* name;
    const char* scriptClass; // its class in the scripts ("" for none of its own)
    // Makes the widget as a child of the given dialog and returns it. The test does not delete the
    // pointer.
    std::function<CHUDWindow*(CHUDDialog*)> make;
    // Run in order on one and the same widget, each starting from what the one before left.
    // Reordering can turn a step into no change at all: "unchecked" needs the "checked" before it.
    std::vector<std::pair<const char*, std::function<void(CHUDWindow*)>>> changes;
    // Run after the setters and the looks common to all windows. An empty list means the dialog
    // gets no script thread.
    std::vector<const char*> scripts; // Lua, the widget as W
};

// Lets a change be written against the widget's own class and stored as one that takes a window. T
// must be named at the call, because it cannot be deduced from a lambda.
template <typename T>
std::function<void(CHUDWindow*)> MarkOn(std::function<void(T*)> f) {
    // The cast is not checked at run time. T has to be the class that make built or one of its
    // bases: the password and number boxes use CHUDEditBox for this.
    return [f](CHUDWindow* w) { f(static_cast<T*>(w)); };
}

// Position, then width and height: it spans 10 to 230 across and 30 to 150 down inside the 320 by
// 220 dialog.
const HUD_RECT kMarkWidgetRect(10, 30, 220, 120);

// Called from inside the lambdas, so a style is looked up when its case runs and not when the
// table is built.
const CHUDSplitStyle* MarkSplitStyle(int id) {
    return CHUDRes_Instance().GetSplitStyle(id);
}
// The bit label's image step reads items[0] of what this returns without a test, so style 10000
// must exist and have at least one item.
const CHUDBGStyle* MarkBGStyle(int id) {
    return CHUDRes_Instance().GetBGStyle(id);
}

// Builds the table without making any widget: the makers and changes are lambdas that run later,
// case by case. The widget under test has id 2 in each, and each case gets a dialog of its own.
std::vector<MarkWidgetCase> MarkCases() {
    std::vector<MarkWidgetCase> cases = {
        {"label", "CHUDLabel", [](CHUDDialog* d) {
             auto* w = new CHUDLabel(d, 2, kMarkWidgetRect);
             w->SetCaption(L"A label");
             return w;
         },
         {{"caption", MarkOn<CHUDLabel>([](CHUDLabel* w) { w->SetCaption(L"Another caption"); })},
          {"shadow colour", MarkOn<CHUDLabel>([](CHUDLabel* w) {
               // Two calls in one step, so a miss in either is reported as "shadow colour".
               w->SetCustomShadowColor(1);
               w->SetShadowColor(0xFF00FF00);
           })},
          {"format", MarkOn<CHUDLabel>([](CHUDLabel* w) { w->SetTextFormat(1); })}},
         {"W:SetCaption(GetHUDString('IDS_CANCEL'))", "W:Show(0)", "W:Show(1)", "local s = W:GetSize() s.width = s.width + 5 W:SetSize(s)", "local p = W:GetPos() p.x = p.x + 2 W:SetPos(p)"}},
        {"button", "CHUDButton", [](CHUDDialog* d) {
             auto* w = new CHUDButton(d, 2, kMarkWidgetRect);
             w->SetCaption(L"Button");
             return w;
         },
         {{"caption", MarkOn<CHUDButton>([](CHUDButton* w) { w->SetCaption(L"Pressed me"); })},
          {"alpha", MarkOn<CHUDButton>([](CHUDButton* w) { w->SetAlpha(100); })},
          {"disabled", MarkOn<CHUDButton>([](CHUDButton* w) { w->Enable(0); })},
          {"enabled", MarkOn<CHUDButton>([](CHUDButton* w) { w->Enable(1); })}},
         {"W:SetCaption(GetHUDString('IDS_CANCEL'))", "W:Enable(0)", "W:Enable(1)"}},
        {"check box", "CHUDCheckBox", [](CHUDDialog* d) {
             auto* w = new CHUDCheckBox(d, 2, kMarkWidgetRect);
             w->SetBGStyle(MarkBGStyle(1002));
             w->SetCaption(L"Check");
             return w;
         },
         {{"checked", MarkOn<CHUDCheckBox>([](CHUDCheckBox* w) { w->SetCheck(1); })},
          {"unchecked", MarkOn<CHUDCheckBox>([](CHUDCheckBox* w) { w->SetCheck(0); })},
          {"caption", MarkOn<CHUDCheckBox>([](CHUDCheckBox* w) { w->SetCaption(L"Other"); })},
          {"alpha", MarkOn<CHUDCheckBox>([](CHUDCheckBox* w) { w->SetAlpha(90); })}},
         {"W:SetCheck(1)", "W:SetCheck(0)", "W:SetCaption(GetHUDString('IDS_CANCEL'))"}},
        {"radio button", "CHUDRadioButton", [](CHUDDialog* d) {
             // A second button of the same group starts out checked. Checking the one under test
             // can then change the look of a button the step never touched. It stands at x 240,
             // clear of the other's right edge at 230.
             auto* other = new CHUDRadioButton(d, 3, HUD_RECT(240, 30, 40, 20));
             other->SetGroup(1);
             other->SetCheck(1);
             auto* w = new CHUDRadioButton(d, 2, kMarkWidgetRect);
             w->SetBGStyle(MarkBGStyle(1002));
             w->SetGroup(1);
             w->SetCaption(L"Radio");
             return w;
         },
         {{"checked", MarkOn<CHUDRadioButton>([](CHUDRadioButton* w) { w->SetCheck(1); })},
          {"unchecked", MarkOn<CHUDRadioButton>([](CHUDRadioButton* w) { w->SetCheck(0); })},
          {"caption", MarkOn<CHUDRadioButton>([](CHUDRadioButton* w) { w->SetCaption(L"Other"); })}},
         {"W:SetCheck(1)", "W:SetCaption(GetHUDString('IDS_CANCEL'))"}},
        {"edit box", "CHUDEditBox", [](CHUDDialog* d) {
             // The length limit of 4 is the last setter and arrives while the box holds the 18
             // characters of the "text" step, so the limit is below what is already there.
             auto* w = new CHUDEditBox(d, 2, HUD_RECT(10, 30, 220, 22));
             w->SetText(L"some text");
             return w;
         },
         {{"text", MarkOn<CHUDEditBox>([](CHUDEditBox* w) { w->SetText(L"other text, longer"); })},
          {"select all", MarkOn<CHUDEditBox>([](CHUDEditBox* w) { w->SelectAll(); })},
          {"read only", MarkOn<CHUDEditBox>([](CHUDEditBox* w) { w->SetReadOnly(1); })},
          {"writable", MarkOn<CHUDEditBox>([](CHUDEditBox* w) { w->SetReadOnly(0); })},
          {"length limit", MarkOn<CHUDEditBox>([](CHUDEditBox* w) { w->SetLengthLimit(4); })}},
         {"W:SetText(GetHUDString('IDS_CANCEL'))", "W:SelectAll()"}},
        {"password edit box", "CHUDPasswordEditBox", [](CHUDDialog* d) {
             auto* w = new CHUDPasswordEditBox(d, 2, HUD_RECT(10, 30, 220, 22));
             w->SetText(L"secret");
             return w;
         },
         {{"text", MarkOn<CHUDEditBox>([](CHUDEditBox* w) { w->SetText(L"another secret"); })}},
         {"W:SetText(GetHUDString('IDS_OK'))"}},
        {"number edit box", "CHUDNumberEditBox", [](CHUDDialog* d) {
             auto* w = new CHUDNumberEditBox(d, 2, HUD_RECT(10, 30, 220, 22));
             w->SetText(L"12");
             return w;
         },
         {{"text", MarkOn<CHUDEditBox>([](CHUDEditBox* w) { w->SetText(L"345"); })}},
         {"W:SetText(GetHUDString('IDS_YES'))"}},
        {"multiline edit box", "CHUDMultilineEditBox", [](CHUDDialog* d) {
             auto* w = new CHUDMultilineEditBox(d, 2, kMarkWidgetRect);
             w->SetText(L"first line\nsecond line\nthird line\nfourth\nfifth\nsixth\nseventh\neighth");
             return w;
         },
         {{"text", MarkOn<CHUDMultilineEditBox>([](CHUDMultilineEditBox* w) { w->SetText(L"one line"); })},
          {"append", MarkOn<CHUDMultilineEditBox>([](CHUDMultilineEditBox* w) { w->AppendText(L"\nmore"); })},
          {"read only", MarkOn<CHUDMultilineEditBox>([](CHUDMultilineEditBox* w) { w->SetReadOnly(1); })}},
         {}},
        {"progress bar", "CHUDProgressBar", [](CHUDDialog* d) {
             // The last two setters hide the caption and the cursor. The scripts that change them
             // therefore call ShowCaption and ShowCursor first; otherwise they would be changing
             // something that is not drawn.
             auto* w = new CHUDProgressBar(d, 2, HUD_RECT(10, 30, 220, 20), 1, 1);
             // The range comes before the position. Later the "range" step doubles it under an
             // unchanged progress: 70 of 100 is 70 per cent, 70 of 200 is 35.
             w->SetProgressRange(0, 100);
             w->SetProgress(30);
             w->SetCursorRange(0, 100);
             return w;
         },
         {{"progress", MarkOn<CHUDProgressBar>([](CHUDProgressBar* w) { w->SetProgress(70); })},
          {"range", MarkOn<CHUDProgressBar>([](CHUDProgressBar* w) { w->SetProgressRange(0, 200); })},
          {"cursor", MarkOn<CHUDProgressBar>([](CHUDProgressBar* w) { w->SetCursorProgess(40); })},
          {"caption", MarkOn<CHUDProgressBar>([](CHUDProgressBar* w) { w->SetCaption(L"70/200"); })},
          {"pending", MarkOn<CHUDProgressBar>([](CHUDProgressBar* w) {
               w->SetShowPending(1);
               w->SetPendingAmount(20);
           })},
          {"caption hidden", MarkOn<CHUDProgressBar>([](CHUDProgressBar* w) { w->ShowCaption(0); })},
          {"cursor hidden", MarkOn<CHUDProgressBar>([](CHUDProgressBar* w) { w->ShowCursor(0); })}},
         {"W:SetProgressRange(0, 10)", "W:SetProgress(4)", "W:SetProgressStep(2) W:ProgressStepIt()",
          "W:SetCursorRange(0, 10) W:ShowCursor() W:SetCursorProgess(3)", "W:SetCursorStep(1) W:CursorStepIt()",
          "W:ShowCaption() W:SetCaption(GetHUDString('IDS_OK'))"}},
        {"circular bar", "", [](CHUDDialog* d) {
             auto* w = new CHUDCircularBar(d, 2, HUD_RECT(10, 30, 64, 64));
             // The "range" step changes the filled share without touching the progress: 75 of 100
             // is three quarters, 75 of 300 one quarter.
             w->SetRange(0, 100, 1);
             w->SetProgress(25);
             return w;
         },
         {{"progress", MarkOn<CHUDCircularBar>([](CHUDCircularBar* w) { w->SetProgress(75); })},
          {"range", MarkOn<CHUDCircularBar>([](CHUDCircularBar* w) { w->SetRange(0, 300, 1); })},
          {"radius", MarkOn<CHUDCircularBar>([](CHUDCircularBar* w) { w->SetSpriteRadius(12); })}},
         {}},
        {"label progress bar", "", [](CHUDDialog* d) {
             // The "bar" step goes through GetBar and sets the inner bar directly. No setter of
             // the outer widget runs, so the mark has to come from the bar.
             auto* w = new CHUDLabelProgressBar(d, 2, HUD_RECT(10, 30, 220, 30));
             w->SetLabelSize(HUD_SIZE(80, 30));
             w->SetBarSize(HUD_SIZE(120, 10));
             w->SetText(L"Exp");
             return w;
         },
         {{"text", MarkOn<CHUDLabelProgressBar>([](CHUDLabelProgressBar* w) { w->SetText(L"Experience"); })},
          {"bar", MarkOn<CHUDLabelProgressBar>([](CHUDLabelProgressBar* w) { w->GetBar()->SetProgress(50); })}},
         {}},
        {"scroll bar", "", [](CHUDDialog* d) {
             auto* w = new CHUDScrollBar(d, 2, HUD_RECT(10, 30, 16, 120), true);
             // The position step goes to 40 and the range step then shrinks the range to 0 to 20,
             // so the bar has to cope with a position beyond its new end.
             w->SetRange(0, 100, 10, 1);
             return w;
         },
         {{"position", MarkOn<CHUDScrollBar>([](CHUDScrollBar* w) { w->SetPos(40); })},
          {"range", MarkOn<CHUDScrollBar>([](CHUDScrollBar* w) { w->SetRange(0, 20, 5, 1); })}},
         {}},
        {"timer label", "", [](CHUDDialog* d) {
             auto* w = new CHUDTimerLabel(d, 2, HUD_RECT(10, 30, 180, 20));
             w->SetTimeFormat(L"%s");
             w->SetTime(90);
             return w;
         },
         {{"time", MarkOn<CHUDTimerLabel>([](CHUDTimerLabel* w) { w->SetTime(3600); })},
          {"format", MarkOn<CHUDTimerLabel>([](CHUDTimerLabel* w) { w->SetTimeFormat(L"left %s"); })},
          {"remaining", MarkOn<CHUDTimerLabel>([](CHUDTimerLabel* w) { w->ShowRemaining(45); })},
          {"caption", MarkOn<CHUDTimerLabel>([](CHUDTimerLabel* w) { w->SetCaption(L"done"); })}},
         {}},
        {"ticker", "CHUDTicker", [](CHUDDialog* d) {
             auto* w = new CHUDTicker(d, 2, HUD_RECT(10, 30, 180, 20));
             w->SetText(L"A text that runs across the ticker from right to left");
             return w;
         },
         {{"text", MarkOn<CHUDTicker>([](CHUDTicker* w) { w->SetText(L"Another running text"); })},
          {"speed", MarkOn<CHUDTicker>([](CHUDTicker* w) { w->SetSpeed(90); })}},
         {}},
        {"roller", "CHUDRoller", [](CHUDDialog* d) {
             auto* w = new CHUDRoller(d, 2, kMarkWidgetRect);
             w->AddMessage(L"first message", 0xFFFFFFFF);
             return w;
         },
         {{"message", MarkOn<CHUDRoller>([](CHUDRoller* w) { w->AddMessage(L"second message", 0xFFFF0000); })},
          {"fixed message", MarkOn<CHUDRoller>([](CHUDRoller* w) { w->SetFixedMessage(L"fixed", 0xFF00FF00); })},
          {"centred", MarkOn<CHUDRoller>([](CHUDRoller* w) { w->SetCentred(1); })}},
         {}},
        {"picture", "CHUDPicture", [](CHUDDialog* d) {
             // The picture is switched on again before the style changes, since a new style behind
             // a picture that is switched off might not show.
             auto* w = new CHUDPicture(d, 2, HUD_RECT(10, 30, 40, 40));
             w->SetBGStyle(MarkBGStyle(10000));
             return w;
         },
         {{"tint", MarkOn<CHUDPicture>([](CHUDPicture* w) { w->SetTint(0x00FF00); })},
          {"alpha", MarkOn<CHUDPicture>([](CHUDPicture* w) { w->SetAlpha(80); })},
          {"picture off", MarkOn<CHUDPicture>([](CHUDPicture* w) { w->SetDrawPicture(0); })},
          {"picture on", MarkOn<CHUDPicture>([](CHUDPicture* w) { w->SetDrawPicture(1); })},
          {"style", MarkOn<CHUDPicture>([](CHUDPicture* w) { w->SetBGStyle(MarkBGStyle(1002)); })}},
         {}},
        {"frame", "CHUDFrame", [](CHUDDialog* d) {
             auto* w = new CHUDFrame(d, 2, kMarkWidgetRect);
             w->SetSplitStyle(MarkSplitStyle(10000));
             return w;
         },
         {{"alpha", MarkOn<CHUDFrame>([](CHUDFrame* w) { w->SetAlpha(60); })},
          {"style", MarkOn<CHUDFrame>([](CHUDFrame* w) { w->SetSplitStyle(MarkSplitStyle(1000)); })}},
         {}},
        {"bit label", "", [](CHUDDialog* d) {
             auto* w = new CHUDBitLabel(d, 2, HUD_RECT(10, 30, 200, 40));
             w->SetText(L"icon and text");
             return w;
         },
         {{"text", MarkOn<CHUDBitLabel>([](CHUDBitLabel* w) { w->SetText(L"other text"); })},
          {"image", MarkOn<CHUDBitLabel>([](CHUDBitLabel* w) { w->SetImage(MarkBGStyle(10000)->items[0]); })},
          {"layout", MarkOn<CHUDBitLabel>([](CHUDBitLabel* w) { w->SetLayout(CHUDBitLabel::kIconRight); })},
          {"gap", MarkOn<CHUDBitLabel>([](CHUDBitLabel* w) { w->SetGap(9); })}},
         {}},
        {"list", "CHUDList", [](CHUDDialog* d) {
             auto* w = new CHUDList(d, 2, kMarkWidgetRect);
             w->SetColumnInfo(0, 150, L"Rows");
             // Twenty rows fit into 120 pixels only if a row is 6 pixels high or less, so the
             // wheel and the page keys have something to scroll.
             for (int i = 0; i < 20; ++i) w->InsertItem(L"Row " + std::to_wstring(i), i);
             return w;
         },
         {{"selected", MarkOn<CHUDList>([](CHUDList* w) { w->SelectItemAt(3); })},
          {"row text", MarkOn<CHUDList>([](CHUDList* w) { w->SetItemText(w->GetItem(0), L"Renamed"); })},
          {"row added", MarkOn<CHUDList>([](CHUDList* w) { w->InsertItem(L"Added", 99); })}},
         {"W:SetItemText(W:GetItem(1), GetHUDString('IDS_OK'))", "W:InsertItem(GetHUDString('IDS_OK'), 5)"}},
        {"combo box", "CHUDComboBox", [](CHUDDialog* d) {
             auto* w = new CHUDComboBox(d, 2, HUD_RECT(10, 30, 150, 22));
             for (int i = 0; i < 6; ++i) w->InsertItem(L"Choice " + std::to_wstring(i), i);
             return w;
         },
         {{"selected", MarkOn<CHUDComboBox>([](CHUDComboBox* w) { w->SelectItem(2); })},
          {"text", MarkOn<CHUDComboBox>([](CHUDComboBox* w) { w->SetText(L"typed"); })}},
         {"W:SetListHeight(60)"}},
        {"list view", "CHUDListView", [](CHUDDialog* d) {
             auto* w = new CHUDListView(d, 2, kMarkWidgetRect);
             w->SetColumnHeight(20);
             w->SetColumnInfo(0, 150, L"Name", L"");
             // Three different styles for hovered, selected and both at once, so that each passage
             // from one state to another is a visible change.
             w->SetHoverItemSplitStyle(10000);
             w->SetSelectedItemSplitStyle(1000);
             w->SetHoverSelectedItemSplitStyle(2);
             // The cells are made with the inner window from GetLVWindow as parent, not the list
             // view itself. Twelve controls of 16 pixels need at least 192, more than the view's
             // 120, which leaves room for the "scrolled" step.
             for (int i = 0; i < 12; ++i)
                 w->InsertRow(i, 0, new CHUDWindow(0, w->GetLVWindow(), -1, HUD_RECT(0, 0, 60, 16)), 0, i);
             return w;
         },
         {{"selected", MarkOn<CHUDListView>([](CHUDListView* w) { w->SelectRowByKey(2); })},
          {"scrolled", MarkOn<CHUDListView>([](CHUDListView* w) { w->ScrollTo(HUD_POSITION(0, 30)); })},
          {"sorted", MarkOn<CHUDListView>([](CHUDListView* w) {
               w->SetColumnSortFunc(0, [](const CHUDListViewItem* a, const CHUDListViewItem* b) {
                   // Strictly greater, so two equal rows compare false both ways, as a sort
                   // requires. It orders downwards, while the rows went in with rising numbers, so
                   // the sort has rows to move.
                   return a->GetData() > b->GetData();
               });
               w->SortByColumn(0);
           })},
          {"caption", MarkOn<CHUDListView>([](CHUDListView* w) { w->SetColumnCaption(0, L"Other"); })},
          {"highlights off", MarkOn<CHUDListView>([](CHUDListView* w) { w->SetRowHighlight(false); })}},
         {}},
        {"tree", "CHUDTree", [](CHUDDialog* d) {
             auto* w = new CHUDTree(d, 2, kMarkWidgetRect);
             // Four nodes with three leaves each. The steps below reach the nodes as children of
             // the root: GetChild(1) is "Node 1" and GetChild(0) is "Node 0".
             for (int i = 0; i < 4; ++i) {
                 CHUDTreeItem* item = w->InsertItem(L"Node " + std::to_wstring(i), -1);
                 for (int j = 0; j < 3; ++j) w->InsertChildItem(item, L"Leaf " + std::to_wstring(j), -1);
             }
             return w;
         },
         {{"selected", MarkOn<CHUDTree>([](CHUDTree* w) { w->SelectItem(w->GetTreeWindow()->GetRoot()->GetChild(1)); })},
          {"colour", MarkOn<CHUDTree>([](CHUDTree* w) { w->SetItemColor(w->GetTreeWindow()->GetRoot()->GetChild(0), 0xFFFF0000); })}},
         {}},
        {"tree view", "CHUDTreeView", [](CHUDDialog* d) {
             auto* w = new CHUDTreeView(d, 2, kMarkWidgetRect);
             for (int i = 0; i < 4; ++i) {
                 // The label is made with the tree's inner window as parent and then handed over
                 // as the item. This class has no changes of its own listed, so it is tried
                 // through the common looks and the player's input.
                 CHUDTreeViewItem* item = w->InsertItem(new CHUDLabel(w->GetTreeWindow(), -1, HUD_RECT(0, 0, 60, 16)), -1);
                 for (int j = 0; j < 3; ++j)
                     w->InsertChildItem(item, new CHUDLabel(w->GetTreeWindow(), -1, HUD_RECT(0, 0, 60, 16)), -1);
             }
             return w;
         },
         {},
         {}},
        {"page navigator", "CHUDPageNavigator", [](CHUDDialog* d) {
             auto* w = new CHUDPageNavigator(d, 2, HUD_RECT(10, 30, 220, 24));
             // The steps go to page 5 and then cut the count to 3, which leaves the current page
             // beyond the last one.
             w->SetPageCount(12);
             return w;
         },
         {{"page", MarkOn<CHUDPageNavigator>([](CHUDPageNavigator* w) { w->SetCurPage(5); })},
          {"page count", MarkOn<CHUDPageNavigator>([](CHUDPageNavigator* w) { w->SetPageCount(3); })}},
         {}},
        {"resize button", "CHUDResizeButton", [](CHUDDialog* d) { return new CHUDResizeButton(d, 2, HUD_RECT(10, 30, 16, 16)); },
         {},
         {}},
        {"blank", "CHUDBlank", [](CHUDDialog* d) { return new CHUDBlank(d, 2, kMarkWidgetRect); }, {}, {}},
        {"panel", "CHUDPanel", [](CHUDDialog* d) {
             auto* w = new CHUDPanel(d, 2, kMarkWidgetRect);
             // The child label is there so that hiding, moving and resizing the panel also affects
             // something drawn by a child.
             auto* label = new CHUDLabel(w, 1, HUD_RECT(5, 5, 100, 20));
             label->SetCaption(L"In a panel");
             return w;
         },
         {},
         {}},
        {"image", "", [](CHUDDialog* d) { return new CHUDImage(d, 2, HUD_RECT(10, 30, 8, 8)); },
         {{"texture", MarkOn<CHUDImage>([](CHUDImage* w) {
               HUDTextureDesc desc;
               desc.width = desc.height = 8;
               // The texture is made inside the step, when the recorder is already attached to the
               // manager.
               desc.kind = 1;
               w->SetTexture(CHUDManager_Instance().CreateTexture(desc));
           })}},
         {}},
    };
    return cases;
}

// Every widget class: its setters, its script methods and the player's input, each followed by frames in
// verify mode; the step that changed a look without marking it is named.
TEST_F(MissedMarkTest, EveryWidgetClassMarksWhatItDraws) {
    // Counts up because the dialogs of earlier cases stay on the screen, hidden, and each needs an
    // id of its own.
    int id = 100;
    for (const MarkWidgetCase& c : MarkCases()) {
        SCOPED_TRACE(c.name);
        auto* dialog = new CHUDDialog(nullptr, id++, HUD_RECT(100, 100, 320, 220));
        // An ASSERT here or on the widget ends the whole test, so the cases after it do not run
        // either. A missed mark lets them go on.
        ASSERT_EQ(screen->AddDialog(dialog), 1);
        dialog->SetWindowName(c.name);
        // A still dialog beside it, compared in every frame.
        CHUDWindow* widget = c.make(dialog);
        ASSERT_NE(widget, nullptr);
        // No tooltip: a dialog that draws at the cursor is walked whenever the cursor moves, and its frames are
        // then never compared.
        Settle();
        for (const auto& change : c.changes)
            Step(std::string(c.name) + ": " + change.first, [&] { change.second(widget); });
        // Looks every window has.
        const std::vector<std::pair<const char*, std::function<void()>>> common = {
            {"hidden", [&] { widget->Show(0); }},
            {"shown", [&] { widget->Show(1); }},
            {"moved", [&] { widget->SetPos(widget->GetPos() + HUD_POSITION(3, 2)); }},
            {"resized", [&] { widget->SetSize(widget->GetSize() + HUD_SIZE(4, 4)); }},
            {"highlight", [&] { widget->SetHighlight(1); }},
            {"highlight colour", [&] { widget->SetHighlightColor(0xFF112233); }},
            {"no highlight", [&] { widget->SetHighlight(0); }},
            {"disabled", [&] { widget->Enable(0); }},
            {"enabled", [&] { widget->Enable(1); }},
            {"background", [&] { widget->SetBGStyle(CHUDRes_Instance().GetBGStyle(10000)); }},
            {"colours", [&] { widget->SetColorStyle(CHUDRes_Instance().GetColorStyle(10000)); }},
            {"font", [&] { widget->SetFontStyle(CHUDRes_Instance().GetFontStyle(10000)); }},
        };
        // The order matters: shown follows hidden and enabled follows disabled, so the widget is
        // visible and enabled again when the scripts and the player's input reach it. The
        // highlight colour is changed while the highlight is on.
        for (const auto& [name, apply] : common) Step(std::string(c.name) + ": " + name, apply);
        if (!c.scripts.empty()) {
            // The thread has to be in place before the global is set. W is bound again for each
            // case, so a script reaches the widget of its own dialog.
            dialog->SetScriptThread(CHUDLuaThread::Create(L(), CHUDScriptHost_Instance().GetStateToken()));
            dialog->SetScriptGlobal(widget, c.scriptClass, "W");
            // Run returns an error text, empty when the script went through. A script that fails
            // is reported but does not stop the others, and it could not have changed the look it
            // was meant to change.
            for (const char* script : c.scripts)
                Step(std::string(c.name) + ": script " + script, [&] { EXPECT_EQ(Run(script), "") << script; });
        }
        // Comes last because presses, keys and typing leave the widget in a state the setter steps
        // could not count on. The points are taken from the rect as it is after "moved" and
        // "resized".
        PlayerInput(c.name, widget);
        // The next case puts its dialog at the same place, so this one must be out of the way
        // before the cursor and the buttons are tried there. Hiding is itself a change that has to
        // be marked.
        dialog->Show(0);
        Frame();
        Check(std::string(c.name) + ": closed");
    }
}

// A list view's hover bar follows the cursor from row to row, also over the part of a row that no cell control
// covers (60-pixel controls in a 150-pixel column); a press and the arrow keys move the selected row's bar.
TEST_F(MissedMarkTest, TheListViewsBarsFollowTheCursorAndTheKeys) {
    auto* dialog = new CHUDDialog(nullptr, 10, HUD_RECT(0, 0, 300, 200));
    ASSERT_EQ(screen->AddDialog(dialog), 1);
    auto* view = new CHUDListView(dialog, 2, HUD_RECT(0, 0, 216, 100));
    // The column header is 20 pixels high. The rows are addressed from the inner window's own
    // origin below, so the header does not enter into their numbers.
    view->SetColumnHeight(20);
    view->SetColumnInfo(0, 150, L"Name", L"");
    view->SetHoverItemSplitStyle(10000);
    view->SetSelectedItemSplitStyle(1000);
    for (int i = 0; i < 3; ++i) view->InsertRow(i, 0, new CHUDWindow(0, view->GetLVWindow(), -1, HUD_RECT(0, 0, 60, 16)), 0, i);
    CHUDLVWindow* lv = view->GetLVWindow();
    // Screen position of the window that holds the rows. The mouse calls take screen coordinates,
    // so it is added to each row position.
    const HUD_POSITION origin = lv->GetScreenPos();
    // Rows start 2 pixels down and repeat every 18, a 16-pixel control and a 2-pixel gap: tops at
    // 2, 20 and 38. Adding 8 aims at the middle of a row. Changing the cell height or the spacing
    // means changing these too.
    const int rowTop[3] = {2, 2 + 18, 2 + 36};
    Settle();
    // Over row 1, then row 2, at x 100: right of the cell controls.
    HUDOnMouseMove(origin.x + 100, origin.y + rowTop[0] + 8);
    Frame();
    // An ASSERT, because if the cursor does not find the first row the computed positions are
    // wrong and the later checks mean nothing.
    ASSERT_EQ(lv->GetHoverRow(), lv->GetRows()[0]);
    Check("the cursor onto row 1");
    HUDOnMouseMove(origin.x + 100, origin.y + rowTop[1] + 8);
    Frame();
    EXPECT_EQ(lv->GetHoverRow(), lv->GetRows()[1]);
    Check("the cursor from row 1 to row 2");
    // Into the gap between two rows, and off the list.
    HUDOnMouseMove(origin.x + 100, origin.y + rowTop[2] - 1);
    Frame();
    EXPECT_EQ(lv->GetHoverRow(), nullptr);
    Check("the cursor into the gap");
    // Back onto a row first. From the gap there would be no hover bar left to take away when the
    // cursor leaves the list.
    HUDOnMouseMove(origin.x + 100, origin.y + rowTop[2] + 8);
    Frame();
    HUDOnMouseMove(1000, 700);
    Frame();
    EXPECT_EQ(lv->GetHoverRow(), nullptr);
    Check("the cursor off the list");
    // A press selects a row; the arrow keys move the selection.
    HUDOnLeftButtonDown(origin.x + 100, origin.y + rowTop[0] + 8);
    HUDOnLeftButtonUp(origin.x + 100, origin.y + rowTop[0] + 8);
    // Moved away before the frame, so that the bar it draws is the selected row's and not the
    // hover bar.
    HUDOnMouseMove(1000, 700);
    Frame();
    EXPECT_EQ(view->GetSelectedRow(), lv->GetRows()[0]);
    Check("a press on row 1");
    CHUDKeyMsg down;
    down.virtualKey = 0x28;
    // Handed straight to the inner window, so this test does not depend on which window has the
    // focus.
    lv->OnKeyDown(down);
    Frame();
    EXPECT_EQ(view->GetSelectedRow(), lv->GetRows()[1]);
    Check("the down arrow");
}

#ifdef ZOR_FAKE_WIDGET_MODULE
// Content that changes on its own (a page loading, an animation) shows in the next frame while the browser is
// shown, though nothing in the HUD changed; while it is hidden the content is not asked.
TEST_F(MissedMarkTest, TheBrowsersContentShowsEachNewPicture) {
    // Opened here for the two functions that steer the fake content. The browser is given the same
    // path, so that both work with the same module.
    platform::ModuleHandle module = platform::OpenModule(ZOR_FAKE_WIDGET_MODULE);
    ASSERT_NE(module, nullptr);
    auto newPicture = reinterpret_cast<void (*)(std::uint32_t)>(platform::FindModuleSymbol(module, "FakeWidgetNewPicture"));
    auto pending = reinterpret_cast<int (*)()>(platform::FindModuleSymbol(module, "FakeWidgetPicturePending"));
    ASSERT_TRUE(newPicture && pending);
    // The path belongs to the class and not to one browser, so it is set before Create.
    CHUDBrowser::SetModulePath(ZOR_FAKE_WIDGET_MODULE);
    auto* dialog = new CHUDDialog(nullptr, 10, HUD_RECT(0, 0, 300, 200));
    ASSERT_EQ(screen->AddDialog(dialog), 1);
    auto* browser = new CHUDBrowser(dialog, 2, HUD_RECT(20, 30, 200, 100));
    ASSERT_EQ(browser->Create(1), 1);
    ASSERT_TRUE(browser->HasContent());
    Settle();
    // Three different colours, so that each picture differs from the one already shown.
    for (std::uint32_t colour : {0xFF102030u, 0xFF405060u, 0xFF708090u}) {
        newPicture(colour);
        Frame();
        EXPECT_EQ(pending(), 0) << "the frame did not ask the content for its picture";
        EXPECT_NE(browser->GetTexture(), 0u);
        // Read after the frame, because the new picture may have come with a new texture. Frame
        // empties the submissions first, so a match below can only be a draw of this frame.
        const HUDTexture shown = browser->GetTexture();
        bool drawn = false;
        for (const RecordingDrawPrim::Submission& s : prim.submissions) drawn = drawn || s.texture == static_cast<long long>(shown);
        EXPECT_TRUE(drawn) << "the frame did not draw the new picture";
        Check("a new picture");
        // Nothing new is waiting now. This frame has to match the last one, or the verify walk
        // counts a miss.
        Frame();
        Check("the frame after it");
    }
    dialog->Show(0);
    Frame();
    // The picture is offered while the dialog is hidden and must still be pending after a full
    // frame. It is taken only in the frame after the dialog is shown again, where pending drops
    // from 1 to 0.
    newPicture(0xFF000000u);
    Frame();
    EXPECT_EQ(pending(), 1) << "a hidden browser's content was asked for its picture";
    dialog->Show(1);
    Frame();
    EXPECT_EQ(pending(), 0);
    Check("shown again");
    // The content goes while the dialog is on the screen, so the frame after it looks different
    // and needs a mark like any other change.
    browser->Destroy();
    Frame();
    Check("destroyed");
    CHUDBrowser::SetModulePath("");
}
#endif

#ifdef ZOR_WIDGET_MODULE
// The content module's page comes from the web after the browser's first frames: the frame after it came
// shows it, marked, and the frames after that stay as they are.
TEST_F(MissedMarkTest, APageThatComesAfterTheFirstFramesShowsInTheNextOne) {
    testweb::LocalWebServer web(std::string(ZOR_SOURCE_DIR) + "/sample/web");
    ASSERT_TRUE(web.Ready());
    testweb::LocalWebServer::Answer page;
    page.body = "<h3>公告</h3><p>今晚八点开启帮派夺宝。</p>";
    // The delay has to outlast the three frames of Settle, which do not wait for real time. With a
    // page that came at once, the check that it is still loading would depend on which was faster.
    page.delayMs = 300;
    web.SetAnswer("notice.html", page);
    CHUDBrowser::SetModulePath(ZOR_WIDGET_MODULE);
    auto* dialog = new CHUDDialog(nullptr, 10, HUD_RECT(0, 0, 300, 200));
    ASSERT_EQ(screen->AddDialog(dialog), 1);
    auto* browser = new CHUDBrowser(dialog, 2, HUD_RECT(20, 30, 240, 120));
    ASSERT_EQ(browser->Create(1), 1);
    ASSERT_TRUE(browser->HasContent());
    const std::string root = web.Root();
    // Widened character by character, which is right for plain ASCII addresses only. The page name
    // is added without a separator, so the root has to end in a slash.
    browser->SetURL(std::wstring(root.begin(), root.end()) + L"notice.html");
    Settle();
    EXPECT_TRUE(browser->IsLoading());
    EXPECT_EQ(browser->GetPageText(), L"") << "the plain page while the page loads";
    // Taken before the wait, during which no frame runs. A higher stamp after the single frame
    // below therefore belongs to the page's arrival and not to earlier drawing.
    const std::uint64_t before = CHUDChangeStamp::Get();
    // Real time, unlike the HUD's clock, because the page loads outside the frames. After 20
    // seconds the loop gives up and the ASSERT below it reports the page as still loading.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (browser->IsLoading() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(browser->IsLoading());
    Frame();
    EXPECT_GT(CHUDChangeStamp::Get(), before) << "the page's picture marked the browser";
    // The heading and the paragraph come out as two lines of plain text without their tags, which
    // shows that it is the served page and not a placeholder.
    EXPECT_EQ(browser->GetPageText(), L"公告\n今晚八点开启帮派夺宝。");
    bool drawn = false;
    for (const RecordingDrawPrim::Submission& s : prim.submissions)
        drawn = drawn || s.texture == static_cast<long long>(browser->GetTexture());
    EXPECT_TRUE(drawn) << "the frame did not draw the page";
    Check("the page came");
    // Two frames with nothing new: once the page is shown, the browser must submit the same
    // picture again and not keep changing.
    Frame();
    Frame();
    Check("the frames after it");
    browser->Destroy();
    CHUDBrowser::SetModulePath("");
}
#endif

} // namespace
