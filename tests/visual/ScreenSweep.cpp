/*
 * Turns the shown controls of a screen into a queue of input steps and plays them one a frame. The
 * module's "controls" answer is read once into rectangles, which become mouse moves first, then
 * wheel, typing and presses, cut to a fixed budget. A frame hook takes the next step from the
 * shared queue whenever a frame runs, so frames run inside a step go on with the sweep too. Which
 * scenarios get this is decided apart, from the sorted names in the scenario folder.
 */
#include "visual/ScreenSweep.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <utility>

#include "engine/EngineWindow.h"

namespace visual {

namespace {

struct SweptControl {
    int x = 0, y = 0, width = 0, height = 0;
    std::string kind; // "list", "edit" or "-"
};

// The shown controls of the active screen, as the module lists them.
std::vector<SweptControl> ListShownControls(host::EngineHost& engine) {
    std::vector<SweptControl> controls;
    // Starts at 1 so that the first question is asked; the first line of each answer then sets the
    // real total.
    std::size_t total = 1;
    while (controls.size() < total) {
        std::string answer;
        if (!engine.AskHud("controls " + std::to_string(controls.size()), answer)) break;
        std::istringstream lines(answer);
        std::string line;
        if (!std::getline(lines, line)) break;
        total = static_cast<std::size_t>(std::atoi(line.c_str()));
        const std::size_t before = controls.size();
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            SweptControl c;
            if (words >> c.x >> c.y >> c.width >> c.height >> c.kind) controls.push_back(c);
        }
        // A page that adds no control ends the listing; otherwise the same question would be asked
        // forever when the total is higher than the lines that parse.
        if (controls.size() == before) break;
    }
    return controls;
}

using SweepStep = std::function<void(host::EngineHost&)>;

std::deque<SweepStep> SweepStepsFor(const std::vector<SweptControl>& controls, int width, int height) {
    std::deque<SweepStep> steps;
    std::set<std::pair<int, int>> visited;
    // Drops points outside the screen and points already queued, so overlapping or tiny controls
    // do not use up the budget twice.
    const auto move = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height || !visited.insert({x, y}).second) return;
        steps.push_back([x, y](host::EngineHost& e) { e.Mouse(engine::kWmMouseMove, x, y); });
    };
    for (const SweptControl& c : controls) {
        const int cx = c.x + c.width / 2, cy = c.y + c.height / 2;
        move(cx, cy);
        move(c.x, cy);
        // The last column inside the control: x 10 and width 50 give 59, as 60 is already outside.
        move(c.x + c.width - 1, cy);
        move(cx, c.y);
        move(cx, c.y + c.height - 1);
        // Down a list's rows and the gaps between them, right of narrow cell controls.
        if (c.kind == "list")
            for (int y = c.y + 2; y < c.y + c.height; y += 5) move(c.x + c.width * 2 / 3, y);
    }
    std::deque<SweepStep> later;
    for (const SweptControl& c : controls) {
        const int cx = c.x + c.width / 2, cy = c.y + c.height / 2;
        if (c.kind == "list")
            for (int delta : {-120, -120, 120})
                later.push_back([=](host::EngineHost& e) {
                    e.Mouse(engine::kWmMouseMove, cx, cy);
                    e.Mouse(engine::kWmMouseWheel, cx, cy, delta);
                });
        if (c.kind == "edit") {
            // The click comes before the typing because characters and keys carry no position of
            // their own.
            later.push_back([=](host::EngineHost& e) {
                e.Mouse(engine::kWmMouseMove, cx, cy);
                e.Mouse(engine::kWmLButtonDown, cx, cy);
                e.Mouse(engine::kWmLButtonUp, cx, cy);
            });
            for (std::uint32_t ch : {std::uint32_t('a'), std::uint32_t('9')})
                later.push_back([ch](host::EngineHost& e) { e.Char(ch); });
            for (std::uint32_t vk : {0x25u, 0x24u, 0x23u, 0x08u})
                later.push_back([vk](host::EngineHost& e) {
                    e.KeyDown(vk);
                    e.KeyUp(vk);
                });
        }
    }
    // A press and a release on each control, last: a press may close a dialog or change the screen.
    for (const SweptControl& c : controls) {
        const int cx = c.x + c.width / 2, cy = c.y + c.height / 2;
        later.push_back([=](host::EngineHost& e) {
            e.Mouse(engine::kWmMouseMove, cx, cy);
            e.Mouse(engine::kWmLButtonDown, cx, cy);
        });
        later.push_back([=](host::EngineHost& e) { e.Mouse(engine::kWmLButtonUp, cx, cy); });
    }
    // Within the budget, the moves keep two thirds and the rest the wheel, keys and presses.
    const std::size_t movesKept = std::min(steps.size(), std::max(kMostSteps * 2 / 3, kMostSteps - std::min(kMostSteps, later.size())));
    steps.resize(movesKept);
    for (SweepStep& step : later) {
        if (steps.size() >= kMostSteps) break;
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace

bool SweptScenario(const std::string& name) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path folder = fs::path(ZOR_SOURCE_DIR) / "sample" / "client" / "scenarios";
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".txt") names.push_back(it->path().stem().string());
    // Directory order is unspecified, so sorting makes the choice repeatable: places 0, 4, 8 and
    // so on are swept. An unknown name gives false, and adding a file shifts the places of those
    // sorted after it.
    std::sort(names.begin(), names.end());
    const auto at = std::find(names.begin(), names.end(), name);
    return at != names.end() && static_cast<std::size_t>(at - names.begin()) % kEveryScenario == 0;
}

SweepCounts SweepScreen(host::EngineHost& engine) {
    SweepCounts counts;
    const std::vector<SweptControl> controls = ListShownControls(engine);
    counts.controls = controls.size();
    std::deque<SweepStep> steps = SweepStepsFor(controls, engine.Options().width, engine.Options().height);
    const std::function<void(std::uint64_t)> previous = engine.FrameHook();
    engine.SetFrameHook([&steps, &counts, previous, &engine](std::uint64_t frame) {
        if (previous) previous(frame);
        if (steps.empty()) return;
        // Taken off the queue before it runs, because a step may run frames of its own that enter
        // this hook again and take the next one.
        const SweepStep step = std::move(steps.front());
        steps.pop_front();
        ++counts.steps;
        step(engine);
    });
    // One frame a step and 30 to spare, counted from the frames already run.
    engine.SetFrameLimit(engine.FrameCount() + steps.size() + 30);
    while (!steps.empty() && !engine.QuitRequested()) engine.RunFrame();
    if (!engine.QuitRequested()) engine.RunFrame();
    // The sweep's hook refers to this function's locals, so it must not outlive the call.
    engine.SetFrameHook(previous);
    return counts;
}

} // namespace visual
