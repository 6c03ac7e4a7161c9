// Particle systems and callback-drawn objects of the host's client interface, and the markers the
// camera render draws for them.
#include <algorithm>
#include <cmath>

#include "engine/ILTDrawPrim.h"
#include "host/HostClient.h"

namespace host {

namespace {

// The object type a handle must have before the setup, add and query calls accept it as a particle
// system.
constexpr std::uint16_t kParticleSystemType = 6;
// Upper limit on fill calls per object and frame, so a callback that keeps writing without
// reporting that it is done cannot hang the render.
constexpr std::uint32_t kMaxCallbackBatches = 1u << 16;

// Rebuilds the next pointers so that callers can walk the particles without knowing the list. The
// last one ends in null.
void Relink(std::list<engine::LTParticle>& particles) {
    engine::LTParticle* previous = nullptr;
    for (engine::LTParticle& p : particles) {
        if (previous) previous->next = &p;
        previous = &p;
    }
    if (previous) previous->next = nullptr;
}

// Screen projection through a camera object (its viewport, or the whole framebuffer without one).
struct Projection {
    float left = 0, top = 0, width = 0, height = 0, tx = 0, ty = 0;
    engine::LTVector eye, right, up, forward;

    // Returns true only for a point in front of the eye and inside the viewport. The left and top
    // edges count as inside, the right and bottom ones do not: with left 0 and width 640, 640 is
    // out. The outputs may have been written even when the result is false.
    bool Project(const engine::LTVector& p, float& sx, float& sy) const {
        const engine::LTVector d{p.x - eye.x, p.y - eye.y, p.z - eye.z};
        const float z = d.x * forward.x + d.y * forward.y + d.z * forward.z;
        if (z <= 0.01f || tx <= 0 || ty <= 0) return false;
        const float x = d.x * right.x + d.y * right.y + d.z * right.z;
        const float y = d.x * up.x + d.y * up.y + d.z * up.z;
        sx = left + (x / (z * tx) + 1) * 0.5f * width;
        sy = top + (1 - y / (z * ty)) * 0.5f * height;
        return sx >= left && sy >= top && sx < left + width && sy < top + height;
    }
};

// Uses the same viewport fallback and camera axes as HostClient::DrawGrids, so markers and grids
// line up; a change to one belongs in the other too.
Projection MakeProjection(const HostObject& cam, const SoftwareFramebuffer& fb) {
    Projection p;
    p.left = float(cam.viewport.left);
    p.top = float(cam.viewport.top);
    p.width = float(cam.viewport.right - cam.viewport.left);
    p.height = float(cam.viewport.bottom - cam.viewport.top);
    if (p.width <= 0 || p.height <= 0) {
        p.left = p.top = 0;
        p.width = float(fb.Width());
        p.height = float(fb.Height());
    }
    const engine::LTRotation& q = cam.rotation;
    p.eye = cam.position;
    p.right = {1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z), 2 * (q.x * q.z - q.w * q.y)};
    p.up = {2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z + q.w * q.x)};
    p.forward = {2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x), 1 - 2 * (q.x * q.x + q.y * q.y)};
    // A field of view of 0 is not refused here; Project turns down points when a tangent is not
    // positive.
    p.tx = std::tan(cam.fovX / 2);
    p.ty = std::tan(cam.fovY / 2);
    return p;
}

// A square dot of the given half size in pixels.
void Dot(SoftwareFramebuffer& fb, float sx, float sy, float half, std::uint8_t r, std::uint8_t g, std::uint8_t b,
         std::uint8_t a) {
    auto corner = [&](float x, float y) {
        engine::PrimVertex v;
        v.x = x;
        v.y = y;
        v.r = r;
        v.g = g;
        v.b = b;
        v.a = a;
        return v;
    };
    SoftwareFramebuffer::States states;
    states.depth = false;
    states.modulate = false;
    // Corners run around the square from the top left, so the two triangles share the diagonal
    // from p0 to p2. A half size of 2 covers a square 4 pixels wide.
    const auto p0 = corner(sx - half, sy - half), p1 = corner(sx + half, sy - half), p2 = corner(sx + half, sy + half),
               p3 = corner(sx - half, sy + half);
    fb.DrawTriangle(p0, p1, p2, nullptr, states);
    fb.DrawTriangle(p0, p2, p3, nullptr, states);
}

// Clamps before the cast, since converting a float outside the byte's range is undefined: 300
// becomes 255 and -5 becomes 0.
std::uint8_t Channel(float value) {
    return std::uint8_t(std::clamp(value, 0.0f, 255.0f));
}

} // namespace

