/*
 * Serves the HUD's requests to the engine and the system, and owns the pools that its glyphs, text
 * blocks, sprites, tooltips and paragraphs come from. Engine calls go through hooks_, which
 * SetEngineHooks replaces whole and AttachEngine fills from a client interface; without a hook a
 * call does nothing or gives a local answer. Drawing takes another path: the renderer is told
 * first, then one batcher submits to the attached draw interface and can record the submissions
 * for a replay. Text blocks are listed beside their pool, so that idle ones can be swept and
 * remaining ones handed back before Term purges the pools.
 */
#include "hudlib/HUDManager.h"

#include <algorithm>
#include <cwchar>

#include "engine/EngineWindow.h"
#include "engine/ILTClient.h"
#include "engine/ILTDrawPrim.h"
#include "engine/LTTypes.h"
#include "engine/ObjectCreateRecord.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDebugLog.h"
#include "hudlib/HUDEditParagraph.h"
#include "hudlib/HUDFileReader.h"
#include "hudlib/HUDGlyph.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDSystemFonts.h"
#include "hudlib/HUDTextBlock.h"
#include "hudlib/HUDTips.h"
#include "platform/Clipboard.h"
#include "platform/AsciiCase.h"
#include "platform/Clock.h"
#include "platform/Encoding.h"

namespace {

// A debug line holds at most this many characters, its line feed included.
constexpr std::size_t kDebugLineLength = 511;

constexpr std::uint16_t kSpriteObjectType = 3;

// How often the frames look for idle text blocks.
constexpr std::uint32_t kFrameSweepMs = 1000;

} // namespace

CHUDManager::CHUDManager() {
    HUDDebugLogStart();
    // The fonts the text blocks hold glyphs of must outlive the blocks left at exit.
    CHUDRes_Instance();
}

// Term returns at once if it has already run, so the two calls after it catch blocks and holders
// that came in since then. Right after a full Term they normally find empty lists.
CHUDManager::~CHUDManager() {
    Term();
    GiveBackHeldTextBlocks();
    ReleaseAllTextBlocks();
}

CHUDManager& CHUDManager_Instance() {
    static CHUDManager manager;
    return manager;
}

// The answer is 1 whatever the arguments, and a null font name is stored as an empty one. The flag
// already starts at 1 in the class, so Term also does its work when Init was never called.
int CHUDManager::Init(int width, int height, const char* defaultFont) {
    SetScreenSize(width, height);
    defaultFont_ = defaultFont ? defaultFont : "";
    initialised_ = 1; // a module started again after a Term owns its screens again
    return 1;
}

// The order matters: the screens go first, then the outside holders give back their blocks, then
// the blocks still listed are returned, and only then are the pools purged. The flag is cleared
// last, so IsInitialised still answers true during the teardown, and a second call does nothing
// until Init sets the flag again.
void CHUDManager::Term() {
    if (!initialised_) return;
    if (CHUDInput* input = CHUDInput_Existing()) input->DeleteScreens();
    GiveBackHeldTextBlocks();
    // Blocks still taken give their glyphs back while the fonts' caches still hold them.
    ReleaseAllTextBlocks();
    glyphPool_.Purge();
    textBlockPool_.Purge();
    tipsPool_.Purge();
    paragraphPool_.Purge();
    spritePool_.Purge();
    initialised_ = 0;
}

// A new size also puts the scale back to 1, so a scale does not carry over from one screen size to
// the next.
void CHUDManager::SetScreenSize(int width, int height) {
    screenRect_.Init(0, 0, width, height);
    scale_ = 1.0f;
    HUDMarkChanged();
}

// Adding a half before the truncating cast rounds non-negative values to the nearest integer. At
// scale 1, 7 becomes 7.5 and is cut to 7; at scale 1.5, 3 becomes 4.5, then 5.0, and gives 5.
int CHUDManager::ScaleValue(int v) const {
    return static_cast<int>(static_cast<float>(v) * scale_ + 0.5f);
}

void CHUDManager::ScalePos(HUD_POSITION& pos) const {
    pos.x = ScaleValue(pos.x);
    pos.y = ScaleValue(pos.y);
}

