/*
 * Reads the HUD's colour, background, split and font styles from the XML files named in one
 * resource document and hands out records by id, falling back to the default style. LoadResFile
 * has to parse that document before InitRes loads the tables. Colour and font styles are ready
 * once read; static backgrounds and split styles load their textures at the first lookup, while
 * dynamic backgrounds are counted through acquire and release. DetachTextures and AttachTextures
 * drop and restore textures without moving the records, so pointers to them stay valid. TakeDown
 * destroys the records and returns to the state before LoadResFile.
 */
#include "hudlib/CHUDRes.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include <tinyxml.h>

#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDFontManager.h"
#include "hudlib/CHUDTextureRegistry.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDebugLog.h"
#include "hudlib/HUDFileReader.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDResIDTable.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTextureService.h"
#include "platform/AsciiCase.h"
#include "platform/Clock.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "platform/PathResolver.h"
#include "platform/XmlParseText.h"

namespace {

// File names in the resource and style files are used after this prefix (empty: the client folder).
const char kResFolderPrefix[] = "";

// An integer attribute: false when absent; text that is not a number reads as 0.
bool IntAttr(const TiXmlElement* e, const char* name, int& value) {
    return e->Attribute(name, &value) != nullptr;
}

// An absent attribute reads as 0, which makes the optional flags of the style files default to
// off.
int OptionalInt(const TiXmlElement* e, const char* name) {
    int value = 0;
    IntAttr(e, name, value);
    return value;
}

// Accepts a null element, so callers can pass a child lookup straight in. The text must begin with
// "0x": "0xFF00FF00" is read, "FF00FF00" is refused. On failure the output keeps its value.
bool ReadColor(const TiXmlElement* e, std::uint32_t& color) {
    const char* text = e ? e->Attribute("color") : nullptr;
    unsigned int value = 0;
    if (!text || std::sscanf(text, "0x%x", &value) != 1) return false;
    color = value;
    return true;
}

// Stops at the first missing attribute, so a failed read may leave the piece partly filled;
// callers must not use it then.
bool ReadPiece(const TiXmlElement* e, CHUDStylePiece& piece) {
    return e && IntAttr(e, "x", piece.x) && IntAttr(e, "y", piece.y) && IntAttr(e, "width", piece.width) &&
           IntAttr(e, "height", piece.height);
}

// One colour block; invalid without a readable "Normal" colour.
bool ReadColorBlock(const TiXmlElement* block, std::uint32_t (&colors)[kHUDStateCount]) {
    if (!block || !ReadColor(block->FirstChildElement(kHUDStateNames[kHUDStateNormal]), colors[kHUDStateNormal])) {
        return false;
    }
    // Each state falls back to the normal colour by itself, so a block may list just the states
    // that differ.
    for (int state = 1; state < kHUDStateCount; ++state) {
        if (!ReadColor(block->FirstChildElement(kHUDStateNames[state]), colors[state])) {
            colors[state] = colors[kHUDStateNormal];
        }
    }
    return true;
}

// One background item without its texture: the file name and the seven pieces.
bool ReadBGItem(const TiXmlElement* item, std::string& file, CHUDStylePiece (&pieces)[kHUDStateCount]) {
    // A false answer leaves both outputs untouched, because nothing is written until the texture
    // name and the normal piece have been read.
    if (!item) return false;
    const char* texture = item->Attribute("texturefile");
    if (!texture) return false;
    CHUDStylePiece normal;
    if (!ReadPiece(item->FirstChildElement(kHUDStateNames[kHUDStateNormal]), normal)) return false;
    pieces[kHUDStateNormal] = normal;
    for (int state = 1; state < kHUDStateCount; ++state) {
        // Read into a fresh piece, so that a state with, say, x but no width takes the whole
        // normal piece and not a mixture of both.
        CHUDStylePiece piece;
        pieces[state] = ReadPiece(item->FirstChildElement(kHUDStateNames[state]), piece) ? piece : normal;
    }
    file = texture;
    return true;
}

// With coords false the texture coordinates already in the pieces are kept. Texture 0 clears the
// handles.
void SetPiecesTexture(CHUDStylePiece* pieces, int count, HUDTexture texture, int width, int height, bool coords) {
    for (int i = 0; i < count; ++i) {
        if (coords) pieces[i].ComputeCoords(width, height);
        pieces[i].texture = texture;
    }
}

// One split state: the nine pieces in order, each found among the siblings after the previous one, kept
// relative to the first; `file` and `origin` receive the texture file and the first piece's place in it.
bool ReadSplitState(const TiXmlElement* state, CHUDStylePiece (&pieces)[CHUDSplitStyle::kPieces], std::string& file,
                    HUD_POSITION& origin) {
    static const char* const kPieceNames[CHUDSplitStyle::kPieces] = {
        "Piece00", "Piece01", "Piece02", "Piece10", "Piece11", "Piece12", "Piece20", "Piece21", "Piece22"};
    if (!state) return false;
    const char* texture = state->Attribute("texturefile");
    if (!texture) return false;
    const TiXmlElement* e = nullptr;
    for (int i = 0; i < CHUDSplitStyle::kPieces; ++i) {
        // Null is never dereferenced here: ReadPiece refuses a null element, so the loop ends
        // before the next sibling is asked for.
        e = i == 0 ? state->FirstChildElement(kPieceNames[0]) : e->NextSiblingElement(kPieceNames[i]);
        if (!ReadPiece(e, pieces[i])) return false;
    }
    // The pieces are kept relative to the first; an offset that does not fit an int is a damaged state.
    for (const CHUDStylePiece& piece : pieces) {
        // Worked out in 64 bits because the difference of two ints can overflow: 2000000000 minus
        // -2000000000 is 4000000000, above the int maximum of 2147483647.
        const std::int64_t dx = std::int64_t{piece.x} - pieces[0].x, dy = std::int64_t{piece.y} - pieces[0].y;
        if (dx < INT32_MIN || dx > INT32_MAX || dy < INT32_MIN || dy > INT32_MAX) return false;
    }
    // Copied before the loop, since the first pass turns pieces[0] itself into (0, 0). With a
    // first piece at (100, 40), one at (108, 48) is kept as (8, 8), and LoadPiecesTexture adds the
    // origin back when it needs the place in the texture.
    origin = HUD_POSITION(pieces[0].x, pieces[0].y);
    for (CHUDStylePiece& piece : pieces) {
        piece.x -= origin.x;
        piece.y -= origin.y;
    }
    file = texture;
    return true;
}


// The default's own id and an unknown id both give the fallback, which is null when no default
// style was loaded.
template <typename Record>
const Record* FindOrDefault(const std::unordered_map<int, std::unique_ptr<Record>>& table, int id,
                            const Record* fallback) {
    if (id == kHUDDefaultStyleId) return fallback;
    auto it = table.find(id);
    return it == table.end() ? fallback : it->second.get();
}

// Stores the record unless its id is taken; answers the stored record or null.
int RecordId(const CHUDColorStyle& r) {
    return r.id;
}
int RecordId(const CHUDFontStyle& r) {
    return r.id;
}
int RecordId(const CHUDDynamicBG& r) {
    return r.style.id;
}
// Covers the lazily loaded records. The trailing return type removes this overload for records
// without a style member, such as CHUDColorStyle, which has its own overload above.
template <typename Lazy>
auto RecordId(const Lazy& r) -> decltype(r.style.id) {
    return r.style.id;
}

// A lazily loaded style: the record of the id, else the fallback (also for the default's own id).
template <typename Lazy>
Lazy* FindLazy(const std::unordered_map<int, std::unique_ptr<Lazy>>& table, int id, Lazy* fallback) {
    if (id == kHUDDefaultStyleId) return fallback;
    const auto it = table.find(id);
    return it == table.end() ? fallback : it->second.get();
}

// The first record of an id wins; a duplicate is destroyed and null is returned, so the callers
// leave their default pointer alone. Records live on the heap, so the returned pointer stays valid
// when the table grows.
template <typename Record>
Record* Store(std::unordered_map<int, std::unique_ptr<Record>>& table, std::unique_ptr<Record> record) {
    // Read before the move, after which record no longer holds the object.
    const int id = RecordId(*record);
    auto inserted = table.emplace(id, std::move(record));
    return inserted.second ? inserted.first->second.get() : nullptr;
}

// UTF-8 file name, ASCII letters lowered -> system code page.
std::string FontPath(const char* file) {
    // Lowering the case gives names that differ only in ASCII case the same path, so GetFontFace
    // can share one face between them.
    const std::wstring wide = platform::Utf8ToWide(platform::LowerAscii(std::string(kResFolderPrefix) + file));
    return platform::WideToMultiByteText(wide, platform::kCodePageSystem);
}

} // namespace

