// The longer history of one private chat, read from "DlgChat_P2p_Log.xml" and docked to the right edge
// of its private chat window.
#pragma once

#include <cstdint>
#include <string>

#include "GuiInterfaces/chat/ChatLabelScroller.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class DlgChatP2P;
class RichDocument;

class DlgChatP2PLog : public CHUDDialog {
public:
    static constexpr std::uint32_t kMaxParagraphs = 400;

    explicit DlgChatP2PLog(DlgChatP2P* owner);

    int OnInitDialog() override;
    // Showing it plays no sound and fires no show event.
    void OnShow() override {}
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    void SetPos(const HUD_POSITION& pos) override;
    using CHUDWindow::SetPos;

    void AddLine(const std::string& markup);
    void Clear();
    // Moves to the owner's right edge.
    void FollowOwner();
    void DetachOwner() { owner_ = nullptr; }
    DlgChatP2P* GetOwner() const { return owner_; }

    struct Controls {
        RichDocument* m_pRbl = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDButton* m_pBtnUp = nullptr;
        CHUDButton* m_pBtnDown = nullptr;
    } m_ui;

private:
    void OnClose(CHUDEventArgs*);
    void RelayLink(CHUDEventArgs* args);

    DlgChatP2P* owner_ = nullptr;
    ChatLabelScroller scroller_;
    bool following_ = false;
};
