/*
 * Carries chat lines from the data layer to the places that show them, and the player's own lines
 * to the server. OnGameMessage hands a waiting line to AddMessage, which drops blocked senders,
 * sends person-to-person lines to their own windows, gives other lines to the views whose masks
 * accept them and passes the text on to the head bubbles. Init looks up the dialogs; before it has
 * run the pointers may be null, so the methods test them. Links, menus and the input dialog report
 * back through events bound to handlers here. The layout is saved at logout and restored by
 * LoadLayout.
 */
#include "GuiInterfaces/chat/ChatManager.h"
#include "GuiInterfaces/chat/ChatSlotLinks.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "GuiInterfaces/trade/DlgStallHost.h"
#include "GuiInterfaces/chat/ChatSendEvent.h"
#include "GuiInterfaces/chat/DlgChatFace.h"
#include "GuiInterfaces/chat/DlgChatInput.h"
#include "GuiInterfaces/chat/DlgChatItemTips.h"
#include "GuiInterfaces/chat/DlgChatP2P.h"
#include "GuiInterfaces/chat/DlgChatP2PMin.h"
#include "GuiInterfaces/chat/ChatView.h"
#include "GuiInterfaces/chat/DlgChatChannel.h"
#include "GuiInterfaces/chat/DlgSpeakerView.h"
#include "GuiInterfaces/combat/DlgShortcutBar.h"
#include "GuiInterfaces/common/EngineStringSet.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "GuiInterfaces/pvp/DlgPVPRevenge.h"
#include "GuiInterfaces/pvp/DlgPeaceDuel.h"
#include "game/common/LocalPlayer.h"
#include "game/slots/SlotObject.h"
#include "datalayer/CChatSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGameStatusManage.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/ChatChannelTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/MapTemplate.h"
#include "engine/LTMessage.h"
#include "game/chat/ChatCharInfoRecord.h"
#include "game/chat/FormatChatMessage.h"
#include "game/common/GuiWideTextEvent.h"
#include "game/common/SharedChecks.h"
#include "game/common/SharedRequests.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "game/login/ServerListEntry.h"
#include "game/richtext/GuiIntPairEvent.h"
#include "game/richtext/GuiRecordEvent.h"
#include "game/richtext/ItemLinkData.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTextBuilder.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "hudlib/HUDWindow.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "services/system/ShellHelpers.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "shell/GameMessageIds.h"
#include "shell/MainWindow.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

namespace {

constexpr int kWorldScreen = 2;
constexpr const char* kViewMenuFile = "MenuChat.xml";
constexpr const char* kNameMenuFile = "MenuChatRightClick.xml";
constexpr std::uint32_t kOpenedPrivateChat = 1618;
// Link events of the chat views and the private chat windows.
constexpr int kLinkTransport = 1006;
constexpr int kLinkWhisper = 1007;
constexpr int kLinkNameMenu = 1008;
constexpr int kLinkCharInfo = 1009;
constexpr int kLinkIgnored = 1010;
constexpr int kLinkItemTips = 1012;
constexpr int kLinkInsert = 1013;
constexpr int kLinkStall = 1014;
constexpr int kLinkChannel = 1015;
// The view menu's items by id (MenuChat.xml).
constexpr int kViewMenuTopView = 1;
constexpr int kViewMenuChannels = 2;
constexpr int kEventSend = 1001;
constexpr int kEventCommand = 1002;
constexpr int kSystemFontStyle = 10000;

// Init and Unsubscribe both walk this list, which keeps the two matched. An id added here also
// needs a case in OnGameMessage, which answers 0 for ids it does not know.
constexpr std::uint32_t kSubscribed[] = {
    ChatManager::kMsgAccountLogin,     ChatManager::kMsgAccountLogout,   ChatManager::kMsgPlayerLogin,
    ChatManager::kMsgPlayerLogout,     ChatManager::kMsgChatLine,        ChatManager::kMsgChatLoginOk,
    ChatManager::kMsgChatLoginFailed,  ChatManager::kMsgChatServerFailed, ChatManager::kMsgCharInfoNotify,
    ChatManager::kMsgBulletinUpdate,   ChatManager::kMsgPrivateOpened,   ChatManager::kMsgPrivateNoPlayer,
    ChatManager::kMsgPrivateOtherMax,  ChatManager::kMsgCharCreated};

// Profile keys of the chat layout.
constexpr const char* kTopVisible = "ChatViewTop_Visible";
constexpr const char* kTopChannel = "ChatViewTop_Channel";
constexpr const char* kBottomChannel = "ChatViewBottom_Channel";
constexpr const char* kTopPos = "ChatViewTop_Pos";
constexpr const char* kTopSize = "ChatViewTop_Size";
constexpr const char* kBottomPos = "ChatViewBottom_Pos";
constexpr const char* kBottomSize = "ChatViewBottom_Size";

// Turns screen pixels into unscaled units for the profile, the reverse of the ScaleRect calls in
// LoadLayout: at a scale of 1.25 a width of 250 is stored as 200. The negated test also catches a
// scale that is not a number; such a scale, zero or a negative one leaves the value unchanged
// instead of dividing by it.
int Unscaled(int value) {
    const float scale = CHUDManager_Instance().GetScaleFactor();
    if (!(scale > 0.0f)) return value;
    return static_cast<int>(std::lround(value / scale));
}

// A missing screen, a missing dialog and a dialog of another class all give null, so callers need
// a single test.
template <class T>
T* WorldDialog(CHUDDesktop* world, const char* name) {
    return world ? dynamic_cast<T*>(world->FindDialog(name)) : nullptr;
}

std::uint32_t NowSeconds() {
    return static_cast<std::uint32_t>(CHUDManager_Instance().GetTime());
}

} // namespace

ChatManager& ChatManager::Instance() {
    static ChatManager manager;
    // The comma expression discards whatever the call returns and yields true, so initialising
    // this static runs the link step once, after the manager has been built, however often
    // Instance is called.
    static const bool linked = (LinkChatSlotInsertion(), true);
    (void)linked;
    return manager;
}

