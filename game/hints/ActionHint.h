// The tooltip of an action slot (base action, invitation, emotion or noble privilege).
#pragma once

#include "game/hints/Hint.h"

struct ActionSlotRecord;
class RichTooltip;

class ActionHint : public Hint {
public:
    ActionHint();
    ~ActionHint() override;

    // Name, the noble privilege check (kind 4), the kind and the description; empty without a record.
    std::string* GetText(std::string* out) override;
    void SetAction(const ActionSlotRecord* action) { action_ = action; }

private:
    std::string* StyledLine(std::string* out, const std::string& utf8, int colourStyle, int fontStyle);

    const ActionSlotRecord* action_ = nullptr;
};

// The action's tooltip with its icon (also 0); null for a null record.
RichTooltip* ShowActionHint(const ActionSlotRecord* action);
