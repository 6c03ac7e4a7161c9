// What the client shows and has sent, as the sweeps compare it before and after a delivery: the shown windows
// of the active screen with their texts (the HUD's "screen" answer) and the count of messages sent.
#pragma once

#include <cstddef>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/EngineHost.h"

namespace screenlook {

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

struct ScreenLook {
    std::vector<std::string> windows; // "NAME<tab>TEXTS", one a shown window
    std::size_t sent = 0;
};

inline ScreenLook LookAt(host::EngineHost& engine) {
    ScreenLook look;
    std::string answer;
    engine.AskHud("screen", answer);
    look.windows = Lines(answer);
    look.sent = engine.Sent().size();
    return look;
}

// What changed from one look to the next: the windows' lines gone ("-") and come ("+"), and what was sent, each
// on a line of its own after `indent`; "" for nothing.
inline std::string Change(const ScreenLook& before, const ScreenLook& after, const host::EngineHost& engine,
                          const std::string& indent) {
    std::multiset<std::string> gone(before.windows.begin(), before.windows.end());
    std::vector<std::string> come;
    for (const std::string& line : after.windows) {
        const auto it = gone.find(line);
        if (it != gone.end()) gone.erase(it);
        else come.push_back(line);
    }
    std::string change;
    for (const std::string& line : gone) change += "\n" + indent + "- " + line;
    for (const std::string& line : come) change += "\n" + indent + "+ " + line;
    for (std::size_t i = before.sent; i < after.sent && i < engine.Sent().size(); ++i) {
        const host::SentMessage& sent = engine.Sent()[i];
        change += sent.engineClass == 6 || sent.engineClass == 7
                      ? "\n" + indent + "sends " + std::to_string(sent.gameId)
                      : "\n" + indent + "sends engine message class " + std::to_string(sent.engineClass);
    }
    return change;
}

} // namespace screenlook