// The subscription, the menus and the face picker are guarded against a second run, while the
// other dialogs are looked up afresh. Without a world screen it still subscribes and returns 1, so
// messages can arrive while the views are null.
int ChatManager::Init() {
    initialised_ = true;
    CHUDInput* input = CHUDInput_Existing();
    CHUDDesktop* world = input ? input->FindScreen(kWorldScreen) : nullptr;
    if (!subscribed_) {
        for (std::uint32_t id : kSubscribed)
            DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &ChatManager::OnGameMessage));
        subscribed_ = true;
    }
    if (!world) return 1;
    topView_ = WorldDialog<ChatView>(world, "DlgChat_Top");
    bottomView_ = WorldDialog<ChatView>(world, "DlgChat_Bottom");
    for (ChatView* view : {topView_, bottomView_}) {
        if (!view) continue;
        view->BindNativeEvent(this, HUDEvent::Resizing, &ChatManager::OnViewResized);
        BindLinkHandlers(view);
    }
    if (topView_) {
        topView_->SetLimits(115, 70, 560, 260);
        topView_->SetBottomView(false);
    }
    if (bottomView_) {
        bottomView_->SetLimits(115, 85, 560, 335);
        bottomView_->SetBottomView(true);
    }
    if (!viewMenu_) {
        viewMenu_ = CHUDWidgetFactory_Instance().LoadMenu(kViewMenuFile);
        if (viewMenu_) viewMenu_->BindNativeEvent(this, HUDEvent::MenuItem, &ChatManager::OnViewMenu);
    }
    if (!nameMenu_) {
        nameMenu_ = CHUDWidgetFactory_Instance().LoadMenu(kNameMenuFile);
        if (nameMenu_) nameMenu_->BindNativeEvent(this, HUDEvent::MenuItem, &ChatManager::OnNameMenuItem);
    }
    // The bottom view now refers to a menu that the manager deletes, so Release has to unhook it
    // first.
    if (bottomView_ && viewMenu_) bottomView_->SetPopupMenu(viewMenu_);
    channelDialog_ = WorldDialog<DlgChatChannel>(world, "DlgChat_Channel");
    if (channelDialog_) {
        channelDialog_->BindNativeEvent(this, DlgChatChannel::kEventTopMask, &ChatManager::OnTopMask);
        channelDialog_->BindNativeEvent(this, DlgChatChannel::kEventBottomMask, &ChatManager::OnBottomMask);
    }
    input_ = WorldDialog<DlgChatInput>(world, "DlgChat_Input");
    if (input_) {
        input_->BindNativeEvent(this, kEventSend, &ChatManager::OnSend);
        input_->BindNativeEvent(this, kEventCommand, &ChatManager::OnCommand);
        inputWindow_ = input_;
        // The lambda keeps the dialog it was made for and compares it with the global before using
        // it. Once the global is null or points to another dialog, the item is refused with 0 and
        // the old pointer is not followed.
        DlgChatInput* input = input_;
        itemInserter_ = [input](SlotObject* object) { return g_pDlgChatInput == input ? input->InsertItem(object) : 0; };
    }
    // Looked up only while the manager has no picker: RemoveDialog takes it off the world screen,
    // so a second lookup there would find nothing and the pointer would be lost.
    if (!face_) {
        face_ = WorldDialog<DlgChatFace>(world, "DlgChat_Face");
        // The picker is the manager's from now on; it shows as a popup of whichever screen is active.
        if (face_) world->RemoveDialog(face_, false);
    }
    if (face_) face_->BindNativeEvent(this, DlgChatFace::kEventFaceChosen, &ChatManager::OnFaceChosen);
    minBar_ = WorldDialog<DlgChatP2PMin>(world, "DlgChat_P2p_Mini");
    if (minBar_) {
        // The bar stands on the main shortcut bar.
        if (g_pDlgShortcutBar)
            minBar_->SetPos(HUD_POSITION(minBar_->GetPos().x, g_pDlgShortcutBar->GetPos().y - minBar_->GetSize().height));
        // Remembered after the move above the shortcut bar, because ResetOnLogout puts the bar
        // back here. With the shortcut bar at y 700 and a bar 30 high, the home is at y 670.
        minBarHome_ = minBar_->GetPos();
        minBar_->Show(0);
    }
    return 1;
}

// The flag makes a second call do nothing and lets a later Init subscribe again.
void ChatManager::Unsubscribe() {
    if (!subscribed_) return;
    for (std::uint32_t id : kSubscribed) DataLayer_Instance().Unsubscribe(id, this);
    subscribed_ = false;
}

// Ends one character's session. The dialogs, menus, masks and subscription all stay, so that the
// manager can go on with the next character; Release is the full teardown.
void ChatManager::ResetOnLogout() {
    if (topView_) topView_->Clear();
    if (bottomView_) bottomView_->Clear();
    if (input_) input_->Reset();
    replyTarget_.clear();
    whisperTarget_.clear();
    // The windows stay with their screen, hidden.
    privateChats_.clear();
    activity_.clear();
    if (minBar_) minBar_->SetPos(minBarHome_);
    StopPromptTimers();
    HeadGUIMgr_Instance().DropAllBubbles();
}

// The order matters: messages stop first, the bottom view lets go of its menu before the menu is
// deleted, and the picker leaves the active screen's popups before it is deleted. Only the two
// menus, the picker and the prompt timers are deleted here. The other dialogs belong to their
// screen, so their pointers are just forgotten.
void ChatManager::Release() {
    Unsubscribe();
    if (bottomView_) bottomView_->SetPopupMenu(nullptr);
    delete nameMenu_;
    nameMenu_ = nullptr;
    delete viewMenu_;
    viewMenu_ = nullptr;
    if (face_) {
        for (CHUDDesktop* screen : {CHUDInput_Existing() ? CHUDInput_Existing()->GetActiveScreen() : nullptr})
            if (screen) screen->RemovePopup(face_);
        delete face_;
        face_ = nullptr;
    }
    StopPromptTimers();
    input_ = nullptr;
    inputWindow_ = nullptr;
    itemInserter_ = nullptr;
    replyTarget_.clear();
    whisperTarget_.clear();
    lines_.clear();
    privateChats_.clear();
    activity_.clear();
    topView_ = bottomView_ = nullptr;
    channelDialog_ = nullptr;
    minBar_ = nullptr;
    minBarHome_ = HUD_POSITION();
    // Every bit is set again, so a line with any flag passes MaskTakes until a layout or the
    // channel dialog narrows the masks. A line whose flags are 0 does not pass even then.
    topMask_ = bottomMask_ = 0xFFFFFFFFu;
    lastCharInfoRequest_ = 0.0f;
    nameMenuName_.clear();
    nameMenuValue_ = 0;
    initialised_ = false;
}

