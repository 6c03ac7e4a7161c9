// Texts of the economy and reward screens: the tooltip text of a reward, the currency text shown beside a
// price and the tooltip of the three wage tiers of the noble labour dialog.
#pragma once

#include <cstdint>
#include <string>

struct RewardRecord;
class RichTooltip;

// The reward's document appended to out: its reward text, its frequency line(s) and its note; 0 (out
// untouched) for a null record.
int BuildRewardText(std::string& out, const RewardRecord* reward);
// The key's text and the amount in silver or silver tickets as one document; empty when the amount is 0 or
// below or the key is null.
std::string& BuildCurrencyHintText(std::string& out, std::int64_t amount, const char* key);
// The three wage tiers, the player's (by noble level) in green; null for a negative level.
RichTooltip* ShowNobleLabourHint(int nobleLevel);
