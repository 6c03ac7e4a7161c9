/*
 * Runs the tussle invitation as a small state machine. SetupText() starts the countdown, Update()
 * rewrites the remaining time while the dialog is visible, and Accept() switches to waiting for
 * the other side. A match message from the data layer then hides the dialog.
 */
#include "GuiInterfaces/screens/DlgInviteTussle.h"

#include <algorithm>

#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "engine/ILTClient.h"
#include "engine/LTMessage.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/RefuseCutMessage.h"

namespace {
constexpr std::uint32_t kTussleMessages[] = {708, 709, 710}; // unfinished, enter, exit
constexpr std::int32_t kActionTussle = 307;
constexpr int kDownToSeconds = 3;

float EngineTime() {
    return g_pLTClient ? g_pLTClient->GetEngineTime() : 0.0f;
}
} // namespace

DlgInviteTussle::DlgInviteTussle() {
    for (std::uint32_t id : kTussleMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgInviteTussle::OnTussleMessage));
}

DlgInviteTussle::~DlgInviteTussle() {
    for (std::uint32_t id : kTussleMessages) DataLayer_Instance().Unsubscribe(id, this);
}

int DlgInviteTussle::OnInitDialog() {
    if (!DlgInvite::OnInitDialog()) return 0;
    GetPropDynamic().SetBool("CanClose", false);
    return 1;
}

void DlgInviteTussle::OnKeyDown(CHUDKeyMsg& msg) {
    // Calls the container's handler directly, stepping past the dialog classes' own key handling.
    CHUDContainer::OnKeyDown(msg);
}

void DlgInviteTussle::SetButtonCaptions() {
    GetAcceptButton()->SetCaption(GetHUDString("IDS_OK"));
    GetSecondButton()->Show(0);
}

void DlgInviteTussle::SetupText(const InvitePayload&) {
    // A reused dialog may still have its button disabled and waiting_ set from an earlier
    // acceptance, so both are reset.
    GetAcceptButton()->Enable(1);
    startTime_ = EngineTime();
    waiting_ = 0;
}

void DlgInviteTussle::Accept() {
    if (!CanAccept()) return;
    if (IsActionBlocked(kActionTussle, true)) return;
    GetAcceptButton()->Enable(0);
    SendAccept();
    waiting_ = 1;
    SetMessage(GetHUDString("IDS_TUSSLE_INVITE_WAIT4OTHER"));
}

void DlgInviteTussle::Update() {
    // Once the player has accepted, waiting_ keeps the countdown from overwriting the wait
    // message.
    if (!IsVisible() || waiting_ || !IsReachedByHUDWalk(this)) return;
    // The clamp holds the time at 0 after it runs out. With 4.2 s gone, 10.8 s are left and the
    // cast passes on 10.
    const float left = std::max(0.0f, kCountdownSeconds - (EngineTime() - startTime_));
    const std::int64_t seconds = static_cast<std::int64_t>(left);
    SetMessage(platform::FormatWide(GetHUDString("IDS_TUSSLE_INVITE_TIME_FMT"), FormatDuration(seconds, kDownToSeconds)));
}

int DlgInviteTussle::OnTussleMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // 708 carries the reason the queue dialog reads: cut short, it ends no queue and hides nothing here.
    if (messageId == kTussleMessages[0] && reader) {
        // The reason's value is dropped; it is read so that the check below can notice a message
        // cut short.
        reader->TakeBits(32);
        if (RefuseCutMessage(*reader, messageId, "DlgInviteTussle")) return 1;
    }
    HideInvite();
    return 1;
}
