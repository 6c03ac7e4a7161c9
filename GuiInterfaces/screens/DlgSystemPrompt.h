// The dialog read from "DlgSystem_Prompt.xml" on the world screen: the system message window above the chat
// input. It keeps the newest 100 messages, scrolls, resizes from its top-left corner with the bottom-right
// corner kept, and lets clicks on its text through to the world.
#pragma once

#include <cstdint>
#include <string>

#include "GuiInterfaces/screens/BulletinRepeatTimers.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDScrollBar;
class RichDocument;
struct CHUDSplitStyle;

namespace engine {
class MessageReader;
}

class DlgSystemPrompt : public CHUDDialog {
public:
    static constexpr std::int32_t kBulletinKind = 2;
    static constexpr std::uint32_t kMaxParagraphs = 100;
    static constexpr int kIdleSplitStyle = 1201;
    static constexpr int kMessageFontStyle = 1013;
    static constexpr int kScrollStep = 10;
    static constexpr int kScrollBarWidth = 14;
    static const HUD_SIZE kMinSize;
    static const HUD_SIZE kMaxSize;

    // Becomes the module-wide instance and subscribes its game messages.
    DlgSystemPrompt();
    ~DlgSystemPrompt() override;

    // Makes the message view and the scroll bar; fails without the resize or the go-to-bottom button.
    int OnInitDialog() override;

    // Converts to UTF-8 and appends.
    void AddMessage(const std::wstring& text, std::int32_t colour);
    // One paragraph per line of the text in the colour (ARGB; -1 opaque white); the texts stay text.
    void AddMessageA(const char* utf8, std::int32_t colour);

    // 1 for its four ids, 0 for any other.
    int HandleGameMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Button, double-click and move messages taken by the window itself or its text go on to the world.
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnMButtonDown(CHUDMouseMsg& msg) override;
    void OnMButtonUp(CHUDMouseMsg& msg) override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    void OnLeftButtonDblClk(CHUDMouseMsg& msg) override;
    void OnRightButtonDblClk(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    void OnMouseEnter(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;

    // Places the view, the scroll bar and the go-to-bottom button at the current size.
    void Layout();
    // The resize drag, as the resize button reports it.
    void BeginResize();
    void ResizeBy(const HUD_POSITION& dragOffset);
    void ScrollToBottom();

    RichDocument* GetView() const { return view_; }
    CHUDScrollBar* GetScrollBar() const { return scrollBar_; }
    CHUDButton* GetResizeButton() const { return resizeButton_; }
    CHUDButton* GetBottomButton() const { return bottomButton_; }
    bool IsNewMessageShown() const;
    const HUD_POSITION& GetHomePos() const { return homePos_; }
    const BulletinRepeatTimers& GetRepeatTimers() const { return timers_; }

private:
    void PlaceAboveChatInput();
    void ResetOnLogout();
    void ScrollViewTo(int position);
    void HideNewMessageWhenAtEnd();
    void PassThrough(CHUDMouseMsg& msg);
    void OnRepeatTimer(std::int32_t bulletinId);
    void OnResizeStart(CHUDEventArgs* args);
    void OnResizeDrag(CHUDResizeEventArgs* args);
    void OnBottomClick(CHUDEventArgs* args);
    void OnScrollBarMoved(CHUDValueEventArgs* args);

    RichDocument* view_ = nullptr;
    CHUDScrollBar* scrollBar_ = nullptr;
    CHUDButton* resizeButton_ = nullptr;
    CHUDButton* bottomButton_ = nullptr;
    const CHUDSplitStyle* ownStyle_ = nullptr;
    const CHUDSplitStyle* idleStyle_ = nullptr;
    HUD_POSITION homePos_;
    HUD_SIZE defaultSize_;
    HUD_POSITION anchor_;
    HUD_SIZE dragStartSize_;
    bool scrollToEnd_ = true;
    BulletinRepeatTimers timers_;
};

// Null while the dialog does not exist.
extern DlgSystemPrompt* g_pDlgSystemPrompt;
