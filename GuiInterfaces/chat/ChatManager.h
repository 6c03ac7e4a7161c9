// The chat manager.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "datalayer/ChatMessage.h"
#include "hudlib/HUDEventSink.h"
#include "hudlib/HUDGeometry.h"

class CHUDEventArgs;
class CHUDMenu;
class CHUDMenuEventArgs;
class CHUDValueEventArgs;
class CHUDWindow;
class ChatSendEvent;
class ChatView;
class DlgChatChannel;
class DlgChatFace;
class DlgChatInput;
class DlgChatP2P;
class DlgChatP2PMin;
class GuiIntPairEvent;
class GuiRecordEvent;
class GuiStringEvent;
class GuiWideTextEvent;
class IntervalTimer;
class SlotObject;
struct ChatCharInfoRecord;

namespace engine {
class MessageReader;
}

class ChatManager : public CHUDEventSink {
public:
    static constexpr std::uint32_t kMsgAccountLogin = 1;
    static constexpr std::uint32_t kMsgAccountLogout = 2;
    static constexpr std::uint32_t kMsgPlayerLogin = 3;
    static constexpr std::uint32_t kMsgPlayerLogout = 4;
    static constexpr std::uint32_t kMsgChatServerFailed = 295; // INLMSG_CONNECT_TO_CHAT_SERVER_FAILED
    static constexpr std::uint32_t kMsgChatLoginOk = 296;      // INLMSG_LOGIN_TO_CHAT_SERVER_OK
    static constexpr std::uint32_t kMsgChatLoginFailed = 297;  // INLMSG_LOGIN_TO_CHAT_SERVER_FAILED
    static constexpr std::uint32_t kMsgSendChat = 301;         // INLMSG_SEND_CHAT_MSG
    static constexpr std::uint32_t kMsgBulletinUpdate = 306;   // INLMSG_CHAT_BULLETIN_UPDATE
    static constexpr std::uint32_t kMsgGmCommand = 311;        // INLMSG_CHAT_GMCOMMAND
    static constexpr std::uint32_t kMsgCharCreated = 125;     // INLMSG_CHARCREATE_SUCCESS
    static constexpr std::uint32_t kMsgChatLine = 299;        // INLMSG_CHAT_MESSAGE
    static constexpr std::uint32_t kMsgCharInfoRequest = 313; // INLMSG_CHAT_CHAR_INFO_REQUEST
    static constexpr std::uint32_t kMsgCharInfoNotify = 314;  // INLMSG_CHAT_CHAR_INFO_NOTIFY
    static constexpr std::uint32_t kMsgPrivateOpened = 317;   // INLMSG_CHAT_ROOM_PRIVATE_REQUEST_SUCESS
    static constexpr std::uint32_t kMsgPrivateNoPlayer = 318; // INLMSG_CHAT_ROOM_PRIVATE_NO_PLAYER
    static constexpr std::uint32_t kMsgPrivateOtherMax = 319; // INLMSG_CHAT_ROOM_PRIVATE_OTHER_PRIVATE_MAX
    // Seconds of HUD time between two character-information requests.
    static constexpr float kCharInfoInterval = 2.0f;
    // More registered private chats than this evict the least recently active hidden one.
    static constexpr std::size_t kMaxPrivateChats = 50;
    // The lines kept for GetLines.
    static constexpr std::size_t kKeptLines = 200;
    // The bulletin place of the chat's timed prompts.
    static constexpr std::int32_t kPromptKind = 3;

