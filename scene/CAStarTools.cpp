/*
 * Loads a map's walkability bitmap and its marker points, shows the cells around the player as
 * coloured debug lines, and writes both files back. Loading copies each pixel's palette value into
 * the grid and fills the marker map from the adjust file. Rendering reads the values from the
 * bitmap itself, redraws when the player enters another cell, and saves at an interval;
 * destruction saves once more. Bitmap, grid and markers share one cell numbering, x + z * width,
 * so they have to come from the same map.
 */
#include "scene/CAStarTools.h"

#include <FreeImage.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "datalayer/MapTemplate.h"
#include "hudlib/HUDManager.h"
#include "platform/Format.h"
#include "platform/PathResolver.h"
#include "scene/DebugLineSet.h"
#include "scene/PlayerMgr.h"
#include "scene/SegmentTraces.h"
#include "shell/EngineInterfaces.h"

namespace {

// A cell index and two floats of 4 bytes each; the records follow a 4-byte count.
constexpr std::size_t kAdjustRecordSize = 12;

struct Colour {
    std::uint8_t r, g, b;
};

// By walk value / 16.
constexpr Colour kWalkColours[16] = {
    {255, 0, 0},   {0, 0, 0},     {0, 0, 0},     {0, 0, 0},     {0, 0, 0},     {0, 0, 0},     {0, 0, 0},   {0, 0, 0},
    {136, 0, 255}, {0, 136, 255}, {0, 255, 136}, {255, 255, 0}, {255, 0, 136}, {255, 136, 0}, {0, 0, 255}, {0, 255, 0},
};

// Reads little-endian, whatever the host's byte order: 10 27 00 00 (hex) gives 10000. Bytes past
// the end count as zero, so a short buffer is no error here.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        if (at + i < b.size()) v |= std::uint32_t(b[at + i]) << (8 * i);
    return v;
}

// memcpy carries the bit pattern over into the float; a pointer cast would break the aliasing
// rules.
float ReadF32(const std::vector<std::uint8_t>& b, std::size_t at) {
    const std::uint32_t bits = ReadU32(b, at);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutF32(std::vector<std::uint8_t>& b, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    PutU32(b, bits);
}

// Clears a read-only mark: the file becomes writable by its owner.
void MakeWritable(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) ::chmod(path.c_str(), st.st_mode | S_IWUSR);
}

// A file that exists and is marked read-only refuses to be overwritten, as on the original platform.
bool IsReadOnly(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

bool WriteUnlessReadOnly(const std::string& path, std::string_view data) {
    if (IsReadOnly(path)) return false;
    return platform::WriteFileAtomic(path, data);
}

void EngineConsole(const std::string& text) {
    if (g_pLTClient) g_pLTClient->ConsolePrint(text.c_str());
}

engine::LTVector Mid(const engine::LTVector& a, const engine::LTVector& b) {
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}

// Shared by the accessor and CAStarTools_Destroy. After a destroy the next access makes a new
// object, so a reference held from before must not be used.
std::unique_ptr<CAStarTools>& Holder() {
    static std::unique_ptr<CAStarTools> tools;
    return tools;
}

} // namespace

CAStarTools& CAStarTools_Instance() {
    std::unique_ptr<CAStarTools>& tools = Holder();
    if (!tools) tools = std::make_unique<CAStarTools>();
    return *tools;
}

void CAStarTools_Destroy() {
    Holder().reset();
}

CAStarTools::CAStarTools() {
    FreeImage_Initialise(FALSE);
}

// The order matters: Save still needs the bitmap and the markers, and the bitmap has to be
// unloaded before FreeImage is shut down.
CAStarTools::~CAStarTools() {
    Save();
    grid_.Free();
    FreeBitmap();
    FreeImage_DeInitialise();
}

void CAStarTools::FreeBitmap() {
    if (bitmap_) FreeImage_Unload(bitmap_);
    bitmap_ = nullptr;
}

// A backslash is looked for only when the name has no slash: worlds/field01 gives field01. A name
// without either gives an empty string, on which LoadMap gives up.
std::string CAStarTools::MapFileName(const std::string& mapName) {
    std::size_t cut = mapName.rfind('/');
    if (cut == std::string::npos) cut = mapName.rfind('\\');
    if (cut == std::string::npos) return std::string();
    return mapName.substr(cut + 1);
}

