/*
 * Computes what a synthesis would yield and cost, without changing either trump. Aptitudes become
 * factors, the factors of a trump become one score, and the two scores set how strongly the
 * material lifts the main trump's aptitude. Costs and payment follow from the material's grade,
 * and spell results from the slot flags of the material's template. Functions that need templates
 * check the global data source themselves or take the templates as arguments.
 */
#include "game/trumps/TrumpSynthesisRules.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/SpellTemplate.h"
#include "datalayer/TrumpRecord.h"
#include "datalayer/TrumpTemplate.h"
#include "game/richtext/TooltipConventions.h"

namespace trumpsynth {

namespace {

constexpr double kIntMax = static_cast<double>(std::numeric_limits<std::int32_t>::max());
constexpr double kIntMin = static_cast<double>(std::numeric_limits<std::int32_t>::min());

// Aptitude 1000 gives about 1.0 and 6000 about 2.0. NewTrumpAptitude undoes this mapping with x
// 5000 - 4000, so the constants must change together.
double AptitudeFactor(std::int32_t aptitude) {
    return 0.0002 * static_cast<double>(aptitude) + 0.8;
}

} // namespace

int AttackTypeOfBits(std::int32_t bits) {
    for (int i = 0; i < 5; ++i)
        if (bits & (1 << i)) return i;
    return 5;
}

int GetTrumpAttackType(std::int32_t trumpTemplateId) {
    const TrumpTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetTrumpTemplate(trumpTemplateId) : nullptr;
    return t ? AttackTypeOfBits(t->typeFlags) : 5;
}

// For 4 to the power 5 (binary 101) the result takes 4, skips 16 and takes 256, giving 1024.
double PowInt(double b, std::int64_t n) {
    double result = 1.0;
    while (n > 0) {
        if (n & 1) result *= b;
        n >>= 1;
        if (n > 0) b *= b;
    }
    return result;
}

int TrumpAptitudeScore(const std::int32_t (&aptitudes)[kAptitudeCount]) {
    double product = 1.0;
    for (std::int32_t a : aptitudes) product *= AptitudeFactor(a);
    // The negated comparison also catches NaN, which a plain product <= 0.0 would let through to
    // the logarithm.
    if (!(product > 0.0) || !std::isfinite(product)) return 0;
    // Five aptitudes of 6000 give a product of 32; ln 32 is about 3.466, times 7.142857 about
    // 24.76, so the score is 24.
    const double score = std::log(product) * static_cast<double>(7.142857f);
    // The limits lie one beyond the int range because the cast truncates toward zero: a value just
    // under kIntMax + 1 still fits.
    if (!std::isfinite(score) || score >= kIntMax + 1.0 || score <= kIntMin - 1.0) return 0;
    return static_cast<int>(score);
}

int TrumpAptitudeScore(const TrumpRecord& trump) {
    return TrumpAptitudeScore(trump.aptitudes);
}

// Multiplies the main trump's factor by a small gain from the material's factor, then maps it back
// to an aptitude. With 6000 in all aptitudes of both trumps, c is 24 and d is 0, so the exponent
// is 1/73, h about 1.00954, v about 10095.4 and the result 6095.
std::int32_t NewTrumpAptitude(const TrumpRecord& main, const TrumpRecord& material, int index) {
    if (index < 0 || index >= kAptitudeCount) return 1000;
    const std::int64_t mainScore = TrumpAptitudeScore(main);
    const std::int64_t c = TrumpAptitudeScore(material);
    const std::int64_t d = std::llabs(mainScore - c);
    const double base = AptitudeFactor(material.aptitudes[index]);
    const double mainFactor = AptitudeFactor(main.aptitudes[index]);
    // A factor at or below zero (an aptitude below -4000, which no trump has) has no meaningful power: the
    // floor, rather than NaN or the product of two negative factors.
    if (!(base > 0.0) || !(mainFactor > 0.0)) return 1000;
    // The divisor cannot be zero: the power is at least 1, and 3c + 1 has no whole-number root. A
    // wide score gap drives the exponent to 0 and h to 1, so the material then adds next to
    // nothing.
    const double exponent = 1.0 / (PowInt(4.0, d) * (3.0 * static_cast<double>(c) + 1.0));
    const double h = std::pow(base, exponent);
    const double v = h * mainFactor * 5000.0;
    if (std::isnan(v)) return 1000;
    const double truncated = std::trunc(v);
    if (!(truncated > 4000.0)) return 1000;
    const double aptitude = truncated - 4000.0;
    // Limits the value before the cast, since converting a double outside the int range is
    // undefined behaviour.
    return aptitude >= kIntMax ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(aptitude);
}

int GradeOfAptitudes(const std::vector<std::int32_t>& aptitudes) {
    if (aptitudes.size() != static_cast<std::size_t>(kAptitudeCount)) return 0;
    // TrumpGrade takes a record, so a temporary one carries the aptitudes and the preview follows
    // the same grading as a real trump.
    TrumpRecord trump;
    for (int i = 0; i < kAptitudeCount; ++i) trump.aptitudes[i] = aptitudes[static_cast<std::size_t>(i)];
    return TrumpGrade(&trump);
}

int GetTrumpSynthesisLevel(int kind) {
    switch (kind) {
    case kInnate:
    case kAvatar:
        return 40;
    case kSpell:
        return 50;
    default:
        return 0;
    }
}

bool HasSynthesisCount(const TrumpRecord& main, const TrumpRecord& material) {
    return main.composeLeft > 0 && material.composeLeft > 0;
}

std::int64_t InnateSynthesisCost(int materialGrade) {
    // Widened before multiplying so the product is computed in 64 bits. Grade 3 costs 9 x 1400 +
    // 1600 = 14200.
    const std::int64_t g = materialGrade;
    return g * g * 1400 + 1600;
}

std::int64_t GetAvatarSynthesisCost(int materialGrade) {
    static constexpr std::int64_t kCost[11] = {0, 3000, 5000, 7000, 10000, 15000, 20000, 25000, 30000, 40000, 50000};
    if (materialGrade < 1 || materialGrade > 11) return 0;
    // Grade 1 is entry 0 and costs 0, so a result of 0 does not by itself mean an invalid grade.
    return kCost[materialGrade - 1];
}

// Payment comes from a single purse and is not split. At cost 14200 and grade 3, 10000 tickets and
// 20000 silver pay in silver even when tickets are preferred; if neither suffices, the label stays
// on the tickets.
InnatePayment ChooseInnatePayment(std::int64_t cost, int materialGrade, bool preferTickets, std::int64_t silver,
                                  std::int64_t silverTickets) {
    static constexpr const char* kWallet = "IDS_TRUMPSYNTHESIZE_SPELL_LBLPAY_WALLET";
    static constexpr const char* kSilver = "IDS_TRUMPSYNTHESIZE_SPELL_LBLPAY_SILVER";
    if (preferTickets && materialGrade < 4) {
        if (silverTickets >= cost) return {true, kWallet};
        if (silver >= cost) return {true, kSilver};
        return {false, kWallet};
    }
    return {silver >= cost, kSilver};
}

std::int32_t ResultSpellOf(int slot, const TrumpRecord& main, const TrumpTemplate& mainTemplate,
                           const TrumpRecord& material, const TrumpTemplate& materialTemplate,
                           const std::function<std::int32_t(std::int32_t)>& nextSpell) {
    if (slot < 1 || slot > 3) return 0;
    const int bit = 1 << (3 - slot); // slot 1 bit 2, slot 2 bit 1, slot 3 bit 0
    const std::int32_t own = main.spells[slot - 1];
    // The material's template decides whether the slot changes at all. In a flagged slot an
    // existing spell is raised, and an empty one takes the material's spell or else the main
    // template's default.
    if (!(materialTemplate.spellSlotFlags & bit)) return own;
    if (own != 0) return nextSpell ? nextSpell(own) : 0;
    const std::int32_t materialSpell = material.spells[slot - 1];
    return materialSpell != 0 ? materialSpell : mainTemplate.DefaultSpell(slot);
}

std::int32_t GetResultSpell(int slot, const TrumpRecord& main, const TrumpTemplate& mainTemplate,
                            const TrumpRecord& material, const TrumpTemplate& materialTemplate) {
    return ResultSpellOf(slot, main, mainTemplate, material, materialTemplate, [](std::int32_t spell) {
        if (!g_pDataTemplate) return 0;
        const SpellTemplate* current = g_pDataTemplate->GetSpellTemplate(spell);
        // The successor's template is checked too, so an id that cannot be resolved is not
        // returned as a result.
        if (!current || !g_pDataTemplate->GetSpellTemplate(current->nextLevelId)) return 0;
        return current->nextLevelId;
    });
}

} // namespace trumpsynth
