/*
 * Creates trump list rows from their layout nodes, in the order load children, apply the node's
 * properties, bind the children, mark as loaded. A row that fails at either loading step is logged
 * and discarded, so a caller gets a complete control or null.
 */
#include "GuiInterfaces/trumps/HUDTrumpItemReader.h"

#include <cstring>

#include <tinyxml.h>

#include "GuiInterfaces/trumps/HUDTrumpItem.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDWidgetFactory.h"

bool HUDTrumpItemReader::IsType(const TiXmlElement* element) const {
    return element && element->Value() && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDTrumpItemReader::Create(CHUDLayoutProps& props) {
    auto* item = new HUDTrumpItem(props.parent, props.id, props.rect);
    if (!CHUDWidgetFactory_Instance().LoadPanelUi(item, kLayout)) {
        CHUDManager_Instance().DebugPrintf("Error, Parse HUDTrumpItem Failed %s, %d", props.name.c_str(), props.id);
        Discard(item);
        return nullptr;
    }
    item->SetPos(props.rect.pos);
    item->SetSize(props.rect.size);
    item->SetWindowName(props.name);
    item->Show(props.visible);
    item->Enable(props.enable);
    // Binding also empties the row, so it starts without a trump.
    if (!item->LoadUi()) {
        CHUDManager_Instance().DebugPrintf("Panel PostAttachXML Failed %d %s", props.id, props.name.c_str());
        Discard(item);
        return nullptr;
    }
    item->SetLoaded(1);
    return item;
}
