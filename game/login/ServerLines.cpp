/*
 * Looks up how a server line's state is shown, and sends the line and character-pick requests.
 * Text and colour come from one table, so they cannot disagree about which states exist. Each
 * sender creates a message, writes its fields at fixed widths and sends it; if no message can be
 * created, it returns without telling the caller.
 */
#include "game/login/ServerLines.h"

#include "hudlib/HUDStringTable.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kToServer = 6;
constexpr std::uint32_t kMsgLineUpdateRequest = 33; // INLMSG_SERVER_LINE_UPDATE_REQUEST
constexpr std::uint32_t kMsgLineSwitchRequest = 34; // INLMSG_SERVER_LINE_SWITCH_REQUEST
constexpr std::uint32_t kMsgPickCharacter = 90;     // INLMSG_AUTH_REQUEST_PICK_CHAR

struct LineState {
    const char* key;
    int color;
};
// The state value is the row index, so the row order is the mapping. The key numbers follow
// another order: state 0 uses the key ending in 04, state 1 the one ending in 01.
constexpr LineState kStates[] = {{"IDS_DLG_SERVERLIST_WORKLOAD04", 1203},
                                 {"IDS_DLG_SERVERLIST_WORKLOAD01", 1200},
                                 {"IDS_DLG_SERVERLIST_WORKLOAD02", 1201},
                                 {"IDS_DLG_SERVERLIST_WORKLOAD03", 1202}};
constexpr int kDefaultColor = 10000;

bool Known(std::int32_t state) {
    // The limit comes from the table's size, so an added row becomes a known state without a
    // change here. Negative states are refused before they can index the table.
    return state >= 0 && state < static_cast<std::int32_t>(sizeof(kStates) / sizeof(kStates[0]));
}

} // namespace

CHUDString GetLineStateText(std::int32_t state) {
    return Known(state) ? GetHUDString(kStates[state].key) : CHUDString();
}

int GetLineStateColor(std::int32_t state) {
    return Known(state) ? kStates[state].color : kDefaultColor;
}

void SendLineUpdateRequest(std::uint32_t characterId) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgLineUpdateRequest);
    if (!message) return;
    message->PutBits(characterId, 32);
    SendToServer(message, 0);
}

void SendLineSwitchRequest(std::int32_t mode, std::int32_t lineId, std::uint32_t characterId) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgLineSwitchRequest);
    if (!message) return;
    // Only the low 8 bits of the mode are sent; 257 would go out as 1.
    message->PutBits(static_cast<std::uint32_t>(mode) & 0xFF, 8);
    message->PutBits(static_cast<std::uint32_t>(lineId), 32);
    message->PutBits(characterId, 32);
    SendToServer(message, 0);
}

void SendPickCharacterRequest(std::int32_t lineId, std::uint32_t characterId) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgPickCharacter);
    if (!message) return;
    // The two ids have the same width and carry no labels, so only their order tells the line from
    // the character.
    message->PutBits(static_cast<std::uint32_t>(lineId), 32);
    message->PutBits(characterId, 32);
    SendToServer(message, 0);
}
