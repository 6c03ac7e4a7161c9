/*
 * Runs the fitting dialog from three sides: TryOn has the fitting spec dress the model and opens
 * the dialog, OnMessage puts the model object from the server into the picture, and Update polls
 * the two turn buttons. OnTurnPressed starts the timing in turn_, Update steps its angles, and
 * ApplyRotation writes them to the object. Nothing here resets those angles, so OnShow applies
 * them again when the dialog reopens. OnHide sends the server the effect removal message and fixes
 * the camera.
 */
#include "GuiInterfaces/mall/DlgMallView.h"

#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "datalayer/CMallFittingSpec.h"
#include "datalayer/GameData.h"
#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "engine/LTMessage.h"
#include "game/screens/CHUDModelPicture.h"
#include "game/mall/MallGoodsList.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgMallView* g_pDlgMallView = nullptr;

namespace {
float EngineNow() {
    return g_pLTClient ? g_pLTClient->GetEngineTime() : 0.0f;
}
} // namespace

DlgMallView::DlgMallView() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMallView = this;
    DataLayer_Instance().Subscribe(kMsgFittingView, NewDataLayerMessageHandler(this, &DlgMallView::OnMessage));
}

DlgMallView::~DlgMallView() {
    DataLayer_Instance().Unsubscribe(kMsgFittingView, this);
    // Clears the pointer only while it still names this object, so a newer instance stays
    // registered.
    if (g_pDlgMallView == this) g_pDlgMallView = nullptr;
}

int DlgMallView::OnInitDialog() {
    // Every control is needed; a layout without one loads no view.
    close_ = dynamic_cast<CHUDButton*>(FindWindowByName("DlgMallView_BtnClose"));
    close2_ = dynamic_cast<CHUDButton*>(FindWindowByName("DlgMallView_BtnClose2"));
    turnLeft_ = dynamic_cast<CHUDButton*>(FindWindowByName("DlgMallView_BtnTurnLeft"));
    turnRight_ = dynamic_cast<CHUDButton*>(FindWindowByName("DlgMallView_BtnTurnRight"));
    model_ = dynamic_cast<CHUDModelPicture*>(FindWindowByName("DlgMallView_Mpic"));
    if (!close_ || !close2_ || !turnLeft_ || !turnRight_ || !model_) return 0;
    close_->BindNativeEvent(this, HUDEvent::Click, &DlgMallView::OnClose);
    close2_->BindNativeEvent(this, HUDEvent::Click, &DlgMallView::OnClose);
    turnLeft_->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgMallView::OnTurnPressed);
    turnRight_->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgMallView::OnTurnPressed);
    return 1;
}

int DlgMallView::TryOn(std::int32_t itemTemplateId) {
    lastAsked_ = itemTemplateId;
    if (!IsTryOnItem(itemTemplateId)) return 0;
    // Read before Show changes it: the fitting is reset only by a try-on that finds the dialog
    // hidden, so one made while it is open builds on the current fitting.
    const bool hidden = !IsVisible();
    if (hidden && g_pMallFittingSpec) g_pMallFittingSpec->ResetFitting();
    const int result = g_pMallFittingSpec ? g_pMallFittingSpec->TryOnGoods(itemTemplateId) : 0;
    if (hidden && result != 0) Show(1);
    // Any answer other than kChangedFixedCamera, 0 included, lets the camera go.
    SetFixedCamera(result == CMallFittingSpec::kChangedFixedCamera);
    if (CHUDDesktop* desktop = GetDesktop()) desktop->BringToFront(this);
    return result;
}

void DlgMallView::OnTurnPressed(CHUDEventArgs*) {
    // Both buttons share this handler, which only starts the timing; Update reads the direction
    // from the button still held.
    turn_.Press(EngineNow());
    SetFixedCamera(false);
}

void DlgMallView::OnClose(CHUDEventArgs*) { Show(0); }

void DlgMallView::SetFixedCamera(bool fixed) {
    // The picture's camera follows the model's socket while fixed; a turn lets it go.
    if (model_) model_->SetTrackSocket(fixed ? 1 : 0);
}

void DlgMallView::ApplyRotation() {
    const engine::HOBJECT object = model_ ? model_->GetModel() : engine::kNullObject;
    if (!object || !g_pLTClient || !g_pLTCommon) return;
    engine::LTRotation rotation;
    // The object gets the whole rotation from the stored angles, not a step on top of its present
    // one, so repeated calls do not add up.
    g_pLTCommon->RotationFromEuler(rotation, turn_.pitch, turn_.yaw, turn_.roll);
    g_pLTClient->TurnObjectTo(object, rotation);
}

void DlgMallView::Update() {
    if (!IsVisible() || !IsReachedByHUDWalk(this)) return;
    if (!turnLeft_ || !turnRight_) return;
    const bool left = turnLeft_->IsLeftButtonPressed();
    const bool right = turnRight_->IsLeftButtonPressed();
    if (!left && !right) return;
    turn_.Step(left, right, EngineNow());
    ApplyRotation();
}

void DlgMallView::OnShow() {
    ApplyRotation();
    CHUDDialog::OnShow();
}

void DlgMallView::OnHide() {
    SendToServer(NewGameMessage(6, kMsgRemoveFitFx), 0);
    SetFixedCamera(true);
    CHUDDialog::OnHide();
}

int DlgMallView::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId != kMsgFittingView) return 0;
    if (!reader) return 1;
    // The read comes first because the check judges what the reader has gone through; a refused
    // message leaves the old model in the picture.
    const engine::HOBJECT model = reader->TakeObject();
    if (RefuseCutMessage(*reader, messageId, "DlgMallView")) return 1;
    if (model_) model_->SetModel(model, true);
    return 1;
}
