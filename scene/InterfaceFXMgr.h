// The HUD effects manager: plays effect groups in front of a screen camera of its own, with its own
// client effects manager, and draws them over the HUD layer by layer. Callers name groups and give
// screen pixels with a depth; "hud\\fx.ini" lists numbered sets of effects.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/LTTypes.h"

class CClientFXMgr;
class CGameButeMgr;
class ClientFXHandle;
class ClientFXInstance;

class InterfaceFXMgr {
public:
    static constexpr std::size_t kMaxDrawn = 107;

    InterfaceFXMgr();
    ~InterfaceFXMgr();
    InterfaceFXMgr(const InterfaceFXMgr&) = delete;
    InterfaceFXMgr& operator=(const InterfaceFXMgr&) = delete;

    bool Init();
    // Screen pixels (truncated) and a depth, scaled to the screen, in front of the screen camera.
    engine::LTVector ScaleToScreen(const engine::LTVector& position) const;
    engine::LTVector ScreenToCamera(int x, int y, float depth) const;
    // Plays a group at a camera-space position; unique: looping and only once at a time. Answers the
    // new instance when the caller gave no handle.
    ClientFXInstance* CreateFX(ClientFXHandle* handle, const char* name, const engine::LTVector& position, bool unique);
    bool StopFX(const char* name);
    void MoveFX(const char* name, const engine::LTVector& position);
    bool LoadSection(const char* set);
    // Moves the effects on by the frame's time, then draws them layer by layer; false without a camera.
    bool Render();
    // Stops every HUD effect (waiting ones too), empties the tables and unloads "hud\\fx.ini".
    void Clear();
    // The same without unloading "hud\\fx.ini" (before the effects module is reloaded).
    void StopAll();
    void Term();

    bool IsInitialised() const { return camera_ != engine::kNullObject; }
    CClientFXMgr* Manager() const { return manager_.get(); }
    engine::HOBJECT Camera() const { return camera_; }
    std::size_t NameCount(const char* name) const;
    // The groups playing now, each with the screen pixel its place lies on (the inverse of ScreenToCamera).
    struct PlayingGroup {
        std::string name;
        int x = 0, y = 0;
    };
    std::vector<PlayingGroup> Playing() const;
    std::uint32_t ScreenWidth() const { return width_; }
    std::uint32_t ScreenHeight() const { return height_; }
    // Test and tool access: the screen size the positions are computed for.
    void SetScreenSize(std::uint32_t width, std::uint32_t height) {
        width_ = width;
        height_ = height;
    }
    void SetTangents(float x, float y) {
        tanX_ = x;
        tanY_ = y;
    }
    // The latest requests to play a group (at most kJournalSize, oldest first), whether or not an
    // instance came of them.
    struct FXRequest {
        std::string name;
        engine::LTVector position;
        bool unique = false;
    };
    static constexpr std::size_t kJournalSize = 64;
    const std::vector<FXRequest>& CreatedFX() const { return requests_; }
    void ClearCreatedFX() { requests_.clear(); }

private:
    std::unique_ptr<CClientFXMgr> manager_;
    std::multimap<std::string, ClientFXInstance*> names_;
    engine::HOBJECT camera_ = engine::kNullObject;
    float fovX_ = 0, fovY_ = 0;
    float tanX_ = 1, tanY_ = 1;
    std::uint32_t width_ = 640, height_ = 480;
    std::unique_ptr<CGameButeMgr> fxIni_;
    std::vector<FXRequest> requests_;
};

InterfaceFXMgr& InterfaceFXMgr_Instance();
