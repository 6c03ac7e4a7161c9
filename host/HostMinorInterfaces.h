// The small engine interfaces of the host: plain state, no output.
#pragma once

#include <cstdio>

#include <cstdint>
#include <map>

#include "engine/ILTFontManager.h"
#include "engine/ILTModelClient.h"
#include "engine/ILTPhysics.h"
#include "engine/ILTVideoMgr.h"
#include "engine/ILTWidgetManager.h"
#include "host/EngineHost.h"
#include "host/HostSoundMgr.h"

namespace host {

// Holds no state of its own: both calls look the handle up in the EngineHost and work on the
// HostObject found there, so a move made here is seen by the other interfaces that share the host.
class HostPhysics : public engine::ILTPhysics {
public:
    explicit HostPhysics(EngineHost& host) : host_(host) {}
    const char* GetClassName() override { return "HostPhysics"; }
    // Objects whose first flag group has bit 0x1 (solid) answer kPhysicsSolid.
    engine::LTRESULT TestObject(engine::HOBJECT object, std::uint32_t) override {
        HostObject* o = host_.Object(object);
        // An unknown handle answers LT_INVALIDPARAMS, which callers can tell apart from the LT_NO
        // of a known object that is not solid.
        if (!o) return engine::LT_INVALIDPARAMS;
        return (o->flags[0] & 0x1) ? engine::kPhysicsSolid : engine::LT_NO;
    }
    // Moves the object straight there (the host's world does not block movement).
    engine::LTRESULT MoveObject(engine::HOBJECT object, const engine::LTVector& position, std::uint32_t) override {
        HostObject* o = host_.Object(object);
        if (!o) return engine::LT_INVALIDPARAMS;
        o->position = position;
        return engine::LT_OK;
    }

private:
    EngineHost& host_;
};

// Textures are kept in this class's own map; sockets, nodes, highlight and animation state are
// read from or written to the HostObject behind the handle.
class HostModelClient : public engine::ILTModelClient {
public:
    explicit HostModelClient(EngineHost& host) : host_(host) {}
    const char* GetClassName() override { return "HostModelClient"; }
    // Looks up the exact pair of object and index. A pair that was not set and a null texture
    // pointer both give LT_NOTFOUND, and the output is left untouched.
    engine::LTRESULT GetTexture(engine::HOBJECT object, std::uint32_t index, engine::HTEXTURE* texture) override {
        auto it = textures_.find({object, index});
        if (!texture || it == textures_.end()) return engine::LT_NOTFOUND;
        *texture = it->second;
        return engine::LT_OK;
    }
    engine::LTRESULT SetTexture(engine::HOBJECT object, std::uint32_t index, engine::HTEXTURE texture) override {
        // The handle must be known to the host, but the index is not checked. Setting the same
        // pair again replaces its texture.
        if (!host_.Object(object)) return engine::LT_INVALIDPARAMS;
        textures_[{object, index}] = texture;
        return engine::LT_OK;
    }
    // Searches in list order, so the first of two sockets with the same name wins. The position in
    // the list is the number SocketPlacement expects, so it holds as long as the list's order
    // does.
    engine::LTRESULT FindSocket(engine::HOBJECT object, const char* name, std::uint32_t* socket) override {
        HostObject* o = host_.Object(object);
        if (!o || !name || !socket) return engine::LT_INVALIDPARAMS;
        for (std::size_t i = 0; i < o->sockets.size(); ++i) {
            if (o->sockets[i].first != name) continue;
            *socket = std::uint32_t(i);
            return engine::LT_OK;
        }
        return engine::LT_NOTFOUND;
    }
    // The position is the object's position plus the socket's offset, component by component: an
    // object at (10, 0, 5) with offset (1, 2, 0) gives (11, 2, 5). The rotation is the object's
    // own. Either output may be null when the caller does not want it.
    engine::LTRESULT SocketPlacement(engine::HOBJECT object, std::uint32_t socket, engine::LTVector* position,
                                     engine::LTRotation* rotation) override {
        HostObject* o = host_.Object(object);
        if (!o || socket >= o->sockets.size()) return engine::LT_INVALIDPARAMS;
        const engine::LTVector& offset = o->sockets[socket].second;
        if (position) *position = {o->position.x + offset.x, o->position.y + offset.y, o->position.z + offset.z};
        if (rotation) *rotation = o->rotation;
        return engine::LT_OK;
    }
    bool IsHighlighted(engine::HOBJECT object) override {
        HostObject* o = host_.Object(object);
        return o && o->highlighted;
    }
    // The call is logged after the handle check, so a refused call leaves no entry in animCalls.
    engine::LTRESULT SetAnimPlaying(engine::HOBJECT object, std::uint32_t tracker, bool playing) override {
        HostObject* o = host_.Object(object);
        if (!o) return engine::LT_INVALIDPARAMS;
        animCalls.push_back({object, tracker, playing ? "play" : "stop"});
        // Tracker 255 is the one that changes the object's own playing state; a call for another
        // tracker leaves just its log entry.
        if (tracker == 255) o->animPlaying = playing;
        return engine::LT_OK;
    }
    engine::LTRESULT ResetAnimation(engine::HOBJECT object, std::uint32_t tracker) override {
        HostObject* o = host_.Object(object);
        if (!o) return engine::LT_INVALIDPARAMS;
        animCalls.push_back({object, tracker, "reset"});
        // Counts resets under the same tracker rule as SetAnimPlaying, and leaves animPlaying as
        // it was.
        if (tracker == 255) ++o->animResets;
        return engine::LT_OK;
    }
    // Every animation call: object, tracker, "play", "stop" or "reset".
    struct AnimCall {
        engine::HOBJECT object;
        std::uint32_t tracker;
        std::string call;
    };
    // Grows in call order across all objects and is not emptied by this class.
    std::vector<AnimCall> animCalls;
    bool QueryAmbientFlag(engine::HOBJECT object) override {
        HostObject* o = host_.Object(object);
        return o && o->ambientFlag;
    }
    // Frees nothing: it stores whether highlight is nonzero, which IsHighlighted then reads back.
    engine::LTRESULT ReleaseHandle(engine::HOBJECT object, std::uint32_t highlight) override {
        HostObject* o = host_.Object(object);
        if (!o) return engine::LT_INVALIDPARAMS;
        o->highlighted = highlight != 0;
        return engine::LT_OK;
    }