CHUDRes& CHUDRes_Instance() {
    static CHUDRes res;
    return res;
}

CHUDRes::CHUDRes() {
    // What the destructor uses must outlive the resources.
    platform::PathResolver::Instance();
    CHUDFontManager_Instance();
    CHUDTextureRegistry_Instance();
    HUDTextureService::Device();
    // Purge period used by Update unless another source is set: 30 minutes.
    fontUpdateFreq_ = [](float& minutes) {
        minutes = 30.0f;
        return true;
    };
}

CHUDRes::~CHUDRes() {
    colorStyles_.clear();
    bgStyles_.clear();
    splitStyles_.clear();
    fontStyles_.clear();
    dynamicBGs_.clear();
    // The report reads page counts from the fonts, so it has to be written before they are
    // deleted. It is skipped when ReleaseFontPages has already written it and no font was opened
    // since.
    if (!fontReportWritten_) WriteFontReport();
    for (auto& font : fonts_) delete font.second;
    fonts_.clear();
}

// Style pointers handed out earlier are invalid after this call. Unlike the destructor it writes
// no font report.
void CHUDRes::TakeDown() {
    HUDMarkChanged();
    styleTextures_.clear();
    colorStyles_.clear();
    bgStyles_.clear();
    splitStyles_.clear();
    fontStyles_.clear();
    dynamicBGs_.clear();
    // The default pointers refer to records in the tables just cleared, so they must not survive
    // them.
    defaultColor_ = nullptr;
    defaultBG_ = nullptr;
    defaultLazyBG_ = nullptr;
    defaultSplit_ = nullptr;
    defaultFont_ = nullptr;
    // These entries hold raw pointers to pieces inside the destroyed background records.
    detached_.clear();
    for (auto& font : fonts_) delete font.second;
    fonts_.clear();
    fontReportWritten_ = false;
    purgeClockStarted_ = false;
    purgeStart_ = 0;
    // root_ points into document_ and is dropped before it. InitRes then answers 0 until
    // LoadResFile has run again.
    root_ = nullptr;
    document_.reset();
    initialised_ = 0;
    HUDStringTable::Instance().Clear();
    HUDResIDTable::Instance().Clear();
}

