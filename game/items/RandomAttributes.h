// Grades of an equipment's twelve random attributes: how far a rolled value lies from the template's base
// value, measured against the largest amount a roll can give.
#pragma once

struct ItemInstanceRecord;
struct ItemTemplate;

constexpr int kRandomAttributeCount = 12;

// The template's base value of random attribute index 0..11; 0 for any other index.
float RandomAttributeBase(const ItemTemplate& t, int index);
// The largest rolled amount: ((2 x strength)^1.2 / the number of rolled values)^(5/6) times the strength
// factor of the equipment kind. 0 for a kind outside 0..17 and for an item without a rolled value.
float RandomAttributeMax(float strength, const ItemInstanceRecord& item, const ItemTemplate& t);
// 0 (no roll, or outside every band) to 5.
int RandomAttributeGrade(int index, const ItemInstanceRecord& item, const ItemTemplate& t);
