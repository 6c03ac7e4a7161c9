// How a random-attribute grade is shown: its text and its colour.
#pragma once

#include <cstdint>
#include <string>

// "IDS_HINT_RAND_EQUIP_LEVEL_0" (grade 1) .. "IDS_HINT_RAND_EQUIP_LEVEL_4" (grade 5); no text for grade 0.
std::wstring RandomGradeText(int grade);
// Grade 2 green, 3 light blue, 4 violet, 5 the normal colour of colour style 1309; the default colour (-1)
// for grades 0 and 1.
std::uint32_t RandomGradeColor(int grade);
