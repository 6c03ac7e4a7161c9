// The gang storage's rules on the local member: the post that decides the rights, whether the member
// may take out of an area, and the rows of the rights dialogs.
#pragma once

#include <cstdint>

struct GangStorageRight;
struct PlayerRecord;

constexpr int kGangStorageLeaderPost = 1;
constexpr int kGangStorageRightRows = 6;

// The local player's record; null without one.
const PlayerRecord* GangStorageLocalPlayer();
// The player's gang post; a value outside 0 to 6 counts as post 0.
int GangStoragePostOf(const PlayerRecord& player);
// The quota that applies to a member of that devotion: -1 below the right's minimum devotion, else the
// right's quota (-1 no right, 0 no limit, else per day).
std::int32_t GangStorageQuotaFor(std::int32_t devotion, const GangStorageRight& right);
// The post a rights row edits: rows 0 to 5 edit posts 2, 3, 4, 5, 6 and 0; -1 for any other row.
int GangStoragePostOfRow(int row);
// Whether the local member may take out of the area: the leader always, others by devotion and a quota
// other than -1 (the daily count is the server's to check).
bool CanTakeFromArea(std::uint16_t areaKey);
