// The tooltip of a spell: level, requirements, costs, range, casting, cool-down and description, optionally
// the next level's lines, closed by the study or level-up text.
#pragma once

#include <cstdint>
#include <string>

struct SpellLevelInfo;
struct SpellTemplate;
class RichTooltip;

// One paragraph appended to out in font style 10000: the key's text; used as a format with one 32-bit
// integer; with one double.
void AppendKeyLine(std::string& out, const char* key, std::uint32_t colour);
void AppendKeyIntLine(std::string& out, const char* key, std::int32_t value, std::uint32_t colour);
void AppendKeyFloatLine(std::string& out, const char* key, double value, std::uint32_t colour);

// The spell's line paragraphs; nothing for a null template. `markUnstudied` adds the "not studied" line
// for a spell the player has not learned.
void AppendSpellLines(std::string& out, const SpellTemplate* spell, int markUnstudied);

// Null for a null template.
RichTooltip* ShowSpellHint(const SpellTemplate* spell, int showNextLevel, int markUnstudied);
// The tooltip of a learned spell level (with its digging time for the business and life groups); null
// when its spell template is not found.
RichTooltip* ShowLearnedSpellHint(const SpellLevelInfo* entry, int showNextLevel, int markUnstudied);
