/*
 * Plays named effect groups in camera space for the HUD and draws them through a separate camera.
 * Init must come first: it builds the effects manager, the camera, the view tangents and the
 * fx.ini reader that the other calls rely on. CreateFX registers each instance in names_, through
 * which StopFX, MoveFX and Playing find it again, while a release hook removes entries whose
 * instance the manager gives up. Render advances the effects and submits their objects by rising
 * layer. Term takes camera and manager down, after which Init can build them again.
 */
#include "scene/InterfaceFXMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "engine/ILTClient.h"
#include "scene/CClientFXMgr.h"
#include "scene/CameraMgr.h"
#include "scene/ClientFXDB.h"
#include "services/attributes/CGameButeMgr.h"
#include "shell/EngineInterfaces.h"

InterfaceFXMgr::InterfaceFXMgr() = default;

InterfaceFXMgr::~InterfaceFXMgr() {
    // The release hook walks names_, and members are destroyed in reverse order, names_ before
    // manager_, so the effects are stopped here while the table still exists.
    if (manager_) manager_->StopEverything();
}

bool InterfaceFXMgr::Init() {
    engine::ILTClient* client = g_pLTClient;
    if (!manager_) {
        manager_ = std::make_unique<CClientFXMgr>(CClientFXMgr::NotWorld{});
        // Drops each name entry of a released instance, so names_ keeps no dangling pointer. The
        // hook is set once, when the manager is created, and holds this, which is valid because
        // the class can't be copied.
        manager_->SetReleaseHook([this](ClientFXInstance* instance) {
            for (auto it = names_.begin(); it != names_.end();)
                it = it->second == instance ? names_.erase(it) : std::next(it);
        });
    }
    if (!manager_->Init(client, false)) {
        if (client)
            client->StopEngineWithMessage("ERROR in CClientFXMgr::Init():  Could not initialize interface FX mgr!");
        manager_->StopAll();
        return false;
    }
    width_ = 640;
    height_ = 480;
    if (client) {
        std::uint32_t w = 0, h = 0;
        if (client->QuerySurfaceSize(client->GetScreenSurface(), &w, &h) == engine::LT_OK && w && h) {
            width_ = w;
            height_ = h;
        }
        if (!camera_) {
            engine::ObjectCreateRecord record;
            record.Clear();
            record.objectType = 5;
            camera_ = client->SpawnClientObject(record);
        }
        float fx = 0, fy = 0;
        const engine::HOBJECT world = CameraMgr_Instance().GetActiveCameraObject();
        // The field of view comes from the active world camera, else from an earlier Init, else it
        // is a right angle on both axes.
        if (!world || client->QueryCameraFov(world, &fx, &fy) != engine::LT_OK) {
            fx = fovX_ ? fovX_ : 1.5707964f;
            fy = fovY_ ? fovY_ : 1.5707964f;
        }
        fovX_ = fx;
        fovY_ = fy;
        if (camera_) {
            client->ChangeCameraViewport(camera_, engine::LTRect{0, 0, std::int32_t(width_), std::int32_t(height_)});
            client->ChangeCameraFov(camera_, fovX_, fovY_);
        }
        // Half-angle tangents give the half extent of the view at depth 1. A right angle gives
        // tan(45 degrees) = 1, the value the fields start with.
        tanX_ = std::tan(fovX_ * 0.5f);
        tanY_ = std::tan(fovY_ * 0.5f);
    }
    manager_->SetCamera(camera_);
    fxIni_ = std::make_unique<CGameButeMgr>();
    // When the ini can't be read, Init answers false but keeps manager and camera; LoadSection
    // then refuses because fxIni_ is null.
    if (!fxIni_->InitFromResource("hud\\fx.ini", nullptr, ".\\")) {
        fxIni_.reset();
        return false;
    }
    return true;
}

engine::LTVector InterfaceFXMgr::ScaleToScreen(const engine::LTVector& position) const {
    float depth = position.z;
    // Only the depth is scaled; x and y are taken as pixels of the real screen. At a width of 640
    // the factor is 0.625, so depth 600 becomes 375; from 1024 upwards the factor stays 1.
    if (!(width_ == 1024 && height_ == 768)) depth *= std::min(float(width_) / 1024.0f, 1.0f);
    return ScreenToCamera(int(position.x), int(position.y), depth);
}

