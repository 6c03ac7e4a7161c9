/*
 * Builds a HUDMap control from a layout element tagged exactly "HUDMap": common properties, then
 * visibility, then the two map events; a failed binding yields null, and publishing needs both an
 * Events child and a name.
 */
#include "GuiInterfaces/maps/HUDMapReader.h"

#include <cstring>

#include <tinyxml.h>

#include "GuiInterfaces/maps/HUDMap.h"

namespace {

const HUDEventName kEvents[] = {{"OnMapHover", 1020}, {"OnMapClick", 1021}, {nullptr, 0}};

} // namespace

bool HUDMapReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDMapReader::Create(CHUDLayoutProps& props) {
    auto* map = new HUDMap(props.parent, props.id, props.rect);
    ApplyCommon(map, props);
    ShowAndEnable(map, props);
    if (!BindEvents(map, props, kEvents)) return nullptr;
    if (Child(props, "Events") && !props.name.empty()) Publish(map, props);
    return map;
}
