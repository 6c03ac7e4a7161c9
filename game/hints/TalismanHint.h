// The tooltip of a talisman (trump): the instance tooltip's lines in an order of its own, with the
// talisman's grade stars, level, attack, genius, type, limits, compose counts, aptitudes, values and spells.
#pragma once

#include "game/hints/ItemInstanceHint.h"

struct TrumpRecord;
struct TrumpTemplate;
struct SpellTemplate;

class TalismanHint : public ItemInstanceHint {
public:
    static constexpr const char* kStarSprite = "hud\\Sprite\\ItemLevelSpr\\TrumpStarSpr.spr";

    TalismanHint();
    ~TalismanHint() override;

    std::string* GetText(std::string* out) override;
    std::string* NameLine(std::string* out) override;

    std::string* StarLine(std::string* out) override;
    std::string* LevelLine(std::string* out);
    std::string* AttackLine(std::string* out);
    std::string* GeniusLine(std::string* out);
    std::string* TypeLine(std::string* out);
    std::string* MixingLimitLine(std::string* out);
    std::string* SpiritConsumeLine(std::string* out);
    std::string* ComposeTimesLine(std::string* out);
    std::string* RemainComposeTimesLine(std::string* out);
    // index 0..4: physical attack, magical attack, physical defence, magical defence, HP.
    std::string* AptitudeLine(std::string* out, int index);
    // index 0..4: physical attack, magical attack, physical defence, magical defence, HP regain.
    std::string* PropertyLine(std::string* out, int index);
    std::string* SpellLines(std::string* out);
    std::string* ValueLine(std::string* out, const char* key, std::int32_t value, std::uint32_t color);
    std::string* SpellLine(std::string* out, const SpellTemplate* spell);

    // Empty without a template, an instance or a trump record.
    std::string* Build(std::string* out);

    // Stores the record and, with one, its template, grade, grade colour, grade rate and grade attack.
    void SetTrump(const TrumpRecord* trump);
    int GetGrade() const { return grade_; }

protected:
    // The grade and what follows from it: colour, rate and attack.
    void ApplyGrade(int grade);

private:
    const TrumpTemplate* trumpTemplate_ = nullptr;
    const TrumpRecord* trump_ = nullptr;
    int grade_ = -1;
    std::uint32_t gradeColor_ = kWhite;
    float gradeRate_ = 0;
    int gradeAttack_ = 0;
};
