/*
 * Drives one chat line from typing to sending while the bar slides between an open and a collapsed
 * position. Key presses and the Enter button meet in Submit, which judges the line and fires an
 * event, and AfterSubmit then decides whether text and bar stay. Edit changes pass through
 * OnTextChanged, which may rewrite the text and switch channel. SelectChannel is where channel_ is
 * set, so menu caption and text colour follow it whichever way a channel was picked. Slides are
 * relative moves guarded by collapsed_, so OnInitDialog has to measure the slide before Open or
 * Collapse can move the bar.
 */
#include "GuiInterfaces/chat/DlgChatInput.h"

#include <algorithm>

#include "GuiInterfaces/chat/ChatSendEvent.h"
#include "GuiInterfaces/chat/DlgChat_ChannelShortCut.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "game/slots/SlotObject.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "game/chat/ApplyEmoteShortcuts.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/chat/ChatChannelTable.h"
#include "game/chat/FormatChatMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/common/GuiWideTextEvent.h"
#include "game/hints/HintText.h"
#include "game/richtext/HUDRichEditBox.h"
#include "game/richtext/RichElement.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/VirtualKeys.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/DataLayerMessageHandler.h"

DlgChatInput* g_pDlgChatInput = nullptr;

namespace {

// The constructor subscribes and the destructor unsubscribes from this same list, so an id added
// here is covered on both sides. It also needs a case in OnMessage, which answers 0 for ids it
// does not know.
constexpr std::uint32_t kSubscribed[] = {kMsgPlayerLogin, kMsgPlayerLogout, kMsgEnterWorld};
constexpr const char* kMenuFile = "MenuChatChannel.xml";
constexpr const char* kShortcutLayout = "DlgChat_ChannelShortCut.xml";

const PlayerRecord* Local() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}

// Null while there is no input object or no active screen. Open and Collapse then still move the
// bar and set their flags, but leave popups and activation alone.
CHUDDesktop* ActiveScreen() {
    CHUDInput* input = CHUDInput_Existing();
    return input ? input->GetActiveScreen() : nullptr;
}

// The line is dropped when the prompt dialog does not exist.
void SystemPrompt(const char* key) {
    if (g_pDlgSystemPrompt) g_pDlgSystemPrompt->AddMessage(GetHUDString(key), -1);
}

} // namespace

// Messages can arrive from here on, before OnInitDialog has bound any widget; that is why Reset,
// SelectChannel and Collapse test their pointers.
DlgChatInput::DlgChatInput() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgChatInput = this;
    for (std::uint32_t id : kSubscribed)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgChatInput::OnMessage));
}

// Unsubscribing comes first, so no message reaches a half-destroyed dialog. The menu is owned here
// and deleted. The global is cleared only if it still points at this object, so a newer instance
// keeps its place.
DlgChatInput::~DlgChatInput() {
    for (std::uint32_t id : kSubscribed) DataLayer_Instance().Unsubscribe(id, this);
    delete menu_;
    if (g_pDlgChatInput == this) g_pDlgChatInput = nullptr;
}

