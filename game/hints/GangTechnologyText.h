// The tooltip text of a gang technology: its name, every requirement for studying it with whether the
// player's gang meets it, its costs, its description and whether it can be studied.
#pragma once

#include <string>

struct GangTechnologyRecord;

// Appends the document to out and answers 1; 0 (out untouched) for a null record.
int BuildGangTechnologyText(std::string& out, const GangTechnologyRecord* technology);
