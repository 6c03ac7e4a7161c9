/*
 * Draws falling snow in a box around a server object. CreateObject splits the box along x and z
 * into cells, and Update shows or releases each cell by its distance from the camera. A shown cell
 * borrows a run of flakes from a shared pool and a draw object from a shared idle list, and the
 * engine then calls back into FillFlakes for its vertices. Flake positions are not stored per
 * frame: they are computed from the effect's clock, the pool and the random and sine tables.
 */
#include "scene/sfx/SnowFX.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/ILTClient.h"
#include "engine/ObjectCreateRecord.h"
#include "platform/CrtRandom.h"
#include "scene/CameraMgr.h"
#include "scene/sfx/IdleObjectList.h"
#include "scene/sfx/VolumeEffectFX.h"
#include "shell/ConsoleVariable.h"
#include "shell/EngineInterfaces.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr std::uint16_t kDrawObjectType = 11;
constexpr std::uint32_t kMaxFloorPlanes = 64;

// One set for all snow effects, filled once by BuildTables and only read afterwards.
struct SharedTables {
    SnowFX::Flake pool[SnowFX::kPoolSize];
    std::uint8_t random[256] = {};
    // A full turn is 256 steps, with a quarter turn of 64 added so that sine[i + 64] is the cosine
    // of step i without wrapping: step 255 reads entry 319, the last.
    float sine[320] = {};
    bool built = false;
};

SharedTables& Tables() {
    static SharedTables tables;
    return tables;
}

float Draw01() {
    return static_cast<float>(platform::CrtRand()) / 32767.0f;
}

// The fixed seeds give the same flakes and offsets on every run for a given generator. Changing
// the order of the draws changes the whole pattern. The generator is left running from the second
// seed, and ShowCell draws from it later.
void BuildTables() {
    SharedTables& t = Tables();
    if (t.built) return;
    t.built = true;
    platform::CrtSrand(101374);
    for (SnowFX::Flake& f : t.pool) {
        // Scaled by 255 and not 256, so a draw of exactly 1 still fits the byte.
        f.random = static_cast<std::uint8_t>(Draw01() * 255.0f);
        f.x = Draw01() * 2.0f - 1.0f;
        f.y = Draw01() * 2.0f - 1.0f;
        f.z = Draw01() * 2.0f - 1.0f;
    }
    platform::CrtSrand(1337);
    for (std::uint8_t& r : t.random) r = static_cast<std::uint8_t>(Draw01() * 255.0f);
    for (int i = 0; i < 320; ++i) t.sine[i] = std::sin(static_cast<float>(i) * 2.0f * kPi / 256.0f);
}

// Shared by the snow effects, so a draw object released by one can be taken up by another.
IdleObjectList& IdleObjects() {
    static IdleObjectList idle;
    return idle;
}

ConsoleVariable g_snowEnable;
ConsoleVariable g_snowDensityScale;
ConsoleVariable g_snowParticleScale;

// The remainder of a negative value is negative in C++, hence the second step: -3 becomes 253, and
// 300 becomes 44.
int Wrap256(std::int64_t value) {
    return static_cast<int>(((value % 256) + 256) % 256);
}

} // namespace

// Builds the tables on demand, so the pool can be asked for before any snow effect exists.
const SnowFX::Flake* SnowFX::FlakePool() {
    BuildTables();
    return Tables().pool;
}

std::size_t SnowFX::IdleObjectCount() {
    return IdleObjects().Size();
}

SnowFX::SnowFX() {
    BuildTables();
}

SnowFX::~SnowFX() {
    if (m_pClientDE && cs_.hTexture) m_pClientDE->ReleaseEngineString(cs_.hTexture);
    cs_.hTexture = 0;
    // Has to come before DeleteAll, so that this effect's own draw objects are in the idle list
    // when it is emptied.
    ReleaseAll();
    // The idle list goes with any snow effect, also the objects other snow effects released.
    IdleObjects().DeleteAll(m_pClientDE);
}

