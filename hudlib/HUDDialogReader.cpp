/*
 * Builds a dialog from its XML element, either as a new window (Create) or into an existing one
 * (LoadInto). Both end in Fill, which applies the layout in a fixed order around two hooks:
 * OnCreate runs before the layout's children are made, OnInitDialog after them. A failed event
 * binding, child or hook ends the fill with 0, and the loaded flag is set only at its end.
 */
#include "hudlib/HUDDialogReader.h"

#include <cstring>
#include <string>

#include <tinyxml.h>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDWidgetFactory.h"

namespace {

const HUDEventName kDialogEvents[] = {
    {"OnLoad", HUDEvent::Load},
    {"OnShow", HUDEvent::Show},
    {"OnHide", HUDEvent::Hide},
    {nullptr, 0},
};

} // namespace

bool HUDDialogReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDDialogReader::Create(CHUDLayoutProps& props) {
    auto* dialog = new CHUDDialog(props.parent, props.id, props.rect);
    if (Fill(props, dialog)) return dialog;
    Discard(dialog);
    return nullptr;
}

// A failed fill leaves the window with whatever was applied up to then; unlike in Create, nothing
// is discarded.
int HUDDialogReader::LoadInto(CHUDLayoutProps& props, CHUDWindow* window) {
    auto* dialog = dynamic_cast<CHUDDialog*>(window);
    if (!dialog) return 0;
    // An id of -1 counts as unset; one given earlier wins over the layout's.
    if (dialog->GetID() == -1) dialog->SetID(props.id);
    dialog->SetPos(props.rect.pos);
    dialog->SetSize(props.rect.size);
    return Fill(props, dialog);
}

int HUDDialogReader::Fill(CHUDLayoutProps& props, CHUDDialog* dialog) {
    ApplyCommon(dialog, props);
    if (!props.caption.empty()) dialog->SetCaption(props.caption);
    if (props.align) dialog->AlignToScreen(props.align);
    dialog->SetMoveable(props.floating != 0);
    ShowAndEnable(dialog, props); // not loaded yet: no show or hide event

    std::int32_t flag = dialog->IsStayOnTop() ? 1 : 0;
    // When ReadBool answers false, the dialog keeps its own setting.
    if (ReadBool(Child(props, "StayOnTop"), flag)) dialog->SetStayOnTop(flag);
    flag = dialog->CanFocus() ? 1 : 0;
    if (ReadBool(Child(props, "CanFocus"), flag)) dialog->SetCanFocus(flag);
    for (const char* sound : {"Sound_Show", "Sound_Hide"}) {
        std::int32_t id = 0;
        if (ReadInt(Child(props, sound), id)) dialog->GetPropDynamic().SetInt(sound, id);
    }

    const TiXmlElement* script = Child(props, "ScriptFile");
    if (script && script->GetText()) {
        // The two parts are joined as they stand, so the separator must come from one of them.
        const std::string path = CHUDManager_Instance().GetHUDFolder() + script->GetText();
        dialog->LoadScript(path.c_str());
    }

    if (const TiXmlElement* events = Child(props, "Events"))
        for (const TiXmlElement* e = events->FirstChildElement(); e; e = e->NextSiblingElement())
            if (!BindEvent(dialog, e, dialog, kDialogEvents)) return 0;

    if (!dialog->OnCreate()) return 0;

    if (const TiXmlElement* children = Child(props, "Children"))
        for (const TiXmlElement* c = children->FirstChildElement(); c; c = c->NextSiblingElement())
            if (!CHUDWidgetFactory_Instance().CreateWidget(c, dialog)) return 0;

    ReadPropDynamic(dialog, props.node);
    if (props.toLua && !props.name.empty()) dialog->SetScriptGlobal(dialog, dialog->GetClassName(), props.name.c_str());
    if (!dialog->OnInitDialog()) return 0;
    dialog->SetLoaded(1);
    return 1;
}
