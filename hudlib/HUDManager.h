// The HUD manager: the HUD's singleton with the screen size, the HUD folder and the default font name,
// and its door to the engine and the system: debug log, time, nested frames, sounds, key state,
// clipboard, input-method state, font paths, text conversion, textures, batched drawing and sprite
// frames. The engine services are reached through hooks that the client shell (or a test) installs, so
// the HUD runs headless: the frame pump answers the engine's quit question and, in the host, runs one
// whole nested frame each time it is asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/LTMessage.h"
#include "engine/LTTypes.h"
#include "hudlib/HUDGeometry.h"
#include "hudlib/HUDObjectPool.h"
#include "hudlib/HUDPrimBatcher.h"
#include "hudlib/HUDTextureService.h"
#include "platform/Format.h"

class CHUDEditParagraph;
class CHUDGlyph;
class CHUDSprite;
class CHUDTextBlock;
class CHUDTips;

namespace engine {
class ILTClient;
class ILTDrawPrim;
class ILTSpriteControl;
struct ObjectCreateRecord;
} // namespace engine

// The frames of a sprite file as the engine gives them; owned by the caller of LoadSpriteFrames.
struct HUDSpriteFrames {
    static constexpr int kMaxFrames = 72;
    engine::HOBJECT object = engine::kNullObject; // the sprite object made for the file
    float frameValue = 0.0f;                      // duration of one pass, seconds
    int frameCount = 0;
    HUDTexture frames[kMaxFrames] = {};
};

// Replaces every occurrence of `from` in `text` by `to`; the search goes on after each inserted text.
// An empty `from` changes nothing.
void ReplaceAllW(std::wstring& text, const std::wstring& from, const std::wstring& to);

// Engine services the HUD manager forwards to. Any hook may be left empty.
struct CHUDEngineHooks {
    // Runs one nested frame (the engine's quit question); non-zero when the application quits.
    std::function<int()> isQuitRequested;
    std::function<void()> reactivate;                 // the engine's reactivation before a nested loop
    std::function<void()> postQuit;                   // posts the quit message
    std::function<bool(int)> isKeyDown;               // asynchronous key state of a virtual key
    std::function<void(int)> playSound;               // HUD sound by data-template id
    std::function<bool(int&, int&)> querySurfaceSize; // the engine's screen surface size
    std::function<void(const char*)> debugPrint;      // a line to the engine console
    std::function<void(bool)> showCursor;             // the engine's mouse cursor
    std::function<void()> stopEngine;                 // asks the engine to stop
    std::function<float()> engineTime;                // the engine's time in seconds
    // Client objects for sprite frames.
    std::function<engine::HOBJECT(const engine::ObjectCreateRecord&)> spawnClientObject;
    std::function<engine::ILTSpriteControl*(engine::HOBJECT)> spriteControl;
    std::function<void(engine::HOBJECT)> deleteClientObject;
    // Console variables: a handle by name (0: none), the value of a handle.
    std::function<engine::HCONSOLEVAR(const char*)> findConsoleVariable;
    std::function<float(engine::HCONSOLEVAR)> consoleVariableFloat;
    // The system cursor in the client coordinates of the main window; false without a window.
    std::function<bool(int&, int&)> cursorClientPos;
};

class CHUDManager {
public:
    CHUDManager();
    ~CHUDManager();
    CHUDManager(const CHUDManager&) = delete;
    CHUDManager& operator=(const CHUDManager&) = delete;

    int Init(int width, int height, const char* defaultFont);
    // Deletes the screens, frees the text blocks still taken, then purges the pools (glyphs, text
    // blocks, paragraphs, sprites); once.
    void Term();
    bool IsInitialised() const { return initialised_ != 0; }

    // Screen geometry.
    void SetScreenSize(int width, int height);
    const HUD_SIZE& GetScreenSize() const { return screenRect_.size; }
    const HUD_RECT& GetScreenRect() const { return screenRect_; }
    float GetScaleFactor() const { return scale_; }
    void ScalePos(HUD_POSITION& pos) const;
    void ScaleRect(HUD_RECT& rect) const;
    int ScaleValue(int v) const;
    const HUD_SIZE& GetIconSize();

    void SetHUDFolder(const char* path) { hudFolder_ = path ? path : ""; }
    const std::string& GetHUDFolder() const { return hudFolder_; }
    const std::string& GetDefaultFontName() const { return defaultFont_; }

