// Where guide labels point. A label's anchor (a kind and a text) becomes a screen point: a control of a
// HUD dialog, a bag or shortcut slot, a link of the NPC talk page, an object in the world. Every lookup
// that finds nothing answers GuideLabelOffscreenPoint, below the screen.
//
// Control paths (the label data's way of naming a control) read "prefix&Dialog&Child&...": the text
// before the first '&' is ignored, each segment (1 to 255 characters) names a world-screen dialog, then
// a child of the window before; a second '&' must stand at position 2 to 255 of the text.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"
#include "hudlib/HUDGeometry.h"

class CHUDWindow;
struct GuideLabelTemplate;

namespace guide_anchor {
// Anchor kinds.
constexpr std::int32_t kWorldControl = 1;
constexpr std::int32_t kBagItemKind = 2;
constexpr std::int32_t kBagItemTemplate = 3;
constexpr std::int32_t kObjectByName = 4;
constexpr std::int32_t kObjectByNumber = 5;
constexpr std::int32_t kShortcut = 6;
constexpr std::int32_t kShopSlot = 7;
constexpr std::int32_t kPartnerSlot = 8;
constexpr std::int32_t kTalkLink = 9;
constexpr std::int32_t kTalkElement = 10;
constexpr std::int32_t kNearestDrop = 11;
constexpr std::int32_t kTeleportRecord = 12;
constexpr std::int32_t kMailSlot = 13;
constexpr std::int32_t kInnateNode = 14;
constexpr std::int32_t kInnateCurrentNode = 15;
constexpr std::int32_t kMissionTrackItem = 16;
constexpr std::int32_t kBuffSlot = 17;
constexpr std::int32_t kMallControl = 18;

constexpr float kWorldDistanceLimit = 2000.0f;
constexpr float kNearestDropStart = 4000.0f;
constexpr std::uint32_t kDropTypeMask = 16;
constexpr std::size_t kMaxSegment = 255;

// True for the anchors in the world and in the talk page, whose labels keep their arrow direction.
bool KeepsDirection(std::int32_t anchorKind);
} // namespace guide_anchor

// The window the control path names (no visibility test), or null.
CHUDWindow* FindControlByPath(const char* text);
// 1 when the path resolves and the dialog and every window along it are visible.
int IsControlPathVisible(const char* text);
// The dialog of the path's first segment (no visibility test), or null.
CHUDWindow* FindPathDialog(const char* text);
// The mall control of "name&goodsId" ("try", "buy", "slot" or "frame", any case), or null.
CHUDWindow* FindMallControl(const char* text);
// The control's centre on the screen through its parents up to the dialog; off-screen when either is
// missing or a window on the way is hidden.
HUD_POSITION GetControlCentre(CHUDWindow* dialog, CHUDWindow* control);
// The world point seen through the active camera; off-screen when it lies behind the camera.
HUD_POSITION ProjectToScreen(const engine::LTVector& point);
// The object's "gui" socket (else its position) projected when it lies closer than 2000 units to the
// local player; else off-screen.
HUD_POSITION GetObjectAnchorPoint(std::uint64_t objectId);
// The shortcut slot of "prefix&kind&key" (kind 3 a spell, 5 an action).
HUD_POSITION GetShortcutAnchorPoint(const char* text);
// The nearest drop the player may take within 2000 units; off-screen for flag 0.
HUD_POSITION GetNearestGroundItemPoint(int flag);
// The anchor of the label template, by its anchor kind.
HUD_POSITION ResolveLabelAnchor(const GuideLabelTemplate& label);