// Position and size are rounded separately, so the far edge can differ from a scaled edge by one.
// At scale 1.5, x 1 and width 1 both become 2, which puts the edge at 4, while scaling the edge 2
// itself gives 3.
void CHUDManager::ScaleRect(HUD_RECT& rect) const {
    rect.pos.x = ScaleValue(rect.pos.x);
    rect.pos.y = ScaleValue(rect.pos.y);
    rect.size.width = ScaleValue(rect.size.width);
    rect.size.height = ScaleValue(rect.size.height);
}

// The size is filled in on the first request. The reference points into the manager and lasts as
// long as it does.
const HUD_SIZE& CHUDManager::GetIconSize() {
    if (!iconSizeBuilt_) {
        iconSize_.Init(32, 32);
        iconSizeBuilt_ = true;
    }
    return iconSize_;
}

// The whole set is replaced, including hooks that AttachEngine installed or that are empty in the
// new set. The console variable handles came from the old set, so they are looked up again.
void CHUDManager::SetEngineHooks(CHUDEngineHooks hooks) {
    hooks_ = std::move(hooks);
    LookUpGlyphSwitches();
}

// A handle of 0 makes GetGlyphDrawMode pass over that variable. The names are resolved only here,
// so a variable that comes into being later is not noticed until hooks are installed or an engine
// is attached again.
void CHUDManager::LookUpGlyphSwitches() {
    drawFontVar_ = hooks_.findConsoleVariable ? hooks_.findConsoleVariable("DrawFont") : 0;
    drawFontModeVar_ = hooks_.findConsoleVariable ? hooks_.findConsoleVariable("DrawFontMode") : 0;
}

// The values are read on each call, so a console change acts at once. Hiding is tested first and
// wins: DrawFont 0 with DrawFontMode 2 gives hidden, DrawFont 1 with DrawFontMode 2 gives simple,
// and DrawFontMode 1 gives full.
int CHUDManager::GetGlyphDrawMode() const {
    if (!hooks_.consoleVariableFloat) return kGlyphsFull;
    if (drawFontVar_ && hooks_.consoleVariableFloat(drawFontVar_) != 1.0f) return kGlyphsHidden;
    if (drawFontModeVar_ && hooks_.consoleVariableFloat(drawFontModeVar_) > 1.0f) return kGlyphsSimple;
    return kGlyphsFull;
}

// Only the hooks set here are cleared on null; postQuit, isKeyDown, playSound and querySurfaceSize
// stay as they were. A hook added to the attaching half must be added to the clearing half too.
// The lambdas keep the bare client pointer, so null must be passed before the client goes away.
void CHUDManager::AttachEngine(engine::ILTClient* client) {
    if (!client) {
        hooks_.isQuitRequested = nullptr;
        hooks_.reactivate = nullptr;
        hooks_.debugPrint = nullptr;
        hooks_.showCursor = nullptr;
        hooks_.stopEngine = nullptr;
        hooks_.engineTime = nullptr;
        hooks_.spawnClientObject = nullptr;
        hooks_.spriteControl = nullptr;
        hooks_.deleteClientObject = nullptr;
        hooks_.findConsoleVariable = nullptr;
        hooks_.consoleVariableFloat = nullptr;
        hooks_.cursorClientPos = nullptr;
        // With the finder gone this sets both handles to 0, so no handle of the detached client is
        // kept.
        LookUpGlyphSwitches();
        return;
    }
    hooks_.isQuitRequested = [client] { return client->IsQuitRequested() ? 1 : 0; };
    hooks_.reactivate = [client] { client->Reactivate(); };
    hooks_.debugPrint = [client](const char* text) { client->DebugPrint(text); };
    hooks_.showCursor = [client](bool show) { client->ShowCursor(show); };
    hooks_.stopEngine = [client] { client->StopEngine(); };
    hooks_.engineTime = [client] { return client->GetEngineTime(); };
    hooks_.spawnClientObject = [client](const engine::ObjectCreateRecord& record) {
        return client->SpawnClientObject(record);
    };
    hooks_.spriteControl = [client](engine::HOBJECT object) { return client->GetSpriteControl(object); };
    hooks_.deleteClientObject = [client](engine::HOBJECT object) { client->DeleteClientObject(object); };
    hooks_.findConsoleVariable = [client](const char* name) { return client->FindConsoleVariable(name); };
    hooks_.consoleVariableFloat = [client](engine::HCONSOLEVAR handle) { return client->ConsoleVariableFloat(handle); };
    hooks_.cursorClientPos = [client](int& x, int& y) {
        void* handle = nullptr;
        // The handle is used as an IEngineWindow pointer, not as a window handle of the system. On
        // failure x and y stay untouched and the answer is false.
        if (client->GetEngineHandle("HWND", &handle) != engine::LT_OK || !handle) return false;
        std::int32_t cx = 0, cy = 0;
        static_cast<engine::IEngineWindow*>(handle)->GetCursorPos(&cx, &cy);
        x = cx;
        y = cy;
        return true;
    };
    LookUpGlyphSwitches();
}

