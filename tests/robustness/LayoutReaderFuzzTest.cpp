// Damaged layout files: the fixture dialog of every control with its text mutated (numbers, quoted
// values, attributes and elements changed or removed, cuts) is loaded again and again. A damaged file
// loads or answers 0; nothing crashes, and a dialog that loads can be shown, hidden and destroyed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Mutator.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMemoryTextureDevice.h"
#include "hudlib/HUDScriptHost.h"
#include "hudlib/HUDTextureService.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/PathResolver.h"

namespace {

TEST(LayoutReaderFuzz, MutatedDialogLayoutsLoadOrFailCleanly) {
    char pattern[] = "/tmp/layoutfuzz-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    std::filesystem::copy(std::string(ZOR_SOURCE_DIR) + "/tests/hudctl/fixture", folder,
                          std::filesystem::copy_options::recursive);
    const std::string previous = platform::PathResolver::Instance().ClientFolder();
    platform::PathResolver::Instance().SetClientFolder(folder);
    static HUDMemoryTextureDevice device;
    HUDTextureService::SetDevice(&device);
    CHUDRes_Instance().LoadResFile("HUD\\HUDRes.xml");
    CHUDRes_Instance().InitRes();
    CHUDManager_Instance().SetHUDFolder("HUD\\");
    CHUDScriptHost_Instance().Open();

    std::ifstream in(folder + "/HUD/DlgFixture.xml", std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    robustness::Mutator mutator(1717);
    int loaded = 0;
    for (int i = 0; i < 400; ++i) {
        std::string text = mutator.Mutate(original, 6);
        if (mutator.Chance(10)) text.resize(static_cast<std::size_t>(mutator.Int(0, static_cast<int>(text.size()))));
        std::ofstream(folder + "/HUD/DlgFuzz.xml", std::ios::binary) << text;
        CHUDDialog dialog(nullptr, -1, HUD_RECT());
        if (CHUDWidgetFactory_Instance().LoadUi(&dialog, "DlgFuzz.xml")) {
            ++loaded;
            dialog.Show(1);
            dialog.Show(0);
        }
    }
    EXPECT_GT(loaded, 0);
    // The glyph pages and style textures go with the device, which must not stay bound past this test.
    CHUDRes_Instance().ReleaseFontPages();
    CHUDRes_Instance().DetachTextures();
    HUDTextureService::SetDevice(nullptr);
    platform::PathResolver::Instance().SetClientFolder(previous);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

} // namespace
