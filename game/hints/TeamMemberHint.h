// The information tooltip of a team member's portrait: name, level, profession, attack, line, map and
// whether the member is offline, on another line or out of range.
#pragma once

#include <cstdint>
#include <string>

#include "game/hints/Hint.h"

struct TeamMemberRecord;

class TeamMemberHint : public Hint {
public:
    explicit TeamMemberHint(const TeamMemberRecord* member) : member_(member) {}
    // The joined lines; empty without a record.
    std::string* GetText(std::string* out) override;

    // The map id of a map code: the map part, or for an instance (part above 1000) the part / 1000.
    static std::int32_t MapIdOfCode(std::uint32_t mapCode);
    // Writes "Find Map TemplateId %d For Map Instance %d Failed" to the engine console.
    static void ReportMissingMap(std::int32_t mapId, std::uint32_t mapCode);

private:
    std::string* StateLine(std::string* out);

    const TeamMemberRecord* member_;
    std::string text_;
};
