// The walkability-map tool: loads the walkability bitmap ("..\\Maps\\<name>_mono.bmp", a 4-bit palettised
// BMP, one pixel per 100 x 100 cell, row 0 the bottom row) and the adjust file ("<name>_mono.adj", marker
// points per cell) of each map the player enters while "RenderAStar" is on, draws the cells around the
// local player as debug lines every frame, and writes both files back every 30 seconds of engine time and
// when it is destroyed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/LTTypes.h"
#include "scene/AdjustPoint.h"
#include "scene/WalkGrid.h"

struct FIBITMAP;
struct MapTemplate;

class CAStarTools {
public:
    static constexpr std::int32_t kFirstLineId = 10000;
    static constexpr float kSaveInterval = 30.0f;

    CAStarTools();  // starts the image library
    ~CAStarTools(); // a last Save, then frees the bitmap and stops the image library
    CAStarTools(const CAStarTools&) = delete;
    CAStarTools& operator=(const CAStarTools&) = delete;

    // Loads the walkability map of the map (named by the last component of its name text); false when
    // the name has no folder separator, the bitmap is not 4 bits per pixel or the grid cannot be made.
    bool LoadMap(const MapTemplate* map);
    // Loads the bitmap, or makes a blank one of the size in cells (grey palette, every index 0), and
    // builds the grid from it.
    bool LoadWalkBitmap(int width, int height);
    // Reads the adjust file through the engine's resource files; false (console warning) when it cannot.
    bool LoadAdjustFile(const std::string& path);
    // Per frame: the periodic save, then redraws the lattice when the player entered another cell.
    void Render();
    // Writes the bitmap and the adjust file (each through a temporary file and a rename).
    void Save();

    // Reads adjust records into `points` (emptied first): a 32-bit count, then up to that many 12-byte
    // records, no more than the bytes hold; a second record of a cell is dropped.
    static void ParseAdjust(const std::vector<std::uint8_t>& file, std::map<std::int32_t, AdjustPoint>& points);
    // The bytes Save writes for the points.
    static std::vector<std::uint8_t> FormatAdjust(const std::map<std::int32_t, AdjustPoint>& points);
    // The file name part of a map name text: after its last '/', else after its last '\\', else empty.
    static std::string MapFileName(const std::string& mapName);

    bool IsLoaded() const { return loaded_; }
    const WalkGrid& Grid() const { return grid_; }
    const std::map<std::int32_t, AdjustPoint>& AdjustPoints() const { return adjust_; }
    const std::string& BitmapPath() const { return bitmapPath_; }
    const std::string& AdjustPath() const { return adjustPath_; }
    // Lines of the last redraw.
    std::int32_t LinesDrawn() const { return linesDrawn_; }

private:
    void FreeBitmap();
    // The walk value of bitmap pixel (x, z); 0 outside the bitmap.
    std::uint8_t PixelValue(int x, int z) const;
    void AddLine(const engine::LTVector& from, const engine::LTVector& to, std::uint8_t red, std::uint8_t green,
                 std::uint8_t blue);

    bool loaded_ = false;
    WalkGrid grid_;
    FIBITMAP* bitmap_ = nullptr;
    std::string bitmapPath_;
    std::string adjustPath_;
    std::map<std::int32_t, AdjustPoint> adjust_;
    float lastSave_ = 0.0f;

    // Drawing state, kept from frame to frame and across maps.
    bool drawn_ = false;
    int lastCellX_ = 0;
    int lastCellZ_ = 0;
    engine::LTVector lattice_[10][10] = {};
    float lastHitHeight_ = 0.0f;
    std::int32_t linesDrawn_ = 0;
};

// The one tool, made on first use.
CAStarTools& CAStarTools_Instance();
// Destroys the tool when it exists (its last save); at engine shut-down.
void CAStarTools_Destroy();
