// A private (person-to-person) chat window, read from "DlgChat_P2P.xml": one per partner, made by the
// chat manager. It shows the conversation, keeps its last five lines for a rebuild and hands every line
// to its log window too. Sending is event 1001, which the chat manager handles. The one whose input holds
// the focus is the active one; it takes item links from Ctrl+clicked slots.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "GuiInterfaces/chat/ChatLabelScroller.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class DlgChatP2PLog;
class HUDRichEditBox;
class RichDocument;
class SlotObject;

namespace engine {
class MessageReader;
}

class DlgChatP2P : public CHUDDialog {
public:
    static constexpr std::size_t kStoredLines = 5;
    static constexpr std::uint32_t kMaxParagraphs = 60;
    static constexpr std::uint32_t kChannel = 0x100;
    static constexpr std::uint32_t kNoticeColor = 0xFFFFFF00u;
    static constexpr int kNoticeFontStyle = 10000;
    static constexpr std::int32_t kActionFriend = 257;
    static constexpr std::int32_t kActionTeam = 1;
    static constexpr std::int32_t kActionBlacklist = 259;
    static constexpr std::int32_t kActionClosed = 1619;

    explicit DlgChatP2P(const std::string& partner = std::string());
    ~DlgChatP2P() override;

    int OnInitDialog() override;
    void Show(int flag) override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    // A move over the background, or over the label away from a link, stays unhandled for what lies beneath.
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void SetPos(const HUD_POSITION& pos) override;
    using CHUDWindow::SetPos;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    const std::string& GetPartner() const { return partner_; }
    // A line of markup; a chat line's first text element goes on a line of its own, a notice as it is.
    void AddLine(const std::string& markup, bool notice);
    // A notice in the system code page, in yellow.
    void AddNotice(const std::string& text);
    // Empties the input and the label and shows the stored lines again.
    void RebuildText();
    // Empties input, label, stored lines and log.
    void ClearAll();
    const std::deque<std::string>& GetStoredLines() const { return stored_; }
    // Fires 1001 with the input's markup when it is not empty; the input then goes to its history.
    void Send();
    int InsertFace(int faceId);
    // The window comes to the front as if clicked.
    void Raise();
    // Minimised flag cleared and the server told the conversation closed (1619).
    void NotifyClosed();
    bool IsMinimised() const { return minimised_; }
    void SetMinimised(bool minimised) { minimised_ = minimised; }
    void ToggleLog();
    void Minimise();
    void CloseChat();
    DlgChatP2PLog* GetLog() const { return log_; }

    // The private chat window shown last, or null.
    static DlgChatP2P* GetActive();
    // Items only: shows the dialog and puts the item's link into its input; 1 inserted, 0 not.
    int InsertItem(SlotObject* object);
    // Shows the dialog and puts an item link (its kind and record) into its input; 1 inserted, 0 not.
    int InsertLink(int kind, const std::uint8_t* record);
    using ItemInserter = std::function<int(SlotObject*)>;
    using LinkInserter = std::function<int(int kind, const std::uint8_t* record)>;
    void SetLinkInserter(LinkInserter inserter) { linkInserter_ = std::move(inserter); }
    void SetItemInserter(ItemInserter inserter) { itemInserter_ = std::move(inserter); }

    struct Controls {
        RichDocument* m_pRbl = nullptr;
        HUDRichEditBox* m_pRichEditBox = nullptr;
        CHUDButton* m_pBtnUp = nullptr;
        CHUDButton* m_pBtnDown = nullptr;
        CHUDButton* m_pBtnWatching = nullptr;
        CHUDButton* m_pBtnFriend = nullptr;
        CHUDButton* m_pBtnMakeTeam = nullptr;
        CHUDButton* m_pBtnFace = nullptr;
        CHUDButton* m_pBtnEnter = nullptr;
        CHUDButton* m_pBtnLog = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDButton* m_pBtnMin = nullptr;
        CHUDButton* m_pBtnBlack = nullptr;
    } m_ui;

private:
    void OnWatch(CHUDEventArgs*);
    void OnFriend(CHUDEventArgs*);
    void OnTeam(CHUDEventArgs*);
    void OnFace(CHUDEventArgs*);
    void OnEnter(CHUDEventArgs*);
    void OnLogButton(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);
    void OnMin(CHUDEventArgs*);
    void OnBlack(CHUDEventArgs*);
    void OnInputChanged(CHUDEventArgs*);
    void RelayLink(CHUDEventArgs* args);
    void Relayout();

    std::string partner_;
    std::deque<std::string> stored_;
    DlgChatP2PLog* log_ = nullptr;
    std::weak_ptr<const char> logAlive_;
    ChatLabelScroller scroller_;
    bool minimised_ = false;
    ItemInserter itemInserter_;
    LinkInserter linkInserter_;
};
