// Menu files: the input as a menu file (a ChildMenu of MenuItems, child menus nested). A menu that is built
// is laid out, hit-tested at every item, disabled, narrowed and deleted.
#include <cstdint>
#include <string>

#include "fuzz/FuzzScratchFolder.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMemoryTextureDevice.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDTextureService.h"
#include "hudlib/HUDWidgetFactory.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)fuzz::FuzzScratchFolder::Instance();
    HUDTextureService::SetDevice(new HUDMemoryTextureDevice());
    CHUDManager_Instance().Init(1024, 768, "");
    CHUDManager_Instance().SetHUDFolder("HUD\\");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzScratchFolder::Instance().Write("HUD/Menu.xml", std::string(reinterpret_cast<const char*>(data), size));
    CHUDMenu* menu = CHUDWidgetFactory_Instance().LoadMenu("Menu.xml");
    if (!menu) return 0;
    for (int i = 0; i < menu->GetItemCount(); ++i) {
        (void)GetMenuItemText(menu->GetItem(i));
        (void)menu->ItemFromPoint(menu->GetItemPos(menu->GetItem(i)));
    }
    menu->EnableAll(0);
    menu->SetFixedWidth(40);
    delete menu;
    return 0;
}
