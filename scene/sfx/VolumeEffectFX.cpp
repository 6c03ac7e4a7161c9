/*
 * Draws groups of upright swaying quads read from a world data block. CreateObject parses the
 * block into cells, one per group, each with a widened box; Update then shows or releases each
 * cell by the camera's distance from its box. A shown cell borrows a draw object from a
 * process-wide idle list, and the engine calls back into FillQuads with the cell to get its
 * vertices. The callback reads the time, fade and frame count that Update and CreateObject left in
 * the effect and its cells.
 */
#include "scene/sfx/VolumeEffectFX.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "engine/ObjectCreateRecord.h"
#include "platform/CrtRandom.h"
#include "scene/CameraMgr.h"
#include "scene/sfx/IdleObjectList.h"
#include "shell/EngineInterfaces.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr std::uint16_t kDrawObjectType = 11;
// Twelve bytes of position, four of colour, four of scale, then direction, phase and frame in one
// byte each; the last byte is not read.
constexpr std::size_t kQuadBytes = 24;
constexpr std::size_t kGroupHeaderBytes = 28;

// Draw objects released by any volume effect, hidden, waiting for a cell.
IdleObjectList& IdleObjects() {
    static IdleObjectList idle;
    return idle;
}

float g_sine[VolumeEffectFX::kSineCount];
bool g_sineBuilt = false;

// The first cell seeds the process-wide generator and builds the table.
void BuildSineTable() {
    if (g_sineBuilt) return;
    g_sineBuilt = true;
    // The fixed seed makes the quads turn the same way on each run, provided the same draws are
    // made in the same order. It is set once, so later effects carry on the sequence instead of
    // repeating it.
    platform::CrtSrand(1337);
    for (std::size_t i = 0; i < VolumeEffectFX::kSineCount; ++i)
        g_sine[i] = std::sin(static_cast<float>(i) * 2.0f * kPi / 256.0f);
}

