/*
 * Runs the small movable button that stands in for the operation placard. Campaign notices reach
 * OnCampaign through OnMessage, which captions and shows the button or hides it; a click hides it
 * again and opens the placard. justLoggedIn_ makes the first notice after a login end with the
 * button hidden, and logout arms it again.
 */
#include "GuiInterfaces/guides/DlgOperatePlacardMini.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "engine/LTMessage.h"
#include "game/hints/HintText.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDResizeButton.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"

namespace {
constexpr const char* kDlgOperatePlacardMiniLogFile = "GuiInterfaces/DlgOperatePlacardMini";
constexpr const char* kButtonSprite = "hud\\Sprite\\ActButton01.spr";
} // namespace

DlgOperatePlacardMini::DlgOperatePlacardMini() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    for (std::uint32_t id : {kMsgGlobalValues, kMsgPlayerLogout})
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgOperatePlacardMini::OnMessage));
}

DlgOperatePlacardMini::~DlgOperatePlacardMini() {
    for (std::uint32_t id : {kMsgGlobalValues, kMsgPlayerLogout}) DataLayer_Instance().Unsubscribe(id, this);
}

int DlgOperatePlacardMini::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDResizeButton, m_pBtn, "DlgOperationPlacard_MiniBtn_Btn", kDlgOperatePlacardMiniLogFile);
    m_pBtn->SetSprite(kButtonSprite);
    m_pBtn->SetSpriteLoop(1);
    m_pBtn->BindNativeEvent(this, HUDEvent::Click, &DlgOperatePlacardMini::OnClick);
    m_pBtn->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgOperatePlacardMini::OnPressed);
    m_pBtn->BindNativeEvent(this, HUDEvent::LeftReleased, &DlgOperatePlacardMini::OnPressed);
    m_pBtn->BindNativeEvent(this, HUDEvent::Resizing, &DlgOperatePlacardMini::OnDragged);
    Show(0);
    // Keeps the starting position, so that logout can undo any dragging.
    logoutPos_ = GetPos();
    return 1;
}

void DlgOperatePlacardMini::OnClick(CHUDEventArgs*) {
    Show(0);
    ShowWorldScreenDialog("DlgOperationPlacard", true);
}

void DlgOperatePlacardMini::OnPressed(CHUDEventArgs*) {
    // Bound to both press and release, so the next drag starts from where the last one ended.
    pressPos_ = GetPos();
}

void DlgOperatePlacardMini::OnDragged(CHUDResizeEventArgs* args) {
    if (!args) return;
    // The event's position is added to the place noted at the press, not to the current one.
    // Pressed at (100, 50), an event of (5, -3) gives (105, 47); adding to the current position
    // would count earlier movement twice.
    const HUD_POSITION to(pressPos_.x + args->position.x, pressPos_.y + args->position.y);
    if (to.x != GetPos().x || to.y != GetPos().y) SetPos(to);
}

void DlgOperatePlacardMini::OnCampaign(std::int32_t title) {
    if (title < 1) {
        Show(0);
    } else {
        // Title 3, for example, takes its caption from the string IDS_OP_TITLE3.
        const std::string key = platform::FormatNarrow("IDS_OP_TITLE%d", title);
        if (m_pBtn) m_pBtn->SetCaption(GetHUDString(key.c_str()));
        Show(1);
        // The placard itself shows after the first notice: the button waits for it to close.
        if (justLoggedIn_) Show(0);
    }
    // Cleared for any notice, so a first one without a campaign uses up the flag too.
    justLoggedIn_ = false;
}

int DlgOperatePlacardMini::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgPlayerLogout) {
        justLoggedIn_ = true;
        // Before the dialog is loaded, logoutPos_ has not been filled in.
        if (IsLoaded()) SetPos(logoutPos_);
        return 1;
    }
    if (messageId != kMsgGlobalValues || !reader) return 0;
    if (reader->TakeBits(8) != kCampaignKind) return 1; // another global value
    const auto title = static_cast<std::int32_t>(reader->TakeBits(32));
    // A message that ended too early is dropped here, before its title can change anything.
    if (reader->Overrun()) return 1;
    OnCampaign(title);
    return 1;
}
