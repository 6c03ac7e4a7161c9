/*
 * Publishes the newest prompt dialog globally and stores coloured messages in arrival order,
 * copying their text and dropping null ones.
 */
#include "GuiInterfaces/DlgSystemPrompt.h"

DlgSystemPrompt* g_pDlgSystemPrompt = nullptr;

DlgSystemPrompt::DlgSystemPrompt() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSystemPrompt = this;
}

DlgSystemPrompt::~DlgSystemPrompt() {
    if (g_pDlgSystemPrompt == this) g_pDlgSystemPrompt = nullptr;
}

void DlgSystemPrompt::AddMessageA(const char* text, std::int32_t color) {
    if (!text) return;
    messages_.push_back({text, color});
}
