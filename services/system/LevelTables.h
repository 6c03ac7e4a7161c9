// Constant tables by trump grade (level 1..11). Levels are taken as unsigned, so a negative level counts
// as one above 11.
#pragma once

// Level 0 gives 0; a level above 11 counts as 11.
float GetLevelBonusRate(int level);
int GetLevelBonusPoints(int level);
// The silver price of a synthesis; 0 for level 0 and for any level above 11.
int GetLevelSilverCost(int level);
