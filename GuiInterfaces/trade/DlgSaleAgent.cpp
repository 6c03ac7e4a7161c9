/*
 * Runs the consignment dialog, in which two panels built from layouts share one frame and the
 * checked radio button decides which of them shows. Data layer messages drive it: login and logout
 * reset what belongs to the character, kMsgShow shows or hides the dialog, and a failed sale order
 * becomes an error prompt. The panel pointers stay null until OnInitDialog has run, so code
 * reachable from messages or from other dialogs tests them first. The bag slot held by the sale
 * form is given back on hide and on logout.
 */
#include "GuiInterfaces/trade/DlgSaleAgent.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/trade/PnlSaleAgentMine.h"
#include "GuiInterfaces/trade/PnlSaleAgentOther.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlCommon.h"
#include "game/trade/SaleAgentRows.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDRadioButton.h"
#include "scene/ActionRules.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"

DlgSaleAgent* g_pDlgSaleAgent = nullptr;

namespace {
constexpr const char* kDlgSaleAgentSourceFile = "DlgSaleAgent";
constexpr const char* kSaleLayout = "DlgSaleAgent_Sale.xml";
constexpr const char* kBuyLayout = "DlgSaleAgent_Buy.xml";
// The constructor and the destructor both walk this list, so an id added here is subscribed and
// unsubscribed together.
constexpr std::uint32_t kDlgSaleAgentMessages[] = {kMsgLogin, kMsgLogout, DlgSaleAgent::kMsgShow, saleagent::kMsgSaleResult};
constexpr std::uint8_t kGuiControlHidden = 2;
} // namespace

DlgSaleAgent::DlgSaleAgent() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSaleAgent = this;
    // It stays open across a logout: its messages empty it of the character and fetch the next one's offers.
    SetKeptAcrossSessions(true);
    for (std::uint32_t id : kDlgSaleAgentMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgSaleAgent::OnMessage));
}

DlgSaleAgent::~DlgSaleAgent() {
    for (std::uint32_t id : kDlgSaleAgentMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The test keeps a newer instance registered when an older one is destroyed after it.
    if (g_pDlgSaleAgent == this) g_pDlgSaleAgent = nullptr;
}

int DlgSaleAgent::OnInitDialog() {
    mine_ = CreatePanelFromLayout<PnlSaleAgentMine>(kSaleLayout, this);
    other_ = CreatePanelFromLayout<PnlSaleAgentOther>(kBuyLayout, this);
    if (!mine_ || !other_) return 0;
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadBuy, "DlgSaleAgent_RadioButton_Buy", kDlgSaleAgentSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadSale, "DlgSaleAgent_RadioButton_Sale", kDlgSaleAgentSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnHelp, "DlgSaleAgent_Button_Help", kDlgSaleAgentSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnClose, "DlgSaleAgent_Button_Close", kDlgSaleAgentSourceFile);
    m_pRadBuy->BindNativeEvent(this, HUDEvent::Checked, &DlgSaleAgent::OnTab);
    m_pRadSale->BindNativeEvent(this, HUDEvent::Checked, &DlgSaleAgent::OnTab);
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgSaleAgent::OnClose);
    BindDialogHelp(m_pBtnHelp, this);
    // The check must come before SyncPanels, which reads the radios to decide which panel shows.
    m_pRadBuy->SetCheck(1);
    SyncPanels();
    return 1;
}

void DlgSaleAgent::OnShow() {
    CHUDDialog::OnShow();
    EnterRule(kRule);
    if (g_pDlgPackage && !g_pDlgPackage->IsVisible()) g_pDlgPackage->Show(1);
    // Separate from the test above, because a bag that was already open must still be moved next
    // to this dialog.
    if (g_pDlgPackage) g_pDlgPackage->PlaceBeside(this);
    if (!mine_ || !other_) return;
    m_pRadBuy->SetCheck(1);
    other_->Show(1);
    other_->Reset();
    mine_->Show(0);
    mine_->Prepare();
}

void DlgSaleAgent::OnHide() {
    CHUDDialog::OnHide();
    LeaveRule(kRule);
    // Without this the sale form would go on holding its bag slot while the dialog is hidden.
    if (mine_) mine_->ReleaseBagSlot();
    RequestGuiControl(kGuiControlHidden, kGuiId);
}

bool DlgSaleAgent::IsOwnGoodsVisible() const {
    return mine_ && mine_->IsVisible();
}

void DlgSaleAgent::SetOwnGoodsVisible(bool visible) {
    if (!m_pRadSale) return;
    (visible ? m_pRadSale : m_pRadBuy)->SetCheck(1);
    // Called directly, so the panels match the radios whether or not SetCheck raises the Checked
    // event.
    SyncPanels();
}

void DlgSaleAgent::PutSaleItem(const ItemInstanceRecord& item, std::int32_t bagIndex) {
    if (!mine_ || !mine_->PutBagItem(item, bagIndex)) return;
    // Counts only the items the panel accepted; a refused item returns above and leaves the count
    // as it was.
    ++refreshCount_;
}

std::int32_t DlgSaleAgent::GetSaleBagIndex() const {
    return mine_ ? mine_->GetLockedBagSlot() : -1;
}

void DlgSaleAgent::SyncPanels() {
    if (!mine_ || !other_) return;
    other_->Show(m_pRadBuy->GetCheck() ? 1 : 0);
    mine_->Show(m_pRadSale->GetCheck() ? 1 : 0);
}

void DlgSaleAgent::OnTab(CHUDEventArgs*) {
    SyncPanels();
}

void DlgSaleAgent::OnClose(CHUDEventArgs*) {
    Show(0);
}

int DlgSaleAgent::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // A refused login message is answered before anything is reset, so the radios, panels and
    // offers stay as they were.
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "DlgSaleAgent")) return 1;
    if (messageId == kMsgLogin) {
        if (m_pRadBuy) m_pRadBuy->SetCheck(1);
        SyncPanels();
        // The dialog stays open across the logout: its own offers are fetched again, the new character's.
        if (mine_ && IsVisible()) mine_->FetchOffers();
        return 1;
    }
    if (messageId == kMsgLogout) {
        // The sale form and the own offers belong to the character: a logout empties both and lets the form's
        // item go, so a later login finds no item, no price, no bag slot locked and no offer of the last one.
        if (mine_) {
            mine_->ResetForm();
            mine_->ReleaseBagSlot();
            mine_->ForgetOffers();
        }
        return 1;
    }
    // Login and logout are handled above because they need no payload; the messages below read
    // theirs and cannot go on without a reader.
    if (!reader) return 0;
    if (messageId == kMsgShow) {
        // The value is read before the cut check, which judges the reader after the read; a cut
        // message then leaves the dialog shown or hidden as it was.
        const bool show = reader->TakeBits(32) != 0;
        if (!RefuseCutMessage(*reader, messageId, "DlgSaleAgent")) Show(show ? 1 : 0);
    } else if (messageId == saleagent::kMsgSaleResult) {
        const saleagent::OrderResult result = saleagent::ReadOrderResult(*reader);
        if (RefuseCutMessage(*reader, messageId, "DlgSaleAgent")) return 1;
        // A zero result means failure here, and the code selects the text: with the base of 16200,
        // code 3 shows error 16203. Any other result is passed over silently.
        if (result.result == 0)
            PromptService_Instance().ShowErrorMessage(saleagent::kErrorBase + static_cast<std::int32_t>(result.code));
    }
    return 1;
}