bool SnowFX::InitFromStruct(const SFXCreateStruct* cs) {
    if (!SpecialFXBase::InitFromStruct(cs)) return false;
    const auto* s = dynamic_cast<const SnowCreateStruct*>(cs);
    if (!s) return false;
    cs_ = *s;
    flakeSize_ = 2.0f * cs_.flakeHalfSize;
    // Degrees per second become turns per second: 180 gives 0.5.
    swayTurns_ = cs_.swayFrequency / 360.0f;
    // Kept squared to compare directly with the squared box distance in Update.
    visibleSquared_ = cs_.visibleDistance * cs_.visibleDistance;
    // The low byte of the whole part; a value beyond any integer (or NaN) gives 0 rather than undefined.
    auto byte = [](float v) {
        if (!(v > -9.0e18f && v < 9.0e18f)) return 0u;
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(v)) & 0xFFu;
    };
    // Red, green and blue from bit 16 down, with the top byte left clear for the alpha that
    // FillFlakes adds per flake. White packs to 0x00FFFFFF.
    packedColour_ = byte(cs_.colour.x) << 16 | byte(cs_.colour.y) << 8 | byte(cs_.colour.z);
    // Registered once per engine: the first snow effect makes the variables with their defaults.
    if (g_pLTClient && (!g_snowEnable.IsUsable() || g_snowEnable.GetClient() != g_pLTClient)) {
        g_snowEnable.Init(g_pLTClient, "SnowEnable", nullptr, 1.0f);
        g_snowDensityScale.Init(g_pLTClient, "SnowDensityScale", nullptr, 1.0f);
        g_snowParticleScale.Init(g_pLTClient, "SnowParticleScale", nullptr, 1.0f);
    }
    return true;
}

// Whole cells along a side, plus one for a remainder of at least 1 unit; a thinner remainder is
// dropped. Zero, negative, NaN and infinite lengths give 0. The result is a double so that the
// caller can check a huge count before converting it to an integer.
double SnowFX::SideCount(float length) {
    if (!(length > 0.0f) || !std::isfinite(length)) return 0.0;
    return std::floor(double(length) / kCellSize) + (std::fmod(length, kCellSize) >= 1.0f ? 1.0 : 0.0);
}

// Full cells first and the remainder last: two and a half cells of length give two full parts and
// one half part. Empty when SideCount gives 0.
std::vector<float> SnowFX::SplitSide(float length) {
    std::vector<float> parts;
    const double count = SideCount(length);
    if (count <= 0.0 || count > double(parts.max_size())) return parts;
    parts.reserve(static_cast<std::size_t>(count));
    float remaining = length;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const float part = remaining >= kCellSize ? kCellSize : remaining;
        parts.push_back(part);
        remaining -= part;
    }
    return parts;
}

// Scales the density by the cell's volume relative to a half-size of 256 on each axis: density 512
// at scale 1 with half-size (128, 256, 256) gives 256 flakes. The cap is applied before the
// conversion, so a huge product cannot overflow.
std::uint32_t SnowFX::FlakeCount(const engine::LTVector& h, float density, float densityScale) {
    const double n = double(h.x / 256.0f) * double(h.y / 256.0f) * double(h.z / 256.0f) * double(densityScale) *
                     double(density);
    // A negative or meaningless product makes no flakes.
    if (!(n > 0.0)) return 0;
    if (n >= double(kMaxFlakes)) return kMaxFlakes;
    return static_cast<std::uint32_t>(n);
}

