// zor-bench-libs: zor_shelltop zor_datalayer_static zor_hudlib zor_services zor_platform zor_engine zor_host
// The HUD on a whole world screen (bench/screen/WorldScreenSpec.h: 40 dialogs, about 2,000 widgets):
// loading it from generated layout files and a "Layout.lua" in a scratch client folder, and one HUD
// frame (input update, draw of the active screen, font and text-block upkeep) drawn into a primitive
// sink that only counts, in steady state, while the mouse moves across dialogs, and while one list
// scrolls each frame. Counters: `submits` (primitive batches handed to the engine per frame),
// `textures` (texture binds per frame), `prims` (primitives per frame), `distinct_textures` (textures
// bound over one round of the inputs the measured frames repeat), `glyph_maps` (glyph texture writes over all measured frames, after
// warm-up: glyphs rasterised), `widgets`. Also the frame growth with 1 to 137 dialogs, the memory over
// 1,000 frames, and the host's software rasteriser on one steady frame of the screen: the pixel-by-pixel
// rasteriser it had before (tests/common/ReferenceRasteriser.h) and today's drawing at once, recording a
// frame that is then read, and recording a frame nobody reads, side by side.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/screen/CountingDrawPrim.h"
#include "datalayer/ActionSlotRecord.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/RewardSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "hudlib/HUDWidgetTypes.h"
#include "bench/screen/WorldScreenSpec.h"
#include "host/HostTextureStore.h"
#include "host/SoftwareFramebuffer.h"
#include "tests/common/ReferenceRasteriser.h"
#include "engine/ILTDrawPrim.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/CHUDTextureRegistry.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMemoryTextureDevice.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDScriptHost.h"
#include "hudlib/HUDTextureService.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeItem.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/PathResolver.h"