bool CAStarTools::LoadMap(const MapTemplate* map) {
    grid_.Free();
    FreeBitmap();
    loaded_ = false;
    if (!map) return false;
    const std::string name = MapFileName(map->name);
    if (name.empty()) return false;
    bitmapPath_ = "..\\Maps\\" + name + "_mono.bmp";
    // Cells are 100 units wide, with one more added so that the far edge has a cell: 5000 and 5050
    // both give 51. The size serves only when a new bitmap is made; an existing file brings its
    // own.
    const double width = std::floor(double(map->width) * 0.01 + 1.0);
    const double height = std::floor(double(map->depth) * 0.01 + 1.0);
    // A size beyond what an int holds cannot be allocated either.
    const auto toInt = [](double v) { return v >= 1.0 && v < 2147483647.0 ? static_cast<int>(v) : 0; };
    if (!LoadWalkBitmap(toInt(width), toInt(height))) return false;
    adjustPath_ = "..\\Maps\\" + name + "_mono.adj";
    // The result is not checked: a map without an adjust file still counts as loaded, just with no
    // markers.
    LoadAdjustFile(adjustPath_);
    loaded_ = true;
    return true;
}

bool CAStarTools::LoadWalkBitmap(int width, int height) {
    const std::string path = platform::PathResolver::Instance().Resolve(bitmapPath_);
    const bool exists = platform::FileExists(path);
    bitmap_ = exists ? FreeImage_Load(FIF_BMP, path.c_str(), 0) : nullptr;
    // A file that is there but cannot be read is refused rather than replaced by a blank map at the
    // next save.
    if (exists && !bitmap_) return false;
    if (bitmap_) {
        // Only 16-colour palette images are taken, because cell values are read through a palette
        // index below 16.
        if (FreeImage_GetBPP(bitmap_) != 4 || !FreeImage_GetPalette(bitmap_)) {
            FreeBitmap();
            return false;
        }
    } else {
        if (width <= 0 || height <= 0) return false;
        bitmap_ = FreeImage_AllocateT(FIT_BITMAP, width, height, 4, 0, 0, 0);
        if (!bitmap_) return false;
        RGBQUAD* palette = FreeImage_GetPalette(bitmap_);
        for (int i = 0; i < 16; ++i) {
            // Spreads the 16 indices evenly over a byte: 0 gives 0, 1 gives 17, 8 gives 136 and 15
            // gives 255.
            const BYTE grey = static_cast<BYTE>(i * 0x11);
            palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = grey;
            palette[i].rgbReserved = 0;
        }
    }
    const int w = static_cast<int>(FreeImage_GetWidth(bitmap_));
    const int h = static_cast<int>(FreeImage_GetHeight(bitmap_));
    if (!grid_.Init(w, h)) {
        FreeBitmap();
        return false;
    }
    // FreeImage counts rows from the bottom, so z = 0 is the lowest row of the picture.
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x) grid_.SetValue(x, z, PixelValue(x, z));
    return true;
}

// The value is the red part of the pixel's palette colour, not the index: index 8 of the grey
// palette above gives 136. Outside the bitmap, FreeImage_GetPixelIndex fails and the value is 0.
std::uint8_t CAStarTools::PixelValue(int x, int z) const {
    if (!bitmap_ || x < 0 || z < 0) return 0;
    BYTE index = 0;
    if (!FreeImage_GetPixelIndex(bitmap_, unsigned(x), unsigned(z), &index)) return 0;
    const RGBQUAD* palette = FreeImage_GetPalette(bitmap_);
    return palette && index < 16 ? palette[index].rgbRed : 0;
}

void CAStarTools::ParseAdjust(const std::vector<std::uint8_t>& file, std::map<std::int32_t, AdjustPoint>& points) {
    points.clear();
    const std::uint32_t count = ReadU32(file, 0);
    // The file's count is not taken beyond what the bytes hold: 40 bytes with a count of 5 give
    // (40 - 4) / 12 = 3 records. The test for under 4 bytes keeps the unsigned subtraction from
    // wrapping.
    const std::size_t present = file.size() < 4 ? 0 : (file.size() - 4) / kAdjustRecordSize;
    const std::size_t records = count < present ? count : present;
    for (std::size_t k = 0; k < records; ++k) {
        const std::size_t at = 4 + k * kAdjustRecordSize;
        AdjustPoint point;
        point.cellIndex = static_cast<std::int32_t>(ReadU32(file, at));
        point.offsetX = ReadF32(file, at + 4);
        point.offsetZ = ReadF32(file, at + 8);
        points.emplace(point.cellIndex, point); // the first record of a cell stays
    }
}

