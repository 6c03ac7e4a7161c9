// Stand-in for the equipment score and the random-attribute grades, until the inventory code that owns
// them lands: the score is 0 and every rolled value has grade 0. The grade texts and colours are final.
#pragma once

#include <cstdint>
#include <string>

struct ItemTemplate;
struct ItemInstanceRecord;
struct ItemAttributeRecord;

std::int64_t ItemInstancePower(const ItemInstanceRecord* item);
std::int64_t ItemPower(const ItemTemplate* item, const ItemAttributeRecord* extra);
// 0..5.
int RandomAttributeGrade(int index, const ItemInstanceRecord* item, const ItemTemplate* itemTemplate);
// "IDS_HINT_RAND_EQUIP_LEVEL_0" (grade 1) .. "_4" (grade 5); grade 0 has no text.
std::wstring RandomGradeText(int grade);
// Grades 2, 3, 4 green, light blue, violet; 5 the normal colour of colour style 1309; others -1.
std::uint32_t RandomGradeColor(int grade);
