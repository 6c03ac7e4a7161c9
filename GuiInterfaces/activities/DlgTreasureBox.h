// The dialog read from "DlgTreasureBox.xml" on the world screen: opens a treasure box item.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgTreasureBox : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgTreasureBox();
    ~DlgTreasureBox() override;
    DlgTreasureBox(const DlgTreasureBox&) = delete;
    DlgTreasureBox& operator=(const DlgTreasureBox&) = delete;
    // Opens for the box in the bag slot; refused (false) while action rule 121 blocks.
    bool OpenFor(std::int32_t bagIndex, std::int32_t templateId, bool bound);
    std::int32_t GetBagIndex() const { return bagIndex_; }
    std::int32_t GetTemplateId() const { return templateId_; }
    bool IsBound() const { return bound_; }

private:
    std::int32_t bagIndex_ = -1;
    std::int32_t templateId_ = 0;
    bool bound_ = false;
};

// Null while the dialog does not exist.
extern DlgTreasureBox* g_pDlgTreasureBox;