// May be called again to change the settings. Particles already there stay and keep the size they
// were given when added.
engine::LTRESULT HostClient::SetupParticleSystem(engine::HOBJECT system, const char* texture, float gravity,
                                                 std::uint32_t flags, float radius) {
    HostObject* o = host_.Object(system);
    if (!o || o->type != kParticleSystemType) return engine::LT_INVALIDPARAMS;
    HostParticleSystem& s = particleSystems[system];
    s.setUp = true;
    s.texture = texture ? texture : "";
    s.gravity = gravity;
    s.flags = flags;
    s.radius = radius;
    return engine::LT_OK;
}

// Returns a pointer to the stored particle, which the caller may go on changing. It stays valid
// while others come and go, because list nodes do not move, and ends when this particle is
// removed, expires or its system is forgotten. A full system gives null.
engine::LTParticle* HostClient::AddParticle(engine::HOBJECT system, const engine::LTVector& position,
                                            const engine::LTVector& velocity, const engine::LTVector& colour,
                                            float life) {
    HostObject* o = host_.Object(system);
    if (!o || o->type != kParticleSystemType) return nullptr;
    HostParticleSystem& s = particleSystems[system];
    if (s.particles.size() >= maxParticles) return nullptr;
    engine::LTParticle p;
    p.position = position;
    p.velocity = velocity;
    p.colour = colour;
    p.size = s.radius;
    p.life = life;
    p.totalLife = life;
    // Taken before the push, while the old last particle is still at the back.
    engine::LTParticle* last = s.particles.empty() ? nullptr : &s.particles.back();
    s.particles.push_back(p);
    ++s.added;
    if (last) last->next = &s.particles.back();
    s.particles.back().next = nullptr;
    return &s.particles.back();
}

// The range is walked from first through next until end, which is always null. An empty system
// succeeds with both null.
engine::LTRESULT HostClient::QueryParticles(engine::HOBJECT system, engine::LTParticle** first,
                                            engine::LTParticle** end) {
    if (!first || !end) return engine::LT_INVALIDPARAMS;
    *first = *end = nullptr;
    HostObject* o = host_.Object(system);
    if (!o || o->type != kParticleSystemType) return engine::LT_INVALIDPARAMS;
    // Uses find so that a query does not create an entry for a system that has none.
    auto it = particleSystems.find(system);
    if (it != particleSystems.end() && !it->second.particles.empty()) *first = &it->second.particles.front();
    return engine::LT_OK;
}

// Finds the particle by address, so a pointer from another system is refused and not erased.
engine::LTRESULT HostClient::RemoveParticle(engine::HOBJECT system, engine::LTParticle* particle) {
    auto it = particleSystems.find(system);
    if (it == particleSystems.end() || !particle) return engine::LT_INVALIDPARAMS;
    auto& particles = it->second.particles;
    for (auto p = particles.begin(); p != particles.end(); ++p) {
        if (&*p != particle) continue;
        // The predecessor has to skip the particle before it is erased, or its next would point at
        // freed memory.
        if (p != particles.begin()) std::prev(p)->next = p->next;
        particles.erase(p);
        return engine::LT_OK;
    }
    return engine::LT_INVALIDPARAMS;
}

// A second call replaces the earlier setup. The texture name is moved into the host's own string,
// so it is read from there and not from the setup.
engine::LTRESULT HostClient::ChangeObjectDrawCallback(engine::HOBJECT object, const engine::DrawCallbackSetup& setup) {
    if (!host_.Object(object)) return engine::LT_INVALIDPARAMS;
    HostDrawObject& d = drawObjects[object];
    d.setup = setup;
    d.texture = setup.texture ? setup.texture : "";
    d.setup.texture = nullptr; // the caller's text may not outlive the call
    return engine::LT_OK;
}

// Moves the particles, then takes the time off their life. With life 0.5 and steps of 0.2 a
// particle goes at the third step. A total life of 0 or less means it does not expire.
void HostClient::AgeParticles(float seconds) {
    for (auto& [handle, system] : particleSystems) {
        auto& particles = system.particles;
        for (auto p = particles.begin(); p != particles.end();) {
            p->position.x += p->velocity.x * seconds;
            p->position.y += p->velocity.y * seconds;
            p->position.z += p->velocity.z * seconds;
            if (p->totalLife > 0) {
                p->life -= seconds;
                if (p->life <= 0) {
                    p = particles.erase(p);
                    // Skips the increment below, since erase has already returned the next
                    // particle.
                    continue;
                }
            }
            ++p;
        }
        // Needed after the erasures, because a survivor may still point at a particle that is
        // gone.
        Relink(particles);
    }
}

// Ends the particle pointers handed out for this object. An object with neither kind of state is
// no error.
void HostClient::ForgetSceneObject(engine::HOBJECT object) {
    particleSystems.erase(object);
    drawObjects.erase(object);
}