// On success root points into doc, so doc must live as long as root is used. On failure root is
// null.
bool CHUDRes::ReadXml(const char* file, TiXmlDocument& doc, const TiXmlElement*& root) const {
    root = nullptr;
    if (!file) return false;
    std::string text;
    if (!HUDFileReader::ReadHUDFile(std::string(kResFolderPrefix) + file, text)) return false;
    // Without line and column bookkeeping (tab size 0): nothing here reads them, and they cost a walk over
    // the text behind every node.
    doc.SetTabSize(0);
    doc.Parse(platform::XmlParseText(text).c_str());
    if (doc.Error()) return false;
    root = doc.FirstChildElement("Root");
    return root != nullptr;
}

const TiXmlElement* CHUDRes::ResElement(const char* name) const {
    return root_ ? root_->FirstChildElement(name) : nullptr;
}

bool CHUDRes::LoadResFile(const char* file) {
    HUDMarkChanged();
    auto doc = std::make_unique<TiXmlDocument>();
    const TiXmlElement* root = nullptr;
    const bool read = ReadXml(file, *doc, root);
    // The new document replaces the old one even when reading failed, so no element of an earlier
    // file can be used by mistake. Moving the unique_ptr does not move the document itself, so
    // root stays valid.
    document_ = std::move(doc);
    root_ = read ? root : nullptr;
    if (!root_) return false;
    const TiXmlElement* strings = ResElement("StringTable");
    const char* stringFile = strings ? strings->Attribute("xmlfile") : nullptr;
    // The document stays loaded although false is returned; InitRes makes the same check again.
    if (!stringFile) return false;
    return LoadHUDStringTable((std::string(kResFolderPrefix) + stringFile).c_str()) != 0;
}

int CHUDRes::InitRes() {
    HUDMarkChanged();
    // A repeated call succeeds without reading anything until TakeDown resets the flag.
    if (initialised_) return 1;
    // Without the resource file, or with one of its elements missing, the HUD cannot start.
    if (!root_) return 0;
    const TiXmlElement* strings = ResElement("StringTable");
    const TiXmlElement* ids = ResElement("StringResID");
    if (!strings || !strings->Attribute("xmlfile") || !ids) return 0;
    // The StringResID element is required but its file is optional: without the attribute no id
    // table is loaded and start-up goes on.
    if (const char* idFile = ids->Attribute("xmlfile")) {
        if (!LoadHUDResIDTable((std::string(kResFolderPrefix) + idFile).c_str())) return 0;
    }
    struct Step {
        const char* element;
        int (CHUDRes::*load)(const char*);
    };
    static const Step kSteps[] = {{"ColorStyle", &CHUDRes::LoadColorStyles},
                                  {"BGStyle", &CHUDRes::LoadBGStyles},
                                  {"SplitStyle", &CHUDRes::LoadSplitStyles},
                                  {"FontStyle", &CHUDRes::LoadFontStyles}};
    // Stops at the first style file that is missing or fails. Tables filled before that keep their
    // records, but initialised_ stays unset.
    for (const Step& step : kSteps) {
        const TiXmlElement* e = ResElement(step.element);
        const char* file = e ? e->Attribute("xmlfile") : nullptr;
        if (!file || !(this->*step.load)(file)) return 0;
    }
    initialised_ = 1;
    return 1;
}

