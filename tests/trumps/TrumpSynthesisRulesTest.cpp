// The arithmetic of trump synthesis: aptitude scores, new aptitudes, grades, levels, costs, payment and the
// spells a spell synthesis leaves, including aptitudes no trump can have.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "datalayer/TrumpRecord.h"
#include "datalayer/TrumpTemplate.h"
#include "game/richtext/TooltipConventions.h"
#include "game/trumps/TrumpSynthesisRules.h"

namespace {

using namespace trumpsynth;

// Reads exactly five entries with no size check, so a caller must pass at least five; a shorter
// vector would be read past its end.
TrumpRecord WithAptitudes(std::vector<std::int32_t> a) {
    TrumpRecord t;
    for (int i = 0; i < 5; ++i) t.aptitudes[i] = a[static_cast<std::size_t>(i)];
    return t;
}
TrumpRecord AllAptitudes(std::int32_t v) {
    return WithAptitudes({v, v, v, v, v});
}
std::vector<std::int32_t> NewAptitudes(const TrumpRecord& m, const TrumpRecord& s) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < 5; ++i) out.push_back(NewTrumpAptitude(m, s, i));
    return out;
}

TEST(TrumpSynthesisRules, ScoresAndNewAptitudes) {
    struct Case {
        std::vector<std::int32_t> main, material;
        int mainScore, materialScore;
        std::vector<std::int32_t> expected;
    };
    // The damping depends on the size of the score gap, not its sign. Row four has the material
    // ahead (3 - 1 = 2, divisor 4^2 = 16). The last row has the main ahead (12 - 1 = 11, divisor
    // 4^11 = 4194304), which leaves too little gain to show in a whole number, so 3000 stays 3000.
    const Case cases[] = {
        // Equal material (1000): base 1, nothing changes.
        {{1000, 1000, 1000, 1000, 1000}, {1000, 1000, 1000, 1000, 1000}, 0, 0, {1000, 1000, 1000, 1000, 1000}},
        // Equal scores (d = 0): the largest effect.
        {{1500, 1500, 1500, 1500, 1500}, {1500, 1500, 1500, 1500, 1500}, 3, 3, {1552, 1552, 1552, 1552, 1552}},
        {{1500, 1500, 1500, 1500, 1500}, {1300, 1300, 1300, 1300, 1300}, 3, 2, {1511, 1511, 1511, 1511, 1511}},
        // d = 2 cuts the exponent sixteenfold.
        {{2000, 1000, 1000, 1000, 1000}, {1500, 1500, 1500, 1500, 1500}, 1, 3, {2003, 1002, 1002, 1002, 1002}},
        {{3000, 3000, 3000, 3000, 3000}, {1200, 1200, 1200, 1200, 1200}, 12, 1, {3000, 3000, 3000, 3000, 3000}},
    };
    for (const Case& c : cases) {
        const TrumpRecord m = WithAptitudes(c.main), s = WithAptitudes(c.material);
        EXPECT_EQ(TrumpAptitudeScore(m), c.mainScore);
        EXPECT_EQ(TrumpAptitudeScore(s), c.materialScore);
        EXPECT_EQ(NewAptitudes(m, s), c.expected) << "main " << c.main[0] << " material " << c.material[0];
    }
    // Valid indices are 0 to 4. Index 5 yields the floor of 1000 although both trumps hold 1500
    // everywhere.
    EXPECT_EQ(NewTrumpAptitude(AllAptitudes(1500), AllAptitudes(1500), 5), 1000) << "no sixth aptitude";
}

TEST(TrumpSynthesisRules, FourToTheDifferenceStaysFloatingPoint) {
    EXPECT_EQ(PowInt(4.0, 0), 1.0);
    EXPECT_EQ(PowInt(4.0, 2), 16.0);
    EXPECT_EQ(PowInt(4.0, 16), 4294967296.0) << "where a 32-bit integer power wraps to 0";
    // 4^40 is 2^80, a power of two that a double holds exactly, so exact comparison is sound here.
    EXPECT_EQ(PowInt(4.0, 40), std::ldexp(1.0, 80));
    // 4^600 is 2^1200, beyond the largest double (just under 2^1024), so the power becomes
    // infinity. Dividing a finite exponent by it gives zero rather than a trap.
    EXPECT_TRUE(std::isinf(PowInt(4.0, 600)));
    // A material far above the main (d over 100): the exponent vanishes and the main keeps its aptitudes.
    const TrumpRecord main = AllAptitudes(1500);
    const TrumpRecord material = AllAptitudes(100000);
    // Guards the premise: past a gap of 16 the power no longer fits 32 bits. With a smaller gap
    // the check below would pass or fail for another reason.
    ASSERT_GT(TrumpAptitudeScore(material) - TrumpAptitudeScore(main), 16);
    EXPECT_EQ(NewAptitudes(main, material), std::vector<std::int32_t>(5, 1500));
}

