// A private chat window. The one whose input holds the focus is the active one; it takes item links
// from Ctrl+clicked slots.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "hudlib/HUDDialog.h"

class SlotObject;

class DlgChatP2P : public CHUDDialog {
public:
    DlgChatP2P();
    ~DlgChatP2P() override;

    // The private chat dialog whose input holds the focus in the active screen, or null.
    static DlgChatP2P* GetActive();
    // Items only: shows the dialog and puts the item's link into its input; 1 inserted, 0 not.
    int InsertItem(SlotObject* object);
    // Shows the dialog and puts an item link (its kind and record) into its input; 1 inserted, 0 not.
    int InsertLink(int kind, const std::uint8_t* record);
    using ItemInserter = std::function<int(SlotObject*)>;
    using LinkInserter = std::function<int(int kind, const std::uint8_t* record)>;
    void SetLinkInserter(LinkInserter inserter) { linkInserter_ = std::move(inserter); }
    void SetItemInserter(ItemInserter inserter) { itemInserter_ = std::move(inserter); }

private:
    ItemInserter itemInserter_;
    LinkInserter linkInserter_;
};