// Refuses outside the world and while the input window is disabled. The result is asked of the
// window after opening it, so a window that did not open gives false. The last two lines serve an
// input window other than the chat input dialog, which only has to be shown.
bool ChatManager::OpenInput() {
    if (!inputWindow_ || !g_pGameStatusSpec || !g_pGameStatusSpec->IsInWorld() || !inputWindow_->IsEnable())
        return false;
    if (input_ && inputWindow_ == input_) {
        input_->Open();
        return input_->IsOpen();
    }
    inputWindow_->Show(1);
    return inputWindow_->IsVisible();
}

bool ChatManager::IsInputOpen() const {
    if (input_ && inputWindow_ == input_) return input_->IsOpen();
    return inputWindow_ && inputWindow_->IsVisible();
}

// An empty name falls back on the last private sender, which AddMessage records, but only if the
// caller allows it. With no one to fall back on it returns false before the input opens, so the
// player sees no change.
bool ChatManager::WhisperTo(const std::wstring& name, bool useReply) {
    std::wstring target = name;
    if (target.empty()) {
        if (!useReply || replyTarget_.empty()) return false;
        target = replyTarget_;
    }
    OpenInput();
    if (input_) input_->SetPrivateTarget(target);
    whisperTarget_ = hints::Utf8(target);
    return true;
}

namespace {

// Whether a view with this mask takes the line's flags.
bool MaskTakes(std::uint32_t mask, std::uint32_t flags) {
    // A line with the filter bit is judged by that bit alone, whatever other bits it carries.
    // Other lines need one bit in common with the mask: a mask of 6 takes flags 2 but not flags 8,
    // provided neither is the filter bit.
    if (flags & ChatMessage::kFilterBit) return (mask & ChatMessage::kFilterBit) != 0;
    return (mask & flags) != 0;
}

} // namespace

// The masks first propose the views, then the line's own flags take views away, and only a line
// that some view still wants is formatted. The bubble comes last. Person-to-person lines and lines
// that no view wants reach it too, but lines from blocked senders and lines that fail to format do
// not.
void ChatManager::AddMessage(const ChatMessage& message) {
    if (g_pSocialitySpec && g_pSocialitySpec->IsBlocked(message.senderLow)) return;
    if (message.flags & ChatMessage::kSpeaker) {
        // Speaker lines get a second check, by the sender's name. A line stopped here reaches
        // neither the speaker window, the kept lines, the views nor the bubbles.
        if (g_pSocialitySpec && g_pSocialitySpec->HasRelation(message.senderName, 1)) return;
        if (g_pDlgSpeakerView) g_pDlgSpeakerView->ShowLine(message);
    }
    const std::uint32_t flags = message.flags;
    // The top view takes lines only while it is shown. The bottom view has no such test and goes
    // on collecting while hidden.
    bool top = topView_ && topView_->IsVisible() && MaskTakes(topMask_, flags);
    bool bottom = bottomView_ && MaskTakes(bottomMask_, flags);
    // System lines go to the bottom view at most, and bubble-only lines to neither view.
    if (flags & (ChatMessage::kSystem | ChatMessage::kBubbleOnly)) top = false;
    if (flags & ChatMessage::kBubbleOnly) bottom = false;
    // The line shown: the message itself, or a speaker line in the speaker channel's colour.
    const ChatMessage* line = &message;
    ChatMessage recoloured;
    // Compared as a whole, not tested as a bit: a line that carries further flags is treated as an
    // ordinary channel line. Person-to-person lines are not put into the kept lines either.
    if (flags == ChatMessage::kPersonToPerson) {
        top = bottom = false;
        RoutePrivateMessage(message);
    } else {
        // The oldest line leaves before the new one enters, so the list does not grow past
        // kKeptLines. Lines are kept even when no view takes them.
        if (lines_.size() >= kKeptLines) lines_.pop_front();
        lines_.push_back(message);
    }
    if (flags & ChatMessage::kSpeaker) {
        top = false;
        // Recoloured on a copy, because the kept lines and the bubble use the text in its original
        // colours.
        recoloured = message;
        ReplaceMarkupColors(recoloured.text, GetChannelColor(ChatMessage::kSpeaker));
        line = &recoloured;
    }
    const PlayerRecord* local = LocalPlayer();
    // Both halves of the sender's id count: with a nonzero high half the line is someone else's,
    // even if the low half equals the local character's id.
    const bool own = local && message.senderHigh == 0 && message.senderLow == local->CharacterId();
    // Whether the message's markup, read by the formatter, is known to read back as it is: the bubble then
    // need not read it again.
    bool readsBack = false;
    if (top || bottom) {
        TiXmlDocument read;
        // The flag may only speak for message.text, which is what the bubble gets. For the
        // recoloured copy it is therefore not asked for and stays false, and the bubble reads the
        // original text itself.
        if (FormatChatDocument(read, *line, line == &message ? &readsBack : nullptr)) {
            // The line is read once: the second view copies the first one's paragraph.
            const RichParagraph* shown = top ? topView_->ShowLine(read) : nullptr;
            if (bottom) bottomView_->ShowLine(read, shown);
            if (!own && g_pDataTemplate) {
                // Flags without a template of their own use the one for 0, and a sound of 0 means
                // silence. Since this stands inside the view branch, a line that no view takes
                // makes no sound.
                const ChatChannelTemplate* channel = g_pDataTemplate->GetChatChannelTemplate(flags);
                if (!channel) channel = g_pDataTemplate->GetChatChannelTemplate(0);
                if (channel && channel->sound != 0) CHUDManager_Instance().PlaySound(channel->sound);
            }
            // This is the name WhisperTo falls back on. It is recorded only when the flags are
            // exactly kPrivate and a view has taken the line.
            if (flags == ChatMessage::kPrivate && !own) replyTarget_ = hints::Wide(message.senderName);
        } else {
            // A line that cannot be formatted goes nowhere: no recent target, no bubble.
            return;
        }
    }
    if (own && input_) input_->AddRecentTarget(hints::Wide(message.targetName));
    HeadGUIMgr_Instance().AddBubble(message.senderLow, message.senderHigh, message.flags, message.text, readsBack);
}

