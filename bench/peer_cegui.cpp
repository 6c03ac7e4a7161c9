// The benchmark world screen of bench_hud_frame (bench/screen/WorldScreenSpec.h) built with CEGUI 0.8
// and its null renderer, as a peer: TaharezLook widgets (FrameWindow, Label, Button with a tooltip,
// Checkbox, Editbox, ProgressBar, MultiColumnList, Tree), the same texts, the same CJK font and size.
// Figures: loading the screen from generated layout files, and one frame (time pulse and render of
// the GUI context) in steady state, while the mouse moves across dialogs, while one list scrolls, with a
// label change (WorldScreenSpec.h), with 40 and 137 dialogs (steady, a server message, a slot's count), and
// with a chat list of lines moved up by one each frame.
// Built only where the Debian packages libcegui-mk2-dev and libcegui-mk2-data are installed.
#include <benchmark/benchmark.h>

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/screen/WorldScreenSpec.h"

namespace {

using namespace benchscreen;
namespace fs = std::filesystem;

const char kDataFolder[] = "/usr/share/cegui-0.8.7/";

CEGUI::String Text(const std::wstring& text) {
    const std::string utf8 = Utf8(text);
    return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(utf8.c_str()));
}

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

std::string Area(int x, int y, int w, int h) {
    return "{{0," + std::to_string(x) + "},{0," + std::to_string(y) + "},{0," + std::to_string(x + w) + "},{0," +
           std::to_string(y + h) + "}}";
}

std::string Prop(const std::string& name, const std::string& value) {
    return "<Property name=\"" + name + "\" value=\"" + value + "\"/>";
}

std::string Widget(const std::string& type, const std::string& name, int x, int y, int w, int h,
                   const std::string& props) {
    return "    <Window type=\"TaharezLook/" + type + "\" name=\"" + name + "\">" + Prop("Area", Area(x, y, w, h)) +
           props + "</Window>\n";
}

// The same geometry as the HUD's layouts; children are placed below the frame's title bar.
void WriteLayouts(const fs::path& folder) {
    fs::create_directories(folder);
    for (int d = 0; d < kMaxDialogs; ++d) {
        const std::string name = "Dlg" + std::to_string(d);
        std::string children;
        for (int i = 0; i < kLabels; ++i)
            children += Widget("Label", "Lbl" + std::to_string(i), 10, 30 + i * 18, 130, 16,
                               Prop("Text", Xml(LabelText(d, i))));
        for (int i = 0; i < kButtons; ++i)
            children += Widget("Button", "Btn" + std::to_string(i), 150, 30 + i * 26, 76, 22,
                               Prop("Text", Xml(ButtonText(d, i))) + Prop("TooltipText", Xml(TipText(d, i))));
        for (int i = 0; i < kCheckBoxes; ++i)
            children += Widget("Checkbox", "Chk" + std::to_string(i), 236, 30 + i * 22, 76, 18,
                               Prop("Text", Xml(CheckText(d, i))) + Prop("Selected", i % 2 ? "true" : "false"));
        for (int i = 0; i < kEditBoxes; ++i)
            children += Widget("Editbox", "Edt" + std::to_string(i), 236, 130 + i * 24, 76, 20,
                               Prop("Text", Xml(EditText(d, i))));
        for (int i = 0; i < kProgressBars; ++i)
            children += Widget("ProgressBar", "Bar" + std::to_string(i), 10, 216 + i * 20, 130, 14,
                               Prop("CurrentProgress", i ? "0" : std::to_string((d * 2 + 10) / 100.0)));
        if (HasList(d)) children += Widget("MultiColumnList", "List", 150, 190, 160, 100, "");
        if (HasTree(d)) children += Widget("Tree", "Tree", 150, 190, 160, 100, "");
        std::ofstream(folder / (name + ".layout"), std::ios::binary)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GUILayout version=\"4\">\n  <Window "
               "type=\"TaharezLook/FrameWindow\" name=\""
            << name << "\">" << Prop("Area", Area(DialogX(d), DialogY(d), kDialogWidth, kDialogHeight))
            << Prop("Text", Xml(DialogCaption(d))) << "\n"
            << children << "  </Window>\n</GUILayout>\n";
    }
}