TEST(TrumpSynthesisRules, AbsurdAptitudesGiveDefinedResults) {
    const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // A factor at or below zero has no logarithm: score 0.
    EXPECT_EQ(TrumpAptitudeScore(AllAptitudes(-5000)), 0);
    EXPECT_EQ(TrumpAptitudeScore(AllAptitudes(-4000)), 0);
    // One bad aptitude is enough to zero the whole score, even with four ordinary ones beside it.
    EXPECT_EQ(TrumpAptitudeScore(WithAptitudes({-5000, 1000, 1000, 1000, 1000})), 0);
    EXPECT_EQ(TrumpAptitudeScore(AllAptitudes(kMin)), 0);
    EXPECT_GT(TrumpAptitudeScore(AllAptitudes(kMax)), 0);
    // A negative base to a fractional power (NaN) or a negative factor: the floor, 1000.
    EXPECT_EQ(NewAptitudes(AllAptitudes(2000), AllAptitudes(-5000)), std::vector<std::int32_t>(5, 1000));
    EXPECT_EQ(NewAptitudes(AllAptitudes(-5000), AllAptitudes(1500)), std::vector<std::int32_t>(5, 1000));
    EXPECT_EQ(NewAptitudes(AllAptitudes(kMin), AllAptitudes(kMin)), std::vector<std::int32_t>(5, 1000));
    // Only the lower bound is pinned for the largest input; an overflow that wrapped negative
    // would fail it.
    for (std::int32_t v : NewAptitudes(AllAptitudes(kMax), AllAptitudes(kMax))) EXPECT_GE(v, 1000);
    // Grades stay within 1..11 whatever the aptitudes.
    for (std::int32_t v : {kMin, -4000, -1, 0, 1000, 5000, kMax}) {
        // Five entries are needed, since any other count gives grade 0 and would fail the lower
        // bound.
        const int g = GradeOfAptitudes(std::vector<std::int32_t>(5, v));
        EXPECT_GE(g, 1) << v;
        EXPECT_LE(g, 11) << v;
    }
}

// Grade 0 lies outside the real range 1..11, so it can mark a list of the wrong length. The last
// check uses uneven aptitudes to hold the list version and the record version to the same answer.
TEST(TrumpSynthesisRules, GradeOfAptitudesNeedsExactlyFive) {
    EXPECT_EQ(GradeOfAptitudes({1000, 1000, 1000, 1000}), 0);
    EXPECT_EQ(GradeOfAptitudes({1000, 1000, 1000, 1000, 1000, 1000}), 0);
    EXPECT_EQ(GradeOfAptitudes({1000, 1000, 1000, 1000, 1000}), 1);
    const TrumpRecord t = WithAptitudes({2500, 1800, 1200, 3000, 1400});
    EXPECT_EQ(GradeOfAptitudes({2500, 1800, 1200, 3000, 1400}), TrumpGrade(&t));
}

TEST(TrumpSynthesisRules, AttackTypeIsTheLowestKnownBit) {
    // Bits 0 to 4 are known and 5 means none was found. 6 is 2 + 4, so bit 1 wins; 48 is 16 + 32,
    // so bit 4 wins; 32 alone has no known bit and gives 5.
    const std::pair<std::int32_t, int> cases[] = {{0, 5}, {1, 0}, {2, 1}, {6, 1}, {8, 3}, {16, 4}, {32, 5}, {48, 4}};
    for (const auto& c : cases) EXPECT_EQ(AttackTypeOfBits(c.first), c.second) << c.first;
}

TEST(TrumpSynthesisRules, LevelsAndCosts) {
    EXPECT_EQ(GetTrumpSynthesisLevel(kInnate), 40);
    EXPECT_EQ(GetTrumpSynthesisLevel(kSpell), 50);
    EXPECT_EQ(GetTrumpSynthesisLevel(kAvatar), 40);
    // Kind 3 is none of the three synthesis kinds, so it has no level and gives 0.
    EXPECT_EQ(GetTrumpSynthesisLevel(3), 0);
    EXPECT_EQ(InnateSynthesisCost(1), 3000);
    EXPECT_EQ(InnateSynthesisCost(3), 14200);
    EXPECT_EQ(InnateSynthesisCost(11), 171000);
    // Indexed by grade. Grades 2 to 11 have a price, while 0, 1 and 12 cost nothing; the loop
    // bound must match the thirteen entries.
    const std::int64_t avatar[] = {0, 0, 3000, 5000, 7000, 10000, 15000, 20000, 25000, 30000, 40000, 50000, 0};
    for (int g = 0; g <= 12; ++g) EXPECT_EQ(GetAvatarSynthesisCost(g), avatar[g]) << "grade " << g;
    EXPECT_EQ(GetAvatarSynthesisCost(-1), 0);
    TrumpRecord a, b;
    a.composeLeft = 1;
    b.composeLeft = 1;
    EXPECT_TRUE(HasSynthesisCount(a, b));
    // One trump with no count left blocks the synthesis even when the other still has one.
    b.composeLeft = 0;
    EXPECT_FALSE(HasSynthesisCount(a, b));
}

