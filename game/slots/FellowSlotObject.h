// An entry of the partner innate tree on a slot (kind 9).
#pragma once

#include "game/slots/SlotObject.h"

struct FellowInnateEntry;

class FellowSlotObject : public SlotObject {
public:
    void Draw(const CHUDDrawContext& context) override { DrawCommon(context); }
    void Release() override { SlotObject::Release(); }
    CHUDTipItem* GetTooltip() override;

    void SetRecord(const FellowInnateEntry* record) { record_ = record; }
    const FellowInnateEntry* GetRecord() const { return record_; }

private:
    const FellowInnateEntry* record_ = nullptr;
};
