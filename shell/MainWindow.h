// The engine's main window, once the shell has hooked it; null before and after.
#pragma once

#include "engine/EngineWindow.h"

engine::IEngineWindow* GetMainWindow();
void SetMainWindow(engine::IEngineWindow* window);
