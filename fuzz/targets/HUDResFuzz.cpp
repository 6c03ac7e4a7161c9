// The HUD resource tree: one of its files (HUDRes.xml, the style files, the string and id tables, the help
// tree; chosen by the first byte) replaced by the rest of the input in a copy of the test tree, loaded, and
// every style looked up; the string and id tables and the help tree are also read from the text directly.
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzScratchFolder.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/CHUDTextureRegistry.h"
#include "hudlib/HelpCatalogFile.h"
#include "hudlib/HUDMemoryTextureDevice.h"
#include "hudlib/HUDResIDTable.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTextureService.h"

namespace {

const char* const kFiles[] = {"HUDRes.xml",  "StringTable.xml", "ResID.xml",    "ColorStyle.xml",
                              "BGStyle.xml", "SplitStyle.xml",  "FontStyle.xml", "TreeHelp.xml"};
std::string g_originals[std::size(kFiles)];
HUDMemoryTextureDevice* g_device = nullptr;

void LookUpEverything(CHUDRes& res) {
    for (int id : {INT_MIN, -1, 0, 1, 2, 3, 5, 20, 21, 10000, 12345, INT_MAX}) {
        (void)res.GetColorStyle(id);
        (void)res.GetBGStyle(id);
        (void)res.GetSplitStyle(id);
        (void)res.GetFontStyle(id);
        (void)res.GetColor(id);
        if (res.HasDynamicBG(id)) {
            const CHUDBGStyle* bg = res.AcquireDynamicBG(id);
            if (bg) res.ReleaseDynamicBG(bg);
        }
    }
    (void)GetHUDResID("FIX_PIC_WARRIOR");
    (void)GetHUDString("FIX_TWO_LINES");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzScratchFolder& folder = fuzz::FuzzScratchFolder::Instance();
    folder.CopyFromSource("tests/hudres/fixture");
    for (std::size_t i = 0; i < std::size(kFiles); ++i) {
        std::ifstream in(folder.PathOf(std::string("HUD/") + kFiles[i]), std::ios::binary);
        g_originals[i] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    g_device = new HUDMemoryTextureDevice();
    // Small textures: what matters here is the reading, and large texel arrays only slow each run.
    g_device->SetFileSize("Tex\\Common.tga", 32, 16);
    g_device->SetFileSize("Tex\\Frame.tga", 16, 16);
    g_device->SetFileSize("Tex\\Big0.tga", 64, 32);
    g_device->SetFileSize("Tex\\Big1.tga", 32, 32);
    HUDTextureService::SetDevice(g_device);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzScratchFolder& folder = fuzz::FuzzScratchFolder::Instance();
    fuzz::FuzzInput in(data, size);
    const std::size_t which = in.Byte() % std::size(kFiles);
    const std::string text = in.RestAsText();
    const std::string relative = std::string("HUD/") + kFiles[which];
    folder.Write(relative, text);
    CHUDTextureRegistry_Instance().Reset();
    {
        CHUDRes res;
        if (res.LoadResFile("HUD\\HUDRes.xml")) (void)res.InitRes();
        LookUpEverything(res);
    }
    if (which == 1) (void)HUDStringTable::Instance().LoadFromText(text);
    if (which == 2) (void)HUDResIDTable::Instance().LoadFromText(text);
    if (which == 7) (void)ReadHelpCatalogs(text);
    folder.Write(relative, g_originals[which]);
    CHUDTextureRegistry_Instance().Reset();
    // The styles keep their textures for the life of the HUD; here each input starts on an empty device, or
    // the textures of every earlier input pile up.
    g_device->DropAll();
    return 0;
}
