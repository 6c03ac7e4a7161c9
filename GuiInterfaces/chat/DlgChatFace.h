// The emote picker read from "DlgChat_Face.xml": thirty emote buttons a page, page buttons and the page
// number. It opens as a popup over the face button of the chat input or of a private chat window; a
// chosen emote goes out as event 1005 with its id and the partner name of the window that opened it
// (empty for the chat input).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;

class DlgChatFace : public CHUDDialog {
public:
    static constexpr int kButtons = 30;
    static constexpr int kFirstButtonId = 30001;
    static constexpr int kEventFaceChosen = 1005;

    DlgChatFace();

    int OnInitDialog() override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;

    // False for a page outside 0 .. page count - 1.
    bool ShowPage(int page);
    void PageUp();
    void PageDown();
    // What a click on the emote button does: nothing for an empty one, else the popups close and 1005
    // goes out.
    void Choose(int button);
    void SetTarget(const std::string& utf8Name) { target_ = utf8Name; }
    const std::string& GetTarget() const { return target_; }
    int GetPage() const { return page_; }
    int GetPageCount() const { return pages_; }
    int GetEmoteAt(int button) const { return button >= 0 && button < kButtons ? values_[button] : 0; }
    CHUDButton* GetButton(int button) const { return button >= 0 && button < kButtons ? buttons_[button] : nullptr; }

private:
    void OnEmote(CHUDEventArgs* args);
    void OnPageUp(CHUDEventArgs*);
    void OnPageDown(CHUDEventArgs*);
    void ShowPageNumber();

    std::array<CHUDButton*, kButtons> buttons_{};
    std::array<int, kButtons> values_{};
    CHUDButton* pageUp_ = nullptr;
    CHUDButton* pageDown_ = nullptr;
    int count_ = 0;
    int page_ = 0;
    int pages_ = 0;
    CHUDLabel* pageLabel_ = nullptr;
    std::string target_;
};