namespace {

using namespace benchscreen;
namespace fs = std::filesystem;

// The memory device, counting texel writes (the glyph cache maps its page once per new glyph). Image
// files are decoded as the host decodes them, so the HUD knows which of their texels are opaque as it does
// in the shell.
class CountingTextureDevice : public HUDMemoryTextureDevice {
public:
    HUDTexture LoadTextureFile(const std::string& file) override {
        const engine::HTEXTURE decoded = images.Load(file);
        const host::HostTextureStore::Texture* image = decoded ? images.Get(decoded) : nullptr;
        if (image && (image->format != engine::kTexARGB8888 || image->pitch != image->width * 4)) image = nullptr;
        if (image) SetFileSize(file, int(image->width), int(image->height));
        const HUDTexture texture = HUDMemoryTextureDevice::LoadTextureFile(file);
        int pitch = 0;
        auto* texels = texture && image ? static_cast<std::uint8_t*>(HUDMemoryTextureDevice::MapTexture(texture, pitch))
                                        : nullptr;
        if (texels) {
            for (std::uint32_t y = 0; y < image->height; ++y)
                std::memcpy(texels + std::size_t(y) * std::size_t(pitch), image->Data() + std::size_t(y) * image->pitch,
                            image->pitch);
            HUDMemoryTextureDevice::UnmapTexture(texture);
        }
        if (decoded) images.Drop(decoded);
        return texture;
    }
    void* MapTexture(HUDTexture texture, int& pitch) override {
        ++maps;
        return HUDMemoryTextureDevice::MapTexture(texture, pitch);
    }
    std::int64_t maps = 0;
    host::HostTextureStore images;
};

std::string Xml(const std::wstring& text) {
    std::string out;
    for (char c : Utf8(text)) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

class ScreenFolder {
public:
    ScreenFolder() {
        folder_ = fs::temp_directory_path() / "zor-bench-screen";
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "HUD");
        const fs::path sample = fs::path(ZOR_SOURCE_DIR) / "sample" / "client" / "HUD";
        for (const char* file : {"BGStyle.xml", "ColorStyle.xml", "SplitStyle.xml", "FontStyle.xml", "ResID.xml"})
            fs::copy_file(sample / file, folder_ / "HUD" / file);
        fs::copy(sample / "Textures", folder_ / "HUD" / "Textures", fs::copy_options::recursive);
        Write("HUD/HUDRes.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root>\n"
              "  <StringTable xmlfile=\"HUD\\BenchStrings.xml\"/>\n"
              "  <StringResID xmlfile=\"HUD\\ResID.xml\"/>\n"
              "  <ColorStyle xmlfile=\"HUD\\ColorStyle.xml\"/>\n"
              "  <BGStyle xmlfile=\"HUD\\BGStyle.xml\"/>\n"
              "  <SplitStyle xmlfile=\"HUD\\SplitStyle.xml\"/>\n"
              "  <FontStyle xmlfile=\"HUD\\FontStyle.xml\"/>\n</Root>\n");
        std::string lua = "-- Runs once the dialogs exist: captions of the first labels, every dialog loaded shown.\n";
        for (int d = 0; d < kMaxDialogs; ++d) {
            WriteDialog(d);
            const std::string name = "Dlg" + std::to_string(d);
            lua += "if " + name + " then\n";
            lua += name + "_Lbl0:SetCaption(GetHUDString(\"S_" + std::to_string(d) + "_L0\"))\n";
            lua += name + ":Show(1)\nend\n";
        }
        Write("HUD/Layout.lua", lua);
        Write("HUD/DlgBench.lua", "function DlgBench_OnClick(id) end\n");
        std::string table = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<StringTable>\n";
        for (const auto& [key, text] : strings_) table += "  <String id=\"" + key + "\" data=\"" + Xml(text) + "\"/>\n";
        Write("HUD/BenchStrings.xml", table + "</StringTable>\n");
    }
    std::string Path() const { return folder_.string(); }

private:
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(folder_ / relative, std::ios::binary) << text;
    }
    std::string Key(const std::string& key, const std::wstring& text) {
        strings_.emplace_back(key, text);
        return key;
    }
    static std::string Element(const std::string& tag, int id, const std::string& name, int x, int y, int w, int h,
                               const std::string& split, const std::string& inner) {
        return "    <" + tag + " id=\"" + std::to_string(id) + "\" name=\"" + name + "\"><Rect x=\"" +
               std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
               std::to_string(h) + "\"/><Style color=\"10000\" background=\"10000\" split=\"" + split +
               "\" font=\"10000\"/>" + inner + "</" + tag + ">\n";
    }
    void WriteDialog(int d) {
        const std::string name = "Dlg" + std::to_string(d), s = "S_" + std::to_string(d) + "_";
        std::string children;
        int id = 1;
        for (int i = 0; i < kLabels; ++i)
            children += Element("HUDLabel", id++, name + "_Lbl" + std::to_string(i), 10, 30 + i * 18, 130, 16, "10000",
                                "<Caption>" + Key(s + "L" + std::to_string(i), LabelText(d, i)) + "</Caption>");
        for (int i = 0; i < kButtons; ++i)
            children += Element("HUDButton", id++, name + "_Btn" + std::to_string(i), 150, 30 + i * 26, 76, 22, "2",
                                "<Caption>" + Key(s + "B" + std::to_string(i), ButtonText(d, i)) + "</Caption><Tips>" +
                                    Key(s + "T" + std::to_string(i), TipText(d, i)) +
                                    "</Tips><Events><OnClick>DlgBench_OnClick</OnClick></Events>");
        for (int i = 0; i < kCheckBoxes; ++i)
            children +=
                Element("HUDCheckBox", id++, name + "_Chk" + std::to_string(i), 236, 30 + i * 22, 76, 18, "10000",
                        "<Caption>" + Key(s + "C" + std::to_string(i), CheckText(d, i)) + "</Caption><Checked>" +
                            std::to_string(i % 2) + "</Checked>");
        for (int i = 0; i < kEditBoxes; ++i)
            children += Element("HUDEditBox", id++, name + "_Edt" + std::to_string(i), 236, 130 + i * 24, 76, 20,
                                "10000", "<Caption>" + Key(s + "E" + std::to_string(i), EditText(d, i)) + "</Caption>");
        for (int i = 0; i < kProgressBars; ++i)
            children += Element("HUDProgressBar", id++, name + "_Bar" + std::to_string(i), 10, 216 + i * 20, 130, 14,
                                "10000", "<ShowCaption>0</ShowCaption>");
        if (HasList(d))
            children +=
                Element("HUDListView", id++, name + "_List", 150, 190, 160, 100, "10000",
                        "<ColumnHeight>18</ColumnHeight><ColumnInfo><SubString>" + Key(s + "H0", L"Name 名称") +
                            ";90</SubString><SubString>" + Key(s + "H1", L"Lv 等级") + ";60</SubString></ColumnInfo>");
        if (HasTree(d)) children += Element("HUDTree", id++, name + "_Tree", 150, 190, 160, 100, "10000", "");
        const std::string dialog =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HUDDialog id=\"" + std::to_string(100 + d) + "\" name=\"" +
            name + "\">\n  <Rect x=\"" + std::to_string(DialogX(d)) + "\" y=\"" + std::to_string(DialogY(d)) +
            "\" width=\"" + std::to_string(kDialogWidth) + "\" height=\"" + std::to_string(kDialogHeight) +
            "\"/>\n  <Style color=\"10000\" background=\"10000\" split=\"1000\" font=\"10000\"/>\n"
            "  <Visible>0</Visible>\n  <Caption>" +
            Key(s + "Cap", DialogCaption(d)) + "</Caption>\n  <ScriptFile>DlgBench.lua</ScriptFile>\n  <Children>\n" +
            children + "  </Children>\n</HUDDialog>\n";
        Write("HUD/" + name + ".xml", dialog);
    }

