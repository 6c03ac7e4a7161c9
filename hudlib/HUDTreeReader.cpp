/*
 * Turns a layout element into a tree of texts or a tree of controls; the flag given at
 * construction chooses both the tag and the class. Create binds the events before it publishes the
 * tree, and a failed binding returns null without publishing.
 */
#include "hudlib/HUDTreeReader.h"

#include <cstring>

#include <tinyxml.h>

#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeView.h"

namespace {

// Trees take only this spelling.
const HUDEventName kTreeEvents[] = {
    {"OnSelecteItem", HUDEvent::SelectedItem},
    {nullptr, 0},
};

} // namespace

bool HUDTreeReader::IsType(const TiXmlElement* element) const {
    // The whole string has to match, so the plain tree reader does not take the longer tag.
    return element && std::strcmp(element->Value(), treeView_ ? kTreeViewTag : kTreeTag) == 0;
}

CHUDWindow* HUDTreeReader::Create(CHUDLayoutProps& props) {
    CHUDWindow* tree = nullptr;
    if (treeView_)
        tree = new CHUDTreeView(props.parent, props.id, props.rect);
    else
        tree = new CHUDTree(props.parent, props.id, props.rect);
    ApplyCommon(tree, props);
    ShowAndEnable(tree, props);
    if (!BindEvents(tree, props, kTreeEvents)) return nullptr;
    ReadPropDynamic(tree, props.node);
    Publish(tree, props);
    return tree;
}