    static ChatManager& Instance();
    // Start-up once the HUD exists; non-zero on success.
    // Binds the world screen's chat dialogs and menus that exist and subscribes the chat messages.
    int Init();
    bool IsInitialised() const { return initialised_; }
    // The chat manager's per-frame work (its timed prompts run on interval timers).
    void FrameStep() { ++frameSteps_; }
    void ResetOnLogout();
    // Shows the line in the chat views that take its channel (a person-to-person line goes to its private
    // chat instead), plays the channel's sound for others' lines, keeps the reply name and the recent
    // targets. Every line also goes to the head labels as a chat bubble of its sender.
    void AddMessage(const ChatMessage& message);
    void AddMessage(const ChatMessage* message) {
        if (message) AddMessage(*message);
    }
    // A plain system line in the first colour of the colour style (-1 without one).
    void AddSystemText(const std::string& utf8, int colorStyle);
    // The last lines that went through AddMessage (person-to-person lines aside), oldest first.
    const std::deque<ChatMessage>& GetLines() const { return lines_; }
    // Clearing the views also drops the chat bubbles.
    void ClearLines();
    // Shut-down: the manager's menus go, the maps are emptied and the dialogs forgotten.
    void Release();
    std::uint32_t FrameSteps() const { return frameSteps_; }

    // Opens the chat input (only in the world, when it exists and is enabled); whether it is open after.
    bool OpenInput();
    bool IsInputOpen() const;
    // Opens the input addressed to the name; with an empty name the reply name when `useReply` and there
    // is one, else nothing (false).
    bool WhisperTo(const std::wstring& name, bool useReply);
    const std::wstring& GetReplyTarget() const { return replyTarget_; }
    void SetReplyTarget(const std::wstring& name) { replyTarget_ = name; }
    // The name the input was last addressed to (UTF-8).
    const std::string& GetWhisperTarget() const { return whisperTarget_; }
    // The chat input window (null until the chat dialogs exist).
    CHUDWindow* GetInputWindow() const { return inputWindow_; }
    void SetInputWindow(CHUDWindow* window) { inputWindow_ = window; }
    bool HasChatInput() const { return inputWindow_ != nullptr; }

    // The chat input's item insertion: items only (kind 2); opens the input and puts the item's link at
    // the caret of its text box. 1 when a link was inserted, else 0.
    int InsertItem(SlotObject* object);
    // What puts a link into the chat input's text box (set by the chat input when its box exists).
    using ItemInserter = std::function<int(SlotObject*)>;
    void SetItemInserter(ItemInserter inserter) { itemInserter_ = std::move(inserter); }

    // Chat layout, filters and menus.
    // Shows or hides the top view; the view menu's item 1 says what choosing it would do.
    void ShowTopView(bool show);
    // Writes the views' visibility, masks and rectangles (unscaled) into the account profile.
    void SaveLayout();
    // Reads them back: the masks go through the filter dialog, the views stack on the chat input.
    void LoadLayout();
    // Pops the name menu up at the cursor for another player's name (UTF-8). With the screen box of the
    // line the name was clicked in, the menu keeps that line in sight: it stands on the line where it has
    // room above it, else it hangs below it.
    void ShowNameMenu(CHUDMenu* menu, int value, const std::string& utf8Name, const HUD_RECT& line = HUD_RECT());
    // Runs the name menu's item on the name it was opened for.
    void OnNameMenu(int item);
    // Asks the chat server about a character (313), at most once in two seconds whoever asks.
    void RequestCharInfo(const std::string& utf8Name);
    // The system line of an answer (314); false, and empty markup, without the system channel's template.
    static bool ShowCharInfo(std::string& outMarkup, const ChatCharInfoRecord& record);
    std::uint32_t GetTopMask() const { return topMask_; }
    std::uint32_t GetBottomMask() const { return bottomMask_; }
    ChatView* GetTopView() const { return topView_; }
    ChatView* GetBottomView() const { return bottomView_; }
    DlgChatInput* GetInput() const { return input_; }
    DlgChatFace* GetFacePicker() const { return face_; }
    DlgChatChannel* GetChannelDialog() const { return channelDialog_; }
    CHUDMenu* GetNameMenu() const { return nameMenu_; }
    CHUDMenu* GetViewMenu() const { return viewMenu_; }
    int OnGameMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Private chats.
    bool HasPrivateChat(const std::string& name) const;
    DlgChatP2P* FindPrivateChat(const std::string& name) const;
    std::size_t PrivateChatCount() const { return privateChats_.size(); }
    DlgChatP2PMin* GetMinimisedBar() const { return minBar_; }
    // A person-to-person line (flags 0x100) into its partner's window, minimised when it is not shown.
    void RoutePrivateMessage(const ChatMessage& message);
    // A new private chat window for the partner on the active screen; false when none could be made.
    bool CreatePrivateChat(const std::string& partner);
    // Forgets the least recently active hidden, unlisted window.
    void EvictPrivateChat();
    // Opens the private chat with the partner as the server asked (317-319), with that key's notice.
    void OpenPrivateChat(const std::string& partner, const char* noticeKey);
    // The handlers the chat views and the private chat windows bind to their link events.
    void BindLinkHandlers(CHUDEventSink* window);
    // The face picker as a popup over the button, its chosen face going to the partner's window (an empty
    // name: the chat input).
    void ShowFacePicker(CHUDWindow* button, const std::string& utf8Partner);