bool SnowFX::CreateObject(engine::ILTClient* client) {
    if (!SpecialFXBase::CreateObject(client)) return false;
    engine::LTVector position;
    if (m_hServerObject) client->QueryObjectPosition(m_hServerObject, &position);
    const engine::LTVector& h = cs_.halfSize;
    boxMin_ = {position.x - h.x, position.y - h.y, position.z - h.z};
    boxMax_ = {position.x + h.x, position.y + h.y, position.z + h.z};
    // A box the cells of which cannot be had fails the effect, not the process.
    const double nx = SideCount(2.0f * h.x), nz = SideCount(2.0f * h.z);
    // A box too thin for any cell still succeeds as an effect that draws nothing.
    if (nx <= 0.0 || nz <= 0.0) return true;
    if (nx * nz > kMaxCells || nx * nz > double(cells_.max_size())) return false;
    std::vector<float> columns, rows;
    try {
        columns = SplitSide(2.0f * h.x);
        rows = SplitSide(2.0f * h.z);
        // The vector must not be resized while cells are shown: active_ and the draw callbacks
        // hold the addresses of its elements.
        cells_.resize(columns.size() * rows.size());
    } catch (const std::bad_alloc&) {
        cells_.clear();
        return false;
    }
    std::size_t n = 0;
    float rowStart = boxMin_.z;
    for (float depth : rows) {
        float columnStart = boxMin_.x;
        for (float width : columns) {
            Cell& cell = cells_[n++];
            cell.owner = this;
            // Cells are split along x and z only, so each spans the full height of the box.
            cell.centre = {columnStart + width / 2.0f, position.y, rowStart + depth / 2.0f};
            cell.halfSize = {width / 2.0f, h.y, depth / 2.0f};
            cell.boxMin = {cell.centre.x - cell.halfSize.x, cell.centre.y - cell.halfSize.y,
                           cell.centre.z - cell.halfSize.z};
            cell.boxMax = {cell.centre.x + cell.halfSize.x, cell.centre.y + cell.halfSize.y,
                           cell.centre.z + cell.halfSize.z};
            std::uint32_t ids[kMaxFloorPlanes];
            std::uint32_t found = 0;
            // Only the plane ids are kept here; ShowCell looks the planes up. A failed query
            // leaves the list empty, and the flakes then fall to the bottom of the cell.
            if (client->QueryBoxPlanes(cell.centre, cell.halfSize, ids, kMaxFloorPlanes, &found) == engine::LT_OK)
                cell.floorPlanes.assign(ids, ids + std::min(found, kMaxFloorPlanes));
            cell.flakeCount = FlakeCount(cell.halfSize, cs_.density, densityScale_);
            columnStart += width;
        }
        rowStart += depth;
    }
    return true;
}

bool SnowFX::Update() {
    if (!m_pClientDE || !m_hServerObject || m_bWantRemove) return false;
    engine::ILTClient* client = m_pClientDE;
    // When DrawVolumeEffects exists its value overwrites SnowEnable on each update, before
    // SnowEnable is read back below. A missing SnowEnable counts as off.
    if (const engine::HCONSOLEVAR draw = client->FindConsoleVariable("DrawVolumeEffects"))
        g_snowEnable.SetFloat(client->ConsoleVariableFloat(draw));
    const engine::HCONSOLEVAR enable = client->FindConsoleVariable("SnowEnable");
    enabled_ = enable && client->ConsoleVariableFloat(enable) > 0.0f;

    const engine::HCONSOLEVAR densityVar = client->FindConsoleVariable("SnowDensityScale");
    float density = densityVar ? client->ConsoleVariableFloat(densityVar) : 0.0f;
    if (density < 0.0f) density = 0.0f;
    // The floor heights and the run of flakes are sized for the old count, so a shown cell has to
    // be released and shown again, with its fade carried over.
    if (density != densityScale_) {
        densityScale_ = density;
        for (Cell& cell : cells_) {
            cell.flakeCount = FlakeCount(cell.halfSize, cs_.density, densityScale_);
            if (!cell.active) continue;
            const float fade = cell.fade;
            ReleaseCell(cell, true);
            ShowCell(cell, fade);
        }
    }
    const engine::HCONSOLEVAR particleVar = client->FindConsoleVariable("SnowParticleScale");
    particleScale_ = particleVar ? client->ConsoleVariableFloat(particleVar) : 0.0f;
    // Time is kept in whole ten-thousandths of a second, which FillFlakes turns back into seconds:
    // a frame of 0.25 s adds 2500.
    time_ += static_cast<std::int64_t>(client->GetFrameDuration() * 10000.0f);

    if (enabled_) {
        camera_ = CameraMgr_Instance().GetActiveCameraPosition();
        // Testing the whole box first spares the test of each cell when the camera is far away.
        if (VolumeEffectFX::BoxDistanceSquared(camera_, boxMin_, boxMax_) > visibleSquared_) {
            ReleaseAll();
        } else {
            for (Cell& cell : cells_) {
                const float fade = VolumeEffectFX::DistanceFade(camera_, cell.boxMin, cell.boxMax, cs_.visibleDistance);
                // A cell that could not be shown stays inactive, so it is tried again on the next
                // update.
                if (fade > 0.0f) ShowCell(cell, fade);
                else if (cell.active) ReleaseCell(cell, true);
            }
        }
    } else {
        ReleaseAll();
    }
    return true;
}