// Answers 0 as soon as a required widget is missing, before the bar is collapsed. The menu and the
// shortcut bar are optional and are created only once, so a repeated call keeps the existing ones.
int DlgChatInput::OnInitDialog() {
    edit_ = BindDialogControl<HUDRichEditBox>(this, "DlgChat_Input_RdtInput", "m_pRdtInput", "DlgChatInput", 148);
    if (!edit_) return 0;
    channelButton_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgChat_Input_BtnChannel"));
    targetBox_ = dynamic_cast<CHUDComboBox*>(FindChildByName("DlgChat_Input_CbxTarget"));
    faceButton_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgChat_Input_BtnFace"));
    enterButton_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgChat_Input_BtnEnter"));
    if (!channelButton_ || !targetBox_ || !faceButton_ || !enterButton_) return 0;

    channelButton_->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgChatInput::OnChannelButton);
    faceButton_->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgChatInput::OnFaceButton);
    enterButton_->BindNativeEvent(this, HUDEvent::Click, &DlgChatInput::OnEnterButton);
    targetBox_->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgChatInput::OnTargetChosen);
    targetBox_->BindNativeEvent(this, HUDEvent::Enter, &DlgChatInput::OnTargetChosen);
    // Both events lead to OnTextChanged, so it must bear being run more than once for the same
    // text.
    edit_->BindNativeEvent(this, HUDEvent::Char, &DlgChatInput::OnEditChanged);
    edit_->BindNativeEvent(this, HUDEvent::TextChanged, &DlgChatInput::OnEditChanged);
    targetBox_->SetTips(GetHUDString("IDS_DLG_CHATINPUT_EDITBOX_TIPS"));
    if (CHUDButton* drop = targetBox_->GetButton()) drop->SetTips(GetHUDString("IDS_DLG_CHATINPUT_BUTTON_TIPS"));
    // The Enter button's x inside the dialog is the slide distance. With the dialog at 10 and the
    // button at 400, collapsing moves the dialog to -390, which puts the button at 10, where the
    // dialog's left edge was.
    slide_ = enterButton_->GetPos().x;

    if (!menu_) {
        menu_ = CHUDWidgetFactory_Instance().LoadMenu(kMenuFile);
        if (menu_) menu_->BindNativeEvent(this, HUDEvent::MenuItem, &DlgChatInput::OnChannelMenu);
    }
    if (!shortcutBar_) {
        shortcutBar_ = CreatePanelFromLayout<DlgChat_ChannelShortCut>(kShortcutLayout, this);
        // The bar stands where the input slides away from, right of the Enter button.
        if (shortcutBar_) shortcutBar_->SetPos(slide_ + enterButton_->GetSize().width, 0);
    }
    // Also sets the first caption and text colour. It ends on channel 1 if the player may not use
    // channel 0.
    SelectChannel(0);
    // The layout's word on taking the keys when another window hides holds while the input is open.
    if (!collapsed_) focusableWhenOpen_ = CanFocus();
    // Collapse slides only while this flag is false, so it is cleared to make the first slide
    // happen. The focus setting is read before that, because Collapse turns focus off and a later
    // reading would return that 0.
    collapsed_ = false;
    Collapse();
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// Open and collapsed

void DlgChatInput::Slide(int dx) {
    // The move is relative, so two slides the same way would carry the bar off its place; callers
    // check collapsed_ first.
    SetPos(HUD_POSITION(GetPos().x + dx, GetPos().y));
}

// On an input that is already open this only brings back activation and the caret. Otherwise it
// undoes the slide, closes popups, hides the shortcut bar and restores the focus setting saved by
// OnInitDialog.
void DlgChatInput::Open() {
    CHUDDesktop* screen = ActiveScreen();
    if (!collapsed_ && open_) {
        if (screen) screen->ActivateDialog(this);
        if (edit_) SetFocusWindow(edit_);
        return;
    }
    if (collapsed_) Slide(slide_);
    if (screen) {
        screen->ClosePopups();
        screen->ActivateDialog(this);
    }
    if (edit_) SetFocusWindow(edit_);
    if (shortcutBar_) shortcutBar_->Show(0);
    SetCanFocus(focusableWhenOpen_ ? 1 : 0);
    collapsed_ = false;
    open_ = true;
}

// The slide is skipped when already collapsed, but popups, focus and the shortcut bar are still
// put right, so a repeated call does no harm. The text in the edit box is left alone; callers
// clear it if they want it gone.
void DlgChatInput::Collapse() {
    if (!collapsed_) Slide(-slide_);
    if (CHUDDesktop* screen = ActiveScreen()) screen->ClosePopups();
    SetFocusWindow(nullptr);
    // Collapsed, the input has no use for the keys: it gives them up, and a window that hides does not
    // hand them to it (its Escape would only collapse it again, and the system menu would not come).
    SetCanFocus(0);
    // If this dialog still holds the desktop's focus after the steps above, activation is dropped
    // as well.
    if (CHUDDesktop* desktop = GetDesktop(); desktop && desktop->GetFocusWindow() == this)
        desktop->ActivateDialog(nullptr);
    if (shortcutBar_) shortcutBar_->Show(1);
    collapsed_ = true;
    open_ = false;
}

// EnableAll has to come before SelectChannel(0): SelectChannel can disable the item of channel 0
// but does not enable it again, so the other order would lose that restriction.
void DlgChatInput::Reset() {
    if (edit_) edit_->Clear();
    if (targetBox_) {
        targetBox_->DeleteAllItems();
        targetBox_->SetText(CHUDString());
    }
    targets_.clear();
    if (menu_) menu_->EnableAll(1);
    SelectChannel(0);
    if (!collapsed_) Collapse();
}

