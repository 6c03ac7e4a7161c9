// The casting bar (layout "DlgIntonate.xml"): one progress bar that fills over the chant time the server
// gives, the chanting status bit of the local character while it runs, a success or failure sprite at its
// end, and Escape to ask the server to cancel the chant.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDProgressBar;

namespace engine {
class MessageReader;
}

class DlgIntonate : public CHUDDialog {
public:
    static constexpr std::uint32_t kChantingStatus = 0x2000;
    static constexpr std::int32_t kChantRule = 1035;
    static constexpr const char* kSuccessSprite = "HUD\\Sprite\\CastingSuc.spr";
    static constexpr const char* kFailureSprite = "HUD\\Sprite\\CastingFail.spr";

    // Becomes the module-wide instance and subscribes its game messages.
    DlgIntonate();
    ~DlgIntonate() override;

    int OnInitDialog() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void Update() override;
    void Draw(const CHUDDrawContext& context) override;

    // Shown with a chant of a kind below 7: tells the server the chant is cancelled (69).
    void CancelChant();
    // 1 for its five ids.
    int OnGameMessage(std::uint32_t messageId, engine::MessageReader* reader);
    // The bar's fill for the engine time now (0 to 100).
    void UpdateProgress();

    CHUDProgressBar* GetProgressBar() const { return progress_; }
    std::int8_t GetChantKind() const { return chantKind_; }

private:
    void PlayEndSprite(const char* sprite);

    CHUDProgressBar* progress_ = nullptr;
    float startTime_ = 0.0f;
    std::int32_t chantTimeMs_ = 0;
    std::int8_t chantKind_ = 0;
};

// Null while the dialog does not exist.
extern DlgIntonate* g_pDlgIntonate;
