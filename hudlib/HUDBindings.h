// The HUD's script bindings: geometry types, the wide string, the widget classes with their script
// methods, the result constants and the global functions, registered through tolua++ on a Lua state.
#pragma once

struct lua_State;

// Registers everything once on the state (after the standard libraries). Answers 1.
int OpenHUDBindings(lua_State* state);