// For a cell already shown only the fade changes. Otherwise it picks the flakes, finds a floor
// height for each, and binds a draw object to the cell. False leaves the cell inactive.
bool SnowFX::ShowCell(Cell& cell, float fade) {
    cell.fade = fade;
    if (cell.active) return true;
    const std::uint32_t n = cell.flakeCount;
    if (n > kPoolSize) return false;
    const Flake* pool = Tables().pool;
    // The start is at most kPoolSize - n, so the n flakes of the run stay inside the pool.
    cell.flakes = pool + static_cast<std::uint32_t>(Draw01() * static_cast<float>(kPoolSize - n));

    const float bottom = cell.centre.y - cell.halfSize.y;
    // Each flake's floor starts at the cell's bottom and is raised by the planes beneath its
    // column. Flakes fall straight down apart from the sway, which is ignored here, so one height
    // holds as long as the cell is shown.
    cell.floors.assign(n, bottom);
    for (std::uint32_t id : cell.floorPlanes) {
        engine::WorldPlane plane;
        if (m_pClientDE->QueryPlane(id, &plane) != engine::LT_OK) continue;
        const engine::LTVector& normal = plane.normal;
        const float distance = plane.distance;
        const std::uint32_t edgeCount = std::min(plane.edgeCount, engine::WorldPlane::kMaxEdges);
        const float(*edges)[4] = plane.edges;
        // A vertical plane has no single height at a given x and z, and the division by normal.y
        // below would blow up.
        if (std::fabs(normal.y) < 0.00001f) continue;
        for (std::uint32_t i = 0; i < n; ++i) {
            const float px = cell.centre.x + cell.halfSize.x * cell.flakes[i].x;
            const float pz = cell.centre.z + cell.halfSize.z * cell.flakes[i].z;
            bool inside = true;
            for (std::uint32_t e = 0; e < edgeCount && inside; ++e)
                inside = edges[e][0] * px + edges[e][2] * pz <= edges[e][3];
            if (!inside) continue;
            // Solves the plane equation for y: normal (0, 1, 0) with distance -100 gives a floor
            // at 100. The highest plane over the column wins.
            const float y = -(normal.x * px + normal.z * pz + distance) / normal.y;
            if (y > cell.floors[i]) cell.floors[i] = y;
        }
    }

    engine::HOBJECT object = IdleObjects().Take(m_pClientDE, cell.centre);
    if (!object) {
        engine::ObjectCreateRecord record;
        record.objectType = kDrawObjectType;
        record.flags = 1;
        record.flags2 = 64;
        record.position = cell.centre;
        object = m_pClientDE->SpawnClientObject(record);
    }
    if (!object) {
        // Undone by hand because ReleaseCell clears these only for an active cell.
        cell.flakes = nullptr;
        cell.floors.clear();
        return false;
    }
    texture_ = m_pClientDE->EngineStringText(cs_.hTexture);
    engine::DrawCallbackSetup setup;
    setup.bounds = cell.halfSize;
    setup.texture = texture_.c_str();
    setup.lit = cs_.lit;
    setup.secondFlag = cs_.secondFlag;
    setup.fill = &SnowFX::DrawCallback;
    // The callback gets this pointer back as its user argument and reaches the effect through the
    // cell's owner.
    setup.user = &cell;
    setup.fixed[0] = 1;
    setup.fixed[1] = 0;
    setup.fixed[2] = -1;
    setup.fixed[3] = 0;
    m_pClientDE->ChangeObjectDrawCallback(object, setup);
    cell.drawObject = object;
    cell.active = true;
    active_.insert(&cell);
    return true;
}

// Hands the draw object to the idle list for reuse and drops the per-showing data. With flakes
// null, FillFlakes writes nothing for the cell. The floor plane ids and flake count stay, so the
// cell can be shown again.
void SnowFX::ReleaseCell(Cell& cell, bool leaveSet) {
    if (cell.active) {
        IdleObjects().Put(cell.drawObject);
        cell.drawObject = engine::kNullObject;
        cell.flakes = nullptr;
        cell.floors.clear();
        cell.floors.shrink_to_fit();
        cell.active = false;
    }
    if (leaveSet) active_.erase(&cell);
}

void SnowFX::ReleaseAll() {
    for (Cell& cell : cells_) ReleaseCell(cell, true);
}

bool SnowFX::DrawCallback(void* user, engine::DrawVertex* vertices, engine::LitVertexRecord* second,
                          std::uint32_t capacity, std::uint32_t firstVertex, std::uint32_t* written) {
    return FillFlakes(static_cast<Cell*>(user), vertices, second, capacity, firstVertex, written);
}