int CHUDManager::RunFrame() {
    // Copy the pump: a nested frame may install other hooks.
    std::function<int()> pump = hooks_.isQuitRequested;
    if (!pump) return 0;
    if (pump() != 0) {
        // Fetched only after the pump has returned, so it is the quit hook in force by then. Like
        // the pump it is called through a copy, which keeps the callable alive if the hooks are
        // replaced while it runs.
        std::function<void()> quit = hooks_.postQuit;
        if (quit) quit();
        return 0;
    }
    return 1;
}

void CHUDManager::Reactivate() {
    std::function<void()> fn = hooks_.reactivate;
    if (fn) fn();
}

bool CHUDManager::IsKeyDown(int virtualKey) const {
    return hooks_.isKeyDown ? hooks_.isKeyDown(virtualKey) : false;
}

void CHUDManager::PlaySound(int soundId) {
    std::function<void(int)> fn = hooks_.playSound;
    if (fn) fn(soundId);
}

// The hook's numbers count only when it answers true; if it fails after writing one of them, the
// HUD's own screen size is still returned.
HUD_SIZE CHUDManager::QuerySurfaceSize() const {
    int width = 0, height = 0;
    if (hooks_.querySurfaceSize && hooks_.querySurfaceSize(width, height)) return HUD_SIZE(width, height);
    return screenRect_.size;
}

void CHUDManager::ShowCursor(bool show) {
    if (hooks_.showCursor) hooks_.showCursor(show);
}

void CHUDManager::StopEngine() {
    if (hooks_.stopEngine) hooks_.stopEngine();
}

float CHUDManager::GetTime() const {
    if (hooks_.engineTime) return hooks_.engineTime();
    return static_cast<float>(platform::GetTickCountMs()) / 1000.0f;
}

void CHUDManager::DebugPrintLine(std::string_view text) {
    std::string line(text.substr(0, kDebugLineLength));
    if (line.empty() || line.back() != '\n') {
        // At the full length there is no room to append, so the last character gives way to the
        // line feed: 600 characters are cut to 511, of which 510 are text. A text of 510
        // characters has the feed appended and also ends at 511. One that already ends in a feed
        // gets no second, and an empty text becomes a lone feed.
        if (line.size() == kDebugLineLength)
            line.back() = '\n';
        else
            line += '\n';
    }
    // The hook gets a C string and so sees the text up to its first NUL, while the log is handed
    // the whole length. The line holds at least its line feed here, so the size minus one below
    // cannot wrap.
    if (hooks_.debugPrint) hooks_.debugPrint(line.c_str());
    // The log adds its own line feed.
    HUDDebugLogWriteLine(std::string_view(line).substr(0, line.size() - 1));
}

int CHUDManager::ReadHUDFile(const std::string& path, std::string& text) {
    return HUDFileReader::ReadHUDFile(path, text) ? 1 : 0;
}

int CHUDManager::ReadHUDFileBuffer(const std::string& path, std::vector<std::uint8_t>& buffer, std::size_t& size) {
    return HUDFileReader::ReadHUDFileBuffer(path, buffer, size) ? 1 : 0;
}