// Makes a chat line out of plain text and sends it through AddMessage, so that it meets the same
// masks and kept-line limit as a line from the server. A colour style that cannot be found gives
// white.
void ChatManager::AddSystemText(const std::string& utf8, int colorStyle) {
    const CHUDColorStyle* style = CHUDRes_Instance().GetColorStyle(colorStyle);
    const std::uint32_t color = style ? style->colors[0][0] : 0xFFFFFFFFu;
    RichTextBuilder builder;
    builder.AddText(utf8, color, kSystemFontStyle);
    std::string paragraph;
    builder.TakeParagraph(paragraph);
    ChatMessage line;
    line.flags = ChatMessage::kSystem;
    line.text = RichMarkup_Open(1) + paragraph + RichMarkup_Close(1);
    AddMessage(line);
}

// Drops the kept lines and the bubbles only; what the views already show stays there.
void ChatManager::ClearLines() {
    lines_.clear();
    HeadGUIMgr_Instance().DropAllBubbles();
}

// Anything but an object of kind kItem is refused before the input opens. The result of OpenInput
// is not looked at, so the answer is the inserter's own, or 0 when Init has not set one.
int ChatManager::InsertItem(SlotObject* object) {
    if (!object || object->GetKind() != SlotObject::kItem) return 0;
    OpenInput();
    return itemInserter_ ? itemInserter_(object) : 0;
}

// The comparison is exact, and with no local player every name counts as someone else's.
bool ChatManager::IsLocalName(const std::string& utf8Name) const {
    const PlayerRecord* local = LocalPlayer();
    return local && local->name == utf8Name;
}

// ---------------------------------------------------------------------------------------------------
// Layout

void ChatManager::ShowTopView(bool show) {
    if (topView_) topView_->Show(show ? 1 : 0);
    // The item names what a click would do next, so it offers to hide the view while the view is
    // shown. Setting the caption here keeps it right for each caller: the menu, LoadLayout and the
    // creation of a character.
    if (viewMenu_) {
        if (CHUDMenuItem* item = viewMenu_->FindItemByID(kViewMenuTopView))
            viewMenu_->SetItemCaption(item, CHUDString(GetHUDString(show ? "IDS_MENU_CHAT_HIDE_TOP_CHATVIEW"
                                                                          : "IDS_MENU_CHAT_SHOW_TOP_CHATVIEW")));
    }
    if (g_pDlgSpeakerView && g_pDlgSpeakerView->IsVisible()) g_pDlgSpeakerView->Relayout();
}

// Does nothing while the account profile is not loaded. A missing view leaves its old rectangle in
// the profile, but a missing top view is still written as hidden. Masks go in as signed numbers,
// so a mask with every bit set is stored as -1.
void ChatManager::SaveLayout() {
    if (!g_ProfileAccount.IsLoaded()) return;
    g_ProfileAccount.SetSetting(kTopVisible, topView_ && topView_->IsVisible() ? 1 : 0);
    g_ProfileAccount.SetSetting(kTopChannel, static_cast<int>(topMask_));
    g_ProfileAccount.SetSetting(kBottomChannel, static_cast<int>(bottomMask_));
    if (topView_) {
        const HUD_RECT& r = topView_->GetRect();
        g_ProfileAccount.SetPosition(kTopPos, Unscaled(r.pos.x), Unscaled(r.pos.y));
        g_ProfileAccount.SetSize(kTopSize, Unscaled(r.size.width), Unscaled(r.size.height));
    }
    if (bottomView_) {
        const HUD_RECT& r = bottomView_->GetRect();
        g_ProfileAccount.SetPosition(kBottomPos, Unscaled(r.pos.x), Unscaled(r.pos.y));
        g_ProfileAccount.SetSize(kBottomSize, Unscaled(r.size.width), Unscaled(r.size.height));
    }
    g_ProfileAccount.Save();
}

// Defaults are in place before the profile is asked: the top view visible, both masks -1, which
// becomes 0xFFFFFFFF when cast, and the views' present rectangles. ShowTopView is used instead of
// a plain Show so that the menu caption follows.
void ChatManager::LoadLayout() {
    int visible = 1;
    int topMask = -1;
    int bottomMask = -1;
    HUD_RECT top = topView_ ? topView_->GetRect() : HUD_RECT();
    HUD_RECT bottom = bottomView_ ? bottomView_->GetRect() : HUD_RECT();
    g_ProfileAccount.GetSetting(kTopVisible, visible);
    g_ProfileAccount.GetSetting(kTopChannel, topMask);
    g_ProfileAccount.GetSetting(kBottomChannel, bottomMask);
    HUD_RECT savedTop, savedBottom;
    // All four reads must succeed, and they fill separate rectangles. If one fails, both views
    // keep their present places, so a half-read rectangle is never applied.
    if (g_ProfileAccount.GetPosition(kTopPos, savedTop.pos.x, savedTop.pos.y) &&
        g_ProfileAccount.GetSize(kTopSize, savedTop.size.width, savedTop.size.height) &&
        g_ProfileAccount.GetPosition(kBottomPos, savedBottom.pos.x, savedBottom.pos.y) &&
        g_ProfileAccount.GetSize(kBottomSize, savedBottom.size.width, savedBottom.size.height)) {
        CHUDManager_Instance().ScaleRect(savedTop);
        CHUDManager_Instance().ScaleRect(savedBottom);
        top = savedTop;
        bottom = savedBottom;
    }
    ShowTopView(visible != 0);
    topMask_ = static_cast<std::uint32_t>(topMask);
    bottomMask_ = static_cast<std::uint32_t>(bottomMask);
    // The dialog's answer replaces the mask it was given, so the views filter by what the dialog
    // returned and not by the raw profile value.
    if (channelDialog_) {
        topMask_ = channelDialog_->ApplyTopMask(topMask_);
        bottomMask_ = channelDialog_->ApplyBottomMask(bottomMask_);
    }
    // The views stack on the chat input whatever places were saved.
    CHUDWindow* input = inputWindow_;
    // The layout may be loaded while inputWindow_ is still null; the dialog is then looked up by
    // name, since the stacking below needs its position.
    if (!input) {
        CHUDInput* hud = CHUDInput_Existing();
        input = WorldDialog<CHUDWindow>(hud ? hud->FindScreen(kWorldScreen) : nullptr, "DlgChat_Input");
    }
    if (input && bottomView_) {
        // Worked from the bottom up: with the input at y 600 and views 150 and 100 high, the
        // bottom view goes to 450 and the top view to 350. Only y is replaced; x and the sizes
        // stay as loaded.
        bottom.pos.y = input->GetPos().y - bottom.size.height;
        top.pos.y = bottom.pos.y - top.size.height;
    }
    if (bottomView_) bottomView_->SetRect(bottom);
    if (topView_) topView_->SetRect(top);
}

