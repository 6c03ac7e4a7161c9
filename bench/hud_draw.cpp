// zor-bench-libs: zor_hudlib zor_services zor_platform zor_engine
// The HUD's drawing path without an engine: text blocks laid out and drawn glyph by glyph into the
// renderer's buffers, split frames fitted and drawn, and whole frames flushed through the primitive
// batches into a primitive interface that keeps nothing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ILTDrawPrim.h"
#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDSplitStyle.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMemoryTextureDevice.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDTextBlock.h"
#include "hudlib/HUDTextureService.h"
#include "platform/PathResolver.h"

namespace {

const char kMicroHei[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Every call that returns a result answers LT_OK, so the renderer goes through its normal
// submission path. The SetPrim calls leave the quads untouched, which keeps the cost of filling
// vertices through this interface out of the figures.
class NullDrawPrim : public engine::ILTDrawPrim {
public:
    const char* GetClassName() override { return "NullDrawPrim"; }
    engine::LTRESULT ChangeRenderState(std::uint32_t, std::uint32_t) override { return engine::LT_OK; }
    engine::LTRESULT BindTexture(engine::HTEXTURE) override { return engine::LT_OK; }
    void SetPrimXYWH(engine::PrimQuad*, float, float, float, float) override {}
    void SetPrimColor(engine::PrimQuad*, std::uint32_t) override {}
    void SetPrimUV(engine::PrimQuad*, float, float, float, float) override {}
    engine::LTRESULT SubmitPrims(const engine::PrimQuad*, std::uint32_t) override { return engine::LT_OK; }
    engine::LTRESULT SubmitPrims(const engine::PrimTriangle*, std::uint32_t) override { return engine::LT_OK; }
    engine::LTRESULT SubmitPrims(const engine::PrimLine*, std::uint32_t) override { return engine::LT_OK; }
};

// Member order matters: members are destroyed in reverse, so `font` goes while `device` and `prim`
// still exist. The constructor also installs the device before it makes the font.
struct DrawEnvironment {
    HUDMemoryTextureDevice device;
    NullDrawPrim prim;
    std::unique_ptr<CHUDFont> font;
    CHUDFontStyle style;
    DrawEnvironment() {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zor-bench-client";
        std::filesystem::create_directories(folder);
        platform::PathResolver::Instance().SetClientFolder(folder.string());
        HUDTextureService::SetDevice(&device);
        CHUDManager_Instance().AttachDrawPrim(&prim);
        font = std::make_unique<CHUDFont>(kMicroHei, 12, false, false, 0);
        // A plain pointer: `font` keeps ownership, so copies of `style` are usable only while this
        // environment lives.
        style.font = font.get();
    }
};

// Built on the first call. The texture service and the HUD manager are given addresses of its
// members, so a benchmark calls this before it makes or draws anything.
DrawEnvironment& Env() {
    static DrawEnvironment env;
    return env;
}

// A chat-like line: ASCII and CJK.
std::wstring Line(int i) {
    std::wstring text = L"[" + std::to_wstring(i) + L"] ";
    // Every third character is a Latin letter, the others ideographs: 8 and 16 per line. For i =
    // 1, k = 0 gives 'a' and k = 1 gives 0x4E00 + 8. The modulo keeps the ideographs within 0x4E00
    // to 0x4EC7, so lines share many glyphs however many there are.
    for (int k = 0; k < 24; ++k) text += static_cast<wchar_t>(k % 3 ? 0x4E00 + (i * 7 + k) % 200 : L'a' + k % 26);
    return text;
}

// range(0) labels of one line each, laid out once, drawn every frame (range(1): 1 outlined, 0 plain).
void BM_DrawTextBlocks(benchmark::State& state) {
    DrawEnvironment& env = Env();
    // A copy, so that the outline setting does not carry over into the shared style and the next
    // run.
    CHUDFontStyle style = env.style;
    style.outline = static_cast<std::uint8_t>(state.range(1));
    CHUDManager& manager = CHUDManager_Instance();
    std::vector<CHUDTextBlock*> blocks;
    std::int64_t glyphs = 0;
    for (int i = 0; i < state.range(0); ++i) {
        CHUDTextBlock* block = manager.CreateTextBlock(__FILE__, __LINE__);
        block->SetFont(style);
        block->SetFormat(0x908);
        block->SetSize(HUD_SIZE(400, 20));
        block->SetText(Line(i));
        // Counts characters, brackets and spaces included, so the reported rate is per character
        // and not per block.
        glyphs += static_cast<std::int64_t>(block->GetText().size());
        blocks.push_back(block);
    }
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    const HUD_RECT screen(0, 0, 1024, 768);
    for (auto _ : state) {
        // Rows are 20 apart and start again after 38: the last is at y = 740 and ends at 760,
        // inside the 768 high screen. With 400 blocks, many are drawn over one another.
        for (std::size_t i = 0; i < blocks.size(); ++i)
            blocks[i]->Draw(HUD_POSITION(10, static_cast<int>(i % 38) * 20), screen);
        // Flushing inside the timed loop makes each pass pay for its own batches instead of
        // leaving them to pile up. The depth is then set to the same value before the next pass.
        renderer.Flush();
        renderer.SetDepth(1.0f);
    }
    state.SetItemsProcessed(state.iterations() * glyphs);
    for (CHUDTextBlock* block : blocks) manager.ReleaseTextBlock(block);
}
BENCHMARK(BM_DrawTextBlocks)->Args({50, 0})->Args({50, 1})->Args({400, 0});

// range(0) dialog frames of 300 x 200, fitted once, drawn every frame.
void BM_DrawSplitFrames(benchmark::State& state) {
    // Called only for its set-up; the frames need no font.
    Env();
    CHUDSplitStyle style;
    for (auto& states : style.states)
        for (auto& piece : states) {
            piece.width = 12;
            piece.height = 12;
            piece.du = 0.1f;
            piece.dv = 0.1f;
            // A handle set by hand, not one obtained from the device; the primitive sink ignores
            // what is bound.
            piece.texture = 1;
        }
    std::vector<CHUDSplitRender> frames(static_cast<std::size_t>(state.range(0)));
    for (CHUDSplitRender& frame : frames) {
        frame.SetStyle(&style);
        frame.SetSize(HUD_SIZE(300, 200));
    }
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    const HUD_RECT screen(0, 0, 1024, 768);
    for (auto _ : state) {
        // Spreads the frames while keeping each wholly on screen: x is at most 699 and y at most
        // 499, so a 300 x 200 frame ends by 999 and 699. Frame 255 lands at (135, 395).
        for (std::size_t i = 0; i < frames.size(); ++i)
            frames[i].Draw(HUD_POSITION(static_cast<int>(i * 17 % 700), static_cast<int>(i * 29 % 500)), screen);
        renderer.Flush();
        renderer.SetDepth(1.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawSplitFrames)->Arg(16)->Arg(256);

} // namespace
