/*
 * Builds a progress bar from a layout element: common properties first, then the bar's own child
 * elements, events and dynamic properties, and publishing last. A child that cannot be read leaves
 * the bar's default in place.
 */
#include "hudlib/HUDProgressBarReader.h"

#include <cstring>
#include <string>

#include <tinyxml.h>

#include "hudlib/CHUDRes.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDProgressBar.h"

namespace {

// The null name ends the table.
const HUDEventName kProgressEvents[] = {
    {"OnDragCursor", HUDEvent::DragCursor},
    {nullptr, 0},
};

} // namespace

bool HUDProgressBarReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDProgressBarReader::Create(CHUDLayoutProps& props) {
    auto* bar = new CHUDProgressBar(props.parent, props.id, props.rect, 0, 0);
    ApplyCommon(bar, props);
    if (!props.caption.empty()) bar->SetCaption(props.caption);
    ShowAndEnable(bar, props);

    const CHUDColorStyle* colour = nullptr;
    const CHUDBGStyle* background = nullptr;
    const CHUDSplitStyle* split = nullptr;
    const CHUDFontStyle* font = nullptr;
    // ReadStyle has four outputs, but just the split style matters for the fill.
    if (ReadStyle(Child(props, "ProgressStyle"), colour, background, split, font)) bar->SetProgressStyle(split);
    HUD_POSITION pos;
    HUD_SIZE size;
    // Position and size are needed together; otherwise the area stays zero and the bar uses its
    // background's centre piece.
    if (ReadPosition(Child(props, "ProgressPos"), pos) && ReadSize(Child(props, "ProgressSize"), size)) {
        HUD_RECT area(pos, size);
        CHUDManager_Instance().ScaleRect(area);
        bar->SetFillArea(area);
    }
    std::int32_t flag = 0;
    if (ReadBool(Child(props, "ShowCaption"), flag)) bar->ShowCaption(flag);
    if (ReadBool(Child(props, "ShowCursor"), flag)) bar->ShowCursor(flag);
    if (ReadBool(Child(props, "ClipCursor"), flag)) bar->SetCursorClip(flag);
    if (ReadBool(Child(props, "CursorAlignVCenter"), flag)) bar->SetCursorAlignVCenter(flag);

    ReadTips(bar, props);
    // Failed binding answers null before the bar is published.
    if (!BindEvents(bar, props, kProgressEvents)) return nullptr;
    ReadPropDynamic(bar, props.node);
    std::int32_t pending = 0;
    // The style id comes from the dynamic properties, so they must be read first.
    if (bar->GetPropDynamic().GetInt("PEBS", pending)) bar->SetPendingStyle(CHUDRes_Instance().GetSplitStyle(pending));
    Publish(bar, props);
    return bar;
}