    // Timed prompts: the chat's repeated bulletins, one interval timer each.
    void StartPromptTimers();
    void StopPromptTimers();
    std::size_t PromptTimerCount() const { return promptTimers_.size(); }
    // The send event (1001) of the chat input and the private chat windows: the views take their queued
    // lines, then the line goes to the server (301).
    void SendLine(const std::string& markup, const std::wstring& target, std::uint32_t flags);
    // A game master's command (1002): the text without its first character goes to the server (311).
    void SendCommand(const std::wstring& text);

private:
    void OnSend(ChatSendEvent* args);
    void OnCommand(GuiWideTextEvent* args);
    void OnFaceChosen(GuiStringEvent* args);
    void OnLinkChannel(GuiIntPairEvent* args);
    void OnPromptTimer(IntervalTimer* timer);
    void OnViewMenu(CHUDMenuEventArgs* args);
    void OnNameMenuItem(CHUDMenuEventArgs* args);
    void OnTopMask(CHUDValueEventArgs* args);
    void OnBottomMask(CHUDValueEventArgs* args);
    void OnViewResized(CHUDEventArgs* args);
    void OnLinkTransport(GuiStringEvent* args);
    void OnLinkWhisper(GuiStringEvent* args);
    void OnLinkNameMenu(GuiStringEvent* args);
    void OnLinkCharInfo(GuiStringEvent* args);
    void OnLinkIgnored(CHUDEventArgs* args);
    void OnLinkItemTips(GuiRecordEvent* args);
    void OnLinkInsert(GuiRecordEvent* args);
    void OnLinkStall(GuiRecordEvent* args);
    bool IsLocalName(const std::string& utf8Name) const;
    void Unsubscribe();

    std::deque<ChatMessage> lines_;
    std::wstring replyTarget_;
    std::string whisperTarget_;
    CHUDWindow* inputWindow_ = nullptr;
    ItemInserter itemInserter_;
    std::uint32_t frameSteps_ = 0;
    bool initialised_ = false;
    bool subscribed_ = false;

    ChatView* topView_ = nullptr;
    ChatView* bottomView_ = nullptr;
    DlgChatInput* input_ = nullptr;
    DlgChatFace* face_ = nullptr;
    struct PromptTimer {
        IntervalTimer* timer;
        std::int32_t id;
    };
    std::vector<PromptTimer> promptTimers_;
    DlgChatChannel* channelDialog_ = nullptr;
    DlgChatP2PMin* minBar_ = nullptr;
    HUD_POSITION minBarHome_;
    CHUDMenu* viewMenu_ = nullptr;
    CHUDMenu* nameMenu_ = nullptr;
    std::string nameMenuName_;
    int nameMenuValue_ = 0;
    std::uint32_t topMask_ = 0xFFFFFFFFu;
    std::uint32_t bottomMask_ = 0xFFFFFFFFu;
    float lastCharInfoRequest_ = 0.0f;
    std::map<std::string, DlgChatP2P*> privateChats_;
    std::map<std::string, std::uint32_t> activity_;
};
