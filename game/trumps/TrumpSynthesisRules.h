// The arithmetic of trump synthesis: aptitude scores and the aptitudes an innate synthesis gives, the grade of
// a set of aptitudes, the levels and costs of the three kinds, who pays an innate synthesis with what, and the
// spells a spell synthesis leaves in each slot. The synthesis pages preview with these; they read no widget.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct TrumpRecord;
struct TrumpTemplate;

namespace trumpsynth {

constexpr int kInnate = 0;
constexpr int kSpell = 1;
constexpr int kAvatar = 2;
constexpr int kAptitudeCount = 5;
constexpr std::int64_t kSpellSynthesisCost = 5000;

// Attack-type index of attack-type bits: the lowest set bit among bits 0..4, 5 when none is set.
int AttackTypeOfBits(std::int32_t bits);
// The attack-type index of a trump template (0..4); 5 without the template or without such a bit.
int GetTrumpAttackType(std::int32_t trumpTemplateId);

// b to the power n (n >= 0) by repeated squaring, in floating point: 4^d stays finite far beyond the range of
// a 64-bit integer and becomes infinity (not a wrapped value) beyond that of a double.
double PowInt(double b, std::int64_t n);

// trunc(ln(P) x 7.142857) with P the product of (0.0002 a + 0.8) over the five aptitudes; 0 when P is not a
// positive finite number or the score leaves the int range (aptitudes no trump can have).
int TrumpAptitudeScore(const std::int32_t (&aptitudes)[kAptitudeCount]);
int TrumpAptitudeScore(const TrumpRecord& trump);
// The aptitude `index` (0..4) of the main trump after an innate synthesis with the material: at least 1000;
// 1000 whenever the arithmetic gives no finite value.
std::int32_t NewTrumpAptitude(const TrumpRecord& main, const TrumpRecord& material, int index);
// The grade (1..11) of exactly five aptitudes, as a trump's grade; 0 for any other count.
int GradeOfAptitudes(const std::vector<std::int32_t>& aptitudes);

// The level both trumps need: 40 innate and avatar, 50 spell, 0 for any other kind.
int GetTrumpSynthesisLevel(int kind);
// Both trumps can still take part in a synthesis (remaining count above 0).
bool HasSynthesisCount(const TrumpRecord& main, const TrumpRecord& material);
// Money of an innate synthesis by the material's grade: g x g x 1400 + 1600.
std::int64_t InnateSynthesisCost(int materialGrade);
// Silver of an avatar synthesis by the material's grade; 0 outside 1..11.
std::int64_t GetAvatarSynthesisCost(int materialGrade);

struct InnatePayment {
    bool payable = false;
    const char* key = nullptr; // the cost label's text key
};
// How an innate synthesis of that cost is paid: silver tickets first when the player prefers them and the
// material is below grade 4, else silver.
InnatePayment ChooseInnatePayment(std::int64_t cost, int materialGrade, bool preferTickets, std::int64_t silver,
                                  std::int64_t silverTickets);

// The spell slot k (1..3) of the main trump after a spell synthesis. `nextSpell` gives the spell that
// replaces a spell when it is raised, 0 when the spell or its successor has no template.
std::int32_t ResultSpellOf(int slot, const TrumpRecord& main, const TrumpTemplate& mainTemplate,
                           const TrumpRecord& material, const TrumpTemplate& materialTemplate,
                           const std::function<std::int32_t(std::int32_t)>& nextSpell);
// The same with the spell templates of the data layer.
std::int32_t GetResultSpell(int slot, const TrumpRecord& main, const TrumpTemplate& mainTemplate,
                            const TrumpRecord& material, const TrumpTemplate& materialTemplate);

} // namespace trumpsynth