// Keeps the two views equally wide, whichever one was resized. After a change of the bottom view
// the top view is also moved to rest on its upper edge: with the bottom view at y 420 and a top
// view 100 high, the top view goes to 320.
void ChatManager::OnViewResized(CHUDEventArgs* args) {
    if (!args || !topView_ || !bottomView_) return;
    if (args->sender == topView_) {
        bottomView_->SetWidth(topView_->GetRect().size.width);
    } else if (args->sender == bottomView_) {
        topView_->SetWidth(bottomView_->GetRect().size.width);
        topView_->SetPos(HUD_POSITION(topView_->GetPos().x, bottomView_->GetPos().y - topView_->GetRect().size.height));
    }
    if (g_pDlgSpeakerView && g_pDlgSpeakerView->IsVisible()) g_pDlgSpeakerView->Relayout();
}

// Counts from the next line on; lines already shown are not filtered again.
void ChatManager::OnTopMask(CHUDValueEventArgs* args) {
    if (args) topMask_ = static_cast<std::uint32_t>(args->value);
}

void ChatManager::OnBottomMask(CHUDValueEventArgs* args) {
    if (args) bottomMask_ = static_cast<std::uint32_t>(args->value);
}

void ChatManager::OnViewMenu(CHUDMenuEventArgs* args) {
    if (!args) return;
    if (args->itemId == kViewMenuTopView) {
        ShowTopView(!(topView_ && topView_->IsVisible()));
    } else if (args->itemId == kViewMenuChannels && channelDialog_) {
        channelDialog_->Show(channelDialog_->IsVisible() ? 0 : 1);
    }
}

// ---------------------------------------------------------------------------------------------------
// The name menu and character information

void ChatManager::ShowNameMenu(CHUDMenu* menu, int value, const std::string& utf8Name, const HUD_RECT& line) {
    // No menu opens for the player's own name, nor before there is a local player to compare with.
    if (!menu || !LocalPlayer() || IsLocalName(utf8Name)) return;
    // Row 0 serves as the title: it shows the name and is disabled so that it cannot be chosen.
    // OnNameMenu can read the name back from it.
    if (CHUDMenuItem* title = menu->GetItem(0)) {
        menu->SetItemCaption(title, CHUDString(hints::Wide(utf8Name)));
        menu->EnableItem(title, 0);
    }
    // Row 9 is an invitation or an application, depending on IsPlayerInGang. OnNameMenu asks again
    // when the item is chosen, so the action follows the state at that moment, not the caption.
    if (CHUDMenuItem* gang = menu->GetItem(9))
        menu->SetItemCaption(gang, CHUDString(GetHUDString(IsPlayerInGang() ? "IDS_MENU_CHAT_RIGHTCLICK_INVITE_GANG"
                                                                            : "IDS_MENU_CHAT_RIGHTCLICK_APPLY_GANG")));
    nameMenuName_ = utf8Name;
    nameMenuValue_ = value;
    // The menu opens at the cursor's x but keeps clear of the clicked line, above it if there is
    // room and below it otherwise. For a menu 180 high, a line at y 400 puts it at 220, while a
    // line at y 150 that is 16 high puts it at 166. A line height of 0 leaves the cursor's y in
    // use.
    HUD_POSITION at = HUDGetCursorPos();
    if (line.size.height > 0) {
        const int height = menu->GetSize().height;
        at.y = line.pos.y >= height ? line.pos.y - height : line.pos.y + line.size.height;
    }
    menu->PopupAt(at, nullptr);
}

void ChatManager::OnNameMenuItem(CHUDMenuEventArgs* args) {
    if (args) OnNameMenu(args->itemId);
}

void ChatManager::OnNameMenu(int item) {
    // The name the menu was last opened for: another dialog may show the name menu from its own copy of
    // the layout, so the chat's own title row can be stale.
    CHUDMenuItem* title = nameMenu_ ? nameMenu_->GetItem(0) : nullptr;
    const std::string name = !nameMenuName_.empty() ? nameMenuName_ : title ? hints::Utf8(title->GetCaption()) : "";
    if (name.empty()) return;
    // The case numbers are the item ids of the menu layout, so the layout and this switch have to
    // change together. An id without a case does nothing.
    switch (item) {
        case 1:
            WhisperTo(hints::Wide(name), true);
            break;
        case 2:
            RequestSocietyAction(1, name, 0, std::string());
            break;
        case 3:
            RequestSocietyAction(257, name, 0, std::string());
            break;
        case 4:
            RequestTradeByName(name);
            break;
        case 5:
            RequestSocietyAction(1617, name, 0, std::string());
            break;
        case 6:
            RequestCharInfo(name);
            break;
        case 7:
            CopyToClipboard(hints::Wide(name));
            break;
        case 8:
            RequestSocietyAction(259, name, 0, std::string());
            break;
        case 9:
            RequestSocietyAction(IsPlayerInGang() ? 515 : 516, name, 0, std::string());
            break;
        case 10:
            DlgPlayerView::RequestObserve(name);
            break;
        case 11: {
            RequestSocietyAction(1536, name, 0, std::string());
            // The request above goes out by name, but the duel dialog needs a character id. An id
            // of 0 means the name was not found; the dialog is then left as it was, although the
            // request has been sent.
            const std::uint64_t id = g_pServerObjectMgr ? g_pServerObjectMgr->FindCharacterIdByName(name) : 0;
            if (id && g_pDlgPeaceDuel) g_pDlgPeaceDuel->SetOpponent(id);
            break;
        }
        default:
            break;
    }
}

// Lets through one request per kCharInfoInterval, counted over the menu and the links together; a
// request that comes too early is dropped, not queued. The time is noted only after sending, so a
// message that could not be made does not use up the interval. The answer arrives as
// kMsgCharInfoNotify.
void ChatManager::RequestCharInfo(const std::string& utf8Name) {
    const float now = CHUDManager_Instance().GetTime();
    if (!(now - lastCharInfoRequest_ > kCharInfoInterval)) return;
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgCharInfoRequest);
    if (!message) return;
    EngineStringSet strings;
    strings.Put(message.Get(), utf8Name);
    SendToServer(message, 0);
    lastCharInfoRequest_ = now;
}