// Mirrors ParseAdjust byte for byte. The map's order writes the records by rising cell index,
// whatever order they were read in; two points make 4 + 2 * 12 = 28 bytes.
std::vector<std::uint8_t> CAStarTools::FormatAdjust(const std::map<std::int32_t, AdjustPoint>& points) {
    std::vector<std::uint8_t> out;
    out.reserve(4 + points.size() * kAdjustRecordSize);
    PutU32(out, static_cast<std::uint32_t>(points.size()));
    for (const auto& entry : points) {
        PutU32(out, static_cast<std::uint32_t>(entry.second.cellIndex));
        PutF32(out, entry.second.offsetX);
        PutF32(out, entry.second.offsetZ);
    }
    return out;
}

bool CAStarTools::LoadAdjustFile(const std::string& path) {
    // Cleared before the file is opened, so a failed load cannot leave the markers of the previous
    // map.
    adjust_.clear();
    engine::ILTStream* stream = nullptr;
    if (!g_pLTClient || g_pLTClient->OpenResourceFile(path.c_str(), &stream) != engine::LT_OK || !stream) {
        EngineConsole(platform::FormatNarrow("Warring CAStarTools, Not Load Adjust File %s", path));
        return false;
    }
    std::uint32_t length = 0;
    stream->GetLen(&length);
    std::vector<std::uint8_t> file(length, 0);
    if (length > 0) stream->Read(file.data(), length);
    stream->Release();
    ParseAdjust(file, adjust_);
    return true;
}

void CAStarTools::Save() {
    if (bitmap_ && !bitmapPath_.empty()) {
        const std::string path = platform::PathResolver::Instance().Resolve(bitmapPath_);
        MakeWritable(path);
        // The image is encoded in memory first, so the file is touched only when encoding
        // succeeded. The acquired data belongs to the memory stream and has to be written before
        // the stream is closed.
        if (FIMEMORY* memory = FreeImage_OpenMemory(nullptr, 0)) {
            BYTE* data = nullptr;
            DWORD size = 0;
            if (FreeImage_SaveToMemory(FIF_BMP, bitmap_, memory, 0) && FreeImage_AcquireMemory(memory, &data, &size))
                platform::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(data), size));
            FreeImage_CloseMemory(memory);
        }
    }
    if (adjustPath_.empty()) return;
    const std::string path = platform::PathResolver::Instance().Resolve(adjustPath_);
    const std::vector<std::uint8_t> bytes = FormatAdjust(adjust_);
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A first attempt that is refused or fails is followed by one more with the owner's write bit
    // set; only when that fails too is the message printed.
    if (WriteUnlessReadOnly(path, data)) return;
    MakeWritable(path);
    if (WriteUnlessReadOnly(path, data)) return;
    CHUDManager_Instance().DebugPrintf("Error, save file %s failed, is that file read-only?", adjustPath_);
}

void CAStarTools::AddLine(const engine::LTVector& from, const engine::LTVector& to, std::uint8_t red,
                          std::uint8_t green, std::uint8_t blue) {
    DebugLine line;
    line.start = from;
    line.end = to;
    line.red = red;
    line.green = green;
    line.blue = blue;
    line.alpha = 255;
    // Ids run on without gaps from kFirstLineId. Render removes old lines by counting over the
    // same range, so its lines have to be added through here.
    line.id = kFirstLineId + linesDrawn_;
    DebugLineSet_Instance().AddOrReplace(line);
    ++linesDrawn_;
}