    // Engine services. Installing hooks looks up the glyph switches "DrawFont" and "DrawFontMode" once.
    void SetEngineHooks(CHUDEngineHooks hooks);
    const CHUDEngineHooks& GetEngineHooks() const { return hooks_; }
    // Points the frame pump and the reactivation at the engine's client interface (null detaches them).
    void AttachEngine(engine::ILTClient* client);
    // One nested frame: 0 when the application quits (the quit message is posted), else 1.
    // Without a frame pump no loop can go on: the answer is 0 and nothing is posted.
    int RunFrame();
    void Reactivate();
    bool IsKeyDown(int virtualKey) const;
    // Shows or hides the engine's mouse cursor (edit boxes hide it while they have the focus).
    void ShowCursor(bool show);
    // Asks the engine to stop (the script function "ShutDown" on a confirming answer).
    void StopEngine();
    void PlaySound(int soundId);
    // The HUD's sound callback (PlaySound's target); kept when the engine is attached or detached.
    void SetPlaySoundHook(std::function<void(int)> hook) { hooks_.playSound = std::move(hook); }
    void SetKeyDownHook(std::function<bool(int)> hook) { hooks_.isKeyDown = std::move(hook); }
    // Text put before every sound file path of the sound sample manager (empty: the paths as they stand).
    void SetSoundPathPrefix(std::string prefix) { soundPathPrefix_ = std::move(prefix); }
    const std::string& GetSoundPathPrefix() const { return soundPathPrefix_; }
    // The engine's screen surface size; the HUD screen size when the engine gives none.
    HUD_SIZE QuerySurfaceSize() const;
    // The engine's time in seconds; without an engine, the system clock's milliseconds / 1000.
    float GetTime() const;

    // Debug line: formatted (checked arguments), cut to 511 characters ending in one line feed, printed
    // to the engine console and appended to "HudDebugMsg.log".
    template <typename... Args>
    void DebugPrintf(std::string_view format, const Args&... args) {
        DebugPrintLine(platform::FormatNarrow(format, args...));
    }
    void DebugPrintLine(std::string_view text);
    // The text as it stands on the engine console (nothing without an engine).
    void ConsolePrint(const char* text);

    // HUD data files (see HUDFileReader): 1 or 0.
    int ReadHUDFile(const std::string& path, std::string& text);
    int ReadHUDFileBuffer(const std::string& path, std::vector<std::uint8_t>& buffer, std::size_t& size);

    // Clipboard: Unicode text of the main window's clipboard. Paste answers 0 (out unchanged) when the
    // clipboard holds no Unicode text or an empty one; the text ends at its first NUL.
    void CopyToClipboard(const std::wstring& text);
    int PasteFromClipboard(std::wstring& out);

    // Input method: the HUD's context is made detached; edit boxes attach it on focus.
    void CreateIMEContext();
    int EnableIME(bool enable);
    bool IsIMEEnabled() const { return imeOn_ != 0; }
    bool HasIMEContext() const { return imeContext_; }

    // Font files (see HUDSystemFonts).
    int GetDefaultFontPath(std::string& out);
    int FindSystemFont(std::string& out, const std::string& file);

    // Text helpers. Code page 65001 when `utf8` is set, else the system code page.
    static void LowercaseW(std::wstring& text);
    static int Utf8ToWide(const char* text, std::wstring& out);
    static int MultiByteToWide(const char* text, std::wstring& out, bool utf8);
    static int WideToMultiByte(const wchar_t* text, std::string& out, bool utf8);

    // Textures, registered in the texture registry (see HUDTextureService). The HUD's one door to
    // textures; static, so the resources and fonts that outlive the manager give theirs back through it.
    static HUDTexture LoadTexture(const std::string& file);
    static HUDTexture CreateTexture(const HUDTextureDesc& desc, const void* texels = nullptr);
    static HUD_SIZE GetTextureSize(HUDTexture texture);
    // Lock and unlock of a texture's texels (the glyph cache writes between them).
    static void* QueryTexture(HUDTexture texture);
    static void QueryTextureFormat(HUDTexture texture);
    static void ReleaseTexture(HUDTexture texture);

    // Batched drawing through the engine's primitive interface (null: nothing is drawn, answer 0).
    void AttachDrawPrim(engine::ILTDrawPrim* drawPrim);
    void SetDrawTexture(HUDTexture texture) { drawTexture_ = texture; }
    HUDTexture GetDrawTexture() const { return drawTexture_; }
    int DrawLines(const HUDPrimLine* lines, const float* depths, int count);
    // `made`: elements whose primitives the attached interface made before (see CHUDPrimBatcher::Made).
    int DrawFilledRects(const HUDPrimRect* rects, const float* depths, int count,
                        const CHUDPrimBatcher::Made<engine::PrimQuad>& made = {});
    int DrawTexturedQuads(const HUDPrimTexQuad* quads, const float* depths, int count,
                          const CHUDPrimBatcher::Made<engine::PrimQuad>& made = {});
    int DrawTexturedTriangles(const HUDPrimTexTriangle* triangles, const float* depths, int count,
                              const CHUDPrimBatcher::Made<engine::PrimTriangle>& made = {});
    // One textured quad drawn at once (outside the batch) through an engine effect shader: the effect id
    // is set for this quad and reset to -1 after it. 0 without the primitive interface.
    // Capturing what the batched drawing hands the engine (nullptr: stop), and making a capture's
    // submissions again (false when it cannot be: not whole, or captured for another interface).
    void CaptureDraws(HUDPrimCapture* capture);
    // Captures on into a capture made for the interface attached now, after what it holds.
    void CaptureOn(HUDPrimCapture* capture) { Batcher().SetCapture(capture); }
    bool ReplayDraws(const HUDPrimCapture& capture, std::size_t submissions = static_cast<std::size_t>(-1),
                     std::size_t from = 0);
    // The interface a capture can be made again on (and its primitives made anew through), or null.
    engine::ILTDrawPrim* ReplayTarget(const HUDPrimCapture& capture) const;
    int DrawEffectQuad(std::int32_t effectId, const HUDPrimTexQuad& quad, float depth, HUDTexture texture);

