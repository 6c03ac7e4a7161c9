// The dialog read from "DlgItemSplit.xml" on the world screen: splits a stack taken from the bag.
#pragma once

#include <cstdint>

#include "datalayer/ItemInstanceRecord.h"
#include "hudlib/HUDDialog.h"

class DlgItemSplit : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgItemSplit();
    ~DlgItemSplit() override;
    DlgItemSplit(const DlgItemSplit&) = delete;
    DlgItemSplit& operator=(const DlgItemSplit&) = delete;
    // Set while a split is being sent; the dialog takes no item then.
    bool IsBusy() const { return busy_; }
    void SetBusy(bool busy) { busy_ = busy; }
    // Only stackable items can be split.
    bool AcceptsTemplate(std::int32_t templateId) const;
    // Takes a copy of the bag item: its slot shows the copy and remembers the bag index, and the split
    // button is enabled.
    void TakeItem(const ItemInstanceRecord& copy, std::int32_t bagIndex);
    const ItemInstanceRecord& GetItem() const { return item_; }
    std::int32_t GetBagIndex() const { return bagIndex_; }
    bool IsSplitEnabled() const { return splitEnabled_; }

private:
    bool busy_ = false;
    ItemInstanceRecord item_;
    std::int32_t bagIndex_ = -1;
    bool splitEnabled_ = false;
};

// Null while the dialog does not exist.
extern DlgItemSplit* g_pDlgItemSplit;