struct Environment {
    fs::path folder = fs::temp_directory_path() / "zor-bench-cegui";
    CEGUI::GUIContext* context = nullptr;
    Environment() {
        fs::remove_all(folder);
        WriteLayouts(folder);
        // The log goes to the scratch folder, not the working directory.
        new CEGUI::DefaultLogger();
        CEGUI::Logger::getSingleton().setLogFilename((folder / "CEGUI.log").string());
        CEGUI::NullRenderer& renderer = CEGUI::NullRenderer::bootstrapSystem();
        renderer.setDisplaySize(CEGUI::Sizef(kScreenWidth, kScreenHeight));
        auto* resources =
            static_cast<CEGUI::DefaultResourceProvider*>(CEGUI::System::getSingleton().getResourceProvider());
        const std::string data = kDataFolder;
        resources->setResourceGroupDirectory("schemes", data + "schemes/");
        resources->setResourceGroupDirectory("imagesets", data + "imagesets/");
        resources->setResourceGroupDirectory("fonts", data + "fonts/");
        resources->setResourceGroupDirectory("looknfeels", data + "looknfeel/");
        resources->setResourceGroupDirectory("layouts", folder.string() + "/");
        resources->setResourceGroupDirectory("system_fonts", fs::path(kFontFile).parent_path().string() + "/");
        CEGUI::ImageManager::setImagesetDefaultResourceGroup("imagesets");
        CEGUI::Font::setDefaultResourceGroup("fonts");
        CEGUI::Scheme::setDefaultResourceGroup("schemes");
        CEGUI::WidgetLookManager::setDefaultResourceGroup("looknfeels");
        CEGUI::WindowManager::setDefaultResourceGroup("layouts");
        CEGUI::SchemeManager::getSingleton().createFromFile("TaharezLook.scheme");
        CEGUI::Font& font = CEGUI::FontManager::getSingleton().createFreeTypeFont(
            "MicroHei-12", kFontSize, true, fs::path(kFontFile).filename().string(), "system_fonts",
            CEGUI::ASM_Disabled, CEGUI::Sizef(kScreenWidth, kScreenHeight));
        context = &CEGUI::System::getSingleton().getDefaultGUIContext();
        context->setDefaultFont(&font);
        context->setDefaultTooltipType("TaharezLook/Tooltip");
    }
};

Environment& Env() {
    static Environment* env = new Environment;
    return *env;
}

// The dialogs and labels of the loaded screen, [dialog][label].
std::vector<CEGUI::Window*> g_dialogs;
std::vector<std::vector<CEGUI::Window*>> g_labels;

// Builds the screen: `dialogs` layouts (40 unless told) to live windows under a root, list rows and tree
// items filled in. Answers the windows made.
int LoadScreen(CEGUI::GUIContext& context, int dialogs = kDialogs) {
    CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
    CEGUI::Window* root = windows.createWindow("DefaultWindow", "Root");
    context.setRootWindow(root);
    g_labels.assign(static_cast<std::size_t>(dialogs), std::vector<CEGUI::Window*>());
    int widgets = 0;
    for (int d = 0; d < dialogs; ++d) {
        CEGUI::Window* dialog = windows.loadLayoutFromFile("Dlg" + std::to_string(d) + ".layout");
        root->addChild(dialog);
        g_dialogs.push_back(dialog);
        widgets += 1 + static_cast<int>(dialog->getChildCount());
        for (int i = 0; i < kLabels; ++i) g_labels[d].push_back(dialog->getChild("Lbl" + std::to_string(i)));
        if (HasList(d)) {
            auto* list = static_cast<CEGUI::MultiColumnList*>(dialog->getChild("List"));
            list->addColumn(Text(L"Name 名称"), 0, CEGUI::UDim(0, 90));
            list->addColumn(Text(L"Lv 等级"), 1, CEGUI::UDim(0, 60));
            for (int row = 0; row < kListRows; ++row) {
                const unsigned int r = list->addRow();
                for (int column = 0; column < kListColumns; ++column) {
                    list->setItem(new CEGUI::ListboxTextItem(Text(CellText(d, row, column))),
                                  static_cast<CEGUI::uint>(column), r);
                    ++widgets;
                }
            }
        }
        if (HasTree(d)) {
            auto* tree = static_cast<CEGUI::Tree*>(dialog->getChild("Tree"));
            for (int p = 0; p < kTreeParents; ++p) {
                auto* parent = new CEGUI::TreeItem(Text(TreeText(d, p, 0)));
                tree->addItem(parent);
                for (int c = 1; c <= kTreeChildren; ++c) parent->addItem(new CEGUI::TreeItem(Text(TreeText(d, p, c))));
                parent->toggleIsOpen();
            }
        }
    }
    return widgets;
}

