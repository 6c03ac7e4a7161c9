#include "hudlib/HUDManager.h"

#include "engine/ILTClient.h"
#include "hudlib/HUDInput.h"

CHUDManager::CHUDManager() = default;

CHUDManager::~CHUDManager() { Term(); }

CHUDManager& CHUDManager_Instance() {
    static CHUDManager manager;
    return manager;
}

int CHUDManager::Init(int width, int height, const char* defaultFont) {
    SetScreenSize(width, height);
    defaultFont_ = defaultFont ? defaultFont : "";
    return 1;
}

void CHUDManager::Term() {
    if (!initialised_)
        return;
    CHUDInput_Instance().DeleteScreens();
    initialised_ = 0;
}

void CHUDManager::SetScreenSize(int width, int height) {
    screenRect_.Init(0, 0, width, height);
    scale_ = 1.0f;
}

int CHUDManager::ScaleValue(int v) const { return static_cast<int>(static_cast<float>(v) * scale_ + 0.5f); }

void CHUDManager::ScalePos(HUD_POSITION& pos) const {
    pos.x = ScaleValue(pos.x);
    pos.y = ScaleValue(pos.y);
}

void CHUDManager::ScaleRect(HUD_RECT& rect) const {
    rect.pos.x = ScaleValue(rect.pos.x);
    rect.pos.y = ScaleValue(rect.pos.y);
    rect.size.width = ScaleValue(rect.size.width);
    rect.size.height = ScaleValue(rect.size.height);
}

const HUD_SIZE& CHUDManager::GetIconSize() {
    if (!iconSizeBuilt_) {
        iconSize_.Init(32, 32);
        iconSizeBuilt_ = true;
    }
    return iconSize_;
}

void CHUDManager::SetEngineHooks(CHUDEngineHooks hooks) { hooks_ = std::move(hooks); }

void CHUDManager::AttachEngine(engine::ILTClient* client) {
    if (!client) {
        hooks_.isQuitRequested = nullptr;
        hooks_.reactivate = nullptr;
        return;
    }
    hooks_.isQuitRequested = [client] { return client->IsQuitRequested() ? 1 : 0; };
    hooks_.reactivate = [client] { client->Reactivate(); };
}

int CHUDManager::RunFrame() {
    // Copy the pump: a nested frame may install other hooks.
    std::function<int()> pump = hooks_.isQuitRequested;
    if (!pump)
        return 0;
    if (pump() != 0) {
        std::function<void()> quit = hooks_.postQuit;
        if (quit)
            quit();
        return 0;
    }
    return 1;
}

void CHUDManager::Reactivate() {
    std::function<void()> fn = hooks_.reactivate;
    if (fn)
        fn();
}

bool CHUDManager::IsKeyDown(int virtualKey) const { return hooks_.isKeyDown ? hooks_.isKeyDown(virtualKey) : false; }

void CHUDManager::PlaySound(int soundId) {
    std::function<void(int)> fn = hooks_.playSound;
    if (fn)
        fn(soundId);
}

HUD_SIZE CHUDManager::QuerySurfaceSize() const {
    int width = 0, height = 0;
    if (hooks_.querySurfaceSize && hooks_.querySurfaceSize(width, height))
        return HUD_SIZE(width, height);
    return screenRect_.size;
}