void HostClient::RenderSceneObjects(engine::HOBJECT camera) {
    const HostObject* cam = host_.Object(camera);
    if (!cam) return;
    SoftwareFramebuffer& fb = host_.Framebuffer();
    const Projection view = MakeProjection(*cam, fb);

    // Particles: a dot of the particle's colour and alpha.
    for (const auto& [handle, system] : particleSystems) {
        const HostObject* o = host_.Object(handle);
        // Bit 0x1 of the first flag group must be set for the system to show.
        if (!o || !(o->flags[0] & 1)) continue;
        for (const engine::LTParticle& p : system.particles) {
            float sx = 0, sy = 0;
            // Particle positions are relative to the system's object, so moving the object carries
            // its particles along.
            const engine::LTVector at{o->position.x + p.position.x, o->position.y + p.position.y,
                                      o->position.z + p.position.z};
            if (!view.Project(at, sx, sy) || p.alpha <= 0) continue;
            Dot(fb, sx, sy, 2.0f, Channel(p.colour.x), Channel(p.colour.y), Channel(p.colour.z),
                Channel(p.alpha * 255.0f));
        }
    }

    // Callback-drawn objects: the vertices of this frame, asked for in batches.
    const std::uint32_t capacity = std::max<std::uint32_t>(drawBufferCapacity, 1);
    // The two buffers are shared by all callback objects and kept between frames; they are remade
    // only when the capacity changes.
    std::vector<engine::DrawVertex>& buffer = drawBuffer;
    std::vector<engine::LitVertexRecord>& second = drawSecondBuffer;
    for (auto& [handle, d] : drawObjects) {
        // Cleared before the checks below, so an object that is hidden this frame does not keep
        // the vertices of the last one.
        d.vertices.clear();
        d.second.clear();
        d.calls = 0;
        const HostObject* o = host_.Object(handle);
        if (!o || !(o->flags[0] & 1) || !o->shown || !d.setup.fill) continue;
        ++d.frames;
        if (buffer.size() != capacity) {
            buffer.assign(capacity, engine::DrawVertex{});
            second.assign(capacity, engine::LitVertexRecord{});
        }
        // Number of vertices taken so far, passed on so the callback knows where to resume. With
        // capacity 100 and 240 vertices the calls get 0, 100 and 200.
        std::uint32_t first = 0;
        for (std::uint32_t batch = 0; batch < kMaxCallbackBatches; ++batch) {
            std::uint32_t written = 0;
            const bool done = d.setup.fill(d.setup.user, buffer.data(), second.data(), capacity, first, &written);
            ++d.calls;
            // The callback reports this number itself; a larger one would make the copy below run
            // past the buffer.
            written = std::min(written, capacity);
            d.vertices.insert(d.vertices.end(), buffer.begin(), buffer.begin() + written);
            if (d.setup.lit) {
                // A record the callback left unwritten reads as zeros, as in a buffer made for the batch.
                const auto taken = second.begin() + std::min(written / 3, capacity);
                // One record belongs to three vertices, so a batch of 90 vertices brings 30
                // records.
                d.second.insert(d.second.end(), second.begin(), taken);
                std::fill(second.begin(), taken, engine::LitVertexRecord{});
            }
            first += written;
            // An empty batch also ends the loop, even if the callback did not say it was done.
            if (done || written == 0) break;
        }
        // Lit objects are marked by one dot per record at its centre, in place of a dot per
        // vertex.
        if (d.setup.lit) {
            for (const engine::LitVertexRecord& r : d.second) {
                float sx = 0, sy = 0;
                // The top byte is the alpha; a fully transparent record draws nothing.
                const std::uint8_t a = std::uint8_t(r.colour >> 24);
                if (a == 0 || !view.Project(r.centre, sx, sy)) continue;
                Dot(fb, sx, sy, 1.0f, Channel(r.r), Channel(r.g), Channel(r.b), a);
            }
            continue;
        }
        for (const engine::DrawVertex& v : d.vertices) {
            float sx = 0, sy = 0;
            const std::uint8_t a = std::uint8_t(v.colour >> 24);
            // Vertex positions are taken as world coordinates; unlike particles, the object's
            // position is not added.
            if (a == 0 || !view.Project({v.x, v.y, v.z}, sx, sy)) continue;
            // The casts keep the low byte after each shift: 0x80FF4000 gives red 255, green 64,
            // blue 0 and alpha 128.
            Dot(fb, sx, sy, 1.0f, std::uint8_t(v.colour >> 16), std::uint8_t(v.colour >> 8), std::uint8_t(v.colour),
                a);
        }
    }
}

} // namespace host