    // The frames of a sprite file through a sprite object of the engine; null when none is made.
    HUDSpriteFrames* LoadSpriteFrames(const std::string& file);
    void ReleaseSpriteFrames(HUDSpriteFrames* frames);

    // Text blocks. CreateTextBlock records the block among those taken (the file and line of the
    // caller are not used); null when no memory can be had. ReleaseTextBlock frees a block taken here
    // and answers 1; a block not taken here (or given back already) is left alone and the answer is 0.
    CHUDTextBlock* CreateTextBlock(const char* file, int line);
    int ReleaseTextBlock(CHUDTextBlock* block);
    std::size_t GetTextBlockCount() const { return textBlocks_.size(); }
    // Once per frame: every block taken gives its glyphs back when it has not been drawn for long.
    void ReleaseIdleTextBlocks();
    // The same from the frame: at most once a second.
    void ReleaseIdleTextBlocksOnFrame();
    // Frees every block still taken (each gives its glyphs back).
    void ReleaseAllTextBlocks();
    // Holders of text blocks that outlive the screens (managers, pooled objects) register how they give
    // their blocks back; Term runs each once before the blocks and the pools go. A holder that goes
    // first withdraws; registering the same holder again replaces its give-back.
    void AddTextBlockHolder(const void* holder, std::function<void()> giveBack);
    void RemoveTextBlockHolder(const void* holder);
    void GiveBackHeldTextBlocks();

    // Glyph objects of the text; giving one back gives its font-cache reference back.
    CHUDGlyph* CreateGlyph();
    void ReleaseGlyph(CHUDGlyph* glyph);

    // Sprites; giving one back gives its frames back.
    CHUDSprite* CreateSprite();
    void ReleaseSprite(CHUDSprite* sprite);

    // Tooltips (reference counted: a tooltip comes back here when its last reference is released).
    CHUDTips* CreateTipText();
    void ReleaseTipText(CHUDTips* tips);

    // Paragraphs of the multiline edit box view.
    CHUDEditParagraph* CreateParagraph();
    void ReleaseParagraph(CHUDEditParagraph* paragraph);

    // The pools: glyphs (1), text blocks (2), sprites (3), tooltips (4) and paragraphs (5).
    CHUDObjectPool<CHUDGlyph>& GetGlyphPool() { return glyphPool_; }
    CHUDObjectPool<CHUDTextBlock>& GetTextBlockPool() { return textBlockPool_; }
    CHUDObjectPool<CHUDSprite>& GetSpritePool() { return spritePool_; }
    CHUDObjectPool<CHUDTips>& GetTipsPool() { return tipsPool_; }
    CHUDObjectPool<CHUDEditParagraph>& GetParagraphPool() { return paragraphPool_; }

    // How glyphs draw: hidden while "DrawFont" exists with a value other than 1, simple while
    // "DrawFontMode" exists with a value above 1, else full.
    static constexpr int kGlyphsHidden = 0;
    static constexpr int kGlyphsFull = 1;
    static constexpr int kGlyphsSimple = 2;
    int GetGlyphDrawMode() const;

private:
    unsigned char imeOn_ = 0;
    unsigned char initialised_ = 1;
    float scale_ = 1.0f;
    HUD_RECT screenRect_{0, 0, 1024, 768};
    std::string hudFolder_;
    std::string soundPathPrefix_;
    std::string defaultFont_;
    HUD_SIZE iconSize_;
    bool iconSizeBuilt_ = false;
    CHUDEngineHooks hooks_;
    bool imeContext_ = false;
    HUDTexture drawTexture_ = 0;
    engine::ILTDrawPrim* drawPrim_ = nullptr;
    CHUDPrimBatcher& Batcher(); // built on first draw
    void LookUpGlyphSwitches();
    std::unique_ptr<CHUDPrimBatcher> batcher_;
    std::uint64_t drawPrimAttachment_ = 0;
    // The text blocks taken, in a vector walked every frame, and each one's place in it.
    std::vector<CHUDTextBlock*> textBlocks_;
    // The time of the last look for idle text blocks.
    std::uint32_t lastSweep_ = 0;
    std::unordered_map<CHUDTextBlock*, std::size_t> textBlockSlots_;
    std::vector<std::pair<const void*, std::function<void()>>> textBlockHolders_;
    engine::HCONSOLEVAR drawFontVar_ = 0;
    engine::HCONSOLEVAR drawFontModeVar_ = 0;
    CHUDObjectPool<CHUDGlyph> glyphPool_;
    CHUDObjectPool<CHUDTextBlock> textBlockPool_;
    CHUDObjectPool<CHUDSprite> spritePool_;
    CHUDObjectPool<CHUDTips> tipsPool_;
    CHUDObjectPool<CHUDEditParagraph> paragraphPool_;
};

CHUDManager& CHUDManager_Instance();
