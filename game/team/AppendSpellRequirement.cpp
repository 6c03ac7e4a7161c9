/*
 * Writes a spell's name and, after it, its level as a Chinese numeral with a localised suffix,
 * both in one colour, and appends them as a single paragraph.
 */
#include "game/team/AppendSpellRequirement.h"

#include "datalayer/CSpellSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/SpellTemplate.h"
#include "game/common/utlFormat.h"
#include "game/richtext/RichTextBuilder.h"
#include "game/team/RequirementColour.h"
#include "hudlib/HUDStringTable.h"

void AppendSpellRequirement(const SpellTemplate* spell, std::string& out) {
    if (!spell) return;
    // Without the spell table the spell counts as not learned.
    const bool learned = g_pSpellSpec && g_pSpellSpec->GetLearnedSpell(spell->id);
    const std::uint32_t colour = GetRequirementColour(learned);
    RichTextBuilder builder;
    builder.AddText(spell->name, colour, 10000);
    // A level of 0 or below shows the name alone.
    if (spell->level > 0) {
        CHUDString numeral;
        FormatChineseNumeral(numeral, spell->level);
        builder.AddTextW(numeral + GetHUDString("IDS_HINT_SPELL_LEVEL"), colour, 10000);
    }
    std::string paragraph;
    builder.TakeParagraph(paragraph);
    out += paragraph;
}