// Only builds the markup; OnGameMessage passes it on to AddMessage. It returns false with empty
// markup when the system channel has no template, because the font style comes from there.
bool ChatManager::ShowCharInfo(std::string& outMarkup, const ChatCharInfoRecord& record) {
    outMarkup.clear();
    const ChatChannelTemplate* channel =
        g_pDataTemplate ? g_pDataTemplate->GetChatChannelTemplate(ChatMessage::kSystem) : nullptr;
    if (!channel) return false;
    // Stands in for an empty gang or family name. An unknown map or an unselected server is left
    // as empty text instead.
    const std::wstring& none = GetHUDString("IDS_NULL");
    const MapTemplate* map = g_pDataTemplate->GetMapTemplate(record.mapId);
    std::wstring server;
    ServerListEntry entry;
    if (g_pDlgServerList && g_pDlgServerList->GetSelectedServer(entry)) server = entry.name;
    const std::wstring gang = record.gangName.empty() ? none : hints::Wide(record.gangName);
    const std::wstring family = record.familyName.empty() ? none : hints::Wide(record.familyName);
    std::wstring text = platform::FormatWide(
        GetHUDString("IDS_DLG_CHAT_CHARINFO_FMT"), hints::Wide(record.name), record.level,
        std::wstring(GetProfessionName(record.profession)), gang, family,
        map ? hints::Wide(map->displayName) : std::wstring(), server, record.lastValue);
    // Escaped after formatting and before the text goes into the markup, so that an ampersand or
    // angle bracket in a name shows as a character and does not break the element.
    XmlEscape(text);
    std::string element;
    RichMarkup_String(element, 0, hints::Utf8(text), static_cast<std::uint32_t>(GetChannelColor(ChatMessage::kSystem)),
                      channel->fontStyle);
    // Level 1 encloses level 2, which holds the element. In AddSystemText the builder's paragraph
    // stands where level 2 stands here.
    outMarkup = RichMarkup_Open(1) + RichMarkup_Open(2) + element + RichMarkup_Close(2) + RichMarkup_Close(1);
    return true;
}

// Returns 1 for each id it knows and 0 for others. A known message without a reader, or one that
// is refused, still returns 1: it has been dealt with, only without effect.
int ChatManager::OnGameMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgAccountLogin:
        case kMsgPlayerLogin:
        case kMsgChatServerFailed:
        case kMsgChatLoginOk:
        case kMsgChatLoginFailed:
            return 1;
        case kMsgBulletinUpdate:
            StartPromptTimers();
            return 1;
        case kMsgAccountLogout:
            SaveLayout();
            return 1;
        case kMsgPlayerLogout:
            SaveLayout();
            ResetOnLogout();
            return 1;
        case kMsgCharCreated:
            // [u32 new character id]: read only to refuse the message cut short.
            if (!reader) return 1;
            reader->TakeBits(32);
            if (RefuseCutMessage(*reader, messageId, "ChatManager")) return 1;
            ShowTopView(true);
            return 1;
        case kMsgChatLine:
            // The history is cleared after AddMessage has finished, because the line is reached
            // through a pointer that the chat spec gave out and clearing may end its life.
            if (g_pChatSpec) {
                if (const ChatMessage* line = g_pChatSpec->GetChatHistory()) AddMessage(*line);
                g_pChatSpec->ClearChatHistory();
            }
            return 1;
        case kMsgCharInfoNotify: {
            if (!reader) return 1;
            ChatCharInfoRecord record;
            // Two checks in turn: ReadWhole catches a record that was cut short, and RefusalReason
            // a complete one whose contents are not acceptable. A null reason lets the record
            // through.
            if (!ChatCharInfoRecord::ReadWhole(*reader, &record)) {
                CHUDManager_Instance().ConsolePrint("ChatManager: a character information cut short was refused");
                return 1;
            }
            if (const char* reason = record.RefusalReason()) {
                CHUDManager_Instance().ConsolePrint(
                    platform::FormatNarrow("ChatManager: a character information with %s was refused", reason).c_str());
                return 1;
            }
            ChatMessage line;
            line.flags = ChatMessage::kSystem;
            if (ShowCharInfo(line.text, record)) AddMessage(line);
            return 1;
        }
        case kMsgPrivateOpened:
        case kMsgPrivateNoPlayer:
        case kMsgPrivateOtherMax: {
            if (!reader) return 1;
            char name[64] = {};
            reader->TakeText(name, sizeof(name));
            // Tested after the read, since only reading shows that the message was too short, and
            // before the name is used to open a window.
            if (RefuseCutMessage(*reader, messageId, "ChatManager")) return 1;
            // All three messages open the window; the two failures also put a notice into it, so
            // the player learns the reason in the conversation itself.
            OpenPrivateChat(name, messageId == kMsgPrivateNoPlayer    ? "IDS_CHAT_PRIVATE_NO_PLAYER"
                                  : messageId == kMsgPrivateOtherMax ? "IDS_CHAT_OTHER_PRIVATE_MAX"
                                                                     : nullptr);
            return 1;
        }
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------------------------------
// Link events

void ChatManager::BindLinkHandlers(CHUDEventSink* window) {
    if (!window) return;
    window->BindNativeEvent(this, kLinkTransport, &ChatManager::OnLinkTransport);
    window->BindNativeEvent(this, kLinkWhisper, &ChatManager::OnLinkWhisper);
    window->BindNativeEvent(this, kLinkNameMenu, &ChatManager::OnLinkNameMenu);
    window->BindNativeEvent(this, kLinkCharInfo, &ChatManager::OnLinkCharInfo);
    window->BindNativeEvent(this, kLinkIgnored, &ChatManager::OnLinkIgnored);
    window->BindNativeEvent(this, kLinkItemTips, &ChatManager::OnLinkItemTips);
    window->BindNativeEvent(this, kLinkInsert, &ChatManager::OnLinkInsert);
    window->BindNativeEvent(this, kLinkStall, &ChatManager::OnLinkStall);
    window->BindNativeEvent(this, kLinkChannel, &ChatManager::OnLinkChannel);
}

// Acts only on a link with empty text and a nonzero value, which is passed on as the record to
// travel by.
void ChatManager::OnLinkTransport(GuiStringEvent* args) {
    if (args && args->text.empty() && args->value != 0 && g_pDlgPVPRevenge)
        g_pDlgPVPRevenge->TransportByRecord(args->value);
}

