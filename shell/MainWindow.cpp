/*
 * Keeps one borrowed window pointer, null until SetMainWindow stores one.
 */
#include "shell/MainWindow.h"

namespace {
engine::IEngineWindow* g_mainWindow = nullptr;
}

engine::IEngineWindow* GetMainWindow() {
    return g_mainWindow;
}

void SetMainWindow(engine::IEngineWindow* window) {
    g_mainWindow = window;
}
