// Engine model objects: textures and the hover highlight.
#pragma once

#include <cstdint>

#include "engine/IBase.h"
#include "engine/LTTypes.h"

namespace engine {

class ILTModelClient : public IBase {
public:
    virtual LTRESULT GetTexture(HOBJECT object, std::uint32_t index, HTEXTURE* texture) = 0;
    virtual LTRESULT SetTexture(HOBJECT object, std::uint32_t index, HTEXTURE texture) = 0;
    // highlight 1: the object is drawn highlighted (hovered); 0: normal.
    virtual LTRESULT ReleaseHandle(HOBJECT object, std::uint32_t highlight) = 0;
    // Whether the object is drawn highlighted.
    virtual bool IsHighlighted(HOBJECT object) { return false; }
    // Whether the object's model is drawn with the material ambient colour of the effect shaders.
    virtual bool QueryAmbientFlag(HOBJECT object) { return false; }

    // A named socket of the object's model and its world placement.
    virtual LTRESULT FindSocket(HOBJECT object, const char* name, std::uint32_t* socket) { return LT_UNSUPPORTED; }
    virtual LTRESULT SocketPlacement(HOBJECT object, std::uint32_t socket, LTVector* position, LTRotation* rotation) {
        return LT_UNSUPPORTED;
    }

    // The nodes of the object's model: their number, name and world-space record (twelve floats; the
    // tenth is the node's kind).
    virtual LTRESULT GetNodeCount(HOBJECT object, std::uint32_t* count) { return LT_UNSUPPORTED; }
    virtual LTRESULT GetNodeName(HOBJECT object, std::uint32_t node, char* name, std::uint32_t size) {
        return LT_UNSUPPORTED;
    }
    virtual LTRESULT GetNodeInfo(HOBJECT object, std::uint32_t node, float (&record)[12]) { return LT_UNSUPPORTED; }

    // Animation trackers of the model (255: the main tracker): play or stop, and back to the first frame.
    virtual LTRESULT SetAnimPlaying(HOBJECT object, std::uint32_t tracker, bool playing) { return LT_UNSUPPORTED; }
    virtual LTRESULT ResetAnimation(HOBJECT object, std::uint32_t tracker) { return LT_UNSUPPORTED; }

protected:
    ~ILTModelClient() = default;
};

} // namespace engine
