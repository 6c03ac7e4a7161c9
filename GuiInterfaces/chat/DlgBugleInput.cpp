/*
 * Lets the player write one line of markup, mirrors it in a preview and sends it to the server on
 * behalf of a held item. SetItem stores the item and opens the form; typing, faces and links then
 * lead to RefreshPreview, which reads everything back from the edit box. Send looks the item up
 * again, writes the message and closes the form, and the answer comes later through OnMessage,
 * matched only by the count in awaitingResults_. Closing goes through Show(0), which leaves the
 * action rule and drops text and item together.
 */
#include "GuiInterfaces/chat/DlgBugleInput.h"
#include "GuiInterfaces/chat/ChatSlotLinks.h"

#include "GuiInterfaces/chat/DlgChatFace.h"
#include "GuiInterfaces/chat/DlgSpeakerView.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/EngineStringSet.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "game/slots/SlotObject.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "game/chat/ApplyEmoteShortcuts.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/richtext/GuiStringEvent.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "game/richtext/HUDRichEditBox.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "scene/PlayerMgr.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgBugleInput* g_pDlgBugleInput = nullptr;

namespace {
constexpr const char* kDlgBugleInputFile = "DlgBugleInput";
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
} // namespace

// The dialog listens from construction on, so a message can come before OnInitDialog has bound the
// controls; the null tests in Forget and RefreshPreview cover that time.
DlgBugleInput::DlgBugleInput() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgBugleInput = this;
    LinkChatSlotInsertion();
    DataLayer_Instance().Subscribe(kMsgResult, NewDataLayerMessageHandler(this, &DlgBugleInput::OnMessage));
    DataLayer_Instance().Subscribe(kMsgPlayerLogout, NewDataLayerMessageHandler(this, &DlgBugleInput::OnMessage));
}

// The subscriptions were made with this object as receiver, so they have to end with it. The
// global is cleared only while it still points here, so a later instance that has taken it over
// stays reachable.
DlgBugleInput::~DlgBugleInput() {
    DataLayer_Instance().Unsubscribe(kMsgResult, this);
    DataLayer_Instance().Unsubscribe(kMsgPlayerLogout, this);
    if (inRule_) LeaveRule(kRule);
    if (g_pDlgBugleInput == this) g_pDlgBugleInput = nullptr;
}

int DlgBugleInput::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRbl, "DlgChat_Speaker_Rbl", kDlgBugleInputFile);
    ZOR_BIND_DIALOG_CONTROL(HUDRichEditBox, m_ui.m_pRdtInput, "DlgChat_Speaker_RdtInput", kDlgBugleInputFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnFace, "DlgChat_Speaker_BtnFace", kDlgBugleInputFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnEnter, "DlgChat_Speaker_BtnEnter", kDlgBugleInputFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblTips, "DlgChat_Speaker_LblTips", kDlgBugleInputFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgChat_Speaker_BtnHelp", kDlgBugleInputFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgChat_Speaker_BtnClose", kDlgBugleInputFile);
    // Read once here; RefreshPreview shows this stored limit beside the current length, so a limit
    // changed on the box later would not reach the tip.
    maxLength_ = m_ui.m_pRdtInput->GetLengthLimit();
    m_ui.m_pBtnEnter->BindNativeEvent(this, HUDEvent::Click, &DlgBugleInput::OnSend);
    m_ui.m_pBtnFace->BindNativeEvent(this, HUDEvent::Click, &DlgBugleInput::OnFace);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgBugleInput::OnClose);
    // Both events run the same handler. RefreshPreview clears and rebuilds the preview, so an edit
    // that fires both does not show its text twice.
    m_ui.m_pRdtInput->BindNativeEvent(this, HUDEvent::Char, &DlgBugleInput::OnTextChanged);
    m_ui.m_pRdtInput->BindNativeEvent(this, HUDEvent::TextChanged, &DlgBugleInput::OnTextChanged);
    BindDialogHelp(m_ui.m_pBtnHelp, this);
    // The base version hides the window without the closing work of the override, as no rule has
    // been entered and no item is held yet.
    CHUDDialog::Show(0);
    return 1;
}

// inRule_ keeps EnterRule and LeaveRule paired: a second Show(1) on an open form does not enter
// the rule again, and a second Show(0) does not leave it again.
void DlgBugleInput::Show(int flag) {
    // Taken before the base call, which changes the visibility; the closing branch needs to know
    // the state before it.
    const bool wasVisible = IsVisible();
    CHUDDialog::Show(flag);
    if (flag) {
        if (!inRule_) {
            EnterRule(kRule);
            inRule_ = true;
        }
        if (m_ui.m_pRdtInput) SetFocusWindow(m_ui.m_pRdtInput);
    } else if (wasVisible || inRule_) {
        if (inRule_) LeaveRule(kRule);
        inRule_ = false;
        Forget();
    }
}

