/*
 * Publishes the newest page object; destroying an older one leaves that pointer alone.
 */
#include "game/settings/GameOptionPages.h"

GameOptionPages* g_pGameOptionPages = nullptr;

GameOptionPages::GameOptionPages() {
    g_pGameOptionPages = this;
}

GameOptionPages::~GameOptionPages() {
    if (g_pGameOptionPages == this) g_pGameOptionPages = nullptr;
}