    fs::path folder_;
    std::vector<std::pair<std::string, std::wstring>> strings_;
};

struct Environment {
    ScreenFolder folder;
    CountingTextureDevice device;
    CountingDrawPrim prim;
    bool ok = false;
    Environment() {
        platform::PathResolver::Instance().SetClientFolder(folder.Path());
        device.images.SetClientFolder(folder.Path());
        HUDTextureService::SetDevice(&device);
        CHUDManager& manager = CHUDManager_Instance();
        manager.SetHUDFolder("HUD\\");
        ok = manager.Init(kScreenWidth, kScreenHeight, "") && CHUDRes_Instance().LoadResFile("HUD\\HUDRes.xml") &&
             CHUDRes_Instance().InitRes() == 1;
        CHUDScriptHost_Instance().Open();
        manager.AttachDrawPrim(&prim);
    }
};

// Never destroyed: the HUD's singletons give their textures back to the device at exit.
Environment& Env() {
    static Environment* env = new Environment;
    return *env;
}

// The labels of the loaded screen, [dialog][label].
std::vector<std::vector<CHUDLabel*>> g_labels;
// The slots' objects of the loaded screen, [dialog][slot], when the slots were added.
std::vector<std::vector<SlotObject*>> g_slotObjects;

// The slot marks its changes, and its objects mark the dialogs that show them, as in the shell.
bool SlotMarksItsChanges(int typeId) {
    return typeId == HUDSlot::kTypeId;
}

// Adds the slots (WorldScreenSpec.h) to every dialog of the loaded screen, each showing an action object
// with an icon and a count.
void AddSlots(int dialogs) {
    static const ActionSlotRecord action = [] {
        ActionSlotRecord record;
        record.id = 1;
        record.kind = 1;
        record.iconStyle = 10000;
        return record;
    }();
    SetShellWidgetMarksProvider(&SlotMarksItsChanges);
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    g_slotObjects.assign(static_cast<std::size_t>(dialogs), std::vector<SlotObject*>());
    for (int d = 0; d < dialogs && screen && d < static_cast<int>(screen->GetDialogs().size()); ++d) {
        CHUDWindow* dialog = screen->GetDialogs()[static_cast<std::size_t>(d)];
        for (int i = 0; i < kSlotsPerDialog; ++i) {
            auto* slot = new HUDSlot(dialog, 900 + i, HUD_RECT(SlotX(i), kSlotY, kSlotSize, kSlotSize));
            RewardSlotObject* object = MakeActionSlotObject(&action);
            if (!object) continue;
            object->SetCountText(std::to_wstring(i + 1));
            slot->SetObject(object);
            g_slotObjects[static_cast<std::size_t>(d)].push_back(object);
        }
    }
}

// Builds the screen: `dialogs` layout files to live dialogs, list rows and tree items filled in, then
// "Layout.lua". Answers the number of windows made, 0 on failure.
int LoadScreen(int dialogs = kDialogs) {
    g_labels.assign(static_cast<std::size_t>(dialogs), std::vector<CHUDLabel*>(kLabels, nullptr));
    auto* screen = new CHUDDesktop(2, "ScreenWorld");
    if (CHUDInput_Instance().AddScreen(screen) != 1) return 0;
    int widgets = 0;
    for (int d = 0; d < dialogs; ++d) {
        auto* dialog = new CHUDDialog(nullptr, -1, HUD_RECT());
        const std::string file = "Dlg" + std::to_string(d) + ".xml";
        if (!CHUDWidgetFactory_Instance().LoadUi(dialog, file.c_str())) {
            delete dialog;
            return 0;
        }
        if (screen->AddDialog(dialog) != 1) return 0;
        widgets += 1 + static_cast<int>(dialog->GetChildren().size());
        const std::string name = "Dlg" + std::to_string(d);
        for (int i = 0; i < kLabels; ++i)
            g_labels[d][i] = dynamic_cast<CHUDLabel*>(dialog->FindWindowByName(name + "_Lbl" + std::to_string(i)));
        if (auto* list = dynamic_cast<CHUDListView*>(dialog->FindWindowByName((name + "_List").c_str()))) {
            for (int row = 0; row < kListRows; ++row)
                for (int column = 0; column < kListColumns; ++column) {
                    CHUDLabel* cell = CHUDListView::AddCellLabel(list, column, CellText(d, row, column), 0x900);
                    list->InsertRow(row, column, cell, 0, row);
                    ++widgets;
                }
        }
        if (auto* tree = dynamic_cast<CHUDTree*>(dialog->FindWindowByName((name + "_Tree").c_str()))) {
            for (int p = 0; p < kTreeParents; ++p) {
                CHUDTreeItem* parent = tree->InsertItem(TreeText(d, p, 0), p);
                for (int c = 1; c <= kTreeChildren; ++c) tree->InsertChildItem(parent, TreeText(d, p, c), c - 1);
            }
            tree->ExpandAll();
        }
        if (auto* bar = dynamic_cast<CHUDProgressBar*>(dialog->FindWindowByName((name + "_Bar0").c_str()))) {
            bar->SetProgressRange(0, 100);
            bar->SetProgress(d * 2 + 10);
        }
    }
    CHUDInput_Instance().SetActiveScreen(2);
    if (!CHUDScriptHost_Instance().RunFile("HUD\\Layout.lua")) return 0;
    return widgets;
}

