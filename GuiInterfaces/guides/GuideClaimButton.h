// The claim button of the guide book's list pages (level and online surprise).
#pragma once

class CHUDButton;
class CHUDListView;
struct GuideProgressEntry;
struct GuideTemplate;

// Enabled while the guide's prize waits (finished, not taken); a guide of the history that pays a prize
// says it was claimed, any other the plain claim caption.
void ShowGuideClaimButton(CHUDButton* button, const GuideTemplate* guide, const GuideProgressEntry* entry,
                          bool inHistory);
// Reports the claim for the guide of the list's selected row; nothing without a selected row.
void ClaimSelectedGuide(CHUDListView* view);
