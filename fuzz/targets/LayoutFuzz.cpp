// Dialog layout files: the input as a dialog layout (every registered reader: labels, buttons, edit boxes,
// lists and their column info, trees, tab pages ...) in a copy of the layout test tree, with the HUD
// resources loaded once and the script host open. A dialog that loads is shown, hidden and destroyed.
#include <cstdint>
#include <string>

#include "fuzz/FuzzScratchFolder.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMemoryTextureDevice.h"
#include "hudlib/HUDScriptHost.h"
#include "hudlib/HUDTextureService.h"
#include "hudlib/HUDWidgetFactory.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzScratchFolder& folder = fuzz::FuzzScratchFolder::Instance();
    folder.CopyFromSource("tests/hudctl/fixture");
    HUDTextureService::SetDevice(new HUDMemoryTextureDevice());
    CHUDRes_Instance().LoadResFile("HUD\\HUDRes.xml");
    CHUDRes_Instance().InitRes();
    CHUDManager_Instance().Init(1024, 768, "");
    CHUDManager_Instance().SetHUDFolder("HUD\\");
    CHUDScriptHost_Instance().Open();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzScratchFolder::Instance().Write("HUD/DlgFuzz.xml",
                                              std::string(reinterpret_cast<const char*>(data), size));
    CHUDDialog dialog(nullptr, -1, HUD_RECT());
    if (CHUDWidgetFactory_Instance().LoadUi(&dialog, "DlgFuzz.xml")) {
        dialog.Show(1);
        dialog.Show(0);
    }
    return 0;
}
