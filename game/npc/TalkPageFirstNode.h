// The first element of an NPC talk page: its name and integer "id" attribute. A page whose first node is
// "questpage" or "questsummary" with an id asks for a mission page built by the client.
#pragma once

#include <cstdint>
#include <string>

struct TalkPageFirstNode {
    std::string name;
    bool hasId = false;
    std::int32_t id = 0;
};

// Skips an XML declaration, comments and white space; an empty name for text that does not start with
// an element (or is cut off inside its start tag). The id is read only when it is a whole decimal number.
TalkPageFirstNode ReadTalkPageFirstNode(const std::string& text);