TEST(TrumpSynthesisRules, InnatePaymentPrefersTicketsBelowGradeFour) {
    const char* wallet = "IDS_TRUMPSYNTHESIZE_SPELL_LBLPAY_WALLET";
    const char* silver = "IDS_TRUMPSYNTHESIZE_SPELL_LBLPAY_SILVER";
    struct Case {
        int grade;
        bool prefer;
        std::int64_t silver, tickets;
        bool payable;
        const char* key;
    };
    // Grade 3 costs 14200 and grade 1 costs 3000, so several rows hold exactly the price and show
    // that an equal amount is enough. When neither purse covers a preferred ticket payment, the
    // key still names the wallet.
    const Case cases[] = {
        {3, true, 0, 14200, true, wallet},      // tickets cover it
        {3, true, 14200, 100, true, silver},    // tickets short, silver pays
        {3, true, 100, 100, false, wallet},     // neither
        {4, true, 0, 1000000, false, silver},   // grade 4: silver only
        {4, true, 24000, 0, true, silver},
        {3, false, 0, 1000000, false, silver},  // no preference: silver only
        {1, false, 3000, 0, true, silver},
    };
    for (const Case& c : cases) {
        // The price is taken from the same grade that is passed on, so cost and grade cannot
        // disagree within a row.
        const InnatePayment p = ChooseInnatePayment(InnateSynthesisCost(c.grade), c.grade, c.prefer, c.silver, c.tickets);
        EXPECT_EQ(p.payable, c.payable) << "grade " << c.grade << " silver " << c.silver;
        EXPECT_STREQ(p.key, c.key) << "grade " << c.grade << " silver " << c.silver;
    }
}

TEST(TrumpSynthesisRules, ResultSpellsBySlotFlags) {
    TrumpTemplate mainT;
    mainT.defaultSpell1 = 71;
    mainT.defaultSpell2 = 72;
    mainT.defaultSpell3 = 73;
    TrumpTemplate materialT;
    TrumpRecord m, s;
    m.spells[0] = 11;
    m.spells[1] = 12;
    s.spells[0] = 21;
    s.spells[1] = 22;
    // Only spell 11 has a successor, 111; every other spell gives 0.
    auto next = [](std::int32_t spell) { return spell == 11 ? 111 : 0; };
    // Captures by reference, so each call sees the flags and material spells as last changed
    // below.
    auto row = [&] {
        std::vector<std::int32_t> out;
        // Result slots count from 1 while the spells arrays count from 0: slot 1 starts from the
        // main's spells[0].
        for (int k = 1; k <= 3; ++k) out.push_back(ResultSpellOf(k, m, mainT, s, materialT, next));
        return out;
    };
    materialT.spellSlotFlags = 0;
    EXPECT_EQ(row(), (std::vector<std::int32_t>{11, 12, 0})) << "flags 0: the main's own spells";
    materialT.spellSlotFlags = 4;
    EXPECT_EQ(row(), (std::vector<std::int32_t>{111, 12, 0})) << "flags 4: slot 1 raised";
    // Flag 2 raises slot 2. Spell 12 has no successor, so the slot ends empty instead of keeping
    // 12.
    materialT.spellSlotFlags = 2;
    EXPECT_EQ(row(), (std::vector<std::int32_t>{11, 0, 0})) << "a spell without a successor leaves none";
    materialT.spellSlotFlags = 1;
    EXPECT_EQ(row(), (std::vector<std::int32_t>{11, 12, 73})) << "flags 1, no third spell on either: default";
    // Flag 1 still stands, so 23 now takes the third slot ahead of the main's default 73.
    s.spells[2] = 23;
    EXPECT_EQ(row(), (std::vector<std::int32_t>{11, 12, 23})) << "flags 1: the material's third spell";
    // Slots outside 1..3 give 0 whatever the flags.
    EXPECT_EQ(ResultSpellOf(0, m, mainT, s, materialT, next), 0);
    EXPECT_EQ(ResultSpellOf(4, m, mainT, s, materialT, next), 0);
}

} // namespace