// ---------------------------------------------------------------------------------------------------
// Channels

int DlgChatInput::LocalLevel() const {
    const PlayerRecord* local = Local();
    return local ? local->Attr(PlayerRecord::kLevel) : 0;
}

bool DlgChatInput::MayUseLowLevel() const {
    return chat_channels::MayUseLowLevel(LocalLevel());
}

void DlgChatInput::SelectChannel(int index) {
    // The C++ remainder keeps the sign of the dividend, hence the second addition: -1 becomes
    // kCount - 1, and kCount becomes 0. The result can always index the channel table.
    channel_ = ((index % chat_channels::kCount) + chat_channels::kCount) % chat_channels::kCount;
    // A player who may not use channel 0 is moved to channel 1, and the menu item is greyed to
    // match. Callers may therefore ask for 0 and find GetChannel returning 1.
    if (channel_ == 0 && !MayUseLowLevel()) {
        if (menu_) menu_->EnableItemByID(chat_channels::MenuItemOf(0), 0);
        channel_ = 1;
    }
    if (menu_ && channelButton_) {
        if (CHUDMenuItem* item = menu_->FindItemByID(chat_channels::MenuItemOf(channel_)))
            channelButton_->SetCaption(item->GetCaption());
    }
    if (edit_) edit_->SetTextColor(static_cast<std::uint32_t>(GetChannelColor(chat_channels::FlagOf(channel_))));
}

void DlgChatInput::SelectChannelByFlag(std::uint32_t flag) {
    Open();
    SelectChannel(chat_channels::IndexOf(flag));
}

// Walks the menu's order, not the channel numbers. Nothing happens without a menu or when the
// current channel has no item in it.
void DlgChatInput::CycleChannel(bool backwards) {
    if (!menu_) return;
    const int count = menu_->GetItemCount();
    int at = -1;
    for (int i = 0; i < count; ++i) {
        CHUDMenuItem* item = menu_->GetItem(i);
        if (item && item->GetID() == chat_channels::MenuItemOf(channel_)) at = i;
    }
    if (at < 0) return;
    const bool lowLevel = MayUseLowLevel();
    // Steps stop at count - 1, so the search ends without coming back to the current item.
    // Backwards from item 0 of 5, step 1 gives -1, then 4, the last item.
    for (int step = 1; step < count; ++step) {
        const int i = ((at + (backwards ? -step : step)) % count + count) % count;
        CHUDMenuItem* item = menu_->GetItem(i);
        if (!item || !menu_->IsItemEnabled(item)) continue;
        // Asked again besides the enabled state, because that state is refreshed only at certain
        // moments and the player's level may have changed since.
        if (!lowLevel && item->GetID() == chat_channels::MenuItemOf(0)) continue;
        // Menu item ids are one above the channel index, here and in OnChannelMenu.
        SelectChannelByFlag(chat_channels::FlagOf(item->GetID() - 1));
        return;
    }
}

void DlgChatInput::OnChannelButton(CHUDEventArgs*) {
    if (!menu_ || !channelButton_) return;
    // Permission is worked out at each opening, so a level change since the last one shows in the
    // menu.
    menu_->EnableItemByID(chat_channels::MenuItemOf(0), MayUseLowLevel() ? 1 : 0);
    menu_->PopupAt(channelButton_->GetScreenPos(), channelButton_);
}

void DlgChatInput::OnChannelMenu(CHUDMenuEventArgs* args) {
    if (args) SelectChannel(args->itemId - 1);
}

// ---------------------------------------------------------------------------------------------------
// Targets

void DlgChatInput::SetPrivateTarget(const std::wstring& name) {
    // Flag 0x1 is the channel for which Submit adds the target name. The input is not opened here.
    SelectChannel(chat_channels::IndexOf(0x1));
    if (!targetBox_) return;
    for (int i = 0; i < targetBox_->GetItemCount(); ++i) {
        CHUDListItem* item = targetBox_->GetItem(i);
        if (item && targetBox_->GetItemText(item) == name) {
            targetBox_->SelectItem(i);
            return;
        }
    }
    // A name that is not in the list is put in as plain text; it does not become a recent target
    // by this.
    targetBox_->SetText(name);
}