void CHUDManager::CopyToClipboard(const std::wstring& text) {
    platform::Clipboard& clipboard = platform::Clipboard::Instance();
    clipboard.Empty();
    // The text goes as a C string: it ends at its first NUL.
    clipboard.SetText(std::wstring(text.c_str()));
}

// Only a failed GetData answers 0, and out is then unchanged. The text is built in a local string
// and moved out at the end.
int CHUDManager::PasteFromClipboard(std::wstring& out) {
    std::string bytes;
    if (!platform::Clipboard::Instance().GetData(platform::kClipboardUnicodeText, bytes)) return 0;
    std::wstring text = platform::Utf16LeBytesToWide(bytes);
    // Characters after the terminator are dropped: the units A, B, NUL, C give "AB". A leading NUL
    // leaves an empty string, and the answer is still 1.
    const std::size_t end = text.find(L'\0');
    if (end != std::wstring::npos) text.resize(end);
    // Empty Unicode text is still text: the output becomes empty.
    out = std::move(text);
    return 1;
}

// Making the context also switches the input method off, even if EnableIME had turned it on
// before.
void CHUDManager::CreateIMEContext() {
    imeContext_ = true;
    imeOn_ = 0;
}

// Only records the state that IsIMEEnabled reports; it does not check for a context, and the
// answer is always 1.
int CHUDManager::EnableIME(bool enable) {
    imeOn_ = enable ? 1 : 0;
    return 1;
}

int CHUDManager::GetDefaultFontPath(std::string& out) {
    return HUDSystemFonts::GetDefaultFontPath(out);
}

int CHUDManager::FindSystemFont(std::string& out, const std::string& file) {
    return HUDSystemFonts::FindSystemFont(out, file);
}

