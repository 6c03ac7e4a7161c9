// The "$" placeholders of buff and spell descriptions.
#include <gtest/gtest.h>

#include "ObjectHintFixture.h"
#include "datalayer/BuffInstance.h"
#include "game/hints/HintPlaceholders.h"

namespace {

class PlaceholderTest : public ObjectHintFixture {};

TEST_F(PlaceholderTest, BuffTokensReadTheLiveValuesAndResumePastTheDollar) {
    const SpellEffectTemplate& might = *Effect(501); // 30000 ms every 3000 ms
    BuffInstance buff;
    buff.effect = &might;
    buff.values[0] = 1.5f;   // U
    buff.values[1] = 0.15f;  // A
    buff.values[2] = 2.75f;  // B
    buff.values[3] = -42.9f; // C
    buff.values[4] = 7.0f;   // D
    struct Row {
        const char* text;
        const char* shown;
    };
    const Row rows[] = {
        {"$b.a.p.", "15%"},
        {"$b.a.f.", "0"},
        {"$b.b_f.", "2"},
        {"$b.bu123f.", "1"},
        {"$b.c.f.", "42"}, // negatives lose their sign
        {"$b.d.f. and $b.d.f.", "7 and 7"},
        {"$b.t.", "30"},   // 30000 ms as seconds
        {"$b.i.", "3"},
        {"$b.n.", "10"},   // duration / interval
        {"$$b.a.f.", "$b.a.f."},
        {"$x", "x"},
        {"$b.z.", "z."},
        {"$b.a.q.", "q."}, // unknown letter: the token up to it goes
        {"cut $b", "cut "},
        {"cut $b.a", "cut "},
        {"plain text", "plain text"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(hints::ReplaceBuffPlaceholders(row.text, might, &buff), row.shown) << row.text;
    // Without a buff the live values read 0.
    EXPECT_EQ(hints::ReplaceBuffPlaceholders("$b.d.f.", might, nullptr), "0");
}

TEST_F(PlaceholderTest, SpellTokensReadSpellValuesEffectsAndTheLinkedSpell) {
    SpellTemplate spell = *Spell(7012);
    spell.valueA = 120.9f;
    spell.valueB = -0.5f;
    spell.effectA = 601; // a 0.125, b 0.25, u 0.12, c 0.15, d -3; 30000 ms every 3000 ms
    spell.effectB = 999; // not in the data
    spell.linkedSpellId = 7001;
    struct Row {
        const char* text;
        const char* shown;
    };
    const Row rows[] = {
        {"$s.a.f.", "120"},
        {"$s.b.p.", "50%"},
        {"$b.a.a.p.", "12.5%"},
        {"$b.a.b_p.", "25%"},
        {"$b.a.bu...p.", "12.0%"}, // 0.12 is no whole percent in single precision
        {"$b.a.c.p.", "15.0%"},
        {"$b.a.d.f.", "3"},
        {"$b.a.t.", "30"},
        {"$b.a.n.", "10"},
        {"$l1234s.a.f.", "120"}, // the linked spell's value a
        {"$b.b.a.f. x", "a.f. x"}, // missing effect: the token read so far goes
        {"$s.z.f.", "z.f."},
        {"$q", "q"},
        {"$b.a.z.f.", "z.f."},
        {"end $s.a", "end "},
    };
    for (const Row& row : rows) EXPECT_EQ(hints::ReplaceSpellPlaceholders(row.text, spell), row.shown) << row.text;
    spell.linkedSpellId = 4242;
    EXPECT_EQ(hints::ReplaceSpellPlaceholders("[$l1234s.a.f.]", spell), "[s.a.f.]");
}

} // namespace
