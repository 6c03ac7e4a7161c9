// Mouse input of the main window: guide labels first, then the HUD, and what neither takes goes to the
// world while world input is accepted. In the world: hover cursor and highlight, click-to-move, target
// selection, the default spell on a double click, the camera turned by the held right button and zoomed
// by the wheel.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"
#include "shell/LinkCursorFlag.h"

// Accepted while g_bForceInputOnLevel is set or the player is in the world.
extern std::int32_t g_bForceInputOnLevel;
// The cursor of the last hover (1 by default).
extern std::int32_t g_hoverCursor;

int OnMainMouseMove(int x, int y);
int OnMainLeftButtonDown(int x, int y);
int OnMainLeftButtonUp(int x, int y);
int OnMainLeftButtonDoubleClick(int x, int y);
int OnMainRightButtonDown(int x, int y);
int OnMainRightButtonUp(int x, int y);
int OnMainRightButtonDoubleClick(int x, int y);
int OnMainMouseWheel(int delta, int x, int y);

// The hover rules again at the last mouse position.
void RefreshHoverAtLastPoint();
void SelectTarget(engine::HOBJECT object);
void ClearTarget();
// Per frame: cursor visibility, camera turning and the keyboard movement step.
void ProcessHeldInput();

// The object under the screen point (the pickup ray wins over the target ray) and its hit point.
engine::HOBJECT PickWorldPoint(int x, int y, engine::LTVector& point);
void WorldMouseMove(int x, int y);
int WorldLeftClick(int x, int y);
void WorldDoubleClick(int x, int y);
void MoveToPoint(const engine::LTVector& point);
// The default spell of a double click: pose 1, or pose 0 when the pose-1 spell costs more than the
// character has; -1 when none exists.
std::int32_t ChooseDefaultSpell();
void HighlightHoverObject(engine::HOBJECT object, bool overObject);

// Hover state (for the frame and tests).
bool IsHoverOverObject();
std::uint64_t GetHoverId();
engine::HOBJECT GetHighlightedObject();
