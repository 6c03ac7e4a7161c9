// The pinned line of a roller: while it is set only that line is drawn and the other lines stop ageing
// (from now); an empty text ends it, and the lines go on ageing from where they stopped.
#pragma once

#include <cstdint>
#include <string>

class CHUDRoller;

void PinRollerMessage(CHUDRoller* roller, const std::wstring& text, std::uint32_t colour);
