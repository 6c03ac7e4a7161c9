/*
 * Turns layout XML nodes into trump card controls. IsType claims a node by its tag; Create builds
 * the panel, loads its children, copies the node's properties onto it and then lets the card bind
 * those children. The children have to be loaded before that binding. A card whose LoadUi fails is
 * logged, discarded and reported as null, just like one whose layout does not load.
 */
#include "GuiInterfaces/trumps/HUDTrumpCardReader.h"

#include <cstring>

#include <tinyxml.h>

#include "GuiInterfaces/trumps/HUDTrumpCard.h"
#include "hudlib/HUDLayoutProps.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTips.h"
#include "hudlib/HUDWidgetFactory.h"
#include "services/text/TextConversion.h"

bool HUDTrumpCardReader::IsType(const TiXmlElement* element) const {
    return element && element->Value() && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDTrumpCardReader::Create(CHUDLayoutProps& props) {
    auto* card = new HUDTrumpCard(props.parent, props.id, props.rect);
    if (!CHUDWidgetFactory_Instance().LoadPanelUi(card, HUDTrumpCard::kLayout)) {
        CHUDManager_Instance().DebugPrintf("Error, Parse HUDTrumpCard Failed %s, %d", props.name.c_str(), props.id);
        Discard(card);
        return nullptr;
    }
    card->SetPos(props.rect.pos);
    card->SetSize(props.rect.size);
    card->SetWindowName(props.name);
    card->Show(props.visible);
    card->Enable(props.enable);
    const TiXmlElement* tips = props.node ? props.node->FirstChildElement("DefaultTips") : nullptr;
    // The text check keeps a null or empty tip element from setting a tip.
    if (tips && tips->GetText() && *tips->GetText()) {
        std::wstring text;
        StringToWide(tips->GetText(), text, true);
        card->SetDefaultTips(text, 1);
        card->SetTipsText(card->GetDefaultTips(), 1);
    }
    if (!card->LoadUi()) {
        CHUDManager_Instance().DebugPrintf("Panel PostAttachXML Failed %d %s", props.id, props.name.c_str());
        Discard(card);
        return nullptr;
    }
    card->SetLoaded(1);
    return card;
}
