/*
 * Asks the server for another player's equipment and shows the answer. RequestObserve sends the
 * name, limited by the HUD clock; the response message then sets the caption and VIP pictures from
 * the player view spec and has the equipment panel refresh itself, and the panel's result decides
 * whether the dialog appears. The model for the preview comes in a message of its own. OnCreate
 * must succeed in making the panel before messages are subscribed, and logout empties and hides
 * everything.
 */
#include "GuiInterfaces/players/DlgPlayerView.h"

#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "GuiInterfaces/players/PanelPlayerViewEquipment.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CPlayerViewSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/TitleTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlFormat.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgPlayerView* g_pDlgPlayerView = nullptr;

namespace {

constexpr const char* kDlgPlayerViewFile = "GuiInterfaces/DlgPlayerView";
constexpr const char* kEquipmentLayout = "DlgPlayerView_Equipment.xml";
// One list serves both OnCreate and the destructor, so an id added here is subscribed and
// unsubscribed together. It also needs a case in OnMessage.
constexpr std::uint32_t kDlgPlayerViewMessages[] = {DlgPlayerView::kMsgObserveResponse, DlgPlayerView::kMsgShowModel,
                                       DlgPlayerView::kMsgLogout, DlgPlayerView::kMsgEnterWorld};

} // namespace

DlgPlayerView::DlgPlayerView() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgPlayerView = this;
}

DlgPlayerView::~DlgPlayerView() {
    for (std::uint32_t id : kDlgPlayerViewMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgPlayerView == this) g_pDlgPlayerView = nullptr;
}

// The panel comes first: if its layout cannot be made, creation fails with 0 before any message is
// subscribed.
int DlgPlayerView::OnCreate() {
    equipment_ = CreatePanelFromLayout<PanelPlayerViewEquipment>(kEquipmentLayout, this);
    if (!equipment_) return 0;
    for (std::uint32_t id : kDlgPlayerViewMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgPlayerView::OnMessage));
    return 1;
}

int DlgPlayerView::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgPlayerView_BtnHelp", kDlgPlayerViewFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgPlayerView_BtnClose", kDlgPlayerViewFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadEquipment, "DlgPlayerView_RadEquipment", kDlgPlayerViewFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadTrump, "DlgPlayerView_RadTrump", kDlgPlayerViewFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pHrrVipPic, "DlgPlayerView_HrrVipPic", kDlgPlayerViewFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pGameVipPic, "DlgPlayerView_GameVipPic", kDlgPlayerViewFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pVipPosFlag, "DlgPlayerView_VipPosFlag", kDlgPlayerViewFile);
    m_ui.m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgPlayerView::OnHelp);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgPlayerView::OnClose);
    m_ui.m_pRadEquipment->BindNativeEvent(this, HUDEvent::Checked, &DlgPlayerView::OnRadio);
    m_ui.m_pRadTrump->BindNativeEvent(this, HUDEvent::Checked, &DlgPlayerView::OnRadio);
    return 1;
}

void DlgPlayerView::OnShow() {}

// Puts the model back to its unturned, animated state if the equipment page is the one on show.
void DlgPlayerView::OnHide() {
    if (equipment_ && equipment_->IsVisible()) equipment_->ResetRotation();
}

void DlgPlayerView::OnKeyDown(CHUDKeyMsg& msg) {
    CloseOnEscapeKeyDown(*this, msg);
}

void DlgPlayerView::RequestObserve(const std::string& name) {
    DlgPlayerView* self = g_pDlgPlayerView;
    if (!self) return;
    // With a last request at 10.0, one at 13.0 is refused, since the gap must be greater than 3,
    // and one at 13.5 is sent. A refused request leaves lastRequest_ alone, so repeated clicks do
    // not lengthen the wait.
    const float now = CHUDManager_Instance().GetTime();
    // The first request is always sent, however soon after start-up it comes.
    if (self->observed_ && !(now - self->lastRequest_ > kObserveInterval)) {
        if (g_pDlgSystemPrompt) g_pDlgSystemPrompt->AddMessage(GetHUDString("IDS_DLGPLAYERVIEW_TIMEDELAY"), -1);
        return;
    }
    MessageWriterHolder message = NewGameMessage(6, kMsgObserveRequest);
    if (!message) return;
    message->PutText(name.c_str());
    SendToServer(message, 0);
    // Recorded only after sending, so a message that could not be created does not start the
    // waiting time.
    self->observed_ = true;
    self->lastRequest_ = now;
}

