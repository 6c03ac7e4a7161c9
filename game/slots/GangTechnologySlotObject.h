// A gang technology on a slot (kind 8).
#pragma once

#include "game/slots/SlotObject.h"

struct GangTechnologyRecord;

class GangTechnologySlotObject : public SlotObject {
public:
    // The tint comes second so that it lies over the icon.
    void Draw(const CHUDDrawContext& context) override {
        DrawIcon(context);
        DrawTint(context);
    }
    void Release() override { SlotObject::Release(); }
    CHUDTipItem* GetTooltip() override;

    void SetRecord(const GangTechnologyRecord* record) { record_ = record; }
    const GangTechnologyRecord* GetRecord() const { return record_; }

private:
    // Neither copied nor freed here, so the record must stay valid while the slot object can show
    // its tooltip.
    const GangTechnologyRecord* record_ = nullptr;
};
