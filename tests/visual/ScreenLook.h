// What the client shows and has sent, as the sweeps compare it before and after a delivery: the shown windows
// of the active screen with their texts (the HUD's "screen" answer) and the count of messages sent; and, for a
// closer look, every shown widget with what it shows (the "widgets" answer) and the count of sounds started.
#pragma once

#include <cstddef>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/EngineHost.h"
#include "host/HostInterfaces.h"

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

// Every shown widget of the screens a player sees, one "PATH<tab>STATE" line each, and the digest the module
// gives of them all.
struct WidgetLook {
    std::string digest;
    std::vector<std::string> widgets;
    std::size_t sounds = 0;
};

// The lines of a paged answer ("widgets", "records": "COUNT DIGEST", then the lines from FROM on) and its
// digest: the digest alone when `whole` is false (one question, asked for no line), else every line too (a
// question a page).
inline WidgetLook LookAtLines(host::EngineHost& engine, const std::string& question, bool whole) {
    WidgetLook look;
    std::size_t total = 1;
    while (look.widgets.size() < total) {
        std::string answer;
        const std::size_t from = whole ? look.widgets.size() : std::size_t(999999999);
        if (!engine.AskHud(question + " " + std::to_string(from), answer)) {
            look.digest = "no answer: " + answer;
            break;
        }
        std::vector<std::string> lines = Lines(answer);
        if (lines.empty()) break;
        std::istringstream head(lines[0]);
        head >> total >> look.digest;
        if (!whole || lines.size() == 1) break;
        look.widgets.insert(look.widgets.end(), lines.begin() + 1, lines.end());
    }
    return look;
}

inline WidgetLook LookAtWidgets(host::EngineHost& engine, bool whole) {
    WidgetLook look = LookAtLines(engine, "widgets", whole);
    look.sounds = engine.Interfaces().sound.order.size();
    return look;
}

// The data layer's records, a line a record (the module's "records" answer), in the same form; no sounds.
inline WidgetLook LookAtRecords(host::EngineHost& engine, bool whole) {
    return LookAtLines(engine, "records", whole);
}

// The widgets' lines gone ("-") and come ("+") and the sounds started, each on a line of its own after
// `indent`; "" for nothing. `after` may hold the digest alone: then only whether it changed is told.
inline std::string WidgetChange(const WidgetLook& before, const WidgetLook& after, const std::string& indent) {
    std::string change;
    if (after.sounds > before.sounds)
        change += "\n" + indent + "plays " + std::to_string(after.sounds - before.sounds) + " sound(s)";
    if (before.digest == after.digest) return change;
    if (after.widgets.empty()) return change + "\n" + indent + "changes the widgets shown";
    std::multiset<std::string> gone(before.widgets.begin(), before.widgets.end());
    std::vector<std::string> come;
    for (const std::string& line : after.widgets) {
        const auto it = gone.find(line);
        if (it != gone.end()) gone.erase(it);
        else come.push_back(line);
    }
    for (const std::string& line : gone) change += "\n" + indent + "- " + line;
    for (const std::string& line : come) change += "\n" + indent + "+ " + line;
    return change;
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
