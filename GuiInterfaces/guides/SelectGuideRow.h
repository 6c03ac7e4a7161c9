// The guide book's list pages: the row of a guide chosen and scrolled into view.
#pragma once

#include <cstdint>

class CHUDListView;

// Selects the row whose first cell carries the guide id and scrolls it into view (to the end of the
// content when it lies in the last screenful); false, with nothing changed, when no row carries it.
bool SelectGuideRow(CHUDListView* view, std::uint32_t guideId);