// A style without an id, or without a readable first colour block, fails the whole file. Later
// blocks are optional.
int CHUDRes::LoadColorStyles(const char* file) {
    TiXmlDocument doc;
    const TiXmlElement* root = nullptr;
    if (!ReadXml(file, doc, root)) return 0;
    for (const TiXmlElement* e = root->FirstChildElement("ColorStyle"); e; e = e->NextSiblingElement("ColorStyle")) {
        auto style = std::make_unique<CHUDColorStyle>();
        if (!IntAttr(e, "id", style->id)) return 0;
        const TiXmlElement* block = e->FirstChildElement("ItemColor");
        if (!ReadColorBlock(block, style->colors[0])) return 0;
        for (int b = 1; b < CHUDColorStyle::kBlocks; ++b) {
            // Blocks are matched by position. A damaged block takes the colours of block 0 and the
            // walk goes on to its next sibling; after the last sibling all remaining blocks are
            // copies.
            block = block ? block->NextSiblingElement("ItemColor") : nullptr;
            if (!ReadColorBlock(block, style->colors[b])) {
                std::copy(std::begin(style->colors[0]), std::end(style->colors[0]), std::begin(style->colors[b]));
            }
        }
        const CHUDColorStyle* stored = Store(colorStyles_, std::move(style));
        // style has been moved from by now, so the id is read from the stored record. A duplicate
        // gives null and cannot replace the default.
        if (stored && stored->id == kHUDDefaultStyleId) defaultColor_ = stored;
    }
    return 1;
}

// A missing id or an unusable first item fails the whole file; other items fall back to the first.
int CHUDRes::LoadBGStyles(const char* file) {
    TiXmlDocument doc;
    const TiXmlElement* root = nullptr;
    if (!ReadXml(file, doc, root)) return 0;
    for (const TiXmlElement* e = root->FirstChildElement("BGStyle"); e; e = e->NextSiblingElement("BGStyle")) {
        auto lazy = std::make_unique<LazyBG>();
        CHUDBGStyle& style = lazy->style;
        if (!IntAttr(e, "id", style.id)) return 0;
        const bool dynamic = OptionalInt(e, "dynamic") != 0;
        // Only the items are read here: a static style's textures load when it is first handed out, a
        // dynamic one's while it is held.
        const TiXmlElement* item = e->FirstChildElement("ItemBG");
        for (int i = 0; i < CHUDBGStyle::kItems; ++i) {
            if (i > 0) item = item ? item->NextSiblingElement("ItemBG") : nullptr;
            if (ReadBGItem(item, lazy->files[i], style.items[i])) continue;
            if (i == 0) return 0;
            // No texture is loaded yet, so this copies geometry. The copied mark makes
            // LoadTextures repeat the copy once the first item has its texture.
            std::copy(std::begin(style.items[0]), std::end(style.items[0]), std::begin(style.items[i]));
            // A dynamic background loads a texture for each item by its own file name, so a copied
            // item needs the name too.
            lazy->files[i] = lazy->files[0];
            lazy->copied[i] = true;
        }
        if (dynamic) {
            // Dynamic styles go into a table of their own, and the lazy record is discarded at the
            // end of the pass.
            auto dynamicBG = std::make_unique<CHUDDynamicBG>();
            dynamicBG->style = style;
            std::copy(std::begin(lazy->files), std::end(lazy->files), std::begin(dynamicBG->files));
            CHUDDynamicBG* stored = Store(dynamicBGs_, std::move(dynamicBG));
            if (stored && stored->style.id == kHUDDefaultStyleId) {
                defaultBG_ = &stored->style;
                // With a dynamic default GetBGStyle must not find a lazy entry to load; it then
                // returns defaultBG_ instead. Static and dynamic tables are separate, so if both
                // hold the default id, the one read last becomes the default.
                defaultLazyBG_ = nullptr;
            }
        } else {
            LazyBG* stored = Store(bgStyles_, std::move(lazy));
            if (stored && stored->style.id == kHUDDefaultStyleId) {
                defaultBG_ = &stored->style;
                defaultLazyBG_ = stored;
            }
        }
    }
    return 1;
}

// Loads a style part's texture (once for all the static styles naming the file) and sets it, with the
// texture coordinates, on its pieces (whose texture places are `offset` further on). False, with the pieces
// untouched, when the file cannot be loaded.
bool CHUDRes::LoadPiecesTexture(int styleId, const std::string& file, CHUDStylePiece* pieces, int count,
                                const HUD_POSITION& offset) const {
    const std::string path = std::string(kResFolderPrefix) + file;
    HUDTexture texture = 0;
    // Only successful loads are remembered, so another style naming a file that failed tries it
    // again.
    const auto known = styleTextures_.find(path);
    if (known != styleTextures_.end()) {
        texture = known->second;
    } else {
        texture = CHUDManager::LoadTexture(path);
        if (!texture) {
            HUDDebugLogWrite("Style %d: texture %s cannot be loaded", styleId, file);
            return false;
        }
        styleTextures_.emplace(path, texture);
    }
    const HUD_SIZE size = CHUDManager::GetTextureSize(texture);
    for (int i = 0; i < count; ++i) {
        CHUDStylePiece& piece = pieces[i];
        // ComputeCoords needs the piece's place in the texture, while drawing uses the place
        // relative to the first piece. With offset (100, 40), a piece at (8, 8) is computed at
        // (108, 48) and then set back to (8, 8).
        piece.x += offset.x;
        piece.y += offset.y;
        piece.ComputeCoords(size.width, size.height);
        piece.x -= offset.x;
        piece.y -= offset.y;
        piece.texture = texture;
    }
    return true;
}