// Oldest first, newest last. A known name is taken out before it is added again, so it moves to
// the end and pushes nobody out. With A B C D E F, adding B gives A C D E F B; adding G then drops
// A. Empty names are ignored.
void DlgChatInput::AddRecentTarget(const std::wstring& name) {
    if (name.empty()) return;
    const auto found = std::find(targets_.begin(), targets_.end(), name);
    if (found != targets_.end())
        targets_.erase(found);
    else if (targets_.size() >= kMaxTargets)
        targets_.pop_front();
    targets_.push_back(name);
    if (!targetBox_) return;
    // The box is rebuilt from the list so both keep the same order, and the newest name, the last
    // one, is selected.
    targetBox_->DeleteAllItems();
    for (std::size_t i = 0; i < targets_.size(); ++i)
        targetBox_->InsertItem(targets_[i], static_cast<std::int32_t>(i));
    targetBox_->SelectItem(static_cast<int>(targets_.size()) - 1);
}

void DlgChatInput::OnTargetChosen(CHUDEventArgs*) {
    if (edit_) SetFocusWindow(edit_);
}

// ---------------------------------------------------------------------------------------------------
// Faces and links

int DlgChatInput::InsertChatFace(int faceId) {
    Open();
    return edit_ ? edit_->InsertChatFace(faceId) : 0;
}

int DlgChatInput::InsertItem(SlotObject* object) {
    // Tested before Open, so a refused object does not pop the input open.
    if (!object || object->GetKind() != SlotObject::kItem || !edit_) return 0;
    Open();
    return edit_->InsertItem(object) ? 1 : 0;
}

int DlgChatInput::InsertLink(int kind, const std::uint8_t* record) {
    if (!record || !edit_) return 0;
    Open();
    return edit_->InsertGoodsLink(kind, record) ? 1 : 0;
}

void DlgChatInput::OnFaceButton(CHUDEventArgs*) {
    ChatManager::Instance().ShowFacePicker(faceButton_, std::string());
}

// ---------------------------------------------------------------------------------------------------
// Typing

void DlgChatInput::OnEditChanged(CHUDEventArgs*) {
    OnTextChanged();
}

// Runs after edits. Emote shortcuts are replaced first, and even when the alias step is skipped.
// During a paste aliasApplied_ lets one alias through at most, so pasted text following it cannot
// switch the channel a second time.
void DlgChatInput::OnTextChanged() {
    if (!edit_) return;
    if (!pasting_) aliasApplied_ = false;
    ApplyEmoteShortcuts(*edit_);
    if (aliasApplied_ || !g_pDataTemplate) return;
    const std::wstring text = LowerWide(GetEditPlainText(*edit_));
    // Two slashes and at least one more character are needed before the alias list is worth
    // searching.
    if (text.size() < 3 || text.compare(0, 2, L"//") != 0) return;
    const bool lowLevel = MayUseLowLevel();
    for (const ChannelAlias& record : g_pDataTemplate->GetChatChannelList()) {
        // IndexOf gives 0 for a flag without a row too, so such records are also passed over for a
        // player barred from channel 0.
        if (chat_channels::IndexOf(record.flag) == 0 && !lowLevel) continue;
        for (const std::string* alias : {&record.alias1, &record.alias2}) {
            if (*alias == "null") continue;
            // The trailing space ends the alias, so a short alias does not fire while a longer one
            // is being typed. For an alias "//ab", the text "//AB hi" matches after lowering; the
            // five characters of alias and space are removed and "hi" stays.
            const std::wstring wanted = LowerWide(hints::Wide(*alias) + L" ");
            if (text.compare(0, wanted.size(), wanted) != 0) continue;
            DeleteBeforeIndex(*edit_, static_cast<int>(wanted.size()), static_cast<int>(wanted.size()));
            SelectChannelByFlag(record.flag);
            if (pasting_) aliasApplied_ = true;
            return;
        }
    }
}

