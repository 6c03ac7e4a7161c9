// The tooltip of a buff: the effect's name, its description with the buff's live values and the time left.
#pragma once

#include "game/hints/Hint.h"

struct BuffInstance;
struct SpellEffectTemplate;
class RichTooltip;

class BuffHint : public Hint {
public:
    BuffHint();
    ~BuffHint() override;

    // Name, description (with the stacked value in its "%d" when the effect stacks) and, for an effect with
    // an end, a timer of the time left. Empty unless both the buff and its effect are set.
    std::string* GetText(std::string* out) override;
    // Name and description without the stacked value and without time; empty without an effect.
    virtual std::string* GetBriefText(std::string* out);

    // Stores the buff and takes the effect from it.
    void SetBuff(const BuffInstance* buff);
    // An effect described without a live buff.
    void SetTemplate(const SpellEffectTemplate* effect) { effect_ = effect; }

private:
    std::string* NameLine(std::string* out);
    std::string* DescriptionLine(std::string* out, bool stacked);

    const BuffInstance* buff_ = nullptr;
    const SpellEffectTemplate* effect_ = nullptr;
};

// The buff's tooltip (no icon); null for a null buff or one without effect.
RichTooltip* ShowBuffHint(const BuffInstance* buff);