// Drops what belongs to one use of the form. awaitingResults_ is left alone on purpose of the
// protocol: Send closes the form before its answer arrives, and OnMessage would refuse that answer
// if the count were reset here.
void DlgBugleInput::Forget() {
    if (m_ui.m_pRbl) {
        m_ui.m_pRbl->Clear();
        m_ui.m_pRbl->ShowSprite(0);
    }
    if (m_ui.m_pRdtInput) m_ui.m_pRdtInput->Clear();
    if (m_ui.m_pLblTips) m_ui.m_pLblTips->SetCaption(CHUDString());
    item_ = HeldItem();
    faces_ = 0;
}

// An item without a template changes nothing. Show(1) does not call Forget, so when the form is
// already open the text written so far stays and is previewed again in the new item's colour.
void DlgBugleInput::SetItem(const ItemInstanceRecord& item) {
    const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item.templateId) : nullptr;
    if (!t) return;
    item_ = HeldItem(&item);
    Show(1);
    if (m_ui.m_pRbl && !t->speakerSprite.empty()) {
        m_ui.m_pRbl->SetSprite(t->speakerSprite);
        m_ui.m_pRbl->SetSpriteLoop(1);
        m_ui.m_pRbl->ShowSprite(1);
    }
    colorStyle_ = t->kindValue;
    if (const CHUDColorStyle* style = CHUDRes_Instance().GetColorStyle(colorStyle_))
        if (m_ui.m_pRdtInput) m_ui.m_pRdtInput->SetTextColor(style->colors[0][0]);
    RefreshPreview();
}

// Rebuilds preview, length tip and face count from the box's present content, so it must run after
// the content has changed, not before. Without a speaker view the preview stays empty, while the
// tip and the count are still updated.
void DlgBugleInput::RefreshPreview() {
    ++refreshCount_;
    if (!m_ui.m_pRdtInput) return;
    std::string markup;
    m_ui.m_pRdtInput->GetMarkup(markup);
    if (m_ui.m_pRbl) {
        std::string preview;
        if (g_pDlgSpeakerView) g_pDlgSpeakerView->BuildPreview(preview, markup, colorStyle_);
        m_ui.m_pRbl->Clear();
        if (!preview.empty()) m_ui.m_pRbl->AppendMarkup(preview);
    }
    if (m_ui.m_pLblTips)
        m_ui.m_pLblTips->SetCaption(CHUDString(platform::FormatWide(GetHUDString("IDS_DLGBUGLEINPUT_CHARNUM"),
                                                                    m_ui.m_pRdtInput->GetLength(), maxLength_)));
    faces_ = m_ui.m_pRdtInput->GetChatFaceCount();
}

// The refusals for flying, death and an empty line leave the form open with its text, so the
// player can try again. A vanished item closes it, as a finished send does.
void DlgBugleInput::Send() {
    if (!item_.IsHeld()) return; // no speaker item used (or let go at a logout): nothing to send
    if (HasGameStatus(kFlyingStatus)) {
        PromptService_Instance().ShowPromptByKey("IDS_DLGBUGLEINPUT_FLYING");
        return;
    }
    if (bagitems::IsPlayerDead(true)) return;
    std::string markup;
    if (!m_ui.m_pRdtInput || !m_ui.m_pRdtInput->GetMarkup(markup) || markup.empty()) {
        TZorMessageBox_Ok(this, nullptr, CHUDString(GetHUDString("IDS_ERROR")),
                          CHUDString(GetHUDString("IDS_CHART_SPEAKER_CONTENT_EMPTY")), nullptr, true);
        if (m_ui.m_pRdtInput) SetFocusWindow(m_ui.m_pRdtInput);
        return;
    }
    // The item may have moved in the bag since it was used: it is found again by its key. Gone (used up,
    // put away, or another item in its place), nothing is sent for whatever lies where it was.
    const ItemInstanceRecord* item = item_.Find();
    if (!item) {
        CHUDManager_Instance().ConsolePrint("DlgBugleInput: the speaker item used has left the bag; nothing sent");
        Show(0);
        return;
    }
    // Container and slot come from the record just found, so they name the item's present place.
    // The fields are written in the order container, slot, text, and the count rises only when a
    // message was made.
    if (MessageWriterHolder message = NewGameMessage(6, kMsgSend)) {
        message->PutBits(static_cast<std::uint32_t>(item->container), 32);
        message->PutBits(static_cast<std::uint32_t>(item->slot), 32);
        EngineStringSet strings;
        strings.Put(message.Get(), markup);
        SendToServer(message, 0);
        ++awaitingResults_;
    }
    // Comes last because closing runs Forget, which empties the edit box and item_.
    Show(0);
}

