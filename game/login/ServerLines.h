// The server lines' state texts and colours, and the line requests (the mini map's line operations and the
// character pick carry line ids).
#pragma once

#include <cstdint>

#include "hudlib/HUDString.h"

// State of a line: 0 full, 1 idle, 2 normal, 3 busy; any other value has no text and the default colour.
CHUDString GetLineStateText(std::int32_t state);
int GetLineStateColor(std::int32_t state);

// INLMSG_SERVER_LINE_UPDATE_REQUEST: [u32 character id].
void SendLineUpdateRequest(std::uint32_t characterId);
// INLMSG_SERVER_LINE_SWITCH_REQUEST: [u8 mode][u32 line id][u32 character id].
void SendLineSwitchRequest(std::int32_t mode, std::int32_t lineId, std::uint32_t characterId);
// INLMSG_AUTH_REQUEST_PICK_CHAR: [u32 line id][u32 character id].
void SendPickCharacterRequest(std::int32_t lineId, std::uint32_t characterId);