void UnloadScreen(CEGUI::GUIContext& context) {
    g_labels.clear();
    g_dialogs.clear();
    CEGUI::Window* root = context.getRootWindow();
    context.setRootWindow(nullptr);
    if (root) CEGUI::WindowManager::getSingleton().destroyWindow(root);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
}

void Frame(CEGUI::GUIContext& context) {
    CEGUI::System& system = CEGUI::System::getSingleton();
    system.injectTimePulse(0.016f);
    context.injectTimePulse(0.016f);
    system.renderAllGUIContexts();
}

void BM_LoadScreen(benchmark::State& state) {
    CEGUI::GUIContext& context = *Env().context;
    int widgets = 0;
    for (auto _ : state) {
        widgets = LoadScreen(context);
        // The first draw builds the geometry of every window: part of making the screen live.
        Frame(context);
        state.PauseTiming();
        UnloadScreen(context);
        state.ResumeTiming();
    }
    state.counters["widgets"] = widgets;
}
BENCHMARK(BM_LoadScreen)->Unit(benchmark::kMillisecond);

enum Mode { kSteady = 0, kMouse = 1, kScroll = 2 };

// The label change of a frame (WorldScreenSpec.h).
void ChangeLabel(int mode, std::size_t step, int dialogs) {
    const LabelChange change = ChangeFor(mode, step, dialogs);
    if (change.dialog < 0) return;
    g_labels[static_cast<std::size_t>(change.dialog)][static_cast<std::size_t>(change.label)]->setText(Text(change.text));
}

void BM_Frame(benchmark::State& state) {
    CEGUI::GUIContext& context = *Env().context;
    const int widgets = LoadScreen(context);
    const int mode = static_cast<int>(state.range(0)); // Mode, or a ChangeMode
    std::vector<std::pair<int, int>> points;
    for (int d = 0; d < kDialogs; ++d)
        for (int k = 0; k < 8; ++k) points.emplace_back(DialogX(d) + 20 + k * 35, DialogY(d) + 40 + k * 30);
    int listDialog = 0;
    for (int d = 0; d < kDialogs; ++d)
        if (HasList(d)) listDialog = d;
    const float wheelX = static_cast<float>(DialogX(listDialog) + 200);
    const float wheelY = static_cast<float>(DialogY(listDialog) + 250);
    context.injectMousePosition(wheelX, wheelY);
    std::size_t step = 0;
    auto input = [&] {
        if (mode == kMouse) {
            const auto& p = points[step % points.size()];
            context.injectMousePosition(static_cast<float>(p.first), static_cast<float>(p.second));
        } else if (mode == kScroll) {
            context.injectMouseWheelChange((step / 10) % 2 ? 1.0f : -1.0f);
        } else {
            ChangeLabel(mode, step, kDialogs);
        }
        ++step;
    };
    for (std::size_t i = 0; i < points.size() * 2; ++i) {
        input();
        Frame(context);
    }
    for (auto _ : state) {
        input();
        Frame(context);
    }
    state.counters["widgets"] = widgets;
    UnloadScreen(context);
}
BENCHMARK(BM_Frame)
    ->ArgName("steady0_mouse1_scroll2")
    ->Arg(kSteady)
    ->Arg(kMouse)
    ->Arg(kScroll)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)
    ->ArgName("message3_ticking4_bottom5_middle6_top7_running8")
    ->DenseRange(kChangeMessage, kChangeRunning)
    ->Unit(benchmark::kMicrosecond);