// Clearing pending first means that a failed load is not tried again at every lookup;
// DetachTextures sets it again.
void CHUDRes::LoadTextures(LazyBG& entry) const {
    entry.pending = false;
    CHUDBGStyle& style = entry.style;
    const HUD_POSITION none(0, 0);
    // The first item comes first because others copy its finished pieces. If its file fails, its
    // pieces stay as they are and are copied in that state.
    LoadPiecesTexture(style.id, entry.files[0], style.items[0], kHUDStateCount, none);
    for (int i = 1; i < CHUDBGStyle::kItems; ++i) {
        if (!entry.copied[i]) {
            if (LoadPiecesTexture(style.id, entry.files[i], style.items[i], kHUDStateCount, none)) continue;
            // Drawn with the first item's pieces while this device lasts; its own are kept for the next one.
            const CHUDStylePiece* own = style.items[i];
            // The item's own pieces are saved before the copy below overwrites them, so
            // ForgetFailures can put them back.
            entry.failed.emplace_back(i, std::vector<CHUDStylePiece>(own, own + kHUDStateCount));
            entry.copied[i] = true;
        }
        std::copy(std::begin(style.items[0]), std::end(style.items[0]), std::begin(style.items[i]));
    }
}

// The normal state is required for each style, and a missing id or normal state fails the whole
// file.
int CHUDRes::LoadSplitStyles(const char* file) {
    TiXmlDocument doc;
    const TiXmlElement* root = nullptr;
    if (!ReadXml(file, doc, root)) return 0;
    for (const TiXmlElement* e = root->FirstChildElement("SplitStyle"); e; e = e->NextSiblingElement("SplitStyle")) {
        auto lazy = std::make_unique<LazySplit>();
        CHUDSplitStyle& style = lazy->style;
        if (!IntAttr(e, "id", style.id)) return 0;
        for (int state = 0; state < kHUDStateCount; ++state) {
            if (ReadSplitState(e->FirstChildElement(kHUDStateNames[state]), style.states[state], lazy->files[state],
                               lazy->origins[state])) {
                continue;
            }
            if (state == 0) return 0;
            // Also overwrites whatever a failed ReadSplitState had already written. The origin of
            // a copied state is not needed, since its texture is never loaded separately.
            std::copy(std::begin(style.states[0]), std::end(style.states[0]), std::begin(style.states[state]));
            lazy->copied[state] = true;
        }
        LazySplit* stored = Store(splitStyles_, std::move(lazy));
        if (stored && stored->style.id == kHUDDefaultStyleId) defaultSplit_ = stored;
    }
    return 1;
}

// Works as for backgrounds, with states in place of items and each state's origin as the offset.
// State 0 has to be loaded first, because copying it carries its texture and coordinates along.
void CHUDRes::LoadTextures(LazySplit& entry) const {
    entry.pending = false;
    CHUDSplitStyle& style = entry.style;
    LoadPiecesTexture(style.id, entry.files[0], style.states[0], CHUDSplitStyle::kPieces, entry.origins[0]);
    for (int state = 1; state < kHUDStateCount; ++state) {
        if (!entry.copied[state]) {
            if (LoadPiecesTexture(style.id, entry.files[state], style.states[state], CHUDSplitStyle::kPieces,
                                  entry.origins[state]))
                continue;
            entry.failed.emplace_back(
                state, std::vector<CHUDStylePiece>(std::begin(style.states[state]), std::end(style.states[state])));
            entry.copied[state] = true;
        }
        std::copy(std::begin(style.states[0]), std::end(style.states[0]), std::begin(style.states[state]));
    }
}

// Undoes the substitution made by LoadTextures: the part gets its own pieces back and is no longer
// marked as copied, so its file is tried again. Parts that were copies from the style file keep
// their mark.
template <typename Lazy, typename Parts>
void CHUDRes::ForgetFailures(Lazy& entry, Parts& parts) {
    for (auto& part : entry.failed) {
        std::copy(part.second.begin(), part.second.end(), std::begin(parts[part.first]));
        entry.copied[part.first] = false;
    }
    entry.failed.clear();
}

