// Dragging an item out of a bag slot and letting it go: which targets accept it, and what the drop on
// each one asks of the server or hands to another window. The same drop finishes the cursor modes that
// some items start when used (drag kinds 102 to 106): the next click on an item completes the action.
#pragma once

#include <cstdint>
#include <string>

class CHUDDragArgs;
class CHUDWindow;
struct ItemInstanceRecord;

// The drag-over (event 1) and drop (event 2) handlers of every bag slot.
void BagSlotDragOver(CHUDDragArgs* args);
void BagSlotDrop(CHUDDragArgs* args);

// Shared with the right-click routing.
namespace bagitems {

constexpr std::int32_t kHandled = 4; // drag result flag: the drop was handled

// True (with error 12000 when notify) while the local player is dead.
bool IsPlayerDead(bool notify);
// Hides the drag icon, restores the default cursor and unlocks it.
void ReleaseCursor();
void SystemMessage(const char* key);
void SystemText(const std::wstring& text);
void MiddleMessage(const std::wstring& text, std::int32_t colour);
bool IsOpen(const CHUDWindow* window);
bool IsTradeOpen();
// The bag record at the index, or null.
const ItemInstanceRecord* BagItem(std::int32_t index);
// Puts a bag item on the sale agent's slot after its checks.
void SaleAgentDrop(std::int32_t bagIndex);
// Gives a bag item to the item split window.
void ItemSplitDrop(std::int32_t bagIndex);

} // namespace bagitems
