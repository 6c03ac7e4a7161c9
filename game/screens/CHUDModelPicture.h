// A HUD widget showing a live engine model: once per frame the picture renders its model with a camera
// of its own into a texture of its own (ModelPictureList::RenderAll), and draws that texture as a quad.
// The model object belongs to the feature that sets it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/LTTypes.h"
#include "hudlib/CHUDStylePiece.h"
#include "hudlib/HUDImageRender.h"
#include "hudlib/HUDWindow.h"

class CHUDModelPicture : public CHUDWindow {
public:
    static constexpr int kTypeId = 45;
    static constexpr std::uint32_t kMainTracker = 255;
    // Half the vertical field of view's source: 9.013124 degrees.
    static constexpr float kFovYDegrees = 9.013124f;

    CHUDModelPicture(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDModelPicture() override;
    CHUDModelPicture(const CHUDModelPicture&) = delete;
    CHUDModelPicture& operator=(const CHUDModelPicture&) = delete;

    void SetSize(const HUD_SIZE& size) override;
    using CHUDWindow::SetSize;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;
    void OnDeviceLost() override;

    // Null forgets the model. A model is made visible; animate also starts its main animation.
    void SetModel(engine::HOBJECT model, bool animate);
    engine::HOBJECT GetModel() const { return model_; }
    void SetAnimate(std::int32_t flag);
    std::int32_t GetAnimate() const { return animate_; }
    void SetCameraSocket(const char* socket);
    const std::string& GetCameraSocket() const { return cameraSocket_; }
    void SetTrackSocket(std::int32_t flag) { trackSocket_ = flag; }
    std::int32_t GetTrackSocket() const { return trackSocket_; }

    // Creates the render target; 0 when the size is empty or the engine refuses.
    int Init();
    // 1 when the texture now holds this frame's picture. Marks the picture's dialog when the picture starts
    // or stops showing, or shows another texture.
    int RenderModel(bool updateEffects, float frameTime);

    int GetRenderWidth() const { return renderWidth_; }
    int GetRenderHeight() const { return renderHeight_; }
    engine::HTEXTURE GetRenderTarget() const { return target_; }
    engine::HOBJECT GetCamera() const { return camera_; }
    bool IsRendered() const { return rendered_ != 0; }

private:
    int RenderIntoTarget(bool updateEffects, float frameTime);
    bool CreateCamera();
    void PlaceCameraAtSocket();
    void ReleaseTarget();
    void DeleteCamera();

    CHUDImageRender quad_;
    engine::HOBJECT camera_ = engine::kNullObject;
    engine::HOBJECT model_ = engine::kNullObject;
    engine::HTEXTURE target_ = 0;
    CHUDStylePiece image_;
    std::int32_t renderWidth_ = 0;
    std::int32_t renderHeight_ = 0;
    std::int32_t rendered_ = 0;
    std::int32_t animate_ = 0;
    std::string cameraSocket_;
    std::int32_t trackSocket_ = 1;
};
