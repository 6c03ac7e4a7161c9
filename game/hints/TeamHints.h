// The small tooltips of the team and mission panels: the team-size tip, a member's information and
// health tips, and the tip of one condition of a taken mission. Each answers null when it has nothing.
#pragma once

#include <cstdint>
#include <string>

struct TeamMemberRecord;
class RichTooltip;

// The five team sizes 2 to 6, the one equal to count highlighted; null unless count is 1 to 6.
RichTooltip* ShowTeamCountHint(int count);
// Its document; 0 (out untouched) outside 1 to 6.
int BuildTeamCountText(std::string& out, int count);
// The member's information (TeamMemberHint); null when the member's map is unknown.
RichTooltip* ShowMapHint(const TeamMemberRecord* member);
// "HP:cur/max" and "MP:cur/max".
RichTooltip* ShowTeamMemberHint(const TeamMemberRecord* member);
// The mission's name and condition `index` (0..5) with its counts and state.
RichTooltip* ShowMissionConditionHint(std::int32_t missionId, int index);
// The document of that tooltip; 0 (out untouched) when it shows nothing.
int BuildMissionConditionText(std::string& out, std::int32_t missionId, int index);