// The search resumes behind the inserted text, so a replacement that contains the searched text
// still ends: "aba" with "a" to "aa" becomes "aaba", then "aabaa". Neither from nor to may be the
// text itself, since both are read again after each change.
void ReplaceAllW(std::wstring& text, const std::wstring& from, const std::wstring& to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void CHUDManager::LowercaseW(std::wstring& text) {
    for (wchar_t& c : text) c = platform::LowerAscii(c);
}

int CHUDManager::Utf8ToWide(const char* text, std::wstring& out) {
    return MultiByteToWide(text, out, true);
}

// Null text gives an empty string, and the answer is 1 in every case, so it tells nothing about
// the conversion. WideToMultiByte keeps the same rule.
int CHUDManager::MultiByteToWide(const char* text, std::wstring& out, bool utf8) {
    out = text ? platform::MultiByteToWideText(text, utf8 ? platform::kCodePageUtf8 : platform::kCodePageSystem)
               : std::wstring();
    return 1;
}

int CHUDManager::WideToMultiByte(const wchar_t* text, std::string& out, bool utf8) {
    out = text ? platform::WideToMultiByteText(text, utf8 ? platform::kCodePageUtf8 : platform::kCodePageSystem)
               : std::string();
    return 1;
}

HUDTexture CHUDManager::LoadTexture(const std::string& file) {
    return HUDTextureService::LoadTexture(file);
}

HUDTexture CHUDManager::CreateTexture(const HUDTextureDesc& desc, const void* texels) {
    return HUDTextureService::CreateTexture(desc, texels);
}

HUD_SIZE CHUDManager::GetTextureSize(HUDTexture texture) {
    int width = 0, height = 0;
    HUDTextureService::GetTextureSize(texture, width, height);
    return HUD_SIZE(width, height);
}

void* CHUDManager::QueryTexture(HUDTexture texture) {
    return HUDTextureService::LockTexture(texture);
}

// Unlocks the texture and queries no format: it is the closing half of QueryTexture, which locks
// it.
void CHUDManager::QueryTextureFormat(HUDTexture texture) {
    HUDTextureService::UnlockTexture(texture);
}

void CHUDManager::ReleaseTexture(HUDTexture texture) {
    HUDTextureService::ReleaseTexture(texture);
}

// The counter goes up on every call, even for the same pointer or null, and this makes
// ReplayTarget refuse all captures taken before it.
void CHUDManager::AttachDrawPrim(engine::ILTDrawPrim* drawPrim) {
    drawPrim_ = drawPrim;
    ++drawPrimAttachment_;
    HUDMarkChanged();
}

CHUDPrimBatcher& CHUDManager::Batcher() {
    if (!batcher_) batcher_ = std::make_unique<CHUDPrimBatcher>();
    return *batcher_;
}

// The renderer is told before the checks, so it hears of the call even when nothing is drawn. Here
// an empty or negative count answers 0, unlike in the other batched draws.
int CHUDManager::DrawLines(const HUDPrimLine* lines, const float* depths, int count) {
    CHUDRenderer_Instance().BeforeOutsideDraw();
    if (!drawPrim_ || count <= 0) return 0;
    return Batcher().DrawLines(*drawPrim_, lines, depths, count);
}

int CHUDManager::DrawFilledRects(const HUDPrimRect* rects, const float* depths, int count,
                                 const CHUDPrimBatcher::Made<engine::PrimQuad>& made) {
    CHUDRenderer_Instance().BeforeOutsideDraw();
    // An empty or negative count comes back as it is, with or without an interface: -1 gives -1. A
    // positive count without an interface gives 0. The two textured draws below follow the same
    // order.
    if (count <= 0) return count;
    if (!drawPrim_) return 0;
    return Batcher().DrawFilledRects(*drawPrim_, drawTexture_, rects, depths, count, made);
}

int CHUDManager::DrawTexturedQuads(const HUDPrimTexQuad* quads, const float* depths, int count,
                                   const CHUDPrimBatcher::Made<engine::PrimQuad>& made) {
    CHUDRenderer_Instance().BeforeOutsideDraw();
    if (count <= 0) return count;
    if (!drawPrim_) return 0;
    return Batcher().DrawTexturedQuads(*drawPrim_, drawTexture_, quads, depths, count, made);
}

int CHUDManager::DrawTexturedTriangles(const HUDPrimTexTriangle* triangles, const float* depths, int count,
                                       const CHUDPrimBatcher::Made<engine::PrimTriangle>& made) {
    CHUDRenderer_Instance().BeforeOutsideDraw();
    if (count <= 0) return count;
    if (!drawPrim_) return 0;
    return Batcher().DrawTexturedTriangles(*drawPrim_, drawTexture_, triangles, depths, count, made);
}

// The capture is stamped with the current interface and attachment number, which ReplayTarget
// compares later. Started without an interface it is marked incomplete, so it can never be
// replayed as it stands. The batcher is handed the pointer itself, so the capture must stay alive
// until capturing stops.
void CHUDManager::CaptureDraws(HUDPrimCapture* capture) {
    if (capture) {
        capture->Clear();
        capture->prim = drawPrim_;
        capture->attachment = drawPrimAttachment_;
        capture->complete = drawPrim_ != nullptr;
    }
    Batcher().SetCapture(capture);
}

bool CHUDManager::ReplayDraws(const HUDPrimCapture& capture, std::size_t submissions, std::size_t from) {
    engine::ILTDrawPrim* prim = ReplayTarget(capture);
    return prim && CHUDPrimBatcher::Replay(*prim, capture, submissions, from);
}

engine::ILTDrawPrim* CHUDManager::ReplayTarget(const HUDPrimCapture& capture) const {
    // An interface attached anew may build its primitives otherwise, even at the same address.
    if (!drawPrim_ || capture.attachment != drawPrimAttachment_ || capture.prim != drawPrim_ || !capture.complete)
        return nullptr;
    return drawPrim_;
}

int CHUDManager::DrawEffectQuad(std::int32_t effectId, const HUDPrimTexQuad& quad, float depth, HUDTexture texture) {
    CHUDRenderer_Instance().BeforeOutsideDraw();
    if (!drawPrim_) return 0;
    // The effect is set on the interface for this draw and on the batcher for a running capture,
    // so both see the same id. Both go back to -1 afterwards, or later quads would be drawn or
    // recorded with this effect. The texture is passed directly and leaves the one set by
    // SetDrawTexture alone.
    drawPrim_->SetEffectShaderID(effectId);
    Batcher().SetCaptureEffect(effectId);
    const int drawn = Batcher().DrawTexturedQuads(*drawPrim_, texture, &quad, &depth, 1);
    Batcher().SetCaptureEffect(-1);
    drawPrim_->SetEffectShaderID(-1);
    return drawn;
}

HUDSpriteFrames* CHUDManager::LoadSpriteFrames(const std::string& file) {
    if (!hooks_.spawnClientObject) return nullptr;
    engine::ObjectCreateRecord record;
    record.objectType = kSpriteObjectType;
    record.scale = engine::LTVector{1.0f, 1.0f, 1.0f};
    engine::ObjectCreateRecord::SetName(record.fileNames[0], file.c_str());
    const engine::HOBJECT object = hooks_.spawnClientObject(record);
    if (object == engine::kNullObject) return nullptr;

    // From here on the caller owns a result even if there is no sprite control. It then has an
    // object but no frames, and must still go to ReleaseSpriteFrames to have the object deleted.
    auto* frames = new HUDSpriteFrames;
    frames->object = object;
    engine::ILTSpriteControl* control = hooks_.spriteControl ? hooks_.spriteControl(object) : nullptr;
    if (control) {
        std::uint32_t count = control->FrameCount(0);
        // The frame array has a fixed size, so the count is capped before it bounds the loop
        // below: a sprite of 100 frames keeps its first 72.
        if (count > static_cast<std::uint32_t>(HUDSpriteFrames::kMaxFrames)) count = HUDSpriteFrames::kMaxFrames;
        frames->frameCount = static_cast<int>(count);
        const float length = static_cast<float>(control->AnimationLength(0));
        // n / (L / n); an empty or timeless animation has no pass duration.
        if (count > 0 && length > 0.0f)
            frames->frameValue = static_cast<float>(count) / (length / static_cast<float>(count));
        for (std::uint32_t i = 0; i < count; ++i) frames->frames[i] = control->FrameTexture(0, i);
    }
    return frames;
}

// The walk covers the whole array, not just frameCount entries; unused slots are 0 and are
// skipped. The object can only be deleted through the hook, so release frames while the engine is
// still attached.
void CHUDManager::ReleaseSpriteFrames(HUDSpriteFrames* frames) {
    if (!frames) return;
    for (HUDTexture texture : frames->frames) {
        if (texture) ReleaseTexture(texture);
    }
    if (frames->object != engine::kNullObject && hooks_.deleteClientObject) hooks_.deleteClientObject(frames->object);
    delete frames;
}

CHUDTextBlock* CHUDManager::CreateTextBlock(const char* file, int line) {
    (void)file;
    (void)line;
    CHUDTextBlock* block = textBlockPool_.Take(*this);
    // The recorded slot is the vector's size before the push, which is the index the block is
    // about to get. The push happens only if the map took a new entry, so a block cannot be listed
    // twice.
    if (block && textBlockSlots_.emplace(block, textBlocks_.size()).second) textBlocks_.push_back(block);
    return block;
}

// Removes in constant time by moving the last block into the gap. With A, B, C listed, releasing A
// puts C in slot 0, leaving C, B. If the block is itself the last, it is written over itself and
// then dropped, which is why its map entry is erased only after the slot update. The pool gets the
// block once neither list names it.
int CHUDManager::ReleaseTextBlock(CHUDTextBlock* block) {
    const auto slot = block ? textBlockSlots_.find(block) : textBlockSlots_.end();
    if (slot == textBlockSlots_.end()) return 0;
    // The last block takes the freed place.
    CHUDTextBlock* last = textBlocks_.back();
    textBlocks_[slot->second] = last;
    textBlockSlots_[last] = slot->second;
    textBlocks_.pop_back();
    textBlockSlots_.erase(block);
    textBlockPool_.GiveBack(block);
    return 1;
}

// Setting lastSweep_ here means that a direct call also puts off the next sweep from the frame.
// The loop walks the list itself, so ReleaseIfIdle must not take or release text blocks.
void CHUDManager::ReleaseIdleTextBlocks() {
    const std::uint32_t now = platform::GetTickCountMs();
    lastSweep_ = now;
    // Blocks drawn in the last walk are still on screen while the frames since it were not walked.
    const std::uint32_t onScreen = CHUDChangeStamp::OnScreenWalk();
    for (CHUDTextBlock* block : textBlocks_) block->ReleaseIfIdle(now, onScreen);
}

// With the last sweep at 5000, a frame at 5900 returns and one at 6000 sweeps. At 4990 the
// difference wraps to a huge unsigned value, so the sweep runs at once.
void CHUDManager::ReleaseIdleTextBlocksOnFrame() {
    // A block goes after minutes without a draw: a look a second is enough, and a frame does not touch
    // every block of the screen. A clock that went back looks at once.
    if (platform::GetTickCountMs() - lastSweep_ < kFrameSweepMs) return;
    ReleaseIdleTextBlocks();
}

// The holder's address serves only as a key and is never dereferenced here. The callback may use
// the holder, though, so a holder must withdraw before it is destroyed.
void CHUDManager::AddTextBlockHolder(const void* holder, std::function<void()> giveBack) {
    if (!holder) return;
    for (auto& entry : textBlockHolders_)
        if (entry.first == holder) {
            entry.second = std::move(giveBack);
            return;
        }
    textBlockHolders_.emplace_back(holder, std::move(giveBack));
}

void CHUDManager::RemoveTextBlockHolder(const void* holder) {
    textBlockHolders_.erase(std::remove_if(textBlockHolders_.begin(), textBlockHolders_.end(),
                                           [holder](const auto& entry) { return entry.first == holder; }),
                            textBlockHolders_.end());
}

void CHUDManager::GiveBackHeldTextBlocks() {
    // Holders that outlive the screens give their blocks back (and forget them) before the blocks go.
    std::vector<std::pair<const void*, std::function<void()>>> holders;
    // The list is swapped out first, so callbacks can register or withdraw holders without
    // disturbing the loop, and each callback runs once. A holder registered meanwhile waits for
    // the next call.
    holders.swap(textBlockHolders_);
    for (auto& holder : holders)
        if (holder.second) holder.second();
}

// Both records are emptied before the first block goes back. If giving one back leads to
// ReleaseTextBlock for another of them, that call finds no entry and answers 0, so no block
// reaches the pool twice.
void CHUDManager::ReleaseAllTextBlocks() {
    std::vector<CHUDTextBlock*> blocks;
    blocks.swap(textBlocks_);
    textBlockSlots_.clear();
    for (CHUDTextBlock* block : blocks) textBlockPool_.GiveBack(block);
}

// Unlike text blocks, glyphs are not listed by the manager, so whoever takes one has to give it
// back. The same holds for paragraphs, sprites and tooltips.
CHUDGlyph* CHUDManager::CreateGlyph() {
    return glyphPool_.Take();
}

void CHUDManager::ReleaseGlyph(CHUDGlyph* glyph) {
    glyphPool_.GiveBack(glyph);
}

CHUDEditParagraph* CHUDManager::CreateParagraph() {
    return paragraphPool_.Take();
}

void CHUDManager::ReleaseParagraph(CHUDEditParagraph* paragraph) {
    paragraphPool_.GiveBack(paragraph);
}

CHUDSprite* CHUDManager::CreateSprite() {
    return spritePool_.Take();
}

void CHUDManager::ReleaseSprite(CHUDSprite* sprite) {
    spritePool_.GiveBack(sprite);
}

CHUDTips* CHUDManager::CreateTipText() {
    return tipsPool_.Take();
}

void CHUDManager::ReleaseTipText(CHUDTips* tips) {
    tipsPool_.GiveBack(tips);
}

// Unlike DebugPrintLine, this neither cuts the text nor adds a line feed, and nothing is written
// to the log.
void CHUDManager::ConsolePrint(const char* text) {
    if (text && hooks_.debugPrint) hooks_.debugPrint(text);
}
