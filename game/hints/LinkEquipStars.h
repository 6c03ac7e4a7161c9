// The star pictures of the linked-equipment set, as the property window's and the player view's
// equipment pages show them: the set's lowest star count lit, every star carrying the set's tooltip.
#pragma once

struct LinkEquipLevels;
class CHUDWindow;

// Lights the first min(minStar, count) stars (missing ones skipped) and gives each star the set's tooltip
// (none when the levels make no tooltip).
void ShowLinkEquipStars(CHUDWindow* const* stars, int count, const LinkEquipLevels& levels);
// The same row where unlit stars are not drawn at all: every picture gets the tooltip and is hidden, then
// the first stars are shown with their sprite.
void ShowLinkEquipStarPictures(CHUDWindow* const* stars, int count, const LinkEquipLevels& levels);
// How many of the stars show their lit picture.
int CountLitStars(CHUDWindow* const* stars, int count);