void ChatManager::OnLinkWhisper(GuiStringEvent* args) {
    // Passing false matters here: a link with an empty name is ignored and does not become a
    // whisper to the last private sender.
    if (args && !IsLocalName(args->text)) WhisperTo(hints::Wide(args->text), false);
}

void ChatManager::OnLinkNameMenu(GuiStringEvent* args) {
    if (args) ShowNameMenu(nameMenu_, args->value, args->text, args->line);
}

void ChatManager::OnLinkCharInfo(GuiStringEvent* args) {
    if (args && !IsLocalName(args->text)) RequestCharInfo(args->text);
}

void ChatManager::OnLinkIgnored(CHUDEventArgs*) {}

void ChatManager::OnLinkItemTips(GuiRecordEvent* args) {
    if (args && g_pDlgChatItemTips) g_pDlgChatItemTips->ShowLink(args->value, args->record.data());
}

void ChatManager::OnLinkInsert(GuiRecordEvent* args) {
    if (!args) return;
    DlgChatP2P* active = DlgChatP2P::GetActive();
    CHUDInput* hud = CHUDInput_Existing();
    CHUDDesktop* screen = hud ? hud->GetActiveScreen() : nullptr;
    CHUDWindow* focus = screen ? screen->GetFocusWindow() : nullptr;
    // Being the active private window is not enough: the link goes there only while the focus is
    // inside it. Otherwise it goes to the main chat input.
    if (active && focus && active->Holds(focus)) {
        active->InsertLink(args->value, args->record.data());
    } else if (input_) {
        input_->InsertLink(args->value, args->record.data());
    }
}

// A linked item asked for at the open stall window.
void ChatManager::OnLinkStall(GuiRecordEvent* args) {
    if (args) DlgStallHost::OnChatItemLink(ItemLinkData::TemplateId(args->value, args->record.data()));
}

void ChatManager::OnLinkChannel(GuiIntPairEvent* args) {
    if (!args || !input_) return;
    const auto flag = static_cast<std::uint32_t>(args->first);
    // Zero and the speaker flag are not selected through a link; the input keeps the channel it
    // has.
    if (flag == 0 || flag == ChatMessage::kSpeaker) return;
    input_->SelectChannelByFlag(flag);
}

// ---------------------------------------------------------------------------------------------------
// Sending

void ChatManager::OnSend(ChatSendEvent* args) {
    if (args) SendLine(args->markup, args->target, args->flags);
}

// The views are flushed and scrolled to the end even if no message can be made afterwards. The
// flags, the markup and the target are written in that order, and the order is part of the
// message's layout. Nothing is added to the views here.
void ChatManager::SendLine(const std::string& markup, const std::wstring& target, std::uint32_t flags) {
    for (ChatView* view : {topView_, bottomView_}) {
        if (!view) continue;
        view->FlushQueue();
        view->ScrollToEnd();
    }
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgSendChat);
    if (!message) return;
    message->PutBits(flags, 32);
    EngineStringSet strings;
    strings.Put(message.Get(), markup);
    strings.Put(message.Get(), hints::Utf8(target));
    SendToServer(message, 0);
}

void ChatManager::OnCommand(GuiWideTextEvent* args) {
    if (args) SendCommand(args->text);
}

// The first character is a prefix that is not sent: "/abc" goes out as "abc". A text of one
// character has nothing after its prefix and is ignored, as is an empty one.
void ChatManager::SendCommand(const std::wstring& text) {
    if (text.size() < 2) return;
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgGmCommand);
    if (!message) return;
    EngineStringSet strings;
    strings.Put(message.Get(), hints::Utf8(text.substr(1)));
    SendToServer(message, 0);
}

// ---------------------------------------------------------------------------------------------------
// Faces

void ChatManager::ShowFacePicker(CHUDWindow* button, const std::string& utf8Partner) {
    CHUDInput* hud = CHUDInput_Existing();
    CHUDDesktop* screen = hud ? hud->GetActiveScreen() : nullptr;
    if (!screen || !face_ || !button) return;
    // The picker stands directly above the button: for a button at y 500 and a picker 120 high, it
    // goes to y 380.
    const HUD_POSITION at = button->GetScreenPos();
    face_->SetPos(HUD_POSITION(at.x, at.y - face_->GetSize().height));
    face_->SetTarget(utf8Partner);
    face_->BindNativeEvent(this, DlgChatFace::kEventFaceChosen, &ChatManager::OnFaceChosen);
    face_->Show(1);
    screen->ShowPopup(face_, button, true);
}

// Empty text means the main chat input. Otherwise the text is the partner of a private chat, and
// the face is dropped if that window is no longer known.
void ChatManager::OnFaceChosen(GuiStringEvent* args) {
    if (!args) return;
    if (args->text.empty()) {
        if (input_) input_->InsertChatFace(args->value);
    } else if (DlgChatP2P* window = FindPrivateChat(args->text)) {
        window->InsertFace(args->value);
    }
}

// ---------------------------------------------------------------------------------------------------
// Timed prompts

void ChatManager::StopPromptTimers() {
    // Each timer leaves the shared list before it is deleted, or the list would be left with a
    // pointer to a freed timer.
    for (PromptTimer& entry : promptTimers_) {
        IntervalTimerList::Instance().Remove(entry.timer);
        delete entry.timer;
    }
    promptTimers_.clear();
}

void ChatManager::StartPromptTimers() {
    // The whole set is rebuilt on each call, so a repeated bulletin update does not leave two
    // timers for one record.
    StopPromptTimers();
    if (!g_pChatSpec) return;
    for (const BulletinRecord* record : g_pChatSpec->GetPromptList(kPromptKind)) {
        // A zero or negative interval gets no timer: zero would leave no pause between prompts,
        // and a negative number would turn into a huge one in the unsigned cast below.
        if (!record || record->interval <= 0) continue;
        // The interval is multiplied by 1000 for the timer, so a record with 60 gives 60000.
        auto* timer = new IntervalTimer(MakeTimerCallback(this, &ChatManager::OnPromptTimer),
                                        static_cast<std::uint32_t>(record->interval) * 1000u);
        timer->oneShot = false;
        // The timer carries the record's id and not its address. OnPromptTimer looks the text up
        // anew each time, so it shows nothing once the record can no longer be found.
        timer->reserved = record->id;
        timer->Start(true);
        IntervalTimerList::Instance().Add(timer);
        promptTimers_.push_back({timer, record->id});
    }
}