void UnloadScreen() {
    g_labels.clear();
    g_slotObjects.clear();
    CHUDInput_Instance().DeleteScreens();
    CHUDManager_Instance().ReleaseIdleTextBlocks();
    // The dialogs' Lua globals name the windows just deleted: a later screen with fewer dialogs would
    // find them in "Layout.lua". The next screen starts with a fresh script state.
    CHUDScriptHost_Instance().Destroy();
    CHUDScriptHost_Instance().Open();
}

// The screen loaded for a benchmark, or the benchmark skipped (0) with nothing left loaded.
int LoadScreenOrSkip(benchmark::State& state, const Environment& env, int dialogs = kDialogs) {
    const int widgets = env.ok ? LoadScreen(dialogs) : 0;
    if (!widgets) {
        state.SkipWithError("screen failed to load");
        UnloadScreen();
    }
    return widgets;
}

// One HUD frame as the shell runs it.
void Frame() {
    CHUDInput_Instance().Update();
    CHUDRenderer_Instance().ResetCount();
    CHUDInput_Instance().Render();
    CHUDRes_Instance().Update();
    CHUDManager_Instance().ReleaseIdleTextBlocksOnFrame();
}

void BM_LoadScreen(benchmark::State& state) {
    Environment& env = Env();
    if (!env.ok) {
        state.SkipWithError("HUD resources failed to load");
        return;
    }
    int widgets = 0;
    for (auto _ : state) {
        widgets = LoadScreen();
        // The first frame lays every text out: part of making the screen live.
        Frame();
        state.PauseTiming();
        UnloadScreen();
        state.ResumeTiming();
        if (!widgets) {
            state.SkipWithError("screen failed to load");
            return;
        }
    }
    state.counters["widgets"] = widgets;
}
BENCHMARK(BM_LoadScreen)->Unit(benchmark::kMillisecond);

// The host's texture store as the HUD's texture device: image files found and decoded as the host does.
class HostStoreDevice : public IHUDTextureDevice {
public:
    explicit HostStoreDevice(const std::string& folder) { store.SetClientFolder(folder); }
    HUDTexture LoadTextureFile(const std::string& file) override { return store.Load(file); }
    HUDTexture MakeTexture(int width, int height, int format, int, const void* texels) override {
        if (width <= 0 || height <= 0) return 0;
        return store.Make(std::uint32_t(width), std::uint32_t(height), std::uint32_t(format), texels, 0);
    }
    bool QueryTextureInfo(HUDTexture texture, HUDTextureInfo& info) override {
        const host::HostTextureStore::Texture* t = store.Get(texture);
        if (!t) return false;
        info.width = int(t->width);
        info.height = int(t->height);
        info.memorySize = int(t->pitch * t->height);
        return true;
    }
    bool QueryTextureFileName(HUDTexture texture, std::string& file) override {
        const host::HostTextureStore::Texture* t = store.Get(texture);
        if (!t || t->source.empty()) return false;
        file = t->source;
        return true;
    }
    void* MapTexture(HUDTexture texture, int& pitch) override {
        // Mapped to be written: a texture read from a file gets texels of its own first.
        host::HostTextureStore::Texture* t = store.Write(texture);
        if (!t) return nullptr;
        pitch = int(t->pitch);
        return t->texels.data();
    }
    // Read in place: a texture read from a file keeps sharing its decoded texels.
    const void* MapTextureForReading(HUDTexture texture, int& pitch) override {
        const host::HostTextureStore::Texture* t = store.Get(texture);
        if (!t) return nullptr;
        pitch = int(t->pitch);
        return t->Data();
    }
    void UnmapTexture(HUDTexture) override {}
    void DropTexture(HUDTexture texture) override { store.Drop(texture); }

