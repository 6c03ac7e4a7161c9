// The tooltip of a partner innate (its current and next level with their requirements) and the text of
// the innate upgrade confirmation.
#pragma once

#include <cstdint>
#include <string>

#include "game/hints/Hint.h"

struct TalentLevelTemplate;
struct TalentTemplate;
class RichTooltip;

class FellowInnateHint : public Hint {
public:
    FellowInnateHint();
    ~FellowInnateHint() override;

    // The block of one level; empty unless both the innate and the level record are set.
    std::string* GetText(std::string* out) override;
    void Set(const TalentTemplate* innate, const TalentLevelTemplate* level) {
        innate_ = innate;
        level_ = level;
    }

private:
    std::string* PrerequisiteLine(std::string* out);

    const TalentTemplate* innate_ = nullptr;
    const TalentLevelTemplate* level_ = nullptr;
};

// A whole document: the current level's block, the next level's block (after a separator when both show)
// and the next level's upgrade confirmation. 0 (nothing appended) for a null innate.
int AppendFellowInnateHint(std::string& out, const TalentTemplate* innate, std::int32_t level);
// The upgrade heading followed by the level's costs; empty for a null record or one with nothing to pay.
std::string BuildFellowUpgradeConfirmText(const TalentLevelTemplate* level);
// Null for a null innate; the icon is the innate's (also 0).
RichTooltip* ShowFellowInnateHint(const TalentTemplate* innate, std::int32_t level);
