// The host's scene-effect state: tints, sizes, group and layer states, height grids, image pixels, world
// data blocks and world planes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/HostClient.h"
#include "host/SoftwareFramebuffer.h"

namespace host {

// Each output may be null, so a caller can ask for a single channel.
engine::LTRESULT HostClient::QueryObjectTint(engine::HOBJECT object, float* r, float* g, float* b, float* a) {
    const HostObject* o = host_.Object(object);
    if (!o) return engine::LT_INVALIDPARAMS;
    float* out[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i)
        if (out[i]) *out[i] = o->tint[i];
    return engine::LT_OK;
}

// Values are stored unclamped; DrawGrids limits the alpha to 0..1 when it uses it.
engine::LTRESULT HostClient::ChangeObjectTint(engine::HOBJECT object, float r, float g, float b, float a) {
    HostObject* o = host_.Object(object);
    if (!o) return engine::LT_INVALIDPARAMS;
    o->tint[0] = r;
    o->tint[1] = g;
    o->tint[2] = b;
    o->tint[3] = a;
    return engine::LT_OK;
}

// For a height grid the size is its full extent in x and z, and in y the rise of a cell of height
// 127.
engine::LTRESULT HostClient::ChangeObjectSize(engine::HOBJECT object, const engine::LTVector& size) {
    HostObject* o = host_.Object(object);
    if (!o) return engine::LT_INVALIDPARAMS;
    o->size = size;
    return engine::LT_OK;
}

// The map keeps the latest state of a group, while stateLog keeps the order of changes, shared
// with the layers. Turning group 3 on adds "group 3 1", even when it was already on.
engine::LTRESULT HostClient::ChangeGroupState(std::uint32_t group, bool on) {
    groupStates[group] = on;
    stateLog.push_back("group " + std::to_string(group) + (on ? " 1" : " 0"));
    return engine::LT_OK;
}

engine::LTRESULT HostClient::ChangeLayerState(std::uint8_t layer, bool on) {
    layerStates[layer] = on;
    // The 8-bit layer is promoted to int by to_string, so layer 7 is logged as the number 7 and
    // not as a character.
    stateLog.push_back("layer " + std::to_string(layer) + (on ? " 1" : " 0"));
    return engine::LT_OK;
}

// Turns the object into a height grid or rebuilds an existing one. Heights, mask and palette start
// afresh, while texture, environment map, shader, reflection and texturing values stay as they
// were.
engine::LTRESULT HostClient::BuildHeightGrid(engine::HOBJECT grid, std::uint32_t width, std::uint32_t height,
                                             std::uint32_t flags, const std::uint8_t* validMask) {
    HostObject* o = host_.Object(grid);
    if (!o || width == 0 || height == 0) return engine::LT_INVALIDPARAMS;
    // Multiplied in 64 bits, because 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
    // The check comes before any change, so a refused size leaves an earlier grid intact.
    if (std::uint64_t(width) * height > maxGridCells) return engine::LT_OUTOFMEMORY;
    const std::size_t cells = std::size_t(width) * height;
    o->heightGrid = true;
    o->grid.width = width;
    o->grid.height = height;
    o->grid.flags = flags;
    o->grid.heights.assign(cells, 0);
    o->grid.valid.clear();
    // The mask is copied, so the caller keeps its own. It must hold width x height bytes, one per
    // cell; without a mask the list stays empty.
    if (validMask) o->grid.valid.assign(validMask, validMask + cells);
    for (auto& entry : o->grid.palette) entry = engine::LTRGBColor();
    return engine::LT_OK;
}

namespace {
// Gate for the other grid calls: an object without the heightGrid mark, which BuildHeightGrid
// sets, counts as invalid just like an unknown handle.
HostObject* Grid(EngineHost& host, engine::HOBJECT object) {
    HostObject* o = host.Object(object);
    return o && o->heightGrid ? o : nullptr;
}
} // namespace

engine::LTRESULT HostClient::ChangeHeightGridTexture(engine::HOBJECT grid, const char* name) {
    HostObject* o = Grid(host_, grid);
    if (!o) return engine::LT_INVALIDPARAMS;
    // A null name clears the texture.
    o->grid.texture = name ? name : "";
    return engine::LT_OK;
}

engine::LTRESULT HostClient::ChangeHeightGridEnvMap(engine::HOBJECT grid, const char* name) {
    HostObject* o = Grid(host_, grid);
    if (!o) return engine::LT_INVALIDPARAMS;
    o->grid.envMap = name ? name : "";
    return engine::LT_OK;
}

engine::LTRESULT HostClient::ChangeHeightGridReflection(engine::HOBJECT grid, engine::HTEXTURE texture, float scale) {
    HostObject* o = Grid(host_, grid);
    if (!o) return engine::LT_INVALIDPARAMS;
    o->gridReflection = texture;
    o->gridReflectionScale = scale;
    return engine::LT_OK;
}

engine::LTRESULT HostClient::ChangeHeightGridTexturing(engine::HOBJECT grid, float panX, float panY, float scaleX,
                                                       float scaleY, float fifth, float sixth) {
    HostObject* o = Grid(host_, grid);
    if (!o) return engine::LT_INVALIDPARAMS;
    const float values[6] = {panX, panY, scaleX, scaleY, fifth, sixth};
    // The six values are kept in parameter order: pan x and y, scale x and y, then the last two.
    std::copy(values, values + 6, o->gridTexturing);
    return engine::LT_OK;
}

// Hands out pointers into the object's own storage, not copies, so what the caller writes to
// heights or palette is what DrawGrids draws next. Heights lie row by row, width cells to a row. A
// later BuildHeightGrid may move them, so the pointer must be fetched again after it.
engine::LTRESULT HostClient::QueryHeightGridData(engine::HOBJECT grid, std::int8_t** heights, std::uint32_t* width,
                                                 std::uint32_t* height, engine::LTRGBColor** palette) {
    HostObject* o = Grid(host_, grid);
    if (!o || o->grid.heights.empty()) return engine::LT_INVALIDPARAMS;
    if (heights) *heights = o->grid.heights.data();
    if (width) *width = o->grid.width;
    if (height) *height = o->grid.height;
    if (palette) *palette = o->grid.palette;
    return engine::LT_OK;
}

engine::LTRESULT HostClient::ChangeHeightGridShader(engine::HOBJECT grid, std::int32_t shader) {
    HostObject* o = Grid(host_, grid);
    if (!o) return engine::LT_INVALIDPARAMS;
    o->grid.shader = shader;
    return engine::LT_OK;
}

// Gives the caller its own copy of the pixels, to be handed back through ReleaseImagePixels. An
// image without pixels counts as not found, and the outputs are written only on success.
engine::LTRESULT HostClient::ReadImagePixels(const char* name, std::uint32_t* width, std::uint32_t* height,
                                             std::uint8_t** pixels) {
    if (!name || !width || !height || !pixels) return engine::LT_INVALIDPARAMS;
    auto it = images.find(name);
    if (it == images.end() || it->second.pixels.empty()) return engine::LT_NOTFOUND;
    const Image& image = it->second;
    auto* copy = new std::uint8_t[image.pixels.size()];
    std::memcpy(copy, image.pixels.data(), image.pixels.size());
    *width = image.width;
    *height = image.height;
    *pixels = copy;
    // Counts copies not yet handed back.
    ++imagesOut;
    return engine::LT_OK;
}

void HostClient::ReleaseImagePixels(std::uint8_t* pixels) {
    if (!pixels) return;
    // Matches the new[] in ReadImagePixels, so the pointer must come from there.
    delete[] pixels;
    // The test keeps the unsigned count from wrapping below 0.
    if (imagesOut) --imagesOut;
}

// The block must match in both index and tag. The caller gets a pointer to the stored bytes, not a
// copy, so it holds only while the entry in dataBlocks is left unchanged.
engine::LTRESULT HostClient::GetWorldDataBlock(std::uint32_t index, std::uint32_t tag, const std::uint8_t** data,
                                               std::uint32_t* size) {
    auto it = dataBlocks.find(index);
    if (it == dataBlocks.end() || it->second.tag != tag || !data || !size) return engine::LT_NOTFOUND;
    it->second.out = true;
    *data = it->second.bytes.data();
    *size = static_cast<std::uint32_t>(it->second.bytes.size());
    return engine::LT_OK;
}

// Clears the mark and keeps the bytes, so the block can be fetched again. The mark is not a count:
// one call clears it however often the block was fetched.
engine::LTRESULT HostClient::FreeWorldDataBlock(std::uint32_t index, std::uint32_t tag) {
    auto it = dataBlocks.find(index);
    if (it == dataBlocks.end() || it->second.tag != tag) return engine::LT_NOTFOUND;
    it->second.out = false;
    return engine::LT_OK;
}

// Lists the planes whose boxes overlap the box of centre plus and minus halfSize. Touching counts:
// centre x 0 with half size 5 meets a box that starts at x 5. The count is the number of ids
// written, so it stops at max and does not show that more planes matched.
engine::LTRESULT HostClient::QueryBoxPlanes(const engine::LTVector& centre, const engine::LTVector& halfSize,
                                            std::uint32_t* ids, std::uint32_t max, std::uint32_t* count) {
    if (!count || (max && !ids)) return engine::LT_INVALIDPARAMS;
    *count = 0;
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const BoxPlane& p = planes[i];
        const bool overlaps = p.boxMin.x <= centre.x + halfSize.x && p.boxMax.x >= centre.x - halfSize.x &&
                              p.boxMin.y <= centre.y + halfSize.y && p.boxMax.y >= centre.y - halfSize.y &&
                              p.boxMin.z <= centre.z + halfSize.z && p.boxMax.z >= centre.z - halfSize.z;
        // Ids are the index plus 1, which keeps 0 free as an invalid id; QueryPlane takes the 1
        // off again.
        if (overlaps && *count < max) ids[(*count)++] = static_cast<std::uint32_t>(i + 1);
    }
    return engine::LT_OK;
}

