/*
 * Fills a panel from its layout element. Create makes a new panel and LoadInto takes one that
 * exists; both leave the work to Fill, which stops with 0 at the first step that fails. Create
 * then discards its panel, while LoadInto leaves the partly filled one to its caller.
 */
#include "hudlib/HUDPanelReader.h"

#include <cstring>
#include <string>

#include <tinyxml.h>

#include "hudlib/HUDManager.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDWidgetFactory.h"

bool HUDPanelReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDPanelReader::Create(CHUDLayoutProps& props) {
    auto* panel = new CHUDPanel(props.parent, props.id, props.rect);
    if (Fill(props, panel)) return panel;
    Discard(panel);
    return nullptr;
}

int HUDPanelReader::LoadInto(CHUDLayoutProps& props, CHUDWindow* window) {
    // A null window or one that is not a panel gives null here, before anything has been changed.
    auto* panel = dynamic_cast<CHUDPanel*>(window);
    if (!panel) return 0;
    // An id the panel already has wins over the layout's: a panel made with 7 stays 7.
    if (panel->GetID() == -1) panel->SetID(props.id);
    panel->SetPos(props.rect.pos);
    panel->SetSize(props.rect.size);
    return Fill(props, panel);
}

int HUDPanelReader::Fill(CHUDLayoutProps& props, CHUDPanel* panel) {
    ApplyCommon(panel, props);
    ShowAndEnable(panel, props);

    const TiXmlElement* script = Child(props, "ScriptFile");
    if (script && script->GetText()) {
        // The two parts are joined as they are, with no separator added between them.
        const std::string path = CHUDManager_Instance().GetHUDFolder() + script->GetText();
        panel->LoadScript(path.c_str());
    }
    if (!panel->OnLayoutCreate()) return 0;

    // One child that can't be created fails the whole panel; the children before it have already
    // been made.
    if (const TiXmlElement* children = Child(props, "Children"))
        for (const TiXmlElement* c = children->FirstChildElement(); c; c = c->NextSiblingElement())
            if (!CHUDWidgetFactory_Instance().CreateWidget(c, panel)) return 0;

    ReadPropDynamic(panel, props.node);
    Publish(panel, props); // in the parent's script thread
    if (!panel->OnLayoutLoaded()) return 0;
    // Comes last, so showing or hiding the panel during the load fires no event, and a failed load
    // never gets here.
    panel->SetLoaded(1);
    return 1;
}
