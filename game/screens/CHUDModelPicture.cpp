/*
 * Renders a model through its own camera into a texture and draws that texture as a quad in the
 * window. The owner sets a camera socket and a model, then calls RenderModel, which creates the
 * camera and target when they are absent; Draw shows the picture only after a successful render.
 * The window owns the camera and the target but merely refers to the model. Resizing drops all
 * three, while a lost device drops the target alone.
 */
#include "game/screens/CHUDModelPicture.h"

#include <cmath>
#include <vector>

#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "engine/ILTModelClient.h"
#include "engine/ILTTexInterface.h"
#include "engine/ObjectCreateRecord.h"
#include "game/screens/ModelPictureList.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "scene/CClientFXMgr.h"
#include "shell/EngineInterfaces.h"

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr std::uint16_t kCameraObject = 5;
constexpr std::uint32_t kVisibleFlag = 1;
} // namespace

CHUDModelPicture::CHUDModelPicture(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDWindow(kTypeId, parent, id, rect) {
    // The picture is listed from construction until the destructor removes it, so the list holds
    // no pointer to a destroyed window.
    ModelPictureList_Instance().Add(this);
    renderWidth_ = rect.size.width;
    renderHeight_ = rect.size.height;
    image_.width = rect.size.width;
    image_.height = rect.size.height;
    image_.u = 0.0f;
    image_.v = 0.0f;
    image_.du = 1.0f;
    image_.dv = 1.0f;
}

CHUDModelPicture::~CHUDModelPicture() {
    ModelPictureList_Instance().Remove(this);
    ReleaseTarget();
    DeleteCamera();
    // The model is forgotten, not deleted: its lifetime belongs to whoever passed it to SetModel.
    model_ = engine::kNullObject;
}

// Clearing the handle makes the next render create a new target. The draw is marked changed only
// if the quad had a texture to lose.
void CHUDModelPicture::ReleaseTarget() {
    if (target_ && g_pLTTexInterface) g_pLTTexInterface->DropTexture(target_);
    if (image_.texture) MarkDrawChanged();
    target_ = 0;
    image_.texture = 0;
}

void CHUDModelPicture::DeleteCamera() {
    if (camera_ && g_pLTClient) g_pLTClient->DeleteClientObject(camera_);
    camera_ = engine::kNullObject;
}

// Null just detaches the model and keeps the camera for the next one. With `animate` false the
// animation state is left as it was; SetAnimate(0) is what stops it.
void CHUDModelPicture::SetModel(engine::HOBJECT model, bool animate) {
    Change(model_, model);
    if (!model) return;
    if (g_pLTCommon) {
        g_pLTCommon->ChangeObjectFlags(model, 3, 1, 1);
        g_pLTCommon->ChangeObjectFlags(model, 0, kVisibleFlag, kVisibleFlag);
    }
    if (animate) {
        animate_ = 1;
        if (g_pLTModelClient) g_pLTModelClient->SetAnimPlaying(model, kMainTracker, true);
    }
    // A tracked socket is skipped here because RenderIntoTarget places the camera anew before each
    // render.
    if ((camera_ || CreateCamera()) && !trackSocket_) PlaceCameraAtSocket();
}

void CHUDModelPicture::SetAnimate(std::int32_t flag) {
    animate_ = flag;
    if (!model_ || !g_pLTModelClient) return;
    if (flag) {
        g_pLTModelClient->SetAnimPlaying(model_, kMainTracker, true);
    } else {
        g_pLTModelClient->SetAnimPlaying(model_, kMainTracker, false);
        // Stopping also resets the animation, so switching it on again does not resume from where
        // it stopped.
        g_pLTModelClient->ResetAnimation(model_, kMainTracker);
    }
}

// Null clears the name, and with an empty name RenderIntoTarget refuses to render. A new name
// moves an existing camera at the next SetModel, or at the next render when the socket is tracked.
void CHUDModelPicture::SetCameraSocket(const char* socket) {
    cameraSocket_.clear();
    if (socket) cameraSocket_ = socket;
}

bool CHUDModelPicture::CreateCamera() {
    if (renderWidth_ <= 0 || renderHeight_ <= 0 || !g_pLTClient) return false;
    engine::ObjectCreateRecord record;
    record.Clear();
    record.objectType = kCameraObject;
    camera_ = g_pLTClient->SpawnClientObject(record);
    if (!camera_) return false;
    engine::LTRect viewport;
    viewport.right = renderWidth_;
    viewport.bottom = renderHeight_;
    g_pLTClient->ChangeCameraViewport(camera_, viewport);
    const float fovY = kFovYDegrees * kPi / 180.0f;
    // The horizontal angle is the vertical one times the aspect ratio: a 200 by 100 target gets
    // twice the vertical angle. Viewport and angles are set only here, so a new size needs a new
    // camera.
    const float fovX = float(renderWidth_) / float(renderHeight_) * kFovYDegrees * kPi / 180.0f;
    g_pLTClient->ChangeCameraFov(camera_, fovX, fovY);
    return true;
}

// The new handle overwrites target_ without dropping an older one, so call this only while no
// target is held, as RenderIntoTarget does.
int CHUDModelPicture::Init() {
    if (renderWidth_ <= 0 || renderHeight_ <= 0 || !g_pLTTexInterface) return 0;
    engine::HTEXTURE texture = 0;
    if (g_pLTTexInterface->MakeTexture(std::uint32_t(renderWidth_), std::uint32_t(renderHeight_), engine::kTexARGB8888,
                                       engine::kTexRenderTarget, nullptr, 0, &texture) != engine::LT_OK ||
        !texture) {
        CHUDManager_Instance().DebugPrintf("CHUDModelPicture::Init Failed");
        return 0;
    }
    target_ = texture;
    image_.texture = texture;
    // Like every image piece, the picture starts at its first texel's centre: from the texel's edge each
    // pixel would meet two texels at once and the model's outline would fray.
    image_.u = 0.5f / float(renderWidth_);
    // Half a texel in texture coordinates: for a height of 256, 0.5 / 256 is about 0.00195.
    image_.v = 0.5f / float(renderHeight_);
    return 1;
}

void CHUDModelPicture::PlaceCameraAtSocket() {
    if (!model_ || !camera_ || !g_pLTModelClient || !g_pLTClient) return;
    std::uint32_t socket = 0;
    // When the socket or its placement cannot be found, the camera stays where it was and
    // rendering goes on from there.
    if (g_pLTModelClient->FindSocket(model_, cameraSocket_.c_str(), &socket) != engine::LT_OK) return;
    engine::LTVector position;
    engine::LTRotation rotation;
    if (g_pLTModelClient->SocketPlacement(model_, socket, &position, &rotation) != engine::LT_OK) return;
    g_pLTClient->MoveObjectTo(camera_, position, 1);
    g_pLTClient->TurnObjectTo(camera_, rotation);
}

int CHUDModelPicture::RenderModel(bool updateEffects, float frameTime) {
    // The texture's content changes with every render, the quad drawing it only when the picture starts or
    // stops showing or gets another texture: only then is the dialog walked again.
    const std::int32_t wasRendered = rendered_;
    // Compared out here so that every early return of RenderIntoTarget is covered. The coordinates
    // count too, because Init shifts them by half a texel.
    const CHUDStylePiece wasImage = image_;
    const int result = RenderIntoTarget(updateEffects, frameTime);
    if (rendered_ != wasRendered || image_.texture != wasImage.texture || image_.u != wasImage.u ||
        image_.v != wasImage.v)
        MarkDrawChanged();
    return result;
}

int CHUDModelPicture::RenderIntoTarget(bool updateEffects, float frameTime) {
    // Cleared first, so any return before the end leaves Draw without a picture instead of showing
    // an earlier one.
    rendered_ = 0;
    if (!IsVisible()) return 0;
    if (!model_ || (!camera_ && !CreateCamera()) || cameraSocket_.empty()) return 0;
    // Placed before the effects are updated and collected, since both calls are given this camera.
    if (trackSocket_) PlaceCameraAtSocket();
    if (updateEffects && g_pClientFXMgr) g_pClientFXMgr->UpdateObjectFX(model_, camera_);
    if (!target_ && !Init()) return 0;

    // The list starts with the model itself; CollectObjectFX receives it to add the effects'
    // objects, so model and effects are drawn in one pass.
    std::vector<engine::HOBJECT> objects{model_};
    std::vector<ClientFXInstance*> effects;
    if (g_pClientFXMgr) g_pClientFXMgr->CollectObjectFX(model_, camera_, objects, &effects);
    if (!g_pLTClient || g_pLTClient->BeginRenderToTexture(target_) != engine::LT_OK) return 0;
    for (ClientFXInstance* effect : effects) ClientFXGroupSetCamera(effect, camera_);
    g_pLTClient->DrawObjectList(camera_, objects.data(), std::uint32_t(objects.size()), frameTime);
    if (g_pLTClient->EndRenderToTexture() != engine::LT_OK) return 0;
    rendered_ = 1;
    return 1;
}

void CHUDModelPicture::SetSize(const HUD_SIZE& size) {
    CHUDWindow::SetSize(size);
    // The target has twice the window's size each way: a window of 100 by 50 renders 200 by 100
    // and is drawn at 100 by 50. The constructor uses the plain size.
    renderWidth_ = size.width * 2;
    renderHeight_ = size.height * 2;
    ReleaseTarget();
    DeleteCamera();
    // The model goes too, so the owner must call SetModel again after resizing or nothing is
    // rendered.
    Change(model_, engine::kNullObject);
}

void CHUDModelPicture::Draw(const CHUDDrawContext& context) {
    if (!IsVisible()) return;
    if (model_ && rendered_) {
        quad_.SetImage(nullptr);
        quad_.SetImage(&image_);
        quad_.SetSize(GetSize());
        quad_.SetMode(0);
        HUD_RECT clip = GetScreenRect();
        // ClipRect narrows the window's rectangle to the visible part; when nothing is left the
        // quad is skipped, while the sprite and hover update below still run.
        if (CHUDRenderer::ClipRect(clip, context.clip)) quad_.Draw(GetScreenPos(), clip);
    }
    DrawSprite(context.origin, context.clip);
    OnHoverUpdate(HUDGetCursorPos());
}

void CHUDModelPicture::OnLeftButtonUp(CHUDMouseMsg& msg) {
    // Read before the base handler, which may clear the pressed state. A release without a press
    // on this window fires no click.
    const bool pressed = IsLeftButtonPressed();
    CHUDWindow::OnLeftButtonUp(msg);
    if (!pressed) return;
    CHUDEventArgs args(this, id_, HUDEvent::Click);
    FireEvent(HUDEvent::Click, args);
}

void CHUDModelPicture::OnRightButtonUp(CHUDMouseMsg& msg) {
    const bool pressed = IsRightButtonPressed();
    CHUDWindow::OnRightButtonUp(msg);
    if (!pressed) return;
    CHUDEventArgs args(this, id_, HUDEvent::RightReleased);
    FireEvent(HUDEvent::RightReleased, args);
}

// Camera and model are kept, so the next RenderModel only has to make a new target.
void CHUDModelPicture::OnDeviceLost() {
    ReleaseTarget();
}