    engine::LTRESULT GetNodeCount(engine::HOBJECT object, std::uint32_t* count) override {
        HostObject* o = host_.Object(object);
        if (!o || !count) return engine::LT_INVALIDPARAMS;
        *count = std::uint32_t(o->nodes.size());
        return engine::LT_OK;
    }
    // A size of 0 is refused because there would be no room for the terminator. A longer name is
    // cut to size - 1 characters: "Spine" with size 4 gives "Spi".
    engine::LTRESULT GetNodeName(engine::HOBJECT object, std::uint32_t node, char* name, std::uint32_t size) override {
        HostObject* o = host_.Object(object);
        if (!o || node >= o->nodes.size() || !name || !size) return engine::LT_INVALIDPARAMS;
        std::snprintf(name, size, "%s", o->nodes[node].first.c_str());
        return engine::LT_OK;
    }
    // Always fills twelve floats on success. A node with three stored values gives those three and
    // nine zeros; values past the twelfth are ignored.
    engine::LTRESULT GetNodeInfo(engine::HOBJECT object, std::uint32_t node, float (&record)[12]) override {
        HostObject* o = host_.Object(object);
        if (!o || node >= o->nodes.size()) return engine::LT_INVALIDPARAMS;
        for (std::size_t i = 0; i < 12; ++i)
            record[i] = i < o->nodes[node].second.size() ? o->nodes[node].second[i] : 0.0f;
        return engine::LT_OK;
    }

private:
    EngineHost& host_;
    // Keyed by object handle and texture index, so one object can hold several textures.
    std::map<std::pair<engine::HOBJECT, std::uint32_t>, engine::HTEXTURE> textures_;
};

class HostWidgetManager : public engine::ILTWidgetManager {
public:
    const char* GetClassName() override { return "HostWidgetManager"; }
};

class HostFontManager : public engine::ILTFontManager {
public:
    const char* GetClassName() override { return "HostFontManager"; }
};

// Records the last volume exactly as given, with no range check. Closing a video that is not open
// also succeeds.
class HostVideoMgr : public engine::ILTVideoMgr {
public:
    const char* GetClassName() override { return "HostVideoMgr"; }
    engine::LTRESULT SetVideoVolume(std::int32_t v) override {
        volume = v;
        return engine::LT_OK;
    }
    engine::LTRESULT CloseVideo() override {
        open = false;
        return engine::LT_OK;
    }
    std::int32_t volume = 0;
    bool open = false;
};

} // namespace host
