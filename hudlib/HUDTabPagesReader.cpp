/*
 * Builds a panel from each page file listed under "Pages", all with the same parent and rectangle,
 * and returns the last one.
 */
#include "hudlib/HUDTabPagesReader.h"

#include <cstring>

#include <tinyxml.h>

#include "hudlib/HUDPanel.h"
#include "hudlib/HUDWidgetFactory.h"
#include "hudlib/HUDWindow.h"

bool HUDTabPagesReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDTabPagesReader::Create(CHUDLayoutProps& props) {
    const TiXmlElement* pages = Child(props, "Pages");
    if (!pages) return nullptr;
    CHUDWindow* last = nullptr;
    for (const TiXmlElement* page = pages->FirstChildElement("SubString"); page;
         page = page->NextSiblingElement("SubString")) {
        const char* file = page->GetText();
        // A page without text or a panel that fails to load ends the loop with null; an empty list
        // also gives null, since last is never set.
        if (!file) return nullptr;
        CHUDWindow* panel = CHUDWidgetFactory_Instance().LoadPanel(file, props.parent);
        if (!panel) return nullptr;
        panel->SetPos(props.rect.pos);
        panel->SetSize(props.rect.size);
        last = panel;
    }
    return last;
}
