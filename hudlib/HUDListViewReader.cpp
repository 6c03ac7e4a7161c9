/*
 * Builds a CHUDListView from a layout element in the order the view needs. The column styles are
 * set before the columns are read, because each header button takes its styles at the moment it is
 * made. A value that cannot be read leaves the view's own default in place. A view whose events
 * fail to bind is not published, and the caller gets null.
 */
#include "hudlib/HUDListViewReader.h"

#include <cstring>

#include <tinyxml.h>

#include "hudlib/HUDListView.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"

namespace {

const HUDEventName kListViewEvents[] = {
    {"OnSelectedItem", HUDEvent::SelectedItem},
    {nullptr, 0},
};

} // namespace

bool HUDListViewReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDListViewReader::Create(CHUDLayoutProps& props) {
    auto* view = new CHUDListView(props.parent, props.id, props.rect);
    ApplyCommon(view, props);
    ShowAndEnable(view, props);

    std::int32_t ids[4] = {};
    if (ReadStyleIds(Child(props, "ColumnStyle"), ids)) {
        view->SetColumnColorStyle(ids[0]);
        view->SetColumnBGStyle(ids[1]);
        view->SetColumnSplitStyle(ids[2]);
        view->SetColumnFontStyle(ids[3]);
    }
    std::int32_t value = 0;
    if (ReadInt(Child(props, "HoverItemSplitStyle"), value)) view->SetHoverItemSplitStyle(value);
    if (ReadInt(Child(props, "SelectedItemSplitStyle"), value)) view->SetSelectedItemSplitStyle(value);
    if (ReadInt(Child(props, "HoverSelectedItemSplitStyle"), value)) view->SetHoverSelectedItemSplitStyle(value);
    // Scaled here because SetColumnHeight passes on the height just as it gets it.
    if (ReadInt(Child(props, "ColumnHeight"), value)) view->SetColumnHeight(CHUDManager_Instance().ScaleValue(value));
    ReadColumnInfo(
        Child(props, "ColumnInfo"), [view](int n) { view->SetColumnCount(n); },
        [view](const ColumnPieces& column) {
            const CHUDString& title = GetHUDStringA(column.pieces[0]);
            // Two pieces give a column without a tooltip, and a third piece is looked up as the
            // tooltip. Any other count leaves the column without a header button.
            if (column.pieces.size() == 2)
                view->SetColumnInfo(column.index, column.width, title, CHUDString());
            else if (column.pieces.size() == 3)
                view->SetColumnInfo(column.index, column.width, title, GetHUDStringA(column.pieces[2]));
        });

    if (!BindEvents(view, props, kListViewEvents)) return nullptr;
    ReadPropDynamic(view, props.node);
    Publish(view, props);
    return view;
}