    host::HostTextureStore store;
};

// The ids of a style file's records ("<BGStyle id=...").
std::vector<int> StyleIds(const fs::path& file, const std::string& element) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int> ids;
    const std::string open = "<" + element + " id=\"";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1))
        ids.push_back(std::atoi(text.c_str() + at + open.size()));
    return ids;
}

// The HUD resources' start-up with the host's texture store decoding the sample client's image files
// (a fresh store and resources each time): argument 0 reads the resource and style files
// (`CHUDRes::InitRes`, what the HUD does before its first window); argument 1 also hands every background
// and split style out once, as a session that opened every window would. `textures`: textures made.
void BM_StyleStartUp(benchmark::State& state) {
    Environment& env = Env();
    if (!env.ok) {
        state.SkipWithError("HUD resources failed to load");
        return;
    }
    const fs::path hud = fs::path(env.folder.Path()) / "HUD";
    const std::vector<int> backgrounds = StyleIds(hud / "BGStyle.xml", "BGStyle");
    const std::vector<int> splits = StyleIds(hud / "SplitStyle.xml", "SplitStyle");
    const bool everyStyle = state.range(0) != 0;
    std::size_t textures = 0;
    for (auto _ : state) {
        auto device = std::make_unique<HostStoreDevice>(env.folder.Path());
        HUDTextureService::SetDevice(device.get());
        auto res = std::make_unique<CHUDRes>();
        if (!res->LoadResFile("HUD\\HUDRes.xml") || res->InitRes() != 1) {
            state.SkipWithError("HUD resources failed to load");
            break;
        }
        if (everyStyle) {
            for (int id : backgrounds) benchmark::DoNotOptimize(res->GetBGStyle(id));
            for (int id : splits) benchmark::DoNotOptimize(res->GetSplitStyle(id));
        }
        state.PauseTiming();
        textures = device->store.Count();
        res.reset();
        HUDTextureService::SetDevice(&env.device);
        device.reset();
        state.ResumeTiming();
    }
    HUDTextureService::SetDevice(&env.device);
    state.counters["textures"] = double(textures);
}

enum Mode { kSteady = 0, kMouse = 1, kScroll = 2 };

// The label change of a frame (WorldScreenSpec.h), made as a message handler or a dialog's update makes it:
// through the label's setter, which marks its dialog.
void ChangeLabel(int mode, std::size_t step, int dialogs) {
    const LabelChange change = ChangeFor(mode, step, dialogs);
    if (change.dialog < 0) return;
    if (CHUDLabel* label = g_labels[static_cast<std::size_t>(change.dialog)][static_cast<std::size_t>(change.label)])
        label->SetCaption(change.text);
}