void CAStarTools::Render() {
    if (!loaded_ || !g_pLTClient) return;
    const float now = g_pLTClient->GetEngineTime();
    // Comes before the player checks, so saving goes on while there is no player object to draw
    // around.
    if (now - lastSave_ > kSaveInterval) {
        lastSave_ = now;
        Save();
    }
    const engine::HOBJECT player = PlayerMgr_Instance().GetPlayerObject();
    if (player == engine::kNullObject) return;
    engine::LTVector position;
    if (g_pLTClient->QueryObjectPosition(player, &position) != engine::LT_OK) return;
    const double fx = double(position.x) * 0.01;
    const double fz = double(position.z) * 0.01;
    // A position no cell holds (not finite, or beyond an int) draws nothing.
    if (!(std::fabs(fx) < 2.0e7) || !(std::fabs(fz) < 2.0e7)) return;
    // The limit above also keeps the lattice arithmetic inside an int: (20000000 + 9) * 100 is
    // 2000000900.
    const int cx = static_cast<int>(fx);
    const int cz = static_cast<int>(fz);
    if (drawn_ && cx == lastCellX_ && cz == lastCellZ_) return;
    drawn_ = true;
    lastCellX_ = cx;
    lastCellZ_ = cz;

    for (int a = 0; a < 10; ++a) {
        for (int b = 0; b < 10; ++b) {
            engine::LTVector& p = lattice_[a][b];
            // Ten corners a side make 9 by 9 cells. For a player at x = 1234, cx is 12 and the
            // corners run from 700 to 1600: cells 7 to 15, five before the player's cell and three
            // after it.
            p.x = float((cx + a) * 100 - 500);
            p.z = float((cz + b) * 100 - 500);
            engine::RayHit hit;
            // Looks for ground within 100 units above and below the player's height. A corner
            // without a hit takes the last height found, which may stem from an earlier redraw;
            // the 10 units added lift the lines off the floor.
            if (TraceSegment({p.x, position.y + 100.0f, p.z}, {p.x, position.y - 100.0f, p.z}, &hit, 6, nullptr,
                             nullptr)) {
                p.y = hit.point.y + 10.0f;
                lastHitHeight_ = p.y;
            } else {
                p.y = lastHitHeight_;
            }
        }
    }

    DebugLineSet& lines = DebugLineSet_Instance();
    // Has to run before the counter is reset, as the counter tells which ids are still in the line
    // set.
    for (std::int32_t i = 0; i < linesDrawn_; ++i) lines.Remove(kFirstLineId + i);
    linesDrawn_ = 0;

    for (int r = 0; r < 10; ++r) {
        for (int k = 0; k < 9; ++k) {
            AddLine(lattice_[r][k], lattice_[r][k + 1], 136, 136, 136);
            AddLine(lattice_[k][r], lattice_[k + 1][r], 136, 136, 136);
        }
    }

    for (int a = 0; a < 9; ++a) {
        for (int b = 0; b < 9; ++b) {
            const engine::LTVector& p00 = lattice_[a][b];
            const engine::LTVector& p01 = lattice_[a][b + 1];
            const engine::LTVector& p10 = lattice_[a + 1][b];
            const engine::LTVector& p11 = lattice_[a + 1][b + 1];
            const int px = static_cast<int>(p00.x * 0.01f);
            const int pz = static_cast<int>(p00.z * 0.01f);
            const std::uint8_t value = PixelValue(px, pz);
            // A byte divided by 16 stays within 0 to 15, so the table needs no range check: 136
            // gives entry 8, 255 gives entry 15.
            const Colour c = kWalkColours[value / 16];
            // Value 0 is drawn as a diagonal cross, other values as an upright plus through the
            // edge midpoints. Both stay 20 units inside the cell, clear of the grey grid lines.
            if (value == 0) {
                AddLine({p00.x + 20, p00.y, p00.z + 20}, {p11.x - 20, p11.y, p11.z - 20}, c.r, c.g, c.b);
                AddLine({p01.x + 20, p01.y, p01.z - 20}, {p10.x - 20, p10.y, p10.z + 20}, c.r, c.g, c.b);
            } else {
                engine::LTVector left = Mid(p00, p01), right = Mid(p10, p11);
                left.x += 20;
                right.x -= 20;
                AddLine(left, right, c.r, c.g, c.b);
                engine::LTVector front = Mid(p00, p10), back = Mid(p01, p11);
                front.z += 20;
                back.z -= 20;
                AddLine(front, back, c.r, c.g, c.b);
            }
            // Cells outside the bitmap have no markers.
            if (px < 0 || pz < 0 || px >= grid_.Width() || pz >= grid_.Height()) continue;
            // The bounds test has to come first, because an x past the edge would name a cell of
            // the next row: with width 51, (51, 2) and (0, 3) both give 153.
            const auto marker = adjust_.find(px + pz * grid_.Width());
            if (marker == adjust_.end()) continue;
            // The corner plus 50 is the cell's centre, from which the offsets are measured: corner
            // 700 with offset 10 puts the marker at 760.
            const float mx = p00.x + 50 + marker->second.offsetX;
            const float mz = p00.z + 50 + marker->second.offsetZ;
            AddLine({mx, p00.y, mz}, {mx, p00.y + 100, mz}, 255, 255, 0);
        }
    }
}
