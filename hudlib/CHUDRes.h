// The HUD resources: the resource file "HUD\\HUDRes.xml" (a "Root" element naming the string table, the
// integer id table and the four style files), the style tables, the dynamic backgrounds and the fonts.
// Records keep their addresses for the life of the resources; windows hold pointers to them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDDynamicBG.h"
#include "hudlib/CHUDFontStyle.h"
#include "hudlib/CHUDSplitStyle.h"
#include "hudlib/HUDGeometry.h"

class CHUDFont;
class TiXmlDocument;
class TiXmlElement;

class CHUDRes {
public:
    CHUDRes();
    // Frees the style records, writes "Font.txt" and destroys the fonts.
    ~CHUDRes();
    CHUDRes(const CHUDRes&) = delete;
    CHUDRes& operator=(const CHUDRes&) = delete;

    // Reads and keeps the resource file and loads the string table it names. True only when the "Root"
    // element was found and the string table loaded.
    bool LoadResFile(const char* file);
    // Loads the id table (when named) and the four style files, once. 1 on success, 0 on failure.
    int InitRes();
    bool IsInitialised() const { return initialised_ != 0; }
    // Takes everything down to what a new instance holds: the style records, the dynamic backgrounds, the
    // fonts, the resource file and the string and id tables it loaded; the next LoadResFile and InitRes
    // start afresh. For a process that starts its HUD again from another resource tree: no window, text
    // block or feature may still hold a record or a font. No font report is written.
    void TakeDown();

    // Lookups: the record, or the kind's default (id 10000) for 10000 and every unknown id. A background
    // or split style loads its textures when it is first handed out here (a style no window uses never
    // loads its image files); a texture that cannot be loaded then is logged and the pieces draw without
    // it (a missing background item or state takes the first one's pieces, as when it is left out).
    const CHUDColorStyle* GetColorStyle(int id) const;
    const CHUDBGStyle* GetBGStyle(int id) const;
    const CHUDSplitStyle* GetSplitStyle(int id) const;
    const CHUDFontStyle* GetFontStyle(int id) const;
    // The "Normal" colour of the first block of the colour style found as above (0 without one).
    std::uint32_t GetColor(int id) const;

    bool HasDynamicBG(int id) const;
    // The dynamic background with loaded textures and one more reference, or null.
    const CHUDBGStyle* AcquireDynamicBG(int id);
    // Drops a reference; the textures go with the last one. Answers the remaining count.
    int ReleaseDynamicBG(const CHUDBGStyle* record);

    // The shared font of this (path, pixel size, italic, bold), made on first request; null when it
    // cannot be made. The render mode of the first request stays.
    CHUDFont* GetFontFace(const std::string& file, int pixelSize, bool italic, bool bold, std::uint8_t renderMode);

    // Per frame: every font purges once "FontUpdateFreq" minutes have passed since the last purge.
    void Update();
    void PurgeFonts();
    // Every font gives its glyph pages back (the texture device goes away); the font report is written
    // first, so it tells what the session used.
    void ReleaseFontPages();

    // The texture device goes away (the module unloads): every style piece lets go of its texture. A device
    // bound later (the module loaded again in the same process) gets the files loaded again into the same
    // records, which windows and features may still point at: a static style's when it is next handed out,
    // a held dynamic background's (whose file is noted here) when the textures are attached.
    void DetachTextures();
    void AttachTextures();

    // The loaders; 1 when the whole file was read, else 0 (records before a bad element stay).
    int LoadColorStyles(const char* file);
    int LoadBGStyles(const char* file);
    int LoadSplitStyles(const char* file);
    int LoadFontStyles(const char* file);

    // Reads the "FontUpdateFreq" minutes; false when the variable cannot be read. Default: 30.
    void SetFontUpdateFreqReader(std::function<bool(float&)> reader) { fontUpdateFreq_ = std::move(reader); }
    // Writes "Font.txt" in the client folder (also done by the destructor).
    void WriteFontReport() const;
    const std::vector<std::pair<std::string, CHUDFont*>>& GetFonts() const { return fonts_; }

