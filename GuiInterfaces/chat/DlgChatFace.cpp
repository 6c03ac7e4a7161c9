/*
 * Shows emotes page by page on a fixed grid of buttons and reports the chosen one as an event.
 * ShowPage fills the buttons and, in step with them, values_ with the emote ids; a click is traced
 * back to its button index, and Choose sends the id found there.
 */
#include "GuiInterfaces/chat/DlgChatFace.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/EmoteRecord.h"
#include "datalayer/GameData.h"
#include "game/hints/HintText.h"
#include "game/richtext/GuiStringEvent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMouseMsg.h"
#include "platform/Format.h"

namespace {

// Does nothing when there is no input object or no active screen.
void ClosePopups() {
    CHUDInput* input = CHUDInput_Existing();
    if (CHUDDesktop* screen = input ? input->GetActiveScreen() : nullptr) screen->ClosePopups();
}

} // namespace

DlgChatFace::DlgChatFace() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

int DlgChatFace::OnInitDialog() {
    for (int i = 0; i < kButtons; ++i) {
        buttons_[i] = dynamic_cast<CHUDButton*>(FindChildByID(kFirstButtonId + i));
        if (!buttons_[i]) return 0;
        buttons_[i]->BindNativeEvent(this, HUDEvent::Click, &DlgChatFace::OnEmote);
    }
    pageUp_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgChat_Face_BtnPageUp"));
    pageDown_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgChat_Face_BtnPageDown"));
    pageLabel_ = dynamic_cast<CHUDLabel*>(FindChildByName("DlgChat_Face_LblPage"));
    if (!pageUp_ || !pageDown_ || !pageLabel_) return 0;
    pageUp_->BindNativeEvent(this, HUDEvent::Click, &DlgChatFace::OnPageUp);
    pageDown_->BindNativeEvent(this, HUDEvent::Click, &DlgChatFace::OnPageDown);
    count_ = g_pDataTemplate ? g_pDataTemplate->GetEmoteCount() : 0;
    // Rounds up, so one emote more than a full page gives 2 pages. Without emotes there are 0
    // pages, and ShowPage and the paging methods then do nothing.
    pages_ = count_ / kButtons + (count_ % kButtons ? 1 : 0);
    page_ = 0;
    ShowPage(0);
    ShowPageNumber();
    return 1;
}

bool DlgChatFace::ShowPage(int page) {
    if (page < 0 || page >= pages_) return false;
    CDataTemplate::EmoteCursor cursor;
    // Set once for the page; the loop never moves it and relies on GetEmoteByIndex to step it on.
    cursor.index = page * kButtons;
    for (int i = 0; i < kButtons; ++i) {
        CHUDButton* button = buttons_[i];
        const EmoteRecord* emote = g_pDataTemplate ? g_pDataTemplate->GetEmoteByIndex(cursor) : nullptr;
        if (emote) {
            button->SetSprite(emote->spriteFile);
            button->SetSpriteLoop(1);
            button->ShowSprite(1);
            button->Show(1);
            button->SetTips(hints::Wide(emote->name));
            values_[i] = emote->id;
        } else {
            // Clears what an earlier page left on the button; the value 0 makes Choose ignore a
            // click on it.
            button->ShowSprite(0);
            button->SetTips(std::wstring());
            values_[i] = 0;
        }
    }
    return true;
}

void DlgChatFace::ShowPageNumber() {
    if (pageLabel_) pageLabel_->SetCaption(platform::FormatWide(L"%d", page_ + 1));
}

// Wraps around: with 3 pages, going up from page_ 0 leads to 2, and PageDown leads from 2 back to
// 0.
void DlgChatFace::PageUp() {
    if (pages_ <= 0) return;
    page_ = page_ == 0 ? pages_ - 1 : page_ - 1;
    ShowPage(page_);
    ShowPageNumber();
}

void DlgChatFace::PageDown() {
    if (pages_ <= 0) return;
    page_ = page_ + 1 >= pages_ ? 0 : page_ + 1;
    ShowPage(page_);
    ShowPageNumber();
}

// The popups close before the event goes out, so listeners run after that. target_ is cleared
// afterwards and serves for one choice only.
void DlgChatFace::Choose(int button) {
    const int value = GetEmoteAt(button);
    if (value == 0) return;
    ClosePopups();
    GuiStringEvent args(GetID(), kEventFaceChosen, target_);
    args.sender = this;
    args.value = value;
    FireEvent(kEventFaceChosen, args);
    target_.clear();
}

void DlgChatFace::OnEmote(CHUDEventArgs* args) {
    if (!args) return;
    for (int i = 0; i < kButtons; ++i)
        if (buttons_[i] && buttons_[i] == args->sender) Choose(i);
}

void DlgChatFace::OnPageUp(CHUDEventArgs*) {
    PageUp();
}

void DlgChatFace::OnPageDown(CHUDEventArgs*) {
    PageDown();
}

// A right click closes the popups without choosing, so no event is fired and target_ is kept.
void DlgChatFace::OnRightButtonDown(CHUDMouseMsg& msg) {
    CHUDDialog::OnRightButtonDown(msg);
    ClosePopups();
}