void BM_Frame(benchmark::State& state) {
    Environment& env = Env();
    const int widgets = LoadScreenOrSkip(state, env);
    if (!widgets) return;
    const int mode = static_cast<int>(state.range(0)); // Mode, or a ChangeMode
    // The cursor visits every dialog in turn; the scrolled list is the one of the topmost list dialog.
    std::vector<HUD_POSITION> points;
    for (int d = 0; d < kDialogs; ++d)
        for (int k = 0; k < 8; ++k) points.emplace_back(DialogX(d) + 20 + k * 35, DialogY(d) + 40 + k * 30);
    int listDialog = 0;
    for (int d = 0; d < kDialogs; ++d)
        if (HasList(d)) listDialog = d;
    const HUD_POSITION wheelAt(DialogX(listDialog) + 200, DialogY(listDialog) + 250);
    HUDOnMouseMove(wheelAt.x, wheelAt.y);
    std::size_t step = 0;
    auto input = [&] {
        if (mode == kMouse) {
            const HUD_POSITION& p = points[step % points.size()];
            HUDOnMouseMove(p.x, p.y);
        } else if (mode == kScroll) {
            HUDOnMouseWheel((step / 10) % 2 ? 120 : -120, wheelAt.x, wheelAt.y);
        } else {
            ChangeLabel(mode, step, kDialogs);
        }
        ++step;
    };
    // Warm-up: the cursor's round twice; the textures bound are told apart in the second round, which
    // the measured frames repeat (the sink's set is not timed).
    env.prim.bound.clear();
    for (std::size_t i = 0; i < points.size() * 2; ++i) {
        env.prim.countDistinct = i >= points.size();
        input();
        Frame();
    }
    env.prim.countDistinct = false;
    const std::int64_t submits0 = env.prim.submits, binds0 = env.prim.binds, prims0 = env.prim.prims;
    const std::uint64_t rejoins0 = CHUDRenderer_Instance().GetRejoinCount();
    const std::uint64_t renewals0 = CHUDRenderer_Instance().GetRenewCount();
    const std::int64_t maps0 = env.device.maps;
    const std::uint64_t skipped0 = CHUDChangeStamp::GetSkippedFrames();
    for (auto _ : state) {
        input();
        Frame();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["skipped"] = static_cast<double>(CHUDChangeStamp::GetSkippedFrames() - skipped0) / frames;
    state.counters["rejoins"] = static_cast<double>(CHUDRenderer_Instance().GetRejoinCount() - rejoins0) / frames;
    state.counters["renewals"] = static_cast<double>(CHUDRenderer_Instance().GetRenewCount() - renewals0) / frames;
    state.counters["submits"] = static_cast<double>(env.prim.submits - submits0) / frames;
    state.counters["textures"] = static_cast<double>(env.prim.binds - binds0) / frames;
    state.counters["prims"] = static_cast<double>(env.prim.prims - prims0) / frames;
    state.counters["distinct_textures"] = static_cast<double>(env.prim.bound.size());
    state.counters["glyph_maps"] = static_cast<double>(env.device.maps - maps0);
    state.counters["widgets"] = widgets;
    UnloadScreen();
}
BENCHMARK(BM_Frame)
    ->ArgName("steady0_mouse1_scroll2")
    ->Arg(kSteady)
    ->Arg(kMouse)
    ->Arg(kScroll)
    ->Unit(benchmark::kMicrosecond);
// The frames in which one label changes (WorldScreenSpec.h: a server message, a ticking label, a change in
// the bottom, middle and top dialog), the cursor resting on the scrolled list's dialog.
BENCHMARK(BM_Frame)
    ->ArgName("message3_ticking4_bottom5_middle6_top7_running8")
    ->DenseRange(kChangeMessage, kChangeRunning)
    ->Unit(benchmark::kMicrosecond);

// The steady frame with 1 to 137 dialogs open: `ns_per_prim` is the frame's CPU time per primitive drawn,
// which stays flat when the frame's cost grows with what it draws and nothing else. With 40 and 137
// dialogs also the server-message frame (message 1) and the slot-change frame (message 2: the screen
// with four slots in each dialog, one slot's count changed in every frame).
enum DialogsMode { kDialogsSteady = 0, kDialogsMessage = 1, kDialogsSlot = 2 };
// As many changes before the measured frames as BM_Frame makes (the cursor's round twice): with 137 dialogs
// the frame was still settling after 2 per dialog (no glyphs made any more, `glyph_maps` 0, but the kept
// segments), which made its figure about a fifth higher.
constexpr std::size_t kWarmUpChanges = 640;
void BM_FrameDialogs(benchmark::State& state) {
    Environment& env = Env();
    const int dialogs = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    const int mode = kind == kDialogsMessage ? int(kChangeMessage) : int(kSteady);
    const int widgets = LoadScreenOrSkip(state, env, dialogs);
    if (!widgets) return;
    if (kind == kDialogsSlot) AddSlots(dialogs);
    const auto change = [&](std::size_t step) {
        if (kind != kDialogsSlot) {
            ChangeLabel(mode, step, dialogs);
            return;
        }
        const SlotChange slot = SlotChangeFor(step, dialogs);
        const auto& objects = g_slotObjects[static_cast<std::size_t>(slot.dialog)];
        if (static_cast<std::size_t>(slot.slot) < objects.size())
            objects[static_cast<std::size_t>(slot.slot)]->SetCountText(slot.count);
    };
    // Until the screen has settled: while the first frames after loading differ (texts laid out, glyphs
    // made), the renderer keeps one segment in sixteen, so with 64 dialogs and more the first repeated
    // frame comes after about eighteen. Those belong to loading, not to the steady frame measured here.
    for (int i = 0; i < 10; ++i) Frame();
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t skipped = CHUDChangeStamp::GetSkippedFrames();
        Frame();
        if (CHUDChangeStamp::GetSkippedFrames() != skipped) break;
    }
    std::size_t step = 0;
    if (kind != kDialogsSteady)
        for (; step < kWarmUpChanges; ++step) {
            change(step);
            Frame();
        }
    const std::int64_t prims0 = env.prim.prims, submits0 = env.prim.submits, maps0 = env.device.maps;
    const std::uint64_t skipped0 = CHUDChangeStamp::GetSkippedFrames();
    const std::uint32_t units0 = CHUDChangeStamp::GetUnitWalks();
    const std::uint64_t rejoins0 = CHUDRenderer_Instance().GetRejoinCount();
    const std::uint64_t renewals0 = CHUDRenderer_Instance().GetRenewCount();
    for (auto _ : state) {
        change(step++);
        Frame();
    }
    const double frames = static_cast<double>(state.iterations());
    // Frames whose drawing parted from the kept one inside a dialog and followed it again after that dialog.
    state.counters["rejoins"] = static_cast<double>(CHUDRenderer_Instance().GetRejoinCount() - rejoins0) / frames;
    // Those of them that renewed the kept drawing with the changed dialog's new one.
    state.counters["renewals"] = static_cast<double>(CHUDRenderer_Instance().GetRenewCount() - renewals0) / frames;
    state.counters["skipped"] = static_cast<double>(CHUDChangeStamp::GetSkippedFrames() - skipped0) / frames;
    state.counters["dialog_walks"] = static_cast<double>(CHUDChangeStamp::GetUnitWalks() - units0) / frames;
    state.counters["glyph_maps"] = static_cast<double>(env.device.maps - maps0);
    state.counters["submits"] = static_cast<double>(env.prim.submits - submits0) / frames;
    const double prims = static_cast<double>(env.prim.prims - prims0) / frames;
    state.counters["prims"] = prims;
    state.counters["ns_per_prim"] =
        benchmark::Counter(prims * frames * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["widgets"] = widgets;
    UnloadScreen();
}
BENCHMARK(BM_FrameDialogs)
    ->ArgNames({"dialogs", "message"})
    ->Args({1, 0})
    ->Args({16, 0})
    ->Args({40, 0})
    ->Args({64, 0})
    ->Args({137, 0})
    ->Args({40, 1})
    ->Args({137, 1})
    ->Args({40, 2})
    ->Args({137, 2})
    ->Unit(benchmark::kMicrosecond);

// What the sink does of a steady frame alone: the frame's submissions, captured once, handed to the sink
// as a frame repeating the last one hands them (a texture bind and a submission copied into the engine's
// vertex buffer each), without the HUD. Set beside BM_Frame/steady it shows the HUD's own share.
void BM_SinkCopy(benchmark::State& state) {
    Environment& env = Env();
    const int widgets = LoadScreenOrSkip(state, env);
    if (!widgets) return;
    for (int i = 0; i < 80; ++i) Frame();
    env.prim.capture = true;
    env.prim.captured.clear();
    Frame();
    env.prim.capture = false;
    const std::vector<CountingDrawPrim::Batch> batches = env.prim.captured;
    env.prim.captured.clear();
    std::int64_t prims = 0;
    for (const auto& batch : batches) prims += static_cast<std::int64_t>(batch.quads.size());
    for (auto _ : state) {
        for (const auto& batch : batches) {
            env.prim.BindTexture(batch.texture);
            env.prim.SubmitPrims(batch.quads.data(), static_cast<std::uint32_t>(batch.quads.size()));
        }
        benchmark::ClobberMemory();
    }
    state.counters["submits"] = static_cast<double>(batches.size());
    state.counters["prims"] = static_cast<double>(prims);
    UnloadScreen();
}
BENCHMARK(BM_SinkCopy)->Unit(benchmark::kMicrosecond);

// The host's rasteriser on one steady frame of the world screen (the quads the HUD hands over, drawn as
// the host draws them: two triangles each), cleared, drawn and presented: 0 the pixel-by-pixel rasteriser
// the host had, 1 today's drawing each quad at once, 2 recording the frame and rasterising it when its
// pixels are read, 3 recording a frame nobody reads (what most frames of the tests are). A read frame is
// rasterised on as many threads as the framebuffer's default allows (the cores the process may run on, at
// most 8; `threads`); BM_HostRasterThreads sets them.
// The style textures are the memory device's placeholders; the glyph pages are the real ones.
void HostRaster(benchmark::State& state, int way, int threads) {
    Environment& env = Env();
    const int widgets = LoadScreenOrSkip(state, env);
    if (!widgets) return;
    // The sink fills the quads' vertices only while it captures, and a frame like the last one hands the
    // engine the primitives kept from an earlier frame as they are: it captures from the first frame on, so
    // that the kept primitives have their vertices too.
    env.prim.capture = true;
    for (int i = 0; i < 3; ++i) Frame();
    env.prim.captured.clear();
    Frame();
    env.prim.capture = false;
    std::map<engine::HTEXTURE, reference::Texture> textures;
    for (const auto& batch : env.prim.captured) {
        if (!batch.texture || textures.count(batch.texture)) continue;
        HUDTextureInfo info;
        const std::vector<std::uint8_t>* texels = env.device.Texels(batch.texture);
        if (!texels || !env.device.QueryTextureInfo(batch.texture, info)) continue;
        reference::Texture& t = textures[batch.texture];
        t.width = static_cast<std::uint32_t>(info.width);
        t.height = static_cast<std::uint32_t>(info.height);
        t.argb8888 = env.device.BytesPerTexel(batch.texture) == 4;
        t.pitch = t.width * (t.argb8888 ? 4 : 2);
        t.texels = *texels;
    }
    const bool old = way == 0;
    reference::Rasteriser before(kScreenWidth, kScreenHeight);
    host::SoftwareFramebuffer now(kScreenWidth, kScreenHeight,
                                  way == 1 ? host::SoftwareFramebuffer::Drawing::Immediate
                                           : host::SoftwareFramebuffer::Drawing::Deferred);
    now.SetThreads(threads);
    std::int64_t quads = 0;
    std::uint64_t pixels = 0;
    for (auto _ : state) {
        quads = 0;
        if (old)
            before.Clear(reference::Pixel{0, 0, 0, 255});
        else
            now.Clear(host::Rgba{0, 0, 0, 255}, true, true);
        for (const auto& batch : env.prim.captured) {
            const auto found = textures.find(batch.texture);
            const reference::Texture* texture = found == textures.end() ? nullptr : &found->second;
            host::SoftwareFramebuffer::Texels view;
            if (texture) {
                view.data = texture->texels.data();
                view.width = texture->width;
                view.height = texture->height;
                view.pitch = texture->pitch;
                view.argb8888 = texture->argb8888;
            }
            const reference::Rasteriser::Sampler sampler = [texture](float u, float v) {
                return reference::SampleTexture(texture, u, v);
            };
            host::SoftwareFramebuffer::States states;
            states.depth = batch.depth;
            states.blend = batch.blend;
            states.modulate = batch.modulate;
            const reference::Rasteriser::States oldStates{batch.depth, batch.blend, batch.modulate};
            for (const engine::PrimQuad& q : batch.quads) {
                if (old) {
                    before.DrawTriangle(q.verts[0], q.verts[1], q.verts[2], batch.texture ? &sampler : nullptr, oldStates);
                    before.DrawTriangle(q.verts[0], q.verts[2], q.verts[3], batch.texture ? &sampler : nullptr, oldStates);
                } else {
                    now.DrawQuad(q, batch.texture ? &view : nullptr, states);
                }
                ++quads;
            }
        }
        if (!old) {
            now.Present();
            if (way != 3) benchmark::DoNotOptimize(now.Pixels());
        }
        benchmark::ClobberMemory();
    }
    if (old)
        pixels = before.PixelsDrawn();
    else if (way != 3)
        pixels = now.PixelsDrawn();
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["pixels"] = static_cast<double>(pixels) / static_cast<double>(state.iterations());
    state.counters["threads"] = old || way == 1 ? 1 : now.Threads();
    UnloadScreen();
}

void BM_HostRaster(benchmark::State& state) {
    HostRaster(state, static_cast<int>(state.range(0)), 0);
}
BENCHMARK(BM_HostRaster)
    ->ArgName("old0_now1_read2_unread3")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

// A recorded frame read (argument 2 above) rasterised on 1 to 8 threads: wall time per frame, and the CPU
// time of the whole process (every thread's).
void BM_HostRasterThreads(benchmark::State& state) {
    HostRaster(state, 2, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_HostRasterThreads)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Resident memory of the whole program with the world screen (40 dialogs) or every dialog (137) loaded,
// after its first frame and after 1,000 more frames with the mouse moving across the dialogs:
// `growth_kb` must stay near 0.
void BM_MemoryOver1000Frames(benchmark::State& state) {
    Environment& env = Env();
    const int dialogs = static_cast<int>(state.range(0));
    const int widgets = LoadScreenOrSkip(state, env, dialogs);
    if (!widgets) return;
    auto frames = [dialogs] {
        for (int i = 0; i < 1000; ++i) {
            HUDOnMouseMove(DialogX(i % dialogs) + 20 + (i % 8) * 35, DialogY(i % dialogs) + 40 + (i % 8) * 30);
            Frame();
        }
    };
    // The first 1,000 frames fill the renderer's kept frames and the glyph pages (`warmup_kb`); the next
    // 1,000 show whether anything keeps growing (`growth_kb`).
    Frame();
    const long first = ResidentKb();
    frames();
    const long before = ResidentKb();
    long after = before;
    for (auto _ : state) {
        frames();
        after = ResidentKb();
    }
    state.counters["resident_mb"] = static_cast<double>(after) / 1024.0;
    state.counters["warmup_kb"] = static_cast<double>(before - first);
    state.counters["growth_kb"] = static_cast<double>(after - before);
    UnloadScreen();
}
BENCHMARK(BM_MemoryOver1000Frames)
    ->ArgName("dialogs")
    ->Arg(kDialogs)
    ->Arg(137)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Last: the resources it makes and drops leave the texture registry with names of a gone device.
BENCHMARK(BM_StyleStartUp)->ArgName("every_style")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