engine::LTVector InterfaceFXMgr::ScreenToCamera(int x, int y, float depth) const {
    // On the line of sight through the pixel, in double precision; a zero screen size counts as 1.
    const double w = width_ ? double(width_) : 1.0, h = height_ ? double(height_) : 1.0;
    const double d = depth;
    // Pixels map to -1..1 across the view, with y flipped because pixel rows grow downwards. On
    // 640 x 480 with both tangents 1, pixel (480, 120) at depth 10 gives (5, 5, 10).
    return {float((double(x) / w * 2 - 1) * tanX_ * d), float((1 - double(y) / h * 2) * tanY_ * d), depth};
}

std::vector<InterfaceFXMgr::PlayingGroup> InterfaceFXMgr::Playing() const {
    std::vector<PlayingGroup> playing;
    const double w = width_ ? double(width_) : 1.0, h = height_ ? double(height_) : 1.0;
    for (const auto& [name, instance] : names_) {
        if (!instance) continue;
        PlayingGroup group;
        group.name = name;
        const double d = instance->position.z;
        // A place at or behind the camera, or a zero tangent, has no pixel; the group is still
        // listed, at (0, 0).
        if (d > 0 && tanX_ != 0 && tanY_ != 0) {
            // Rounded rather than truncated, because the stored position went through float and
            // may land just under the whole pixel. With x = 5, depth 10, tangent 1 and width 640
            // this is (0.5 + 1) / 2 * 640 = 480.
            group.x = int(std::lround((double(instance->position.x) / (tanX_ * d) + 1) / 2 * w));
            group.y = int(std::lround((1 - double(instance->position.y) / (tanY_ * d)) / 2 * h));
        }
        playing.push_back(std::move(group));
    }
    return playing;
}

ClientFXInstance* InterfaceFXMgr::CreateFX(ClientFXHandle* handle, const char* name, const engine::LTVector& position,
                                           bool unique) {
    if (!name) return nullptr;
    // The journal drops its oldest entry when full. It is written before the checks below, so
    // requests that are turned away appear in it too.
    if (requests_.size() == kJournalSize) requests_.erase(requests_.begin());
    requests_.push_back(FXRequest{name, position, unique});
    if (!manager_) return nullptr;
    // names_ holds unique and ordinary instances alike, so one of either kind under this name
    // turns a unique request away.
    if (unique && names_.count(name)) return nullptr;
    ClientFXCreateRecord record(name, unique ? ClientFXCreateRecord::kLoop : 0, position, engine::LTRotation());
    ClientFXHandle own;
    // The local handle receives the instance only when the caller passed none; it is detached at
    // the end to hand that instance over.
    ClientFXHandle* used = handle ? handle : &own;
    manager_->CreateFxWithHandle(used, record, true, false);
    ClientFXInstance* instance = used->instance;
    if (instance) {
        names_.emplace(name, instance);
        manager_->SetInstanceFxPositions(instance, position, position);
        ClientFXInstance::MarkStarted(instance);
    } else if (g_pLTClient) {
        char line[160];
        std::snprintf(line, sizeof line, "ERROR: Failed to create interface FX %s", name);
        g_pLTClient->ConsolePrint(line);
    }
    return ClientFXHandle::Detach(&own);
}

// Stops one instance per call, even if several share the name. The answer is true in every case,
// also for an unknown name.
bool InterfaceFXMgr::StopFX(const char* name) {
    if (!manager_ || !name) return true;
    auto it = names_.find(name);
    if (it == names_.end()) return true;
    ClientFXInstance* instance = it->second;
    // Erased before the shutdown, since the release hook may erase the same entry and leave the
    // iterator invalid.
    names_.erase(it);
    manager_->ShutdownInstance(instance, false);
    return true;
}

// The position is in camera space, not pixels, and just one instance of the name is moved.
void InterfaceFXMgr::MoveFX(const char* name, const engine::LTVector& position) {
    if (!manager_ || !name) return;
    auto it = names_.find(name);
    if (it != names_.end()) manager_->SetInstanceFxPositions(it->second, position, position);
}

