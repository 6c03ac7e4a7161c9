// The whole mission texts: the NPC talk page of a mission, the offer and taken-mission descriptions of
// the mission log, the tracker lines, and the rolling messages of condition progress.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/npc/MissionTrackLine.h"

struct MissionTemplate;
struct PlayerMissionRecord;

// The acceptance page (completing false) or completion summary of the mission, then a loop-back of
// INLMSG_C2C_QUEST_ACCEPT (221) or INLMSG_C2C_QUEST_COMPLETE (222) with the mission id. Nothing for a
// mission without a template.
void BuildNpcMissionPage(std::int32_t missionId, bool completing, std::string& out);
void BuildMissionOfferText(const MissionTemplate* mission, std::string& out);
void BuildTakenMissionText(const PlayerMissionRecord* record, std::string& out);
// One condition paragraph; nothing for kind 0, a hidden sequential condition or a state without colour.
void AppendConditionLine(int kind, const std::string& text, int count, int required, int previous, int state,
                         int sequential, std::string& out);
void BuildTrackerLines(const PlayerMissionRecord* record, std::vector<MissionTrackLine>& lines);
// Rolls a message per changed condition; *changed := 1 when a changed condition's new state is not -1.
void AnnounceConditionProgress(const PlayerMissionRecord* current, int* changed, const PlayerMissionRecord& after,
                               const PlayerMissionRecord& before);
