// An activity on a slot (kind 7): a copy of the player's progress record; the tooltip shows the remaining
// count.
#pragma once

#include "game/slots/SlotObject.h"
#include "datalayer/ActivityProgressRecord.h"

class ActivitySlotObject : public SlotObject {
public:
    void Draw(const CHUDDrawContext& context) override { DrawIcon(context); }
    void Release() override { SlotObject::Release(); }
    CHUDTipItem* GetTooltip() override;

    void SetRecord(const ActivityProgressRecord& record) { record_ = record; }
    const ActivityProgressRecord& GetRecord() const { return record_; }
    void SetTooltipEnabled(int flag) { tooltip_ = flag; }

private:
    ActivityProgressRecord record_;
    int tooltip_ = 1;
};