// Tab, Return and Escape are used up here and do not reach the base class. Other keys go on to it.
void DlgChatInput::OnKeyDown(CHUDKeyMsg& msg) {
    switch (msg.virtualKey) {
        case platform::VK_TAB:
            CycleChannel(IsHUDKeyDown(platform::VK_SHIFT) != 0);
            msg.handledBy = this;
            return;
        case platform::VK_RETURN:
            AfterSubmit(Submit());
            msg.handledBy = this;
            return;
        case platform::VK_ESCAPE:
            if (edit_) edit_->Clear();
            Collapse();
            msg.handledBy = this;
            return;
        default:
            break;
    }
    const bool paste = msg.virtualKey == 'V' && IsHUDKeyDown(platform::VK_CONTROL) != 0;
    // Set only around the base call, so edit events raised while it handles Ctrl+V see it. Both
    // flags are cleared afterwards, and the next typed alias works again.
    pasting_ = paste;
    CHUDDialog::OnKeyDown(msg);
    pasting_ = false;
    if (paste) aliasApplied_ = false;
}

// ---------------------------------------------------------------------------------------------------
// Sending

DlgChatInput::Result DlgChatInput::Submit() {
    // The first Enter on a collapsed input only opens it.
    if (collapsed_) {
        Open();
        return Result::Opened;
    }
    if (!edit_) return Result::Empty;
    const PlayerRecord* local = Local();
    const auto& elements = edit_->GetElements();
    // For a player with a game master grade above 0, a leading "@" sends the plain text as a
    // command, without the channel's waiting time or level test. For anyone else the line goes on
    // as ordinary chat.
    if (!elements.empty() && elements[0]->GetTypeId() == RichElement::kChar && elements[0]->GetText() == L"@" && local &&
        local->Attr(PlayerRecord::kGmGrade) > 0) {
        std::wstring text;
        edit_->GetPlainText(text);
        GuiWideTextEvent args(GetID(), text);
        args.sender = this;
        FireEvent(kEventCommand, args);
        return Result::Sent;
    }
    std::string markup;
    if (!edit_->GetMarkup(markup) || markup.empty()) return Result::Empty;
    const chat_channels::Row* row = chat_channels::RowOf(channel_);
    const float now = CHUDManager_Instance().GetTime();
    // The wait is kept per channel and must be exceeded: with an interval of 5 and a last line at
    // 100, time 105 is still refused and 105.5 passes. A channel without a row has no wait.
    if (row && !(now - lastSent_[channel_] > row->interval)) {
        SystemPrompt("IDS_DLG_CHATINPUT_BUSY");
        return Result::Busy;
    }
    if (channel_ == 0 && !MayUseLowLevel()) return Result::Level;
    ChatSendEvent args(this, GetID(), kEventSend);
    args.markup = markup;
    args.flags = chat_channels::FlagOf(channel_);
    if (args.flags == 0x1 && targetBox_) args.target = targetBox_->GetText();
    // The waiting time starts only when FireEvent answers non-zero.
    if (FireEvent(kEventSend, args)) lastSent_[channel_] = now;
    return Result::Sent;
}

void DlgChatInput::AfterSubmit(Result result) {
    switch (result) {
        case Result::Sent:
            if (edit_) {
                // History takes the line from the edit box, so it has to be pushed before the box
                // is cleared.
                edit_->PushHistory();
                edit_->Clear();
            }
            Collapse();
            return;
        case Result::Empty:
            Collapse();
            return;
        case Result::Opened:
        // The text stays in the box, so a line refused for being too early can be sent again.
        case Result::Busy:
            return;
        case Result::Level:
            SystemPrompt("IDS_DLG_CHATINPUT_LEAVE_CHANNEL");
            // MayUseLowLevel has just said no, so this lands on channel 1. The bar stays open with
            // its text, ready to be sent there.
            SelectChannel(0);
            return;
    }
}

void DlgChatInput::OnEnterButton(CHUDEventArgs*) {
    AfterSubmit(Submit());
}

int DlgChatInput::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    switch (messageId) {
        case kMsgPlayerLogin:
            // A message refused here is still answered as handled, but the input keeps its state.
            if (RefuseCutIntake(messageId, "DlgChatInput")) return 1;
            Reset();
            SelectChannel(0);
            return 1;
        case kMsgPlayerLogout:
            Reset();
            return 1;
        case kMsgEnterWorld:
            return 1;
        default:
            return 0;
    }
}