// Writes as many whole flakes as the buffer holds and returns true when none are left. False asks
// for another call, with firstVertex telling where to resume. A capacity of 10 takes three flakes,
// 9 vertices.
bool SnowFX::FillFlakes(Cell* cell, engine::DrawVertex* buffer, engine::LitVertexRecord* second,
                        std::uint32_t capacity, std::uint32_t firstVertex, std::uint32_t* written) {
    if (written) *written = 0;
    if (!cell || !cell->owner || !buffer || !cell->flakes) return true;
    const SnowFX& fx = *cell->owner;
    const SharedTables& tables = Tables();
    // Bounded by the floors as well, since each flake reads its own entry there.
    const std::uint32_t count = std::min<std::uint32_t>(cell->flakeCount, static_cast<std::uint32_t>(cell->floors.size()));
    std::uint32_t index = firstVertex / 3;
    if (index >= count) return true;
    const bool lit = fx.cs_.lit != 0;
    if (lit && !second) return true;

    const float t = static_cast<float>(fx.time_) * 0.0001f;
    const float hy = cell->halfSize.y;
    // Pool heights run from -1 to 1, so a fall of 2 is the full cell height and the motion
    // repeats. Speed 80 over a half-height of 256 gives 2.5 after 8 seconds, which wraps to 0.5.
    const float fall = hy > 0.0f ? std::fmod(fx.cs_.fallSpeed * t / hy, 2.0f) : 0.0f;
    const float size = fx.particleScale_ * fx.flakeSize_;
    const float alpha = cell->fade * 255.0f;
    const std::int64_t swayBase = static_cast<std::int64_t>(fx.swayTurns_ * t * 256.0f);
    const float r = fx.cs_.swayRadius;
    std::uint32_t out = 0, records = 0;
    for (; index < count && out + 3 <= capacity; ++index) {
        const Flake& f = cell->flakes[index];
        float yy = f.y - fall;
        // One step is enough: the height starts at -1 or more and the fall is below 2.
        if (yy < -1.0f) yy += 2.0f;
        // The sway advances in 256ths of a turn, 128 per second at 180 degrees per second. The
        // random offset keeps flakes from swaying in unison. Cosine on x and sine on z make each
        // flake circle its column.
        const int phase = Wrap256(swayBase + tables.random[f.random]);
        const float cx = cell->centre.x + cell->halfSize.x * f.x + r * tables.sine[phase + 64];
        const float cz = cell->centre.z + cell->halfSize.z * f.z + r * tables.sine[phase];
        const float cy = cell->centre.y + hy * yy;
        // The flake's own random byte also serves as a fixed heading about the vertical axis, so
        // flakes face different ways.
        const float c = tables.sine[f.random + 64], s = tables.sine[f.random];
        float a = alpha;
        // Fades flakes in over the top fifth of the cell, so one that wraps from bottom to top
        // does not pop into view: a height of 0.8 gives half the alpha, and 0.6 or less gives all
        // of it.
        const float top = (1.0f - yy) * 2.5f;
        // A flake below its floor is still written, fully transparent, which keeps three vertices
        // per flake and the resume index valid.
        if (cy < cell->floors[index]) a = 0.0f;
        else if (top < 1.0f) a = alpha * top;
        const std::uint32_t word = fx.packedColour_ | static_cast<std::uint32_t>(std::clamp(a, 0.0f, 255.0f)) << 24;
        const std::uint32_t vertexColour = lit ? 0u : word;
        engine::DrawVertex* v = buffer + out;
        // A single triangle with texture coordinates up to 2 encloses the whole 0 to 1 texture
        // square, so a flake needs three vertices instead of a quad's four.
        v[0] = {cx - size * c, cy + size, cz - size * s, vertexColour, 0.0f, -1.0f};
        v[1] = {cx - size * c, cy - size, cz - size * s, vertexColour, 0.0f, 1.0f};
        v[2] = {cx + size * c, cy - size, cz + size * s, vertexColour, 2.0f, 1.0f};
        if (lit) {
            // When lit, the colour and alpha travel in one record per flake, and the vertices
            // themselves carry 0.
            second[records++] = {{cx, cy, cz}, word, fx.cs_.colour.x, fx.cs_.colour.y, fx.cs_.colour.z};
        }
        out += 3;
    }
    if (written) *written = out;
    return index >= count;
}