engine::LTRESULT HostClient::QueryPlane(std::uint32_t plane, engine::WorldPlane* out) {
    if (!out || plane == 0 || plane > planes.size()) return engine::LT_INVALIDPARAMS;
    *out = planes[plane - 1].plane;
    return engine::LT_OK;
}

// Draws the height grids as seen by the camera, straight into the framebuffer. For each one it
// samples the cells, projects the samples to the screen and joins neighbours into flat-coloured
// triangles.
void HostClient::DrawGrids(engine::HOBJECT camera) {
    HostObject* cam = host_.Object(camera);
    if (!cam) return;
    SoftwareFramebuffer& fb = host_.Framebuffer();
    float left = float(cam->viewport.left), top = float(cam->viewport.top);
    float width = float(cam->viewport.right - cam->viewport.left),
          height = float(cam->viewport.bottom - cam->viewport.top);
    // A camera with an empty or inverted viewport draws to the whole framebuffer.
    if (width <= 0 || height <= 0) {
        left = top = 0;
        width = float(fb.Width());
        height = float(fb.Height());
    }
    // The three vectors below are the camera's axes in world space, worked out from a unit
    // quaternion. The identity rotation gives right (1, 0, 0), up (0, 1, 0) and forward (0, 0, 1).
    const engine::LTRotation& q = cam->rotation;
    const engine::LTVector right{1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z),
                                 2 * (q.x * q.z - q.w * q.y)};
    const engine::LTVector up{2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z),
                              2 * (q.y * q.z + q.w * q.x)};
    const engine::LTVector forward{2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x),
                                   1 - 2 * (q.x * q.x + q.y * q.y)};
    const float tx = std::tan(cam->fovX / 2), ty = std::tan(cam->fovY / 2);
    // Both tangents are divisors in the projection, so a field of view of 0 has to stop here.
    if (tx <= 0 || ty <= 0) return;
    // The cast is needed because the loop changes flag bits on the objects it visits.
    for (auto& [handle, o] : const_cast<std::map<engine::HOBJECT, HostObject>&>(host_.Objects())) {
        if (!o.heightGrid || o.grid.heights.empty()) continue;
        // Bit 0x1 decides whether the grid is drawn, and bit 0x10 is set or cleared to match. It
        // is set even if the whole grid then lies behind the camera.
        if (!(o.flags[0] & 1)) {
            o.flags[0] &= ~0x10u;
            continue;
        }
        o.flags[0] |= 0x10u;
        // At most 24 x 24 samples of the grid at their cells' heights (the last row and column included), joined
        // into a surface: each quad of four neighbouring samples is two triangles of its first sample's colour.
        const std::uint32_t stepX = std::max(1u, o.grid.width / 24), stepZ = std::max(1u, o.grid.height / 24);
        std::vector<std::uint32_t> rows, columns;
        for (std::uint32_t r = 0; r < o.grid.height; r += stepZ) rows.push_back(r);
        // Keeps the grid's far edge. With 100 rows the step is 4 and the loop ends at 96, so 99 is
        // added; without it the surface would stop short.
        if (rows.back() != o.grid.height - 1) rows.push_back(o.grid.height - 1);
        for (std::uint32_t c = 0; c < o.grid.width; c += stepX) columns.push_back(c);
        if (columns.back() != o.grid.width - 1) columns.push_back(o.grid.width - 1);
        // Clamped first so that the product fits a byte; 0.5 gives 127.
        const std::uint8_t alpha = std::uint8_t(std::clamp(o.tint[3], 0.0f, 1.0f) * 255);
        struct Sample {
            // Stays false for a sample too close to or behind the camera, whose vertex is then not
            // usable.
            bool seen = false;
            engine::PrimVertex v;
        };
        std::vector<Sample> samples(rows.size() * columns.size());
        for (std::size_t ri = 0; ri < rows.size(); ++ri) {
            for (std::size_t ci = 0; ci < columns.size(); ++ci) {
                const std::uint32_t r = rows[ri], c = columns[ci];
                const std::int8_t h = o.grid.heights[std::size_t(r) * o.grid.width + c];
                // Runs from 0 at the first column to 1 at the last, so the grid is centred on the
                // object's position. A single column sits in the middle, which also avoids
                // dividing by 0.
                const float u = o.grid.width > 1 ? float(c) / float(o.grid.width - 1) : 0.5f;
                const float w = o.grid.height > 1 ? float(r) / float(o.grid.height - 1) : 0.5f;
                const engine::LTVector p{o.position.x + (u - 0.5f) * o.size.x,
                                         o.position.y + float(h) / 127.0f * o.size.y,
                                         o.position.z + (w - 0.5f) * o.size.z};
                const engine::LTVector d{p.x - cam->position.x, p.y - cam->position.y, p.z - cam->position.z};
                // Depth along the view direction. The limit on the next line keeps the divisions
                // below away from 0 and from points behind the camera.
                const float z = d.x * forward.x + d.y * forward.y + d.z * forward.z;
                if (z <= 0.01f) continue;
                const float x = d.x * right.x + d.y * right.y + d.z * right.z;
                const float y = d.x * up.x + d.y * up.y + d.z * up.z;
                Sample& sample = samples[ri * columns.size() + ci];
                sample.seen = true;
                // The ratio runs from -1 at the left edge to 1 at the right. In a viewport 640
                // wide starting at 0, a point straight ahead lands at 320.
                sample.v.x = left + (x / (z * tx) + 1) * 0.5f * width;
                // Flipped because up is positive in the world while rows count downwards on the
                // screen.
                sample.v.y = top + (1 - y / (z * ty)) * 0.5f * height;
                // Shifts the signed height to a palette index: -128 gives 0, 0 gives 128 and 127
                // gives 255.
                const engine::LTRGBColor colour = o.grid.palette[std::uint8_t(int(h) + 128)];
                sample.v.r = colour.r;
                sample.v.g = colour.g;
                sample.v.b = colour.b;
                sample.v.a = alpha;
            }
        }
        SoftwareFramebuffer::States states;
        states.depth = false;
        states.modulate = false;
        // Stops one short in both directions because a quad needs the next row and column. A grid
        // one cell wide or deep therefore draws nothing.
        for (std::size_t ri = 0; ri + 1 < rows.size(); ++ri) {
            for (std::size_t ci = 0; ci + 1 < columns.size(); ++ci) {
                const Sample& a = samples[ri * columns.size() + ci];
                const Sample& b = samples[ri * columns.size() + ci + 1];
                const Sample& cc = samples[(ri + 1) * columns.size() + ci + 1];
                const Sample& e = samples[(ri + 1) * columns.size() + ci];
                // One unusable corner drops the whole quad; there is no clipping against the near
                // limit.
                if (!a.seen || !b.seen || !cc.seen || !e.seen) continue;
                // Copies, because neighbouring quads share these samples and need their original
                // colours. Alpha is the same for the whole grid and needs no copying.
                engine::PrimVertex vb = b.v, vc = cc.v, ve = e.v;
                for (engine::PrimVertex* v : {&vb, &vc, &ve}) {
                    v->r = a.v.r;
                    v->g = a.v.g;
                    v->b = a.v.b;
                }
                fb.DrawTriangle(a.v, vb, vc, nullptr, states);
                fb.DrawTriangle(a.v, vc, ve, nullptr, states);
            }
        }
    }
}

} // namespace host