// Maps a scaled size to 10, 12, 14, 16 or 20. Size 13 at scale 1 gives 13.5, which is not below 13
// but is below 15, so 14 is chosen; size 17 gives 17.5 and falls through to 20. Small sizes all
// become 10.
int CHUDRes::BucketFontSize(int size, float scale) {
    // Compared as a float: a huge size from a style file must not be converted to an int.
    const float s = size * scale + 0.5f;
    static const int kSizes[] = {10, 12, 14, 16};
    for (int bucket : kSizes) {
        if (s < bucket + 1.0f) return bucket;
    }
    return 20;
}

int CHUDRes::LoadFontStyles(const char* file) {
    TiXmlDocument doc;
    const TiXmlElement* root = nullptr;
    if (!ReadXml(file, doc, root)) return 0;
    const float scale = CHUDManager_Instance().GetScaleFactor();
    // A style whose font cannot be opened (even through the system fonts and the "DefaultFont") takes the
    // font of the default style, else of the first style that opened one, with a warning; only a file of
    // which no font at all opens stops the HUD.
    struct Unopened {
        std::unique_ptr<CHUDFontStyle> style;
        std::string path;
        int pixelSize = 0;
        bool italic = false, bold = false;
        std::uint8_t renderMode = 0;
    };
    std::vector<Unopened> unopened;
    std::string fallback;
    for (const TiXmlElement* e = root->FirstChildElement("FontStyle"); e; e = e->NextSiblingElement("FontStyle")) {
        auto style = std::make_unique<CHUDFontStyle>();
        const char* fontFile = e->Attribute("file");
        int size = 0;
        // A missing id, file or size fails the whole file, unlike a font that cannot be opened.
        if (!IntAttr(e, "id", style->id) || !fontFile || !IntAttr(e, "size", size)) return 0;
        const std::string path = FontPath(fontFile);
        const int pixelSize = BucketFontSize(size, scale);
        const int antialias = OptionalInt(e, "antialiase");
        const bool italic = OptionalInt(e, "itialic") != 0, bold = OptionalInt(e, "bold") != 0;
        style->font = GetFontFace(path, pixelSize, italic, bold, static_cast<std::uint8_t>(antialias & 0xFF));
        style->shadow = OptionalInt(e, "shadow") != 0 ? 1 : 0;
        style->outline = OptionalInt(e, "outline") != 0 ? 1 : 0;
        style->shadowOffset = HUD_POSITION(OptionalInt(e, "shadow_x"), OptionalInt(e, "shadow_y"));
        style->renderMode = static_cast<std::uint8_t>(antialias & 0xFF);
        if (!style->font) {
            // Set aside until the whole file is read, because the style that supplies the fallback
            // font may come later.
            unopened.push_back({std::move(style), path, pixelSize, italic, bold, static_cast<std::uint8_t>(antialias & 0xFF)});
            continue;
        }
        // The first font that opens is taken, and the default style's font replaces it wherever it
        // stands in the file. Once the default's font is in, other styles no longer change it.
        if (fallback.empty() || style->id == kHUDDefaultStyleId) fallback = path;
        const CHUDFontStyle* stored = Store(fontStyles_, std::move(style));
        if (stored && stored->id == kHUDDefaultStyleId) defaultFont_ = stored;
    }
    // These styles are stored after those whose fonts opened, so for a shared id the record with
    // its own font wins.
    for (Unopened& u : unopened) {
        if (fallback.empty()) {
            const std::string line = platform::FormatNarrow(
                "Error, Font styles %s: no font can be opened (%s, the system fonts, the default font \"%s\"); "
                "the HUD cannot show text and the client stops",
                file, u.path, CHUDManager_Instance().GetDefaultFontName());
            HUDDebugLogWriteLine(line);
            CHUDManager_Instance().ConsolePrint((line + "\n").c_str());
            return 0;
        }
        const std::string line = platform::FormatNarrow("Warning, Font styles %s: style %d's font %s cannot be opened; it uses %s",
                                              file, u.style->id, u.path, fallback);
        HUDDebugLogWriteLine(line);
        CHUDManager_Instance().ConsolePrint((line + "\n").c_str());
        // Just the font file is replaced: the style keeps its own bucketed size, italic, bold and
        // render mode.
        u.style->font = GetFontFace(fallback, u.pixelSize, u.italic, u.bold, u.renderMode);
        if (!u.style->font) return 0;
        const CHUDFontStyle* stored = Store(fontStyles_, std::move(u.style));
        if (stored && stored->id == kHUDDefaultStyleId) defaultFont_ = stored;
    }
    return 1;
}

