// The NPC talk page's first node (`ReadTalkPageFirstNode`): any page text the server sends. The name read
// is part of the text's start tag, and a page with an id names "questpage" or "questsummary" only when the
// text says so.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzInput.h"
#include "game/npc/TalkPageFirstNode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::string text = in.RestAsText();
    const TalkPageFirstNode node = ReadTalkPageFirstNode(text);
    if (!node.name.empty() && text.find("<" + node.name) == std::string::npos) std::abort();
    if (node.hasId && text.find("id") == std::string::npos) std::abort();
    return 0;
}
