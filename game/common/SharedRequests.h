// Requests that many feature dialogs make, each written as one game message to the server: spell-slot
// exchanges, society actions, trade, noble privileges and character operations.
#pragma once

#include <cstdint>
#include <string>

struct NobleLevelTemplate;

// INLMSG_SPELL_REQUESTEXCHANGESLOTS (338): source container and slot, target container and slot.
void RequestExchangeSpellSlots(std::int32_t sourceContainer, std::int32_t sourceSlot, std::int32_t targetContainer,
                               std::int32_t targetSlot);
// INLMSG_C2D_REQUEST_SOCIETY_ACTION (210): own name, target name (UTF-8), kind, value, text. Deleting a
// friend (kinds 258 and 259) asks first and goes on only on Yes.
void RequestSocietyAction(std::int32_t kind, const std::string& targetName, std::int32_t value,
                          const std::string& text);
// The modal Yes/No question before a friend is deleted; true only when the player answered Yes.
bool ConfirmDeleteFriend(const std::wstring& name);
// Selects the character (214) and asks it to trade (212) when it is within 1000 units; error 15110 else.
void RequestTradeWith(std::uint64_t objectId);
void RequestTradeByName(const std::string& name);
void CopyToClipboard(const std::wstring& text);

// Sends 722 when the local character's noble level grants the privilege of the entry; errors 18815
// (not granted) or 18816 (below the privilege's limit) else.
void UseNoblePrivilege(std::int32_t privilegeType);
// INLMSG_NOBLE_PRIVILEGE_USE (722).
void RequestUseNoblePrivilege(std::int32_t type);
// INLMSG_SEND_UICLICK_STAT (748): a click counted for the server, "<category>_<name>" with its length
// (terminator included) before it.
void SendUiClickStat(const std::string& category, const std::string& name);
// INLMSG_CHAR_OP_REQ (769).
void RequestCharOperation(std::int32_t op, std::int32_t value, std::int32_t extra);
