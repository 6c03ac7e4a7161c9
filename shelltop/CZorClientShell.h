// The client shell object the engine drives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/IClientShell.h"
#include "engine/LTTypes.h"
#include "scene/CClientSoundPlayMgr.h"
#include "scene/CSoundAttributeMgr.h"
#include "scene/CSurfaceAttributeMgr.h"
#include "scene/ZorSoundSampleMgr.h"
#include "shell/ClientShellServices.h"
#include "shell/DebugLog.h"
#include "shell/ShellMessages.h"
#include "services/system/ThreadHelpers.h"

class CZorClientShell : public engine::IClientShell, public IClientShellServices {
public:
    CZorClientShell();
    ~CZorClientShell() override;

    const char* GetClassName() override { return GetShellName(); }
    const char* GetShellName() const { return "CZorClientShell"; }

    void Unused02() override {}
    void UpdateSpecialFXVisibility() override;
    void OnFrame() override;
    engine::LTRESULT ReservedSlot05(std::uint32_t, std::uint32_t, std::uint32_t) override { return 0; }
    engine::LTRESULT OnEngineInitialized(engine::RenderMode* mode, std::uint32_t unused) override;
    void OnEngineShutdown() override;
    engine::LTRESULT OnEngineEvent(std::uint32_t event, std::uint32_t* outValue) override;
    engine::LTRESULT ReservedSlot09() override { return 0; }
    void Unused10(std::uint32_t) override {}
    engine::LTRESULT ReservedSlot11() override { return 0; }
    void Unused12() override {}
    void Unused13() override {}
    void OnLoadingProgress(float progress) override;
    void Unused15(std::uint32_t) override {}
    engine::LTRESULT OnKeyReleased(std::uint32_t key) override;
    engine::LTRESULT OnKeyPressed(std::uint32_t key, std::uint32_t repeatCount) override;
    void Unused18(std::uint32_t) override {}
    void OnCommandStart(std::uint32_t command) override;
    void OnModelKeyNotify(engine::HOBJECT object, const char* key) override;
    void OnEnterWorld() override;
    void OnExitWorld() override;
    void OnEngineMessage(engine::MessageReader* message) override;
    void Unused24(std::uint32_t) override {}
    engine::LTRESULT OnObjectNotify(engine::HOBJECT object, std::uint32_t, std::uint32_t) override;
    void OnSpecialEffectMessage(engine::HOBJECT object, engine::MessageReader* message) override;
    void OnObjectRemoved(engine::HOBJECT object) override;
    void Unused28(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void Unused29(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void OnEffectShaderParams(engine::EffectShader* shader, std::uint32_t unused, engine::HOBJECT object,
                              engine::EffectRenderContext* context) override;
    void SeedRandom() override;

    // World settings of engine message 14 (the 76-byte record, in its field order).
    struct WorldSettings {
        std::int32_t worldType = 1;
        std::uint32_t headLabelDistance = 50000;
        float background[3] = {255.0f, 255.0f, 255.0f};
        std::uint8_t fogEnabled = 0;
        float fogColor[3] = {255.0f, 255.0f, 255.0f};
        std::int32_t unused36[2] = {0, 0};
        std::uint8_t skyFogEnabled = 0;
        std::int32_t skyFogNearZ = 0;
        std::int32_t skyFogFarZ = 0;
        float skyScale = 1.0f;
        float unused60 = 1.0f;
        float unused64[3] = {255.0f, 255.0f, 255.0f};
    };

    // A front-end camera placement of engine message 12.
    struct CameraPlacement {
        engine::LTVector position;
        engine::LTRotation rotation;
    };

    // Queries and switches used by the other parts of the module.
    bool IsPlayerDead(bool notify);
    const std::string& GetWorldName() const { return worldName_; }
    void SetWorldName(const std::string& name) { worldName_ = name; }
    void SetSuspended(bool suspended) { worldWorkEnabled_ = suspended ? 0 : 1; }
    bool IsWorldWorkEnabled() const { return worldWorkEnabled_ != 0; }
    bool IsActive() const { return active_ != 0; }
    bool IsDeviceLost() const { return deviceLost_ != 0; }
    bool IsInWorld() const { return inWorld_ != 0; }
    engine::HOBJECT GetPreviewObject() const { return previewObject_; }
    void SetPreviewObject(engine::HOBJECT object) { previewObject_ = object; }
    WorldSettings& GetWorldSettings() { return worldSettings_; }
    CameraPlacement& GetCameraPlacement(int index) { return placements_[index == 0 ? 0 : 1]; }
    CriticalLock* GetRenderLock() const { return renderLock_; }

    // Screen effects: a sorted set of distinct ids; the top one is the smallest (-1 when none).
    void AddScreenEffect(std::int32_t id) override;
    void RemoveScreenEffect(std::int32_t id) override;
    void ClearScreenEffects() override;
    std::string CurrentWorldName() const override { return worldName_; }
    void SelectTargetObject(engine::HOBJECT object) override;
    void ReplayLastMouseMove() override;
    std::int32_t GetTopScreenEffect() const;

    void MarkPlayerMoving() override { playerMoving_ = 1; }
    void StopPlayerIfMoving() override;
    void MarkInGameSession() override { inGameSession_ = 1; }
    bool IsInGameSession() const { return inGameSession_ != 0; }
    void LeaveGameSession() override;

    // One step of OnEngineShutdown; ShutdownSteps lists them in the order it runs them.
    struct ShutdownStep {
        const char* name;
        std::function<void()> run;
    };
    std::vector<ShutdownStep> ShutdownSteps();

    // Start-up steps.
    engine::LTRESULT StartWorld();
    int ConnectToServer();
    int LoadDataTemplate();
    engine::LTRESULT InitRender(engine::RenderMode* mode);
    void InitSoundMisc();
    void InitSingle(engine::RenderMode* mode);

    // Frame pieces.
    engine::LTRESULT Render();
    void OnDeviceLost();
    void OnAppActivated();
    void ApplyFrontEndCameraPlacement();

    // --- engine messages ---
    // Class 7: reads the game message id, brings the data layer up to date and hands the message to
    // the bus (its only caller). False when the id has no handler.
    bool HandleGameMessage(engine::MessageReader* message);
    // The player's logout (4) as the server sends it, through the data layer and every subscriber.
    void RunPlayerLogout();
    void ReadCameraPlacements(engine::MessageReader* message);       // class 12
    void ApplyWorldSettingsMessage(engine::MessageReader* message);  // class 14
    void ComposeModelTexture(engine::MessageReader* message);        // class 15
    void AddDebugLineFromMessage(engine::MessageReader* message);    // class 260
    void RemoveDebugLineFromMessage(engine::MessageReader* message); // class 261
    void SetFarZFromMessage(engine::MessageReader* message);         // class 264
    // --- end engine messages ---

    // --- input ---
    // Keyboard: the key-down path (key states, Escape while casting, the HUD), the key-up path, the
    // bodies of the engine's key and command callbacks.
    int HandleKeyDown(std::uint32_t key, std::uint32_t repeatCount);
    int HandleKeyUp(std::uint32_t key, std::uint32_t unused);
    engine::LTRESULT HandleKeyPressed(std::uint32_t key, std::uint32_t repeatCount);
    void HandleCommandStart(std::uint32_t command);
    // --- end input ---

private:
    void Report(const char* text);
    engine::LTRESULT CheckEngineVersion();
    void ApplyVideoOptions(engine::RenderMode* mode);
    void BringMainWindowToFront();
    void RunGameConfig();
    void RenderHUD();
    void DrawComposeTextureOverlay();

    ZorSoundSampleMgr soundSamples_;
    CSurfaceAttributeMgr surfaceAttributes_;
    CSoundAttributeMgr soundAttributes_;
    CClientSoundPlayMgr clientSounds_;
    WorldSettings worldSettings_;
    std::uint8_t active_ = 1;
    std::uint8_t deviceLost_ = 0;
    engine::HOBJECT previewObject_ = engine::kNullObject;
    std::int32_t inWorld_ = 0;
    std::int32_t firstWorldFramePending_ = 1;
    std::int32_t playerMoving_ = 0;
    std::int32_t inGameSession_ = 0;
    std::int32_t worldWorkEnabled_ = 0;
    DebugLog debugLog_;
    std::string worldName_;
    std::vector<std::int32_t> screenEffects_;
    CameraPlacement placements_[2];
    CriticalLock* renderLock_ = nullptr;
    float frameTime_ = 0;
};

// The module-wide shell pointer, set by the constructor.
extern CZorClientShell* g_pZorClientShell;