// The slots (WorldScreenSpec.h): a framed image with its count in a label over its corner, as a slot
// draws its frame, icon and count. Answers the count labels, [dialog][slot].
std::vector<std::vector<CEGUI::Window*>> AddSlots(int dialogs) {
    CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
    std::vector<std::vector<CEGUI::Window*>> counts(static_cast<std::size_t>(dialogs));
    for (int d = 0; d < dialogs && d < static_cast<int>(g_dialogs.size()); ++d) {
        CEGUI::Window* dialog = g_dialogs[static_cast<std::size_t>(d)];
        for (int i = 0; i < kSlotsPerDialog; ++i) {
            CEGUI::Window* slot = windows.createWindow("TaharezLook/StaticImage", "Slot" + std::to_string(i));
            slot->setArea(CEGUI::UDim(0, float(SlotX(i))), CEGUI::UDim(0, float(kSlotY)), CEGUI::UDim(0, float(kSlotSize)),
                          CEGUI::UDim(0, float(kSlotSize)));
            slot->setProperty("Image", "TaharezLook/ButtonLeftNormal");
            dialog->addChild(slot);
            CEGUI::Window* count = windows.createWindow("TaharezLook/Label", "Count");
            count->setArea(CEGUI::UDim(0, 2), CEGUI::UDim(0, 16), CEGUI::UDim(0, 28), CEGUI::UDim(0, 14));
            count->setProperty("HorzFormatting", "RightAligned");
            count->setText(Text(std::to_wstring(i + 1)));
            slot->addChild(count);
            counts[static_cast<std::size_t>(d)].push_back(count);
        }
    }
    return counts;
}

// The steady frame, the server-message frame (message 1) and the slot-change frame (message 2) with 40
// and 137 dialogs.
void BM_FrameDialogs(benchmark::State& state) {
    CEGUI::GUIContext& context = *Env().context;
    const int dialogs = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    const int mode = kind == 1 ? int(kChangeMessage) : int(kSteady);
    const int widgets = LoadScreen(context, dialogs);
    std::vector<std::vector<CEGUI::Window*>> counts;
    if (kind == 2) counts = AddSlots(dialogs);
    const auto change = [&](std::size_t step) {
        if (kind != 2) {
            ChangeLabel(mode, step, dialogs);
            return;
        }
        const SlotChange slot = SlotChangeFor(step, dialogs);
        counts[static_cast<std::size_t>(slot.dialog)][static_cast<std::size_t>(slot.slot)]->setText(Text(slot.count));
    };
    std::size_t step = 0;
    for (; step < 640; ++step) {
        change(step);
        Frame(context);
    }
    for (auto _ : state) {
        change(step++);
        Frame(context);
    }
    state.counters["widgets"] = widgets;
    UnloadScreen(context);
}
BENCHMARK(BM_FrameDialogs)
    ->ArgNames({"dialogs", "message"})
    ->Args({40, 0})
    ->Args({137, 0})
    ->Args({40, 1})
    ->Args({137, 1})
    ->Args({40, 2})
    ->Args({137, 2})
    ->Unit(benchmark::kMicrosecond);

// The chat view's change: the 40-dialog screen with a list of kChatLines lines on top, the oldest line
// taken away and a new one added at the foot in every frame (the list moved up by one), as the shell's
// chat view does with a chat line (bench_world_screen's chat frame).
void BM_ChatLines(benchmark::State& state) {
    CEGUI::GUIContext& context = *Env().context;
    const int widgets = LoadScreen(context);
    auto* list = static_cast<CEGUI::Listbox*>(
        CEGUI::WindowManager::getSingleton().createWindow("TaharezLook/Listbox", "Chat"));
    list->setArea(CEGUI::UDim(0, 4), CEGUI::UDim(0, 560), CEGUI::UDim(0, 360), CEGUI::UDim(0, 8 + kChatLines * 18));
    context.getRootWindow()->addChild(list);
    std::size_t step = 0;
    const auto line = [&] {
        if (list->getItemCount() >= static_cast<std::size_t>(kChatLines)) list->removeItem(list->getListboxItemFromIndex(0));
        list->addItem(new CEGUI::ListboxTextItem(Text(ChatLineText(step++))));
    };
    for (int i = 0; i < 120; ++i) {
        line();
        Frame(context);
    }
    for (auto _ : state) {
        line();
        Frame(context);
    }
    state.counters["widgets"] = widgets;
    UnloadScreen(context);
}
BENCHMARK(BM_ChatLines)->Unit(benchmark::kMicrosecond);

} // namespace