std::uint32_t LoadU32(const std::uint8_t* p) {
    // Puts the bytes together lowest first, so the result depends neither on the host's byte order
    // nor on the alignment of the data.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

float LoadF32(const std::uint8_t* p) {
    const std::uint32_t bits = LoadU32(p);
    float v;
    // Copying the bits is the defined way to reinterpret them as a float; a pointer cast would
    // break the aliasing rules.
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

engine::LTVector LoadVector(const std::uint8_t* p) {
    return {LoadF32(p), LoadF32(p + 4), LoadF32(p + 8)};
}

void SetFlags(engine::HOBJECT object, std::uint32_t group, std::uint32_t value, std::uint32_t mask) {
    if (g_pLTCommon && object) g_pLTCommon->ChangeObjectFlags(object, group, value, mask);
}

} // namespace

const float* VolumeEffectFX::SineTable() {
    BuildSineTable();
    return g_sine;
}

std::size_t VolumeEffectFX::IdleObjectCount() {
    return IdleObjects().Size();
}

// Either returns true with every group the block announces, or false with an empty list. A count
// of zero is valid and gives true with no groups.
bool VolumeEffectFX::ParsePlacement(const std::uint8_t* data, std::size_t size, std::vector<PlacedGroup>& groups) {
    groups.clear();
    if (!data || size < 4) return false;
    const std::uint32_t count = LoadU32(data);
    std::size_t at = 4;
    // Every group needs its header: a count the block cannot hold is refused before anything is made.
    if (count > (size - at) / kGroupHeaderBytes) return false;
    groups.reserve(count);
    for (std::uint32_t g = 0; g < count; ++g) {
        if (size - at < kGroupHeaderBytes) break;
        PlacedGroup group;
        group.position = LoadVector(data + at);
        group.halfSize = LoadVector(data + at + 12);
        const std::uint32_t quads = LoadU32(data + at + 24);
        at += kGroupHeaderBytes;
        // Dividing the space left, rather than multiplying the count by 24, cannot overflow
        // however large the count is.
        if (quads > (size - at) / kQuadBytes) break;
        group.quads.resize(quads);
        for (PlacedQuad& q : group.quads) {
            q.position = LoadVector(data + at);
            // The top byte is cleared because the draw code puts the cell's fade there as alpha.
            q.colour = LoadU32(data + at + 12) & 0xFFFFFFu;
            q.scale = LoadF32(data + at + 16);
            q.direction = data[at + 20];
            q.phase = data[at + 21];
            q.frame = data[at + 22];
            at += kQuadBytes;
        }
        groups.push_back(std::move(group));
    }
    // A block cut short is refused whole: no group of it stays behind.
    if (groups.size() != count) {
        groups.clear();
        return false;
    }
    return true;
}

VolumeEffectFX::~VolumeEffectFX() {
    if (m_pClientDE && cs_.hTexture) m_pClientDE->ReleaseEngineString(cs_.hTexture);
    cs_.hTexture = 0;
    // Comes before the idle list is emptied, so that the objects of this effect's shown cells are
    // in the list and go with it. It also ends the callbacks' use of cells about to be destroyed.
    ReleaseAll();
    // The idle list goes with any volume effect, also the objects other volume effects released.
    IdleObjects().DeleteAll(m_pClientDE);
}

bool VolumeEffectFX::InitFromStruct(const SFXCreateStruct* cs) {
    if (!SpecialFXBase::InitFromStruct(cs)) return false;
    const auto* s = dynamic_cast<const VolumeEffectCreateStruct*>(cs);
    if (!s) return false;
    // The copy includes the texture string handle, which this effect then owns and releases in its
    // destructor.
    cs_ = *s;
    halfWidth_ = cs_.quadWidth * 0.5f;
    visibleSquared_ = cs_.visibleDistance * cs_.visibleDistance;
    return true;
}

// Grows a box of quad positions until it holds the quads themselves. A quad stands on its
// position, so only the top may rise: with height 64 and bound 1 the half-height and the centre
// both gain 32, which leaves the bottom where it was and lifts the top by 64.
void VolumeEffectFX::Widen(engine::LTVector& centre, engine::LTVector& halfSize) const {
    const float side = halfWidth_ * cs_.scaleBound + cs_.swayAmplitude;
    const float lift = cs_.quadHeight * cs_.scaleBound;
    halfSize.x += side;
    halfSize.z += side;
    halfSize.y += lift * 0.5f;
    centre.y += lift * 0.5f;
}

bool VolumeEffectFX::CreateObject(engine::ILTClient* client) {
    if (!SpecialFXBase::CreateObject(client)) return false;
    engine::LTVector position;
    if (m_hServerObject) client->QueryObjectPosition(m_hServerObject, &position);
    engine::LTVector centre = position, half = cs_.halfSize;
    Widen(centre, half);
    // This box covers the whole effect and lets Update drop all cells with a single distance test.
    boxMin_ = {centre.x - half.x, centre.y - half.y, centre.z - half.z};
    boxMax_ = {centre.x + half.x, centre.y + half.y, centre.z + half.z};
    if (cs_.dataIndex == -1) return true;

    const std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
    const auto index = static_cast<std::uint32_t>(cs_.dataIndex);
    if (client->GetWorldDataBlock(index, kDataBlockTag, &data, &size) != engine::LT_OK) return false;
    std::vector<PlacedGroup> groups;
    const bool parsed = ParsePlacement(data, size, groups);
    // Freed whether or not parsing worked; the groups hold copies, so nothing points into the
    // block afterwards.
    client->FreeWorldDataBlock(index, kDataBlockTag);
    if (!parsed) return false;

    std::uint32_t greatestFrame = 0;
    // Sized once, before any cell is shown. The draw callbacks and the active set keep pointers to
    // cells, so the vector must not be resized while any is active.
    cells_.resize(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        BuildSineTable();
        Cell& cell = cells_[g];
        cell.owner = this;
        cell.centre = groups[g].position;
        cell.halfSize = groups[g].halfSize;
        cell.quads.reserve(groups[g].quads.size());
        for (const PlacedQuad& p : groups[g].quads) {
            Quad q;
            q.position = p.position;
            q.colour = p.colour;
            q.scale = p.scale;
            q.direction = p.direction;
            q.phase = p.phase;
            q.frame = p.frame;
            // A draw from 0 to 32767 gives an angle from 0 to pi; doubled below, it covers a full
            // turn.
            const float a = static_cast<float>(platform::CrtRand()) / 32767.0f * kPi;
            // The offset from the quad's middle to one of its side edges, worked out once because
            // the heading does not change while drawing.
            q.dx = halfWidth_ * std::sin(2.0f * a) * q.scale;
            q.dz = halfWidth_ * std::cos(2.0f * a) * q.scale;
            greatestFrame = std::max<std::uint32_t>(greatestFrame, p.frame);
            cell.quads.push_back(q);
        }
        Widen(cell.centre, cell.halfSize);
        cell.boxMin = {cell.centre.x - cell.halfSize.x, cell.centre.y - cell.halfSize.y,
                       cell.centre.z - cell.halfSize.z};
        cell.boxMax = {cell.centre.x + cell.halfSize.x, cell.centre.y + cell.halfSize.y,
                       cell.centre.z + cell.halfSize.z};
    }
    // Frames are numbered from 0, so a greatest frame of 3 means four of them side by side on the
    // texture.
    frameCount_ = greatestFrame + 1;
    return true;
}

float VolumeEffectFX::BoxDistanceSquared(const engine::LTVector& p, const engine::LTVector& mn,
                                         const engine::LTVector& mx) {
    // Gives zero for a coordinate between the two bounds, so a point inside the box has distance
    // zero.
    auto axis = [](float v, float lo, float hi) {
        if (v < lo) return lo - v;
        if (v > hi) return v - hi;
        return 0.0f;
    };
    const float dx = axis(p.x, mn.x, mx.x), dy = axis(p.y, mn.y, mx.y), dz = axis(p.z, mn.z, mx.z);
    return dx * dx + dy * dy + dz * dz;
}

float VolumeEffectFX::DistanceFade(const engine::LTVector& from, const engine::LTVector& boxMin,
                                   const engine::LTVector& boxMax, float visibleDistance) {
    const float d2 = BoxDistanceSquared(from, boxMin, boxMax);
    if (d2 > visibleDistance * visibleDistance) return 0.0f;
    const float d = std::sqrt(d2);
    const float nearDistance = 0.8f * visibleDistance;
    if (d < nearDistance) return 1.0f;
    const float t = (d - nearDistance) / (visibleDistance - nearDistance);
    // A smooth curve with no jump at either end. With a visible distance of 1000 the fade is 1 up
    // to 800, 0.5 at 900, about 0.16 at 950 and 0 at 1000.
    return 1.0f - t * t * (3.0f - 2.0f * t);
}

bool VolumeEffectFX::Update() {
    if (!m_pClientDE || !m_hServerObject || m_bWantRemove) return false;
    // Counted in ten-thousandths of a second: a frame of 0.25 s adds 2500. The fraction is cut
    // off.
    time_ += static_cast<std::int64_t>(m_pClientDE->GetFrameDuration() * 10000.0f);
    camera_ = CameraMgr_Instance().GetActiveCameraPosition();
    // When the variable does not exist, the last setting stays in force.
    if (const engine::HCONSOLEVAR var = m_pClientDE->FindConsoleVariable("DrawVolumeEffects"))
        drawOn_ = m_pClientDE->ConsoleVariableFloat(var) > 0.0f;
    if (!drawOn_) return true;
    if (BoxDistanceSquared(camera_, boxMin_, boxMax_) > visibleSquared_) {
        ReleaseAll();
        return true;
    }
    for (Cell& cell : cells_) {
        const float fade = DistanceFade(camera_, cell.boxMin, cell.boxMax, cs_.visibleDistance);
        if (fade > 0.0f) ShowCell(cell, fade);
        else if (cell.active) ReleaseCell(cell);
    }
    return true;
}

void VolumeEffectFX::ShowCell(Cell& cell, float fade) {
    // Updated before the early return, because the callback of a cell already shown reads this
    // value for its alpha.
    cell.fade = fade;
    if (cell.drawObject) SetFlags(cell.drawObject, 1, fade < 1.0f ? 0x40u : 0u, 0x40u);
    if (cell.active) return;
    engine::HOBJECT object = IdleObjects().Take(m_pClientDE, cell.centre);
    if (!object) {
        engine::ObjectCreateRecord record;
        record.objectType = kDrawObjectType;
        record.flags = 1;
        record.position = cell.centre;
        object = m_pClientDE->SpawnClientObject(record);
        // The cell stays inactive, so the next update tries again.
        if (!object) return;
    }
    SetFlags(object, 1, fade < 1.0f ? 0x40u : 0u, 0x40u);
    texture_ = m_pClientDE->EngineStringText(cs_.hTexture);
    engine::DrawCallbackSetup setup;
    setup.bounds = cell.halfSize;
    // The text is kept in a member so that this pointer stays valid after the call returns.
    setup.texture = texture_.c_str();
    setup.blend = cs_.blend;
    setup.fill = &VolumeEffectFX::DrawCallback;
    // The callback gets this pointer back as its user value and reaches the effect through the
    // cell's owner.
    setup.user = &cell;
    setup.fixed[0] = 1;
    setup.fixed[1] = 1;
    setup.fixed[2] = 0;
    setup.fixed[3] = -1;
    m_pClientDE->ChangeObjectDrawCallback(object, setup);
    cell.drawObject = object;
    cell.active = true;
    active_.insert(&cell);
}

void VolumeEffectFX::ReleaseCell(Cell& cell) {
    if (!cell.active) return;
    // The object is kept for reuse, not deleted, and may next serve a cell of another volume
    // effect. The handle is cleared so that this cell no longer touches it.
    IdleObjects().Put(cell.drawObject);
    cell.drawObject = engine::kNullObject;
    cell.active = false;
    active_.erase(&cell);
}

void VolumeEffectFX::ReleaseAll() {
    for (Cell& cell : cells_) ReleaseCell(cell);
}

bool VolumeEffectFX::DrawCallback(void* user, engine::DrawVertex* vertices, engine::LitVertexRecord*,
                                  std::uint32_t capacity, std::uint32_t firstVertex, std::uint32_t* written) {
    return FillQuads(static_cast<Cell*>(user), vertices, capacity, firstVertex, written);
}

// Fills the buffer with as many whole quads as fit and returns false while some are left. With
// room for 10 vertices it writes two quads, 8 vertices; a call with firstVertex 8 then goes on at
// quad 2.
bool VolumeEffectFX::FillQuads(Cell* cell, engine::DrawVertex* buffer, std::uint32_t capacity,
                               std::uint32_t firstVertex, std::uint32_t* written) {
    if (written) *written = 0;
    if (!cell || !cell->owner || !buffer) return true;
    const VolumeEffectFX& fx = *cell->owner;
    const float* sine = SineTable();
    const std::size_t count = cell->quads.size();
    std::size_t index = firstVertex / 4;
    if (index >= count) return true;

    // Wrapped to one turn before it becomes a table index. At 90 degrees per second, one second
    // gives 90 degrees and a base of 64 of the 256 steps.
    const float angle = std::fmod(fx.cs_.swaySpeed * static_cast<float>(fx.time_) * 0.0001f, 360.0f);
    const std::uint32_t alpha =
        cell->fade < 1.0f ? static_cast<std::uint32_t>(std::max(0.0f, cell->fade) * 255.0f) : 255u;
    // A count of 3 frames is laid out as 4 on the texture.
    const float frames = static_cast<float>(fx.frameCount_ == 3 ? 4 : std::max<std::uint32_t>(fx.frameCount_, 1));
    const int base = static_cast<int>(angle / 360.0f * 256.0f);
    std::uint32_t out = 0;
    for (; index < count && out + 4 <= capacity; ++index) {
        const Quad& q = cell->quads[index];
        // The remainder of a negative number is negative in C++, and a negative sway speed makes
        // the base negative. Adding 256 and reducing again brings it into range: -10 becomes 246.
        const int at = ((base + q.phase) % 256 + 256) % 256;
        const float s = sine[at] * fx.cs_.swayAmplitude;
        // A step of 64 is a quarter turn, so the second lookup is the cosine of the direction. The
        // index is not wrapped: direction 255 reads entry 319, so the table must run on past one
        // turn.
        const float ox = sine[q.direction] * s, oz = sine[q.direction + 64] * s;
        const float h = fx.cs_.quadHeight * q.scale;
        const std::uint32_t colour = q.colour | alpha << 24;
        // Frame 1 of 4 covers the texture from 0.25 to 0.5 across.
        const float u0 = static_cast<float>(q.frame) / frames, u1 = static_cast<float>(q.frame + 1) / frames;
        const engine::LTVector& p = q.position;
        engine::DrawVertex* v = buffer + out;
        // The sway is added to the two top corners only, so the quad leans while its bottom edge
        // stays in place.
        v[0] = {p.x - q.dx + ox, p.y + h, p.z - q.dz + oz, colour, u0, 0.0f};
        v[1] = {p.x - q.dx, p.y, p.z - q.dz, colour, u0, 1.0f};
        v[2] = {p.x + q.dx + ox, p.y + h, p.z + q.dz + oz, colour, u1, 0.0f};
        v[3] = {p.x + q.dx, p.y, p.z + q.dz, colour, u1, 1.0f};
        out += 4;
    }
    if (written) *written = out;
    return index >= count;
}