int DlgPlayerView::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgObserveResponse:
            // An answer the data layer did not take leaves the player observed before: nothing to show.
            if (RefuseCutIntake(messageId, "DlgPlayerView")) return 1;
            UpdateCaption();
            UpdateVipPictures();
            // Refresh reports whether there is a viewed player with a level row to show. On
            // failure the dialog is hidden, even if it was open with an earlier player.
            if (equipment_ && equipment_->Refresh()) {
                Show(1);
                equipment_->UpdateStars();
            } else {
                Show(0);
            }
            return 1;
        case kMsgShowModel: {
            if (!reader) return 1;
            // The object is read first and the message checked afterwards, so a model from a
            // message that was cut short never reaches the panel.
            const engine::HOBJECT model = reader->TakeObject();
            if (RefuseCutMessage(*reader, messageId, "DlgPlayerView")) return 1;
            if (equipment_) equipment_->SetModel(model);
            return 1;
        }
        case kMsgLogout:
            // The data layer has forgotten the viewed player: the slots let go of its records.
            if (equipment_) equipment_->ClearSlots();
            Show(0);
            return 1;
        case kMsgEnterWorld:
            // An open view is closed and the same player asked for again by name; the dialog
            // returns only with the answer. The request obeys the usual interval, so it may be
            // refused.
            if (IsVisible()) {
                Show(0);
                if (g_pPlayerViewSpec) RequestObserve(g_pPlayerViewSpec->GetViewedPlayer().name);
            }
            return 1;
        default:
            return 0;
    }
}

void DlgPlayerView::UpdateCaption() {
    // Cleared first, so that the early returns leave an empty caption and not the previous
    // player's name.
    SetCaption(std::wstring());
    if (!g_pPlayerViewSpec) return;
    const ViewedPlayer& player = g_pPlayerViewSpec->GetViewedPlayer();
    if (player.id == 0) return;
    std::wstring name, caption;
    StringToWide(player.name, name, true);
    SetCaption(FormatTextW(caption, GetHUDString("IDS_DLG_PROPERTY_CAPTION"), name, GetProfessionName(player.profession)));
}

// Lays the pictures out from left to right, starting at the x of the marker window. Both are
// hidden first, so a title the player lacks leaves no picture from the player viewed before.
void DlgPlayerView::UpdateVipPictures() {
    if (!m_ui.m_pHrrVipPic || !m_ui.m_pGameVipPic || !m_ui.m_pVipPosFlag) return;
    m_ui.m_pHrrVipPic->Show(0);
    m_ui.m_pGameVipPic->Show(0);
    if (!g_pPlayerViewSpec) return;
    const ViewedPlayer& player = g_pPlayerViewSpec->GetViewedPlayer();
    if (player.id == 0) return;
    const int markerX = m_ui.m_pVipPosFlag->GetPos().x;
    int width = 0;
    // Shows one picture and returns true, or returns false and leaves it hidden when the title id
    // is 0 or has no template. Only x is changed; y stays as it was.
    auto place = [&](CHUDPicture* picture, std::int32_t titleId, const char* tipKey, int x) {
        if (titleId == 0 || !g_pDataTemplate) return false;
        const TitleTemplate* title = g_pDataTemplate->GetTitleTemplate(titleId);
        if (!title) return false;
        picture->SetBGStyle(CHUDRes_Instance().GetBGStyle(title->displayValue));
        picture->SetTips(GetHUDString(tipKey), 1);
        picture->Show(1);
        picture->SetPos(x, picture->GetPos().y);
        return true;
    };
    // The second picture moves right only if the first is shown. With the marker at 200 and a
    // first picture 40 wide it stands at 240, otherwise at 200.
    if (place(m_ui.m_pHrrVipPic, player.partnerVipTitle, "IDS_TITLE_TIPS_HARRIERVIP", markerX))
        width = m_ui.m_pHrrVipPic->GetSize().width;
    place(m_ui.m_pGameVipPic, player.gameVipTitle, "IDS_TITLE_TIPS_GAMEVIP", markerX + width);
}

// Opens the help of the first visible child panel, so the help follows the page on show rather
// than the dialog itself.
void DlgPlayerView::OnHelp(CHUDEventArgs*) {
    for (CHUDWindow* child : GetChildren()) {
        if (!child || !child->IsVisible() || child->GetTypeID() != CHUDPanel::kTypeId) continue;
        OnDialogHelp(child);
        return;
    }
}

void DlgPlayerView::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgPlayerView::OnRadio(CHUDEventArgs*) {
    // Both radio buttons end up here. Only the equipment button's state is read, so the result is
    // the same whichever of them raised the event.
    if (equipment_ && m_ui.m_pRadEquipment) equipment_->Show(m_ui.m_pRadEquipment->GetCheck() ? 1 : 0);
}
