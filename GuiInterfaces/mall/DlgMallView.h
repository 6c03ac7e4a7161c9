// The mall's fitting view ("DlgMallView.xml"): the goods' preview item on a model of the own character.
// The data layer's fitting spec dresses the model, the server names the model object to show
// (INLMSG_S2C_GUI_FITTINGVIEW) and two held buttons turn it, faster the longer they are held.
#pragma once

#include <cstdint>

#include "GuiInterfaces/common/ModelTurn.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDModelPicture;

namespace engine {
class MessageReader;
}

class DlgMallView : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgFittingView = 495; // INLMSG_S2C_GUI_FITTINGVIEW
    static constexpr std::uint32_t kMsgRemoveFitFx = 706; // INLMSG_REMOVE_MALL_FIT_FX

    DlgMallView();
    ~DlgMallView() override;
    DlgMallView(const DlgMallView&) = delete;
    DlgMallView& operator=(const DlgMallView&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void Update() override;

    // Dresses the fitting model in the preview item and shows the view; 0 when the item cannot be tried
    // on, else what the fitting spec answered.
    int TryOn(std::int32_t itemTemplateId);

    // The preview item of the last try-on asked for (0 before one), whether it could be tried on or not.
    std::int32_t GetLastAsked() const { return lastAsked_; }
    const ModelTurn& GetTurn() const { return turn_; }
    CHUDButton* GetTurnButton(bool left) const { return left ? turnLeft_ : turnRight_; }
    CHUDModelPicture* GetModelPicture() const { return model_; }

private:
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void OnTurnPressed(CHUDEventArgs* args);
    void OnClose(CHUDEventArgs* args);
    // The model picture's fixed camera (its socket tracking).
    void SetFixedCamera(bool fixed);
    void ApplyRotation();

    CHUDButton* close_ = nullptr;
    CHUDButton* close2_ = nullptr;
    CHUDButton* turnLeft_ = nullptr;
    CHUDButton* turnRight_ = nullptr;
    CHUDModelPicture* model_ = nullptr;
    ModelTurn turn_;
    std::int32_t lastAsked_ = 0;
};

// Null until the view is created.
extern DlgMallView* g_pDlgMallView;
