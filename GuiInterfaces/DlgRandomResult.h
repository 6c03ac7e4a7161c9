// The dialog read from "DlgRandomResult.xml" on the world screen.
#pragma once

#include "datalayer/ItemInstanceRecord.h"
#include "hudlib/HUDDialog.h"

class DlgRandomResult : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgRandomResult();
    ~DlgRandomResult() override;
    DlgRandomResult(const DlgRandomResult&) = delete;
    DlgRandomResult& operator=(const DlgRandomResult&) = delete;
    // The equipment's record as it was before a random-attribute stone was used on it (null: none).
    void SetBeforeCopy(const ItemInstanceRecord* item) { before_ = item ? *item : ItemInstanceRecord(); }
    const ItemInstanceRecord& GetBeforeCopy() const { return before_; }

private:
    ItemInstanceRecord before_;
};

// Null while the dialog does not exist.
extern DlgRandomResult* g_pDlgRandomResult;