    // Font sizes: the scaled size rounded up to 10, 12, 14, 16 or 20 pixels.
    static int BucketFontSize(int size, float scale);

private:
    // A background or split style whose textures are loaded when the style is first handed out. A part
    // that was a copy of the first one (left out or damaged in the file) takes the first one's loaded
    // pieces; a part whose own texture fails to load does the same.
    struct LazyBG {
        CHUDBGStyle style;
        std::string files[CHUDBGStyle::kItems];
        bool copied[CHUDBGStyle::kItems] = {};
        bool pending = true;
        // Items whose own file failed to load on the device bound then, with their own pieces: put back
        // when the textures are detached, so that the next device tries the file again.
        std::vector<std::pair<int, std::vector<CHUDStylePiece>>> failed;
    };
    struct LazySplit {
        CHUDSplitStyle style;
        std::string files[kHUDStateCount];
        bool copied[kHUDStateCount] = {};
        HUD_POSITION origins[kHUDStateCount]; // the first piece's place in the texture
        bool pending = true;
        std::vector<std::pair<int, std::vector<CHUDStylePiece>>> failed; // as LazyBG's
    };
    void LoadTextures(LazyBG& entry) const;
    void LoadTextures(LazySplit& entry) const;
    // The parts that failed on the last device take their own pieces back (see LazyBG::failed).
    template <typename Lazy, typename Parts>
    static void ForgetFailures(Lazy& entry, Parts& parts);
    // A static style's texture, loaded once for every style that names the file: the styles cut from one
    // image share its texture, so their pieces batch together.
    bool LoadPiecesTexture(int styleId, const std::string& file, CHUDStylePiece* pieces, int count,
                           const HUD_POSITION& offset) const;

    const TiXmlElement* ResElement(const char* name) const;
    bool ReadXml(const char* file, TiXmlDocument& doc, const TiXmlElement*& root) const;

    std::unique_ptr<TiXmlDocument> document_;
    const TiXmlElement* root_ = nullptr;
    std::int32_t initialised_ = 0;
    std::unordered_map<int, std::unique_ptr<CHUDColorStyle>> colorStyles_;
    std::unordered_map<int, std::unique_ptr<LazyBG>> bgStyles_;
    std::unordered_map<int, std::unique_ptr<LazySplit>> splitStyles_;
    std::unordered_map<int, std::unique_ptr<CHUDFontStyle>> fontStyles_;
    std::unordered_map<int, std::unique_ptr<CHUDDynamicBG>> dynamicBGs_;
    const CHUDColorStyle* defaultColor_ = nullptr;
    const CHUDBGStyle* defaultBG_ = nullptr; // a dynamic background's record when the default is dynamic
    LazyBG* defaultLazyBG_ = nullptr;        // else the static default
    LazySplit* defaultSplit_ = nullptr;
    const CHUDFontStyle* defaultFont_ = nullptr;
    std::vector<std::pair<std::string, CHUDFont*>> fonts_;

    struct DetachedPieces {
        CHUDStylePiece* pieces;
        int count;
        std::string file;
    };
    std::vector<DetachedPieces> detached_;
    // The static styles' textures by file, each loaded once (on the device bound when it was loaded).
    mutable std::unordered_map<std::string, HUDTexture> styleTextures_;

    std::function<bool(float&)> fontUpdateFreq_;
    bool fontReportWritten_ = false; // by ReleaseFontPages, and no font made since
    bool purgeClockStarted_ = false;
    std::uint32_t purgeStart_ = 0;
};

CHUDRes& CHUDRes_Instance();

// A piece's width and height at the HUD scale, each rounded.
HUD_SIZE GetScaledRectSize(const CHUDStylePiece& piece);
