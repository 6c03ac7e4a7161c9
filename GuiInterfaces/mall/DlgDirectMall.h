// The recommended-goods side window ("DlgDirectMall.xml") that stands at the left of a configured
// world-screen dialog. Its owner key is the configured dialog name it serves.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class DlgDirectMall : public CHUDDialog {
public:
    DlgDirectMall();
    ~DlgDirectMall() override;
    DlgDirectMall(const DlgDirectMall&) = delete;
    DlgDirectMall& operator=(const DlgDirectMall&) = delete;

    void SetOwnerKey(const std::string& key) { ownerKey_ = key; }
    const std::string& GetOwnerKey() const { return ownerKey_; }
    // Drops the goods shown and asks for those recommended for the owner key.
    void Refresh() { ++refreshCount_; }
    int GetRefreshCount() const { return refreshCount_; }
    // Marks the goods that sell the item template; true when one of the goods shown sells it. Until the
    // goods list is built this only remembers the template (0 after ClearHighlights).
    bool HighlightItem(std::int32_t itemTemplateId);
    void ClearHighlights() { highlighted_ = 0; }
    std::int32_t GetHighlightedItem() const { return highlighted_; }

private:
    std::string ownerKey_;
    int refreshCount_ = 0;
    std::int32_t highlighted_ = 0;
};