// Shares one face between styles that agree on file, pixel size, italic and bold. The render mode
// is not compared, so a shared face keeps the mode it was first opened with. Null means that the
// font could not be opened.
CHUDFont* CHUDRes::GetFontFace(const std::string& file, int pixelSize, bool italic, bool bold,
                               std::uint8_t renderMode) {
    for (auto& entry : fonts_) {
        CHUDFont* font = entry.second;
        if (entry.first == file && font->GetSize() == pixelSize && font->IsItalic() == italic &&
            font->IsBold() == bold) {
            return font;
        }
    }
    auto* font = new CHUDFont(file, pixelSize, italic, bold, renderMode);
    if (!font->IsInitialised()) {
        delete font;
        return nullptr;
    }
    // fonts_ owns the face from here on; the destructor and TakeDown delete it.
    fonts_.emplace_back(file, font);
    // A report written earlier does not list this font, so the destructor has to write a new one.
    fontReportWritten_ = false;
    return font;
}

const CHUDColorStyle* CHUDRes::GetColorStyle(int id) const {
    return FindOrDefault(colorStyles_, id, defaultColor_);
}
// The style records never move or change their geometry; handing one out the first time loads its
// textures into it, which is why these const lookups may load.
const CHUDBGStyle* CHUDRes::GetBGStyle(int id) const {
    // Dynamic ids are not in this table, so asking for one here gives the default; they have to be
    // fetched with AcquireDynamicBG.
    LazyBG* entry = FindLazy(bgStyles_, id, defaultLazyBG_);
    // Reached when the default is dynamic, whose textures are present only while it is held, or
    // when there is no default at all and null is returned.
    if (!entry) return defaultBG_;
    if (entry->pending) LoadTextures(*entry);
    return &entry->style;
}
const CHUDSplitStyle* CHUDRes::GetSplitStyle(int id) const {
    LazySplit* entry = FindLazy(splitStyles_, id, defaultSplit_);
    if (!entry) return nullptr;
    if (entry->pending) LoadTextures(*entry);
    return &entry->style;
}
const CHUDFontStyle* CHUDRes::GetFontStyle(int id) const {
    return FindOrDefault(fontStyles_, id, defaultFont_);
}

// The normal colour of the style's first block, or 0 when neither the id nor a default exists.
std::uint32_t CHUDRes::GetColor(int id) const {
    const CHUDColorStyle* style = GetColorStyle(id);
    return style ? style->colors[0][kHUDStateNormal] : 0;
}

bool CHUDRes::HasDynamicBG(int id) const {
    return dynamicBGs_.count(id) != 0;
}

// An unknown id gives null, not the default. Each successful call adds a reference that the caller
// gives back with ReleaseDynamicBG.
const CHUDBGStyle* CHUDRes::AcquireDynamicBG(int id) {
    HUDMarkChanged();
    auto it = dynamicBGs_.find(id);
    if (it == dynamicBGs_.end()) return nullptr;
    CHUDDynamicBG& bg = *it->second;
    // The first holder loads the textures; later ones share them and just raise the count.
    if (bg.references < 1) {
        HUDTexture loaded[CHUDBGStyle::kItems] = {};
        for (int i = 0; i < CHUDBGStyle::kItems; ++i) {
            loaded[i] = CHUDManager::LoadTexture(std::string(kResFolderPrefix) + bg.files[i]);
            if (!loaded[i]) {
                // Textures of the items before stay loaded nowhere else: give them back.
                for (int j = 0; j < i; ++j) {
                    CHUDManager::ReleaseTexture(loaded[j]);
                    SetPiecesTexture(bg.style.items[j], kHUDStateCount, 0, 0, 0, false);
                }
                // No reference was added, so the caller has nothing to release. coordsNeeded is
                // still unchanged, so a later attempt computes the coordinates it needs.
                return nullptr;
            }
            const HUD_SIZE size = CHUDManager::GetTextureSize(loaded[i]);
            SetPiecesTexture(bg.style.items[i], kHUDStateCount, loaded[i], size.width, size.height, bg.coordsNeeded);
        }
        // Cleared only after every item has loaded. The coordinates survive a release, so the next
        // load sets just the texture handles.
        bg.coordsNeeded = false;
    }
    ++bg.references;
    return &bg.style;
}

// Looks the record up by its id and returns the references left, or 0 for null or an id that is
// not dynamic.
int CHUDRes::ReleaseDynamicBG(const CHUDBGStyle* record) {
    HUDMarkChanged();
    if (!record) return 0;
    auto it = dynamicBGs_.find(record->id);
    if (it == dynamicBGs_.end()) return 0;
    CHUDDynamicBG& bg = *it->second;
    // The decrement yields the old count: going from 2 to 1 keeps the textures, going from 1 to 0
    // releases them.
    if (bg.references-- == 1) {
        for (auto& item : bg.style.items) {
            // All states of an item share one texture, loaded once, so it is released once through
            // the first piece.
            CHUDManager::ReleaseTexture(item[0].texture);
            SetPiecesTexture(item, kHUDStateCount, 0, 0, 0, false);
        }
    }
    return bg.references;
}