void ChatManager::OnPromptTimer(IntervalTimer* timer) {
    if (!timer || !g_pChatSpec) return;
    if (const BulletinRecord* record = g_pChatSpec->GetPromptText(kPromptKind, timer->reserved))
        AddSystemText(record->text, record->colorStyle);
}

// ---------------------------------------------------------------------------------------------------
// Private chats

bool ChatManager::HasPrivateChat(const std::string& name) const {
    return privateChats_.count(name) != 0;
}

DlgChatP2P* ChatManager::FindPrivateChat(const std::string& name) const {
    const auto it = privateChats_.find(name);
    return it == privateChats_.end() ? nullptr : it->second;
}

// The window is entered in privateChats_ only after its layout has loaded and the screen has
// accepted it. If either step fails it is deleted here, so FindPrivateChat cannot return a
// half-made window. On success it is already shown when this returns.
bool ChatManager::CreatePrivateChat(const std::string& partner) {
    CHUDInput* input = CHUDInput_Existing();
    CHUDDesktop* screen = input ? input->GetActiveScreen() : nullptr;
    if (!screen) return false;
    auto* window = new DlgChatP2P(partner);
    if (!CHUDWidgetFactory_Instance().LoadUi(window, "DlgChat_P2P.xml") || !screen->AddDialog(window)) {
        delete window;
        return false;
    }
    window->SetPos(HUD_POSITION(300, 300));
    privateChats_[partner] = window;
    window->BindNativeEvent(this, kEventSend, &ChatManager::OnSend);
    BindLinkHandlers(window);
    window->Show(1);
    return true;
}

void ChatManager::EvictPrivateChat() {
    // Only a hidden window that the bar does not list can go: a listed or shown conversation is still the
    // player's.
    auto candidate = activity_.end();
    // Looks for the oldest activity among the windows that may go. With times 100, 180 and 250 and
    // the first window still visible, the one at 180 is chosen. An activity entry may have no
    // window, which is why the lookup is tested.
    for (auto it = activity_.begin(); it != activity_.end(); ++it) {
        DlgChatP2P* window = FindPrivateChat(it->first);
        if (window && !window->IsVisible() && !(minBar_ && minBar_->HasPartner(it->first)) &&
            (candidate == activity_.end() || it->second < candidate->second))
            candidate = it;
    }
    if (candidate == activity_.end()) return;
    DlgChatP2P* window = FindPrivateChat(candidate->first);
    if (!window) return;
    // The window is emptied and hidden, not deleted, because the screen still holds it. A later
    // message from the same partner makes a new window.
    window->ClearAll();
    window->Show(0);
    // Erased from privateChats_ first, because the key is read through the activity entry, which
    // the next line destroys.
    privateChats_.erase(candidate->first);
    activity_.erase(candidate);
}

// Files each line under the other party, so both sides of a conversation meet in one window. A
// line does not bring a hidden conversation up in front of the player; it lists the partner on the
// small bar and signals there. Leaving early affects only this window: AddMessage still goes on to
// the bubble.
void ChatManager::RoutePrivateMessage(const ChatMessage& message) {
    const PlayerRecord* local = LocalPlayer();
    if (!local) return;
    ChatMessage line = message;
    const bool own = message.senderName == local->name;
    const std::string partner = own ? message.targetName : message.senderName;
    if (partner.empty()) return;
    // Own and received lines get different colours. This is done on the copy, since AddMessage
    // still needs the original text for the bubble.
    ReplaceMarkupColors(line.text, own ? -1 : static_cast<int>(0xff00ff00u));
    activity_[partner] = NowSeconds();
    std::string markup;
    // Formatted before a window is looked up or made, so a line that cannot be formatted neither
    // opens nor signals a conversation.
    if (!FormatChatMessage(markup, line)) return;
    DlgChatP2P* window = FindPrivateChat(partner);
    const bool listed = minBar_ && minBar_->HasPartner(partner);
    if (window) {
        // Three cases for a known window: hidden and not on the bar, it is listed there and
        // signals; shown and not on the bar, it is raised; already on the bar, it only signals.
        if (!listed && !window->IsVisible()) {
            window->SetMinimised(true);
            if (minBar_) minBar_->AddPartner(partner);
            window->RebuildText();
            if (minBar_) {
                minBar_->Show(1);
                minBar_->SignalPartner(partner);
            }
        } else if (!listed) {
            window->Raise();
        } else if (minBar_) {
            minBar_->SignalPartner(partner);
        }
    } else {
        if (!CreatePrivateChat(partner)) return;
        window = FindPrivateChat(partner);
        if (!window) return;
        RequestSocietyAction(kOpenedPrivateChat, partner, 0, std::string());
        // CreatePrivateChat has just shown the window. Here it was made by an arriving line and
        // not by the player, so it is hidden again and goes to the bar.
        if (!window->IsMinimised()) window->Show(0);
        window->SetMinimised(true);
        if (minBar_) {
            minBar_->AddPartner(partner);
            minBar_->Show(1);
            minBar_->SignalPartner(partner);
        }
    }
    // Comes after the partner has been listed, so that with the bar present the conversation this
    // line belongs to cannot be the one that goes. At most one window leaves per message, and none
    // if all are shown or listed.
    if (privateChats_.size() > kMaxPrivateChats) EvictPrivateChat();
    window->AddLine(markup, false);
    engine::IEngineWindow* main = GetMainWindow();
    if (main && !main->IsForeground()) FlashTaskbarButton(main);
}

// Opens the conversation whatever state it is in. A minimised window leaves the bar and is shown,
// a visible one is raised, and one that is merely hidden has its text rebuilt before it is shown.
// An unknown partner gets a new window, which CreatePrivateChat has already shown.
void ChatManager::OpenPrivateChat(const std::string& partner, const char* noticeKey) {
    DlgChatP2P* window = FindPrivateChat(partner);
    if (window) {
        if (window->IsMinimised()) {
            if (minBar_) minBar_->RemovePartner(partner);
            window->Show(1);
        } else if (window->IsVisible()) {
            window->Raise();
        } else {
            window->RebuildText();
            window->Show(1);
        }
    } else {
        if (!CreatePrivateChat(partner)) return;
        window = FindPrivateChat(partner);
        if (!window) return;
    }
    // The notice is handed over in GBK, so the wide interface string is converted first. A null
    // key, as for an ordinary opening, adds nothing.
    if (noticeKey) window->AddNotice(platform::WideToGbk(GetHUDString(noticeKey)));
}
