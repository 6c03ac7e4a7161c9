/*
 * Builds a CHUDList from a layout element: common properties first, then the header styles and
 * height, then the columns, then the events. Publish comes after the events, so a list whose
 * events fail to bind is not published and Create returns null.
 */
#include "hudlib/HUDListReader.h"

#include <cstring>

#include <tinyxml.h>

#include "hudlib/HUDList.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"

namespace {

const HUDEventName kListEvents[] = {
    {"OnSelectedItem", HUDEvent::SelectedItem},
    {nullptr, 0},
};

} // namespace

bool HUDListReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDListReader::Create(CHUDLayoutProps& props) {
    auto* list = new CHUDList(props.parent, props.id, props.rect);
    ApplyCommon(list, props);
    ShowAndEnable(list, props);
    list->Layout();

    const CHUDColorStyle* colour = nullptr;
    const CHUDBGStyle* background = nullptr;
    const CHUDSplitStyle* split = nullptr;
    const CHUDFontStyle* font = nullptr;
    if (ReadStyle(Child(props, "ColumnStyle"), colour, background, split, font))
        list->SetHeaderStyles(colour, background, split, font);
    std::int32_t value = 0;
    if (ReadInt(Child(props, "ColumnHeight"), value)) list->SetHeaderHeight(CHUDManager_Instance().ScaleValue(value));
    ReadColumnInfo(
        Child(props, "ColumnInfo"), [list](int n) { list->SetColumnCount(n); },
        [list](const ColumnPieces& column) {
            // A column is set only when its entry has two pieces, the first being looked up as the
            // title; an entry with another count is passed over without an error.
            if (column.pieces.size() == 2)
                list->SetColumnInfo(column.index, column.width, GetHUDStringA(column.pieces[0]));
        });

    if (!BindEvents(list, props, kListEvents)) return nullptr;
    ReadPropDynamic(list, props.node);
    Publish(list, props);
    return list;
}