// The first call only starts the clock; fonts are purged when more than the period has passed
// since the last purge. A source that is missing or answers false gives a period of 0.
void CHUDRes::Update() {
    float minutes = 0.0f;
    if (!fontUpdateFreq_ || !fontUpdateFreq_(minutes)) minutes = 0.0f;
    const std::uint32_t now = platform::GetTickCountMs();
    if (!purgeClockStarted_) {
        purgeClockStarted_ = true;
        purgeStart_ = now;
    }
    // Fractions of a minute are cut off: 30.9 becomes 30, or 1800000 ms. The 64-bit product cannot
    // overflow for large minute values.
    const std::int64_t period = static_cast<std::int64_t>(static_cast<int>(minutes)) * 60000;
    // The unsigned difference stays right when the tick counter wraps: from 4294967196 to 100 it
    // is 200. With a period of 0, one elapsed millisecond is enough to purge.
    if (period >= static_cast<std::int64_t>(now - purgeStart_)) return;
    PurgeFonts();
    purgeStart_ = now;
}

void CHUDRes::PurgeFonts() {
    for (auto& entry : fonts_) entry.second->Purge();
}

// The report counts pages, so it is written before they are released. Setting the flag keeps the
// destructor from replacing it with one that no longer shows those pages.
void CHUDRes::ReleaseFontPages() {
    HUDMarkChanged();
    WriteFontReport();
    fontReportWritten_ = true;
    for (auto& entry : fonts_) entry.second->ReleasePages();
}

void CHUDRes::DetachTextures() {
    HUDMarkChanged();
    IHUDTextureDevice& device = HUDTextureService::Device();
    auto detach = [&](CHUDStylePiece* pieces, int count) {
        std::string file;
        // The device is asked for the file name while the handle is still in the pieces. The first
        // piece is enough, since all pieces of an item share its texture.
        if (pieces[0].texture && device.QueryTextureFileName(pieces[0].texture, file))
            detached_.push_back({pieces, count, file});
        for (int i = 0; i < count; ++i) pieces[i].texture = 0;
    };
    // A static style loads its textures again when it is next handed out, from whatever device is bound
    // then (a style not handed out yet holds none).
    auto unload = [](auto& pieces, int count) {
        for (auto& part : pieces)
            for (int i = 0; i < count; ++i) part[i].texture = 0;
    };
    // The cached handles belong to the textures being given up; a lookup after this must load the
    // file anew.
    styleTextures_.clear();
    for (auto& entry : bgStyles_) {
        // Must come before unload, so that the restored pieces have their handles cleared as well.
        ForgetFailures(*entry.second, entry.second->style.items);
        unload(entry.second->style.items, kHUDStateCount);
        entry.second->pending = true;
    }
    for (auto& entry : splitStyles_) {
        ForgetFailures(*entry.second, entry.second->style.states);
        unload(entry.second->style.states, CHUDSplitStyle::kPieces);
        entry.second->pending = true;
    }
    // Backgrounds nobody holds have no textures to restore. Held ones keep their reference count,
    // so their holders go on using the same record.
    for (auto& entry : dynamicBGs_)
        if (entry.second->references > 0)
            for (auto& item : entry.second->style.items) detach(item, kHUDStateCount);
}

// Completes DetachTextures for the dynamic backgrounds; static styles reload by themselves at
// their next lookup. The entries point into the style records, which must still exist.
void CHUDRes::AttachTextures() {
    HUDMarkChanged();
    for (const DetachedPieces& entry : detached_) {
        const HUDTexture texture = CHUDManager::LoadTexture(entry.file);
        if (!texture) continue; // drawn without a texture, as a style whose file is missing
        const HUD_SIZE size = CHUDManager::GetTextureSize(texture);
        // The texture coordinates were not cleared by the detach, so only the handles are set
        // again.
        SetPiecesTexture(entry.pieces, entry.count, texture, size.width, size.height, false);
    }
    detached_.clear();
}

// Writes one line per font, with the size joined to the path, and the page total at the end
// without a line break. A bold font "a.ttf" of size 14 with 3 pages gives "a.ttf14Bold", seven
// spaces and "3".
void CHUDRes::WriteFontReport() const {
    std::string text;
    int pages = 0;
    for (const auto& entry : fonts_) {
        const CHUDFont* font = entry.second;
        text += entry.first + std::to_string(font->GetSize());
        if (font->IsBold()) text += "Bold";
        if (font->IsItalic()) text += "Itialic";
        text += "       " + std::to_string(font->GetPageCount()) + "\n";
        pages += font->GetPageCount();
    }
    text += std::to_string(pages);
    platform::WriteFileAtomic(platform::PathResolver::Instance().Resolve("Font.txt"), text);
}

// The piece keeps its unscaled size, as texture coordinates depend on it; the manager's scale is
// applied to the result at each call.
HUD_SIZE GetScaledRectSize(const CHUDStylePiece& piece) {
    const CHUDManager& manager = CHUDManager_Instance();
    return HUD_SIZE(manager.ScaleValue(piece.width), manager.ScaleValue(piece.height));
}
