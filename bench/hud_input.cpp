// zor-bench-libs: zor_hudlib zor_services zor_platform
// Mouse routing of the HUD's entry functions over one screen holding many overlapping dialogs, each
// with a grid of controls: cursor moves (hover changes) and clicks (focus and z-order changes).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDWindow.h"
#include "platform/PathResolver.h"

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kControlsPerSide = 4; // a 4 x 4 grid of controls in each dialog

class BenchDialog : public CHUDDialog {
public:
    BenchDialog(int id, const HUD_RECT& rect) : CHUDDialog(nullptr, id, rect) {}

protected:
    HUD_RECT GetCaptionBand() override { return HUD_RECT(0, 0, GetSize().width, 20); }
};

// One screen with `dialogs` dialogs of 240 x 200 spread over the screen so they overlap in layers.
class Screen {
public:
    explicit Screen(int dialogs) {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zor-bench-client";
        std::filesystem::create_directories(folder);
        platform::PathResolver::Instance().SetClientFolder(folder.string());
        CHUDManager_Instance().Init(kScreenWidth, kScreenHeight, "");
        screen_ = new CHUDDesktop(2, "ScreenWorld");
        ok_ = CHUDInput_Instance().AddScreen(screen_) == 1;
        for (int d = 0; d < dialogs && ok_; ++d) {
            const int x = (d * 97) % (kScreenWidth - 240);
            const int y = (d * 61) % (kScreenHeight - 200);
            auto* dialog = new BenchDialog(d + 1, HUD_RECT(x, y, 240, 200));
            dialog->SetWindowName("Dialog" + std::to_string(d));
            ok_ = screen_->AddDialog(dialog) == 1;
            for (int c = 0; c < kControlsPerSide * kControlsPerSide; ++c) {
                const int cx = 8 + (c % kControlsPerSide) * 56, cy = 28 + (c / kControlsPerSide) * 42;
                new CHUDWindow(1, dialog, 1000 + c, HUD_RECT(cx, cy, 50, 36));
            }
        }
    }
    ~Screen() { CHUDInput_Instance().DeleteScreens(); }
    bool Ok() const { return ok_; }

private:
    CHUDDesktop* screen_ = nullptr;
    bool ok_ = false;
};

// Cursor points on a coarse grid over the whole screen, visited in a scattered order.
std::vector<HUD_POSITION> Points() {
    std::vector<HUD_POSITION> points;
    for (int i = 0; i < 1024; ++i) points.push_back(HUD_POSITION((i * 389) % kScreenWidth, (i * 211) % kScreenHeight));
    return points;
}

void BM_MouseMove(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    if (!screen.Ok()) {
        state.SkipWithError("screen set-up failed");
        return;
    }
    const std::vector<HUD_POSITION> points = Points();
    std::size_t i = 0;
    int taken = 0;
    for (auto _ : state) {
        const HUD_POSITION& p = points[i];
        taken += HUDOnMouseMove(p.x, p.y);
        if (++i == points.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["taken"] = benchmark::Counter(taken, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MouseMove)->Arg(8)->Arg(64);

// A left click (down and up) at each point: the dialog hit comes to the front and takes the focus.
void BM_Click(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    if (!screen.Ok()) {
        state.SkipWithError("screen set-up failed");
        return;
    }
    const std::vector<HUD_POSITION> points = Points();
    std::size_t i = 0;
    int taken = 0;
    for (auto _ : state) {
        const HUD_POSITION& p = points[i];
        taken += HUDOnLeftButtonDown(p.x, p.y);
        HUDOnLeftButtonUp(p.x, p.y);
        if (++i == points.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["taken"] = benchmark::Counter(taken, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Click)->Arg(8)->Arg(64);

// The wheel at the cursor's place, as a scroll over a list would send it every frame.
void BM_MouseWheel(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    if (!screen.Ok()) {
        state.SkipWithError("screen set-up failed");
        return;
    }
    const std::vector<HUD_POSITION> points = Points();
    std::size_t i = 0;
    for (auto _ : state) {
        const HUD_POSITION& p = points[i];
        benchmark::DoNotOptimize(HUDOnMouseWheel(120, p.x, p.y));
        if (++i == points.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MouseWheel)->Arg(64);

} // namespace
