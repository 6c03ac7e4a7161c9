/*
 * Turns the server's rename notice into a dialog and sends the typed name back. The constructor
 * subscribes the message ids, and OnMessage then drives everything: the notice clears the texts
 * and shows the dialog exclusively, OK or Enter sends the name, and the answer or a logout ends
 * it. The controls stay null until OnInitDialog has bound them, so the methods that can run
 * earlier check them first.
 */
#include "GuiInterfaces/login/DlgRename.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "engine/LTMessage.h"
#include "game/common/SharedRequests.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"

DlgRename* g_pDlgRename = nullptr;

namespace {

constexpr std::uint32_t kDlgRenameMessages[] = {kMsgPlayerLogout, DlgRename::kMsgRenameNotify, DlgRename::kMsgRenameResult};
constexpr const char* kDlgRenameLogFile = "GuiInterfaces/DlgRename";
constexpr int kKeyEnter = 13;
constexpr std::int32_t kRenameDone = 1;

} // namespace

DlgRename::DlgRename() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgRename = this;
    // Each handler holds a pointer to this dialog, so the destructor walks the same table to
    // unsubscribe.
    for (std::uint32_t id : kDlgRenameMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgRename::OnMessage));
}

DlgRename::~DlgRename() {
    for (std::uint32_t id : kDlgRenameMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgRename == this) g_pDlgRename = nullptr;
}

int DlgRename::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDEditBox, m_ui.m_pEdt, "DlgReName_Edt", kDlgRenameLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnOK, "DlgReName_BtnOK", kDlgRenameLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnCancel, "DlgReName_BtnCancel", kDlgRenameLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLbl, "DlgReName_Lbl", kDlgRenameLogFile);
    m_ui.m_pEdt->SetLengthLimit(kNameLength);
    m_ui.m_pBtnOK->BindNativeEvent(this, HUDEvent::Click, &DlgRename::OnOkClick);
    m_ui.m_pBtnCancel->BindNativeEvent(this, HUDEvent::Click, &DlgRename::OnCancelClick);
    // Loading leaves the dialog hidden; the base Show is called directly, and the rename notice
    // brings it up.
    CHUDDialog::Show(0);
    return 1;
}

void DlgRename::OnShow() {
    if (!m_ui.m_pEdt) return;
    SetFocusWindow(m_ui.m_pEdt);
    m_ui.m_pEdt->SelectAll();
}

void DlgRename::OnKeyDown(CHUDKeyMsg& msg) {
    // Enter is consumed here, so the base class does not see it and cannot act on it a second
    // time.
    if (msg.virtualKey == kKeyEnter) {
        msg.handledBy = this;
        RequestRename();
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void DlgRename::OnOkClick(CHUDEventArgs*) {
    RequestRename();
}

void DlgRename::OnCancelClick(CHUDEventArgs*) {
    Close();
}

void DlgRename::RequestRename() {
    if (!m_ui.m_pEdt) return;
    std::string name;
    WideToString(m_ui.m_pEdt->GetText(), name, true);
    RequestSocietyAction(kRenameAction, std::string(), 0, name);
}

// Ends the exclusive mode when the dialog was shown that way, otherwise just hides it. Both ways
// clear the texts, so a name typed earlier is gone at the next notice.
void DlgRename::Close() {
    if (IsExclusive())
        CHUDDialog::Close();
    else
        CHUDDialog::Show(0);
    ClearTexts();
}

void DlgRename::ClearTexts() {
    if (m_ui.m_pEdt) m_ui.m_pEdt->SetText(CHUDString());
    if (m_ui.m_pLbl) m_ui.m_pLbl->SetCaption(CHUDString());
}

int DlgRename::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgPlayerLogout:
            Close();
            return 1;
        case kMsgRenameNotify:
            // Clearing comes first, because it also empties the label that gets its title on the
            // next line.
            ClearTexts();
            if (m_ui.m_pLbl) m_ui.m_pLbl->SetCaption(GetHUDString("IDS_CHANGE_NAME_MSG_TITLE_1"));
            ShowExclusive();
            return 1;
        case kMsgRenameResult: {
            if (!reader) return 1;
            const auto result = static_cast<std::int32_t>(reader->TakeBits(32));
            // The value counts only after this check: an answer shorter than 32 bits must not be
            // taken for a result.
            if (reader->Overrun()) {
                CHUDManager_Instance().ConsolePrint("DlgRename: rename answer too short; ignored");
                return 1;
            }
            if (result == kRenameDone) Close();
            return 1;
        }
        default:
            return 0;
    }
}
