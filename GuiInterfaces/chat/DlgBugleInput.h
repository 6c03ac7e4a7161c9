// The speaker (bugle) input, read from "DlgChat_Speaker.xml" on the world screen. Reached through
// g_pDlgBugleInput, null until the dialog exists.
#pragma once

#include <functional>
#include <utility>

#include "hudlib/HUDDialog.h"

class SlotObject;

class DlgBugleInput : public CHUDDialog {
public:
    DlgBugleInput();
    ~DlgBugleInput() override;

    // Items only: the item's link goes into the text box; the dialog refreshes itself after an insertion.
    // 1 inserted, 0 not.
    int InsertItem(SlotObject* object);
    // What puts a link into the text box (set when the box exists).
    using ItemInserter = std::function<int(SlotObject*)>;
    void SetItemInserter(ItemInserter inserter) { itemInserter_ = std::move(inserter); }
    int GetRefreshCount() const { return refreshCount_; }

private:
    void Refresh() { ++refreshCount_; }

    ItemInserter itemInserter_;
    int refreshCount_ = 0;
};

extern DlgBugleInput* g_pDlgBugleInput;