bool InterfaceFXMgr::LoadSection(const char* set) {
    if (!set || !*set || !fxIni_) return false;
    ButeMgr* bute = fxIni_->GetButeMgr();
    if (!bute) return false;
    std::vector<std::string> sections;
    // Sections are numbered from 1 without gaps: with set1, set2 and set4 present, only the first
    // two are played.
    for (int k = 1;; ++k) {
        char tag[160];
        std::snprintf(tag, sizeof tag, "%s%d", set, k);
        if (!bute->Exist(tag)) break;
        sections.emplace_back(tag);
    }
    for (const std::string& tag : sections) {
        char name[80] = {};
        bute->GetString(tag.c_str(), "name", "NONE", name, sizeof name);
        // A section without a position plays at the middle of the screen at depth 9.
        const ButeVector pos = bute->GetVector(tag.c_str(), "pos", ButeVector{width_ / 2.0, height_ / 2.0, 9.0});
        const int loop = bute->GetInt(tag.c_str(), "loop", 0);
        if (strcasecmp(name, "NONE") == 0) continue;
        // The depth is used as written, without the scaling of ScaleToScreen. A non-zero loop
        // makes the effect unique, so loading the set again doesn't double one that still plays.
        CreateFX(nullptr, name, ScreenToCamera(int(pos.x), int(pos.y), float(pos.z)), loop != 0);
    }
    return true;
}

bool InterfaceFXMgr::Render() {
    if (!camera_ || !manager_) return false;
    // The effects move on by the frame's time before they are drawn, so that a frame shows them as they stand
    // at its end: one that ends within a long frame (a hitch, a stepped clock) is not drawn by it.
    manager_->Update(true);
    struct Entry {
        engine::HOBJECT object;
        std::uint8_t layer;
    };
    std::vector<Entry> sorted;
    std::size_t collected = 0;
    for (ClientFXInstance* instance : manager_->ActiveList())
        for (const ClientFXEffectNode& node : instance->effects) {
            // This leaves the inner loop only, but the count stays at the limit, so later
            // instances add nothing either.
            if (collected == kMaxDrawn) break;
            ++collected;
            const std::uint8_t layer = node.object->properties ? node.object->properties->layer : 0;
            // Keeps the list sorted by rising layer, a newcomer going before its equals. Objects
            // A, B, C with layers 2, 1, 2 end up as B, C, A.
            auto at = std::find_if(sorted.begin(), sorted.end(), [&](const Entry& e) { return e.layer >= layer; });
            sorted.insert(at, Entry{node.object->object, layer});
        }
    engine::ILTClient* client = g_pLTClient;
    const float dt = client ? client->GetFrameDuration() : 0.0f;
    // Each run of equal layers becomes one draw call, lower layers first, so higher ones are drawn
    // over them.
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        std::vector<engine::HOBJECT> objects;
        while (j < sorted.size() && sorted[j].layer == sorted[i].layer) objects.push_back(sorted[j++].object);
        if (client) client->DrawObjectList(camera_, objects.data(), std::uint32_t(objects.size()), dt);
        i = j;
    }
    return true;
}

// Manager and camera stay, so CreateFX still works, but LoadSection refuses until Init reads the
// ini again.
void InterfaceFXMgr::Clear() {
    if (manager_) manager_->StopEverything();
    names_.clear();
    fxIni_.reset();
}

void InterfaceFXMgr::StopAll() {
    if (manager_) manager_->StopEverything();
    names_.clear();
}

void InterfaceFXMgr::Term() {
    if (camera_ && g_pLTClient) g_pLTClient->DeleteClientObject(camera_);
    camera_ = engine::kNullObject;
    if (manager_) {
        // The manager lets go of the deleted camera before its effects are stopped, and names_
        // outlives the manager because the release hook uses it.
        manager_->SetCamera(engine::kNullObject);
        manager_->StopEverything();
    }
    manager_.reset();
    names_.clear();
}

std::size_t InterfaceFXMgr::NameCount(const char* name) const {
    return name ? names_.count(name) : 0;
}

InterfaceFXMgr& InterfaceFXMgr_Instance() {
    static InterfaceFXMgr manager;
    return manager;
}
