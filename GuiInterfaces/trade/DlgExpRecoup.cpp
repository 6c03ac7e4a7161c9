/*
 * Shows the server's experience offer and sends the player's request for it. An offer message
 * fills the three labels and opens the dialog; a click on the button sends a request, and the
 * dialog then waits for a result message to decide whether it closes. Messages come through data
 * layer subscriptions held from constructor to destructor, so they can arrive before OnInitDialog
 * has bound the controls.
 */
#include "GuiInterfaces/trade/DlgExpRecoup.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "engine/LTMessage.h"
#include "game/common/utlFormat.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDLabel.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

DlgExpRecoup* g_pDlgExpRecoup = nullptr;

namespace {

// The constructor and the destructor both walk this table, so the subscriptions stay in step; an
// id added here also needs a case in OnMessage, which answers 0 to ids it does not know.
constexpr std::uint32_t kDlgExpRecoupMessages[] = {DlgExpRecoup::kMsgOffer, DlgExpRecoup::kMsgResult, kMsgPlayerLogout};
constexpr const char* kDlgExpRecoupLogFile = "GuiInterfaces/DlgExpRecoup";
constexpr int kDurationUnits = 10; // every non-zero unit of days, hours, minutes and seconds

} // namespace

DlgExpRecoup::DlgExpRecoup() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgExpRecoup = this;
    for (std::uint32_t id : kDlgExpRecoupMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgExpRecoup::OnMessage));
}

DlgExpRecoup::~DlgExpRecoup() {
    for (std::uint32_t id : kDlgExpRecoupMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The test keeps an older instance's destructor from clearing the pointer to a newer one.
    if (g_pDlgExpRecoup == this) g_pDlgExpRecoup = nullptr;
}

int DlgExpRecoup::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnRequest, "DlgExpRecoup_Btn", kDlgExpRecoupLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblTime, "DlgExpRecoup_LblTime", kDlgExpRecoupLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblExpGain, "DlgExpRecoup_LblExp1", kDlgExpRecoupLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblExpRecoup, "DlgExpRecoup_LblExp2", kDlgExpRecoupLogFile);
    m_ui.m_pBtnRequest->BindNativeEvent(this, HUDEvent::Click, &DlgExpRecoup::SendRequest);
    return 1;
}

// Leaves the dialog open, because the result message closes it.
void DlgExpRecoup::SendRequest(CHUDEventArgs*) {
    SendToServer(NewGameMessage(6, kMsgRequest), 0);
}

int DlgExpRecoup::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgPlayerLogout:
            Show(0);
            return 1;
        case kMsgOffer: {
            if (!reader) return 1;
            const std::uint32_t offline = reader->TakeBits(32);
            const auto gain = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto recouped = static_cast<std::int32_t>(reader->TakeBits(32));
            // Tested after all three reads, so a message cut short neither changes a label nor
            // opens the dialog.
            if (reader->Overrun()) return 1;
            // Null until OnInitDialog has run; an offer that comes earlier is dropped but still
            // counts as handled.
            if (!m_ui.m_pBtnRequest) return 1;
            CHUDString text;
            m_ui.m_pLblTime->SetCaption(FormatHUDStringArg(
                text, "IDS_EXP_RECOUP_OFFLINE_TIME_FMT", FormatDurationLargest(offline, kDurationUnits)));
            m_ui.m_pLblExpGain->SetCaption(FormatHUDStringValue(text, "IDS_EXP_RECOUP_GAIN_FMT", gain));
            m_ui.m_pLblExpRecoup->SetCaption(FormatHUDStringValue(text, "IDS_EXP_RECOUP_EXP_FMT", recouped));
            Show(1);
            return 1;
        }
        case kMsgResult: {
            if (!reader) return 1;
            const std::uint32_t result = reader->TakeBits(32);
            if (reader->Overrun()) return 1;
            // 0 closes quietly, 2 shows the refusal and closes, and other values leave the dialog
            // as it is.
            if (result == 0) {
                Show(0);
            } else if (result == 2) {
                PromptService_Instance().ShowErrorMessage(kErrorRefused);
                Show(0);
            }
            return 1;
        }
        default:
            return 0;
    }
}