// The count is asked from the box itself, not from faces_: with 9 faces one more goes in, with 10
// it is refused.
void DlgBugleInput::OnFaceChosen(int faceId) {
    if (!m_ui.m_pRdtInput) return;
    if (m_ui.m_pRdtInput->GetChatFaceCount() >= kMaxFaces) {
        PromptService_Instance().ShowErrorMessage(kErrorTooManyFaces);
        return;
    }
    Activate();
    SetFocusWindow(m_ui.m_pRdtInput);
    m_ui.m_pRdtInput->InsertChatFace(faceId);
    RefreshPreview();
}

// Answers 1 for a message dealt with here, also when it is refused, and 0 for one that is not.
int DlgBugleInput::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgPlayerLogout) {
        // The lines sent in that session are answered there or never: a result after the next login is
        // nobody's. The input closes and lets its item and text go, as every form does at a logout.
        awaitingResults_ = 0;
        Show(0);
        return 1;
    }
    if (messageId != kMsgResult || !reader) return 0;
    const std::uint32_t result = reader->TakeBits(32);
    // Tested after the read and before the count is touched, so a refused message does not use up
    // a waiting answer.
    if (RefuseCutMessage(*reader, messageId, "DlgBugleInput")) return 1;
    if (awaitingResults_ == 0) {
        CHUDManager_Instance().ConsolePrint("DlgBugleInput: a speaker result nobody asked for was refused");
        return 1;
    }
    // Each accepted answer settles one line: after two sends the count goes 2, 1, 0, and a third
    // answer is refused above. A result of zero is the failure case and brings the message box.
    --awaitingResults_;
    if (result != 0) {
        Show(0);
    } else {
        TZorMessageBox_Ok(this, nullptr, CHUDString(GetHUDString("IDS_ERROR")),
                          CHUDString(GetHUDString("IDS_CHART_SPEAKER_FULL")), nullptr, true);
    }
    return 1;
}

// Enter and Escape are marked as handled and do not reach the base class. Other keys go there
// first, so the refresh sees the state after the key.
void DlgBugleInput::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == kKeyEnter) {
        Send();
        msg.handledBy = this;
        return;
    }
    if (msg.virtualKey == kKeyEscape) {
        Show(0);
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
    RefreshPreview();
}

void DlgBugleInput::OnSend(CHUDEventArgs*) {
    Send();
}

// The face does not come back from this call: the picker fires its event when a button is chosen,
// and OnFacePicked passes the id on to OnFaceChosen.
void DlgBugleInput::OnFace(CHUDEventArgs*) {
    ChatManager& chat = ChatManager::Instance();
    DlgChatFace* picker = chat.GetFacePicker();
    if (!picker || !m_ui.m_pBtnFace) return;
    chat.ShowFacePicker(m_ui.m_pBtnFace, std::string());
    // The speaker input takes the chosen face itself.
    picker->BindNativeEvent(this, DlgChatFace::kEventFaceChosen, &DlgBugleInput::OnFacePicked);
}

void DlgBugleInput::OnFacePicked(GuiStringEvent* args) {
    if (args) OnFaceChosen(args->value);
}

void DlgBugleInput::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgBugleInput::OnTextChanged(CHUDEventArgs*) {
    // Runs before the refresh, so that preview, length and face count show the text after the
    // shortcuts were applied.
    if (m_ui.m_pRdtInput) ApplyEmoteShortcuts(*m_ui.m_pRdtInput);
    RefreshPreview();
}

// When itemInserter_ is set it is asked instead of the edit box, and its answer is reduced to 1 or
// 0. A failed insertion causes no refresh.
int DlgBugleInput::InsertItem(SlotObject* object) {
    if (!object || object->GetKind() != SlotObject::kItem) return 0;
    int inserted = 0;
    if (itemInserter_)
        inserted = itemInserter_(object) ? 1 : 0;
    else if (m_ui.m_pRdtInput)
        inserted = m_ui.m_pRdtInput->InsertItem(object) ? 1 : 0;
    if (inserted) RefreshPreview();
    return inserted;
}

// Goes straight to the edit box; itemInserter_ plays no part here.
int DlgBugleInput::InsertLink(int kind, const std::uint8_t* record) {
    if (!record || !m_ui.m_pRdtInput) return 0;
    const int inserted = m_ui.m_pRdtInput->InsertGoodsLink(kind, record) ? 1 : 0;
    if (inserted) RefreshPreview();
    return inserted;
}
