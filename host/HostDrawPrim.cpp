/*
 * Draws the module's quads, triangles and lines into the host's framebuffer. Render states, the
 * bound texture, the camera and the effect id persist between calls, and each submission reads
 * those it needs when it is made. The calls that change this state or submit take the host's
 * device mutex, so a submission runs whole against one set of states. The SetPrim helpers just
 * fill in the caller's quad and touch no shared state.
 */
#include "host/HostDrawPrim.h"

#include <cmath>
#include <mutex>

namespace host {

HostDrawPrim::HostDrawPrim(EngineHost& host) : host_(host) {
    // Defaults: screen space, depth on, solid, blended, modulated.
    const std::uint32_t defaults[engine::kPrimStateCount] = {1, 0, 1, 1, 1, 3, 3, 0};
    for (std::uint32_t i = 0; i < engine::kPrimStateCount; ++i) states_[i] = defaults[i];
}

engine::LTRESULT HostDrawPrim::ChangeRenderState(std::uint32_t state, std::uint32_t value) {
    std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
    if (state >= engine::kPrimStateCount) return engine::LT_INVALIDPARAMS;
    states_[state] = value;
    // Logs each accepted change, including one that sets the value already held.
    stateChanges.emplace_back(state, value);
    return engine::LT_OK;
}

engine::LTRESULT HostDrawPrim::BindTexture(engine::HTEXTURE texture) {
    std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
    if (texture && !host_.Textures().Get(texture)) {
        // A failed bind also drops the previous texture, so later draws are untextured rather than
        // using the old one.
        bound_ = 0;
        return engine::LT_INVALIDPARAMS;
    }
    bound_ = texture;
    return engine::LT_OK;
}

// Corners run clockwise on screen from the top left: 0 top left, 1 top right, 2 bottom right, 3
// bottom left. SetPrimUV relies on the same order.
void HostDrawPrim::SetPrimXYWH(engine::PrimQuad* quad, float x, float y, float width, float height) {
    if (!quad) return;
    quad->verts[0].x = x;
    quad->verts[0].y = y;
    quad->verts[1].x = x + width;
    quad->verts[1].y = y;
    quad->verts[2].x = x + width;
    quad->verts[2].y = y + height;
    quad->verts[3].x = x;
    quad->verts[3].y = y + height;
}

// Gives all four corners one colour, with alpha in the top byte: 0x80FF4020 sets a 0x80, r 0xFF, g
// 0x40 and b 0x20.
void HostDrawPrim::SetPrimColor(engine::PrimQuad* quad, std::uint32_t argb) {
    if (!quad) return;
    for (auto& v : quad->verts) {
        v.a = std::uint8_t(argb >> 24);
        v.r = std::uint8_t(argb >> 16);
        v.g = std::uint8_t(argb >> 8);
        v.b = std::uint8_t(argb);
    }
}

void HostDrawPrim::SetPrimUV(engine::PrimQuad* quad, float u0, float v0, float u1, float v1) {
    if (!quad) return;
    quad->verts[0].u = u0;
    quad->verts[0].v = v0;
    quad->verts[1].u = u1;
    quad->verts[1].v = v0;
    quad->verts[2].u = u1;
    quad->verts[2].v = v1;
    quad->verts[3].u = u0;
    quad->verts[3].v = v1;
}

// Takes a copy of the states for one submission. It does not lock, so the caller must already hold
// the device mutex.
SoftwareFramebuffer::States HostDrawPrim::Current() const {
    SoftwareFramebuffer::States s;
    s.depth = states_[engine::kPrimDepth] != 0;
    s.blend = states_[engine::kPrimBlend] != 0;
    s.modulate = states_[engine::kPrimColorOp] != 0;
    // A fill state of 0 means outlines; other values fill the shape.
    s.wire = states_[engine::kPrimFill] == 0;
    return s;
}

// Returns null when nothing is bound, else a pointer to the texels_ member, which the next call
// overwrites. Call it with the device mutex held and use the result within the same submission.
const SoftwareFramebuffer::Texels* HostDrawPrim::Texels() {
    if (!bound_) return nullptr;
    // Found once per submission: the store does not change while one draws. A texture dropped since it
    // was bound samples white.
    const HostTextureStore::Texture* texture = host_.Textures().Get(bound_);
    // A mapped texture's texels may still be written after this draw, which reads them as they are now:
    // it is drawn at once, with what the frame recorded before it.
    if (texture && texture->mapped) host_.Framebuffer().Flush();
    texels_ = HostTextureStore::View(texture);
    return &texels_;
}

engine::LTRESULT HostDrawPrim::SetEffectShaderID(std::int32_t id) {
    std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
    effect_ = id;
    return engine::LT_OK;
}

engine::LTRESULT HostDrawPrim::SubmitPrims(const engine::PrimQuad* quads, std::uint32_t count) {
    std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
    // A null array with a count of 0 is accepted as nothing to draw, and is not counted in
    // submissions.
    if (!quads) return count ? engine::LT_INVALIDPARAMS : engine::LT_OK;
    // The id -1 stands for no effect. One entry is logged per call, however many quads it holds.
    if (effect_ != -1) effectSubmissions.push_back(effect_);
    const auto states = Current();
    const auto* texels = Texels();
    SoftwareFramebuffer& fb = host_.Framebuffer();
    for (std::uint32_t i = 0; i < count; ++i) fb.DrawQuad(quads[i], texels, states);
    ++submissions;
    return engine::LT_OK;
}

engine::LTRESULT HostDrawPrim::SubmitPrims(const engine::PrimTriangle* triangles, std::uint32_t count) {
    std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
    if (!triangles) return count ? engine::LT_INVALIDPARAMS : engine::LT_OK;
    // States and texels are fetched once, before the loop, so the whole batch shares them.
    const auto states = Current();
    const auto* texels = Texels();
    for (std::uint32_t i = 0; i < count; ++i)
        host_.Framebuffer().DrawTriangle(triangles[i].verts[0], triangles[i].verts[1], triangles[i].verts[2], texels,
                                         states);
    ++submissions;
    return engine::LT_OK;
}

engine::LTRESULT HostDrawPrim::SetCamera(engine::HOBJECT camera) {
    std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
    // The handle is stored unchecked; Project looks it up for each vertex and fails if the object
    // is not there.
    camera_ = camera;
    return engine::LT_OK;
}

// Turns a world position into viewport pixels through the current camera. On false the vertex is
// left unchanged.
bool HostDrawPrim::Project(engine::PrimVertex& v) const {
    const HostObject* c = host_.Object(camera_);
    if (!c) return false;
    const engine::LTRotation& q = c->rotation;
    // The camera's axes in world space, from its unit quaternion. The dot products below measure
    // the offset from the camera along each of them.
    const float right[3] = {1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z), 2 * (q.x * q.z - q.w * q.y)};
    const float up[3] = {2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z + q.w * q.x)};
    const float forward[3] = {2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x),
                              1 - 2 * (q.x * q.x + q.y * q.y)};
    const float rel[3] = {v.x - c->position.x, v.y - c->position.y, v.z - c->position.z};
    const float cx = rel[0] * right[0] + rel[1] * right[1] + rel[2] * right[2];
    const float cy = rel[0] * up[0] + rel[1] * up[1] + rel[2] * up[2];
    const float cz = rel[0] * forward[0] + rel[1] * forward[1] + rel[2] * forward[2];
    // Rejects points behind the camera or almost level with it, where the division by cz would
    // flip or blow up the result.
    if (cz <= 0.01f) return false;
    float width = float(c->viewport.right - c->viewport.left), height = float(c->viewport.bottom - c->viewport.top);
    // An empty viewport stands for the whole framebuffer.
    if (width <= 0 || height <= 0) {
        width = float(host_.Framebuffer().Width());
        height = float(host_.Framebuffer().Height());
    }
    // Scales so that the edges of the view lie at -1 and 1. With a 90 degree fovX, cx 5 and cz 10
    // give sx 0.5, which is pixel 480 in a 640 wide viewport starting at 0.
    const float sx = cx / cz / std::tan(c->fovX / 2), sy = cy / cz / std::tan(c->fovY / 2);
    v.x = float(c->viewport.left) + (sx + 1) / 2 * width;
    // Camera y points up and screen y down, hence 1 - sy.
    v.y = float(c->viewport.top) + (1 - sy) / 2 * height;
    v.z = 0;
    return true;
}

engine::LTRESULT HostDrawPrim::SubmitPrims(const engine::PrimLine* lines, std::uint32_t count) {
    std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
    if (!lines) return count ? engine::LT_INVALIDPARAMS : engine::LT_OK;
    const auto states = Current();
    for (std::uint32_t i = 0; i < count; ++i) {
        // Works on copies, since Project overwrites the vertex and the caller's lines are const.
        engine::PrimVertex a = lines[i].verts[0], b = lines[i].verts[1];
        // Transform state 2 means world coordinates seen through the camera; otherwise the
        // vertices are used as given. A line is skipped whole if either end cannot be projected,
        // and the rest of the batch still draws.
        if (states_[engine::kPrimTransform] == 2 && (!Project(a) || !Project(b))) continue;
        host_.Framebuffer().DrawLine(a, b, states);
    }
    ++submissions;
    return engine::LT_OK;
}

} // namespace host
