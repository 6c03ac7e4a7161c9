// The body of an invitation (INLMSG_GS2C_INVITE_ME, 190) after the type and the inviter's name.
#pragma once

#include <cstdint>
#include <string>

struct InvitePayload {
    std::uint32_t a = 0;            // the inviter's profession (team invitations)
    std::int32_t b = 0;             // the inviter's level; the number of an instance invitation (-1 none)
    std::int32_t c = 0;             // cost amount of an activity (0 or less: free)
    std::uint32_t d = 0;            // currency type of the cost
    std::string text1;              // at most 255 bytes: message, or the named character of team invitations
    std::string text2;              // at most 255 bytes: the format of activity invitations and types 34, 35
    std::uint32_t activityId = 0;   // the activity whose rewards the dialog shows
    std::uint32_t activityKind = 0; // its second key (1 or 2)
};
