// Hostile server values in every message a feature handles. Each game message id the sample scenarios
// deliver is played again, mutated, right behind its first delivery in its own scenario (so the dialogs it
// feeds are set up as the feature has them): cut after each field; every number set to the extremes of its
// width and to zero; every text left unterminated at the end of the message and made overlong; under every
// other id of its scenario, with that id's fields (a payload swapped within the feature); and the original
// 50 times in the same frame. Before the scenario's first message, the first message of each id it
// delivers comes once, in reverse order (results before their requests, closes before opens), and while a
// modal box runs its frames (the feature's own question) the same messages come once more. The original
// message follows again, so the scenario goes on as written. The sanitizer build stops the program at any
// overflow or bad access, which fails the case; a new scenario's messages are covered once it lands.
// After the last frame, every message of the scenario comes once more cut short at each field (see
// SweepCuts): no cut form may change what the screen shows or send a request (one of a message that changes the
// screen each time it comes whole may still open, hide or send nothing).
//
// The cases below the sweep are its findings, each one message into the scenario that sets its dialog up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/LocalWebServer.h"
#include "common/PristineCopy.h"
#include "common/TempFolder.h"
#include "host/EngineHost.h"
#include "host/HostConsole.h"
#include "host/Scenario.h"
#include "visual/ScreenLook.h"

namespace mutation {

namespace fs = std::filesystem;

const fs::path kScenarioFolder = fs::path(ZOR_SOURCE_DIR) / "sample" / "client" / "scenarios";

// The words of a scenario line as written (a double-quoted word keeps its quotes).
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == ' ' || c == '\t')) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
            continue;
        }
        word += c;
        any = true;
    }
    if (any) words.push_back(word);
    return words;
}

std::string Join(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
    return line;
}

// A game message of a scenario line: "at N game ID FIELD..." or "on ID game ID FIELD...".
struct GameLine {
    std::vector<std::string> prefix; // "at N" or "on ID"
    std::string id;
    std::vector<std::string> fields;
};

bool ReadGameLine(const std::string& line, GameLine* out) {
    const std::vector<std::string> w = Words(line);
    if (w.size() < 4 || (w[0] != "at" && w[0] != "on") || w[2] != "game") return false;
    out->prefix = {w[0], w[1]};
    out->id = w[3];
    out->fields.assign(w.begin() + 4, w.end());
    return true;
}

std::string Line(const GameLine& g, const std::vector<std::string>& fields) {
    std::vector<std::string> words = g.prefix;
    words.push_back("game");
    words.push_back(g.id);
    words.insert(words.end(), fields.begin(), fields.end());
    return Join(words);
}

// The values a field of the kind is set to: zero, the extremes of its width and the sign boundary.
std::vector<std::string> Extremes(const std::string& kind) {
    if (kind == "i8") return {"i8:0", "i8:-128", "i8:127", "i8:-1"};
    if (kind == "u8") return {"u8:0", "u8:255", "u8:128"};
    if (kind == "i16") return {"i16:0", "i16:-32768", "i16:32767", "i16:-1"};
    if (kind == "u16") return {"u16:0", "u16:65535", "u16:32768"};
    if (kind == "i32") return {"i32:0", "i32:-2147483648", "i32:2147483647", "i32:-1"};
    if (kind == "u32") return {"u32:0", "u32:4294967295", "u32:2147483648", "u32:2147483647"};
    if (kind == "i64") return {"i64:0", "i64:-9223372036854775808", "i64:9223372036854775807", "i64:-1"};
    if (kind == "u64")
        return {"u64:0", "u64:18446744073709551615", "u64:9223372036854775808", "u64:9223372036854775807"};
    if (kind == "f32")
        return {"u32:2143289344", "u32:2139095040", "u32:4286578688", "u32:2139095039"}; // NaN, +-inf, max
    if (kind.compare(0, 4, "bits") == 0) {
        const int width = std::atoi(kind.c_str() + 4);
        if (width < 1 || width > 64) return {};
        const std::uint64_t max = width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
        return {kind + ":0", kind + ":" + std::to_string(max),
                kind + ":" + std::to_string(std::uint64_t{1} << (width - 1))};
    }
    return {};
}

// The mutated copies of a message's fields.
std::vector<std::vector<std::string>> Mutations(const std::vector<std::string>& fields) {
    std::vector<std::vector<std::string>> out;
    for (std::size_t cut = 0; cut < fields.size(); ++cut) out.emplace_back(fields.begin(), fields.begin() + cut);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t colon = fields[i].find(':');
        if (colon == std::string::npos) continue;
        const std::string kind = fields[i].substr(0, colon);
        for (const std::string& value : Extremes(kind)) {
            std::vector<std::string> changed = fields;
            changed[i] = value;
            out.push_back(changed);
        }
        if (kind == "str") {
            // The text's bytes without a terminator, ending the message.
            std::string text = fields[i].substr(colon + 1);
            if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
            if (text.empty()) text = "abc";
            std::vector<std::string> open(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(i));
            for (unsigned char c : text) open.push_back("u8:" + std::to_string(c));
            out.push_back(open);
            // Longer than any buffer a text is read into.
            std::vector<std::string> longer = fields;
            std::string value(1500, 'W');
            for (int k = 0; k < 200; ++k) value += "长";
            longer[i] = "str:" + value;
            out.push_back(longer);
        }
    }
    return out;
}

// The module resolves its relative file names against the working folder, as in the engine's process.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : previous_(fs::current_path()) {
        entered_ = ::chdir(folder.c_str()) == 0;
    }
    ~InFolder() {
        std::error_code ec;
        fs::current_path(previous_, ec);
    }
    bool Entered() const { return entered_; }

private:
    fs::path previous_;
    bool entered_ = false;
};

// A copy of the sample client (links to the program's pristine copy of it), runs of scenario texts in it, the
// module loaded in this process for each.
class ScratchClient {
public:
    ScratchClient() {
        testweb::SampleWeb();
        client_ = root_.File("client");
        std::error_code ec;
        if (!Sample().LayOut(client_, {}, &copyError_)) {
            client_.clear();
            return;
        }
        const fs::path maps = fs::path(ZOR_SOURCE_DIR) / "sample" / "Maps";
        if (fs::exists(maps, ec)) fs::copy(maps, root_.File("Maps"), fs::copy_options::recursive, ec);
        if (ec) {
            copyError_ = "cannot copy the maps: " + ec.message();
            client_.clear();
        }
    }

    // Runs the scenario text to its end; false with the reason when it cannot run. The `duringModal`
    // actions run at the first nested frame of each modal loop (a box that runs frames of its own), counted
    // in `modals`.
    // `atEnd` runs after the last frame, while the module still runs.
    bool Run(const std::string& name, const std::string& text, std::string* error,
             const std::vector<host::Scenario::Action>* duringModal = nullptr, int* modals = nullptr,
             const std::function<void(host::EngineHost&)>& atEnd = nullptr) {
        if (client_.empty()) return Fail(error, "no copy of the client folder: " + copyError_);
        setenv("TZ", "UTC0", 1);
        tzset();
        unsetenv("ZOR_HUD_VERIFY_MARKS");
        host::Scenario scenario;
        if (!scenario.Parse(text)) {
            std::string errors;
            for (const auto& e : scenario.Errors()) errors += "\n  " + e;
            return Fail(error, name + " refused:" + errors);
        }
        const std::uint64_t frames = scenario.Frames() ? scenario.Frames() : 10;
        host::HostOptions options;
        options.clientFolder = client_;
        options.outFolder = root_.File("out");
        options.fixedClock = true;
        options.echo = false;
        host::EngineHost engine(options);
        engine.SetFrameLimit(frames);
        scenario.Attach(engine);
        if (duringModal && !duringModal->empty()) {
            const std::function<void(std::uint64_t)> scenarioHook = engine.FrameHook();
            bool inModal = false;
            engine.SetFrameHook([&, scenarioHook](std::uint64_t frame) {
                if (scenarioHook) scenarioHook(frame);
                if (engine.FrameDepth() <= 1) {
                    inModal = false;
                    return;
                }
                if (inModal) return;
                inModal = true;
                if (modals) ++*modals;
                for (const host::Scenario::Action& action : *duringModal) host::Scenario::Run(engine, action);
            });
        }
        InFolder in(client_);
        if (!in.Entered()) return Fail(error, "cannot enter " + client_);
        if (!engine.LoadModule(std::string(ZOR_BINARY_DIR) + "/bin/ClientShell.so"))
            return Fail(error, name + ": the module did not load");
        const engine::LTRESULT started = engine.Start();
        for (std::uint64_t ran = 0; started == engine::LT_OK && ran < frames && !engine.QuitRequested(); ++ran)
            engine.RunFrame();
        if (started == engine::LT_OK && !engine.QuitRequested() && atEnd) atEnd(engine);
        engine.Shutdown();
        engine.UnloadModule();
        // What the run wrote in place through a link would show in every later copy.
        const std::vector<std::string> written = Sample().TakeWrittenThrough();
        if (!written.empty())
            return Fail(error, name + ": the run wrote " + testcopy::PristineCopy::Names(written) +
                                   " of the client folder in place, through the links every copy shares");
        if (started != engine::LT_OK) return Fail(error, name + ": start-up failed");
        return true;
    }

private:
    static testcopy::PristineCopy& Sample() {
        return testcopy::PristineCopy::Of((fs::path(ZOR_SOURCE_DIR) / "sample" / "client").string());
    }

    static bool Fail(std::string* error, const std::string& why) {
        if (error) *error = why;
        return false;
    }

    TempFolder root_;
    std::string client_;
    std::string copyError_; // why the copy could not be made
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using screenlook::Lines;

std::vector<std::string> ScenarioNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(kScenarioFolder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".txt") names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The scenarios in which a message id is delivered first, with the lines that deliver those ids first.
std::map<std::string, std::set<std::size_t>> FirstDeliveries() {
    std::map<std::string, std::set<std::size_t>> firsts;
    std::set<std::string> seen;
    for (const std::string& name : ScenarioNames()) {
        const std::vector<std::string> lines = Lines(ReadText(kScenarioFolder / (name + ".txt")));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            GameLine g;
            if (ReadGameLine(lines[i], &g) && seen.insert(g.id).second) firsts[name].insert(i);
        }
    }
    return firsts;
}

// The first line of each game message id a scenario delivers, in the order they come.
std::vector<GameLine> ScenarioMessages(const std::vector<std::string>& lines) {
    std::vector<GameLine> messages;
    std::set<std::string> seen;
    for (const std::string& line : lines) {
        GameLine g;
        if (ReadGameLine(line, &g) && seen.insert(g.id).second) messages.push_back(g);
    }
    return messages;
}

constexpr int kRepeats = 50;

// The copies of a first delivery that make the feature's messages come out of turn: its payload under every
// other id of the scenario (each with that id's fields) and the message itself kRepeats times.
std::vector<std::string> OutOfTurnCopies(const GameLine& g, const std::vector<GameLine>& messages) {
    std::vector<std::string> out;
    for (const GameLine& other : messages) {
        if (other.id == g.id) continue;
        GameLine swapped = g;
        swapped.fields = other.fields;
        out.push_back(Line(swapped, swapped.fields));
    }
    for (int k = 0; k < kRepeats; ++k) out.push_back(Line(g, g.fields));
    return out;
}

// The scenario's messages, each id's first, in reverse order at the frame of its first timed message, ahead
// of everything at that frame: results before their requests, closes before opens.
std::vector<std::string> ReversedPrelude(const std::vector<GameLine>& messages) {
    unsigned long first = 0;
    for (const GameLine& g : messages)
        if (g.prefix[0] == "at") {
            first = std::strtoul(g.prefix[1].c_str(), nullptr, 10);
            break;
        }
    if (first == 0) first = 1;
    std::vector<std::string> out;
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
        GameLine early = *it;
        early.prefix = {"at", std::to_string(first)};
        out.push_back(Line(early, early.fields));
    }
    return out;
}

// The scenario's messages as actions, for the frames of a modal box.
std::vector<host::Scenario::Action> ModalActions(const std::vector<GameLine>& messages) {
    std::vector<host::Scenario::Action> actions;
    for (const GameLine& g : messages) {
        host::Scenario::Action action;
        action.verb = "game";
        action.words.push_back(g.id);
        action.words.insert(action.words.end(), g.fields.begin(), g.fields.end());
        actions.push_back(action);
    }
    return actions;
}

// The scenario with the mutated copies behind each first delivery and the reversed prelude; its screenshots
// left out, and, when every mutated message goes at a stated frame, the frames after the last of them but
// three.
std::string MutatedScenario(const std::vector<std::string>& lines, const std::set<std::size_t>& mutate, int* messages) {
    const std::vector<GameLine> scenarioMessages = ScenarioMessages(lines);
    std::string text;
    for (const std::string& line : ReversedPrelude(scenarioMessages)) {
        text += line + "\n";
        ++*messages;
    }
    unsigned long last = 0;
    bool replies = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> w = Words(lines[i]);
        if (w.size() >= 3 && w[0] == "at" && w[2] == "screenshot") continue;
        if (w.size() == 2 && w[0] == "frames") continue;
        text += lines[i] + "\n";
        GameLine g;
        if (!mutate.count(i) || !ReadGameLine(lines[i], &g)) continue;
        if (g.prefix[0] == "on")
            replies = true;
        else
            last = std::max(last, std::strtoul(g.prefix[1].c_str(), nullptr, 10));
        for (const auto& fields : Mutations(g.fields)) {
            text += Line(g, fields) + "\n";
            ++*messages;
        }
        for (const std::string& line : OutOfTurnCopies(g, scenarioMessages)) {
            text += line + "\n";
            ++*messages;
        }
        text += lines[i] + "\n";
    }
    unsigned long frames = 10;
    for (const std::string& line : lines) {
        const std::vector<std::string> w = Words(line);
        if (w.size() == 2 && w[0] == "frames") frames = std::strtoul(w[1].c_str(), nullptr, 10);
    }
    if (!replies) frames = std::min(frames, last + 3);
    return "frames " + std::to_string(frames) + "\n" + text;
}

// A message cut short, after the scenario's end. Every game message a scenario delivers (each payload of an id
// once) comes again after its last frame, cut after each of its fields. A handler that reads a fixed layout
// takes a message only whole, so no cut form may open or hide a window, change what a shown window says or
// send a request. What the active screen shows (the module's "screen" answer: each shown window with its
// texts) and the count of sent messages are compared before and after each cut delivery, with no frame
// between, so no clock moves and no timer ticks (one frame after the whole message lays out what it made). A message that changes the screen again each time it comes whole (a
// line added to a log) cannot tell a cut apart and is left out; after a cut that changed the screen, the whole
// message comes again to set it back.
std::vector<GameLine> DistinctMessages(const std::vector<std::string>& lines) {
    std::vector<GameLine> messages;
    std::set<std::string> seen;
    for (const std::string& line : lines) {
        GameLine g;
        if (ReadGameLine(line, &g) && seen.insert(g.id + " " + Join(g.fields)).second) messages.push_back(g);
    }
    return messages;
}

using ScreenState = screenlook::ScreenLook;

ScreenState Look(host::EngineHost& engine) { return screenlook::LookAt(engine); }

std::string Change(const ScreenState& before, const ScreenState& after, const host::EngineHost& engine) {
    return screenlook::Change(before, after, engine, "    ");
}

// The fields are read as the scenario reader reads its lines (a quoted text loses its quotes); a message the
// host cannot make fails the test, or the sweep would compare against a message never delivered.
void DeliverNow(host::EngineHost& engine, const GameLine& g, const std::vector<std::string>& fields) {
    host::Scenario::Action action;
    action.verb = "game";
    action.words.push_back(g.id);
    bool ok = true;
    const auto statements = host::HostConsole::Parse(Join(fields), &ok);
    if (ok && statements.size() == 1)
        action.words.insert(action.words.end(), statements[0].begin(), statements[0].end());
    if (!ok || statements.size() > 1 || !host::Scenario::Run(engine, action))
        ADD_FAILURE() << "game " << g.id << " " << Join(fields) << ": the host could not make the message";
    engine.DeliverQueued();
}

// Where a message of `fields` fields is cut: after each field (0: no field at all) up to 16 fields; of a
// longer one (a record spelt out byte by byte) after each of the first eight, every eighth of the way and the
// last four, so that a long message costs about what a short one does.
std::vector<std::size_t> CutPlaces(std::size_t fields) {
    std::set<std::size_t> places;
    for (std::size_t cut = 0; cut < fields; ++cut)
        if (fields <= 16 || cut < 8 || cut + 4 >= fields || cut % (fields / 8) == 0) places.insert(cut);
    return std::vector<std::size_t>(places.begin(), places.end());
}

struct CutSweep {
    std::vector<std::string> findings; // "game ID cut after N of M fields: CHANGE"
    int cuts = 0;                      // cut messages delivered
    std::vector<std::string> restless; // messages whose whole form changes the screen each time
};

// The windows opened and hidden from one look to the next (by name, their texts aside), the ids sent and the
// modal boxes run; "" for none of these.
std::string OpenedOrSent(const ScreenState& before, const ScreenState& after, const host::EngineHost& engine,
                         int modalFrames) {
    const auto names = [](const ScreenState& state) {
        std::multiset<std::string> out;
        for (const std::string& line : state.windows) out.insert(line.substr(0, line.find('\t')));
        return out;
    };
    std::multiset<std::string> gone = names(before);
    std::string change;
    for (const std::string& name : names(after)) {
        const auto it = gone.find(name);
        if (it != gone.end()) gone.erase(it);
        else change += "\n    + " + name;
    }
    for (const std::string& name : gone) change += "\n    - " + name;
    for (std::size_t i = before.sent; i < after.sent && i < engine.Sent().size(); ++i)
        change += "\n    sends " + std::to_string(engine.Sent()[i].gameId);
    if (modalFrames > 0) change += "\n    runs a modal box";
    return change;
}

// Messages whose fields after a point the client takes as one optional block: cut at that point, one is
// whole. The player's login (3) carries the character's record only when the server has one to give; without
// it the data layer keeps the record it has (or makes a blank one), and the login acts as a whole one.
const std::multimap<std::string, std::size_t> kWholeCuts = {{"3", 0}};

bool CutIsWhole(const std::string& id, std::size_t cut) {
    const auto range = kWholeCuts.equal_range(id);
    return std::any_of(range.first, range.second, [cut](const auto& entry) { return entry.second == cut; });
}

// Plays every cut form of the messages; the scenario's replies are stopped first (a cut's request would
// answer itself). A message that changes the screen each time it comes whole is cut all the same, and its cut
// forms may still open, hide or send nothing. A frame run while a message is delivered is a modal box's loop:
// the engine is asked to stop, which ends it and every later one at its first frame.
CutSweep SweepCuts(host::EngineHost& engine, const std::vector<GameLine>& messages) {
    CutSweep sweep;
    engine.SetSentObserver(nullptr);
    engine.DeliverQueued();
    bool delivering = false;
    int modalFrames = 0;
    engine.SetFrameHook([&](std::uint64_t) {
        if (!delivering && engine.FrameDepth() <= 1) return;
        ++modalFrames;
        engine.RequestQuit("");
    });
    const auto deliver = [&](const GameLine& g, const std::vector<std::string>& fields) {
        delivering = true;
        DeliverNow(engine, g, fields);
        delivering = false;
    };
    for (const GameLine& g : messages) {
        if (g.fields.empty()) continue;
        deliver(g, g.fields);
        const ScreenState whole = Look(engine);
        deliver(g, g.fields);
        const bool restless = !Change(whole, Look(engine), engine).empty();
        if (restless) sweep.restless.push_back(g.id);
        // One frame lays out what the whole message made (rows of a list) before the cuts are compared.
        engine.RunFrame();
        ScreenState before = Look(engine);
        for (std::size_t cut : CutPlaces(g.fields.size())) {
            if (CutIsWhole(g.id, cut)) continue;
            modalFrames = 0;
            deliver(g, std::vector<std::string>(g.fields.begin(), g.fields.begin() + cut));
            ++sweep.cuts;
            const ScreenState after = Look(engine);
            const std::string change =
                restless ? OpenedOrSent(before, after, engine, modalFrames) : Change(before, after, engine);
            if (restless) before = after;
            if (change.empty()) continue;
            sweep.findings.push_back("game " + g.id + " cut after " + std::to_string(cut) + " of " +
                                         std::to_string(g.fields.size()) + " fields (" + Join(g.fields) + "):" +
                                         change);
            deliver(g, g.fields);
            engine.RunFrame();
            before = Look(engine);
        }
    }
    engine.SetFrameHook(nullptr);
    return sweep;
}


class MessageMutation : public testing::TestWithParam<std::string> {};

TEST_P(MessageMutation, EveryFieldCutOrAtItsExtremesIsTakenWithoutAFault) {
    const std::string name = GetParam();
    const auto firsts = FirstDeliveries();
    const auto found = firsts.find(name);
    if (found == firsts.end()) GTEST_SKIP() << name << " delivers no message id first";
    int messages = 0;
    const std::vector<std::string> lines = Lines(ReadText(kScenarioFolder / (name + ".txt")));
    const std::string text = MutatedScenario(lines, found->second, &messages);
    const std::vector<host::Scenario::Action> duringModal = ModalActions(ScenarioMessages(lines));
    // A sanitizer report ends the program here: the scenario and its ids name the message.
    std::cerr << "mutating " << found->second.size() << " message ids of " << name << ": " << messages << " messages\n";
    // One copy of the client for the sweep: what one scenario leaves in it is just another starting state.
    static ScratchClient client;
    std::string error;
    int modals = 0;
    CutSweep cuts;
    const std::vector<GameLine> distinct = DistinctMessages(lines);
    double cutSeconds = 0;
    EXPECT_TRUE(client.Run(name, text, &error, &duringModal, &modals, [&](host::EngineHost& engine) {
        const auto start = std::chrono::steady_clock::now();
        cuts = SweepCuts(engine, distinct);
        cutSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    })) << error;
    std::cerr << name << ": " << duringModal.size() << " messages during each of " << modals << " modal boxes\n";
    std::string restless;
    for (const std::string& id : cuts.restless) restless += " " + id;
    std::cerr << name << ": " << distinct.size() << " messages cut " << cuts.cuts << " times at the end in "
              << cutSeconds << " s; held to opening, hiding and sending nothing, "
              << "as they change the screen whole:" << restless << "\n";
    for (const std::string& finding : cuts.findings)
        ADD_FAILURE() << name << ": a message cut short changes what the client shows or sends: " << finding;
}

std::string CaseName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Only the scenarios that deliver some message id first get a case (the others would start a process to skip).
std::vector<std::string> MutatedScenarioNames() {
    std::vector<std::string> names;
    for (const auto& [name, lines] : FirstDeliveries()) names.push_back(name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, MessageMutation, testing::ValuesIn(MutatedScenarioNames()), CaseName);

TEST(MessageMutationSweep, MutatesEveryFieldKindOfAMessage) {
    const auto m = Mutations({"u16:1", "i32:5", "str:ab", "item:id=1", "f32:1"});
    // Five cuts; three and four values for the two numbers and four for the float; the text unterminated
    // and overlong; the item record is only cut.
    EXPECT_EQ(m.size(), 5u + 3u + 4u + 2u + 4u);
    EXPECT_EQ(m[0], std::vector<std::string>{});
    EXPECT_NE(std::find(m.begin(), m.end(),
                        std::vector<std::string>{"u16:1", "i32:-2147483648", "str:ab", "item:id=1", "f32:1"}),
              m.end());
    EXPECT_NE(std::find(m.begin(), m.end(), std::vector<std::string>{"u16:1", "i32:5", "u8:97", "u8:98"}), m.end());
}

TEST(MessageMutationSweep, CutsAShortMessageAfterEveryFieldAndALongOneAtSpreadPlaces) {
    EXPECT_EQ(CutPlaces(0), std::vector<std::size_t>{});
    EXPECT_EQ(CutPlaces(3), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(CutPlaces(16).size(), 16u);
    EXPECT_EQ(CutPlaces(80), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 10, 20, 30, 40, 50, 60, 70, 76, 77,
                                                        78, 79}));
    const std::vector<std::string> lines = {"at 2 game 536 u32:1", "at 3 game 537 str:Q", "at 4 game 536 u32:1",
                                            "on 541 game 536 u32:2", "at 5 game 9"};
    const std::vector<GameLine> messages = DistinctMessages(lines);
    ASSERT_EQ(messages.size(), 4u) << "each payload of an id once, a reply's too";
    EXPECT_EQ(messages[2].fields, std::vector<std::string>{"u32:2"});
}

TEST(MessageMutationSweep, PlaysAFeaturesMessagesSwappedRepeatedAndInReverseAheadOfItsFirst) {
    const std::vector<std::string> lines = {"at 2 player 1 0 1", "at 3 game 535 u32:9 u32:5", "on 541 game 538 u32:1",
                                            "at 4 game 537 str:Q", "at 5 game 535 u32:1 u32:1"};
    const std::vector<GameLine> messages = ScenarioMessages(lines);
    ASSERT_EQ(messages.size(), 3u);
    // 535 under the other two ids with their fields, then 50 copies of itself.
    const std::vector<std::string> copies = OutOfTurnCopies(messages[0], messages);
    ASSERT_EQ(copies.size(), 2u + kRepeats);
    EXPECT_EQ(copies[0], "at 3 game 535 u32:1");
    EXPECT_EQ(copies[1], "at 3 game 535 str:Q");
    EXPECT_EQ(copies.back(), "at 3 game 535 u32:9 u32:5");
    // Last first, all at the frame of the first timed message, the reply among them.
    EXPECT_EQ(ReversedPrelude(messages), (std::vector<std::string>{"at 3 game 537 str:Q", "at 3 game 538 u32:1",
                                                                    "at 3 game 535 u32:9 u32:5"}));
    int count = 0;
    const std::string text = MutatedScenario(lines, {1}, &count);
    EXPECT_EQ(text.find("at 3 game 537 str:Q"), text.find("\n") + 1) << "the prelude opens the scenario";
    EXPECT_EQ(ModalActions(messages).size(), 3u);
}

// A feature's own modal question held open: lines that open it, added to its scenario. While the box runs its
// frames, every message of the scenario comes as sent and in each mutated form of the sweep.
struct ModalQuestion {
    const char* name;
    const char* scenario;
    std::vector<const char*> lines;
};

const ModalQuestion kModalQuestions[] = {
    // The trade's money box, opened before the own side is locked; a new trade start (381) comes during it.
    {"trade_money_box", "trade", {"at 7 mouse down left 207 328", "at 7 mouse up left 207 328"}},
};

class MessageDuringModal : public testing::TestWithParam<ModalQuestion> {};

TEST_P(MessageDuringModal, IsTakenWithoutAFault) {
    const ModalQuestion& q = GetParam();
    std::vector<std::string> lines = Lines(ReadText(kScenarioFolder / (std::string(q.scenario) + ".txt")));
    for (const char* line : q.lines) lines.push_back(line);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    std::vector<host::Scenario::Action> duringModal;
    for (const GameLine& g : ScenarioMessages(lines)) {
        std::vector<std::vector<std::string>> forms = Mutations(g.fields);
        forms.push_back(g.fields);
        for (const auto& fields : forms) {
            GameLine m = g;
            m.fields = fields;
            const std::vector<host::Scenario::Action> one = ModalActions({m});
            duringModal.insert(duringModal.end(), one.begin(), one.end());
        }
    }
    ScratchClient client;
    std::string error;
    int modals = 0;
    EXPECT_TRUE(client.Run(q.scenario, text, &error, &duringModal, &modals)) << error;
    EXPECT_GE(modals, 1) << "the lines opened no modal box";
}

INSTANTIATE_TEST_SUITE_P(Questions, MessageDuringModal, testing::ValuesIn(kModalQuestions),
                         [](const testing::TestParamInfo<ModalQuestion>& info) { return std::string(info.param.name); });

// The sweep's findings: one hostile message into the scenario that sets its dialog up, behind the lines
// that deliver the feature's own messages at that frame.
struct Finding {
    const char* name;
    const char* scenario;
    const char* line;
};

const Finding kFindings[] = {
    // The level attribute at int's top: the property page asks for the next level's experience.
    {"property_level_top", "property", "at 6 game 776 u16:1 u16:34 u32:2147483647"},
    // The level at int's bottom: the rebirth cost.
    {"rebirth_level_bottom", "rebirth", "at 3 game 776 u16:1 u16:34 u32:2147483648"},
    // The week's salary in two parts at the 64-bit top.
    {"salary_weekly_top", "salary",
     "at 4 game 755 bits1:1 u32:3200 u32:1500 u32:250 u32:52000 u32:1 f32:1 f32:1 i64:9223372036854775807 "
     "i64:9223372036854775807 i64:8000 i64:12000 u8:0"},
    // A building's level whose ten-fold is beyond int (the building list's sort key).
    {"gang_building_level_top", "gang", "at 12 game 593 u32:5 u16:1 u32:11 u32:2147483647 u32:2147483647 i32:0 i32:0"},
    // Money taken from the gang storage today at the 64-bit bottom.
    {"gang_storage_taken_bottom", "gang-storage", "at 4 game 581 i64:-9223372036854775808 u16:1 u16:0 i32:2"},
    // The needle's range at int's top: the bar's range from -range to range.
    {"pvp_needle_range_top", "pvp-needle",
     "at 6 game 274 i32:2147483647 i32:25 i32:10 i32:5 i32:9 i32:1 i32:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 "
     "u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 "
     "u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 "
     "u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 "
     "u8:0 u8:0 u8:0 u8:0 u8:0 u8:0"},
    // The band at int's bottom within a range of one.
    {"pvp_needle_band_bottom", "pvp-needle",
     "at 6 game 274 i32:1 i32:-2147483648 i32:0 i32:5 i32:9 i32:1 i32:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 "
     "u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 "
     "u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 "
     "u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 "
     "u8:0 u8:0 u8:0 u8:0 u8:0"},
    // Guide labels added and removed by message under an id at int's top.
    {"guide_label_added_top", "guide-labels", "at 5 game 357 u32:2147483647"},
    {"guide_label_removed_top", "guide-labels", "at 5 game 358 u32:2147483647"},
    // An activity starting at int's top: its end time.
    {"activity_start_top", "activities",
     "at 4 game 522 u16:1 u32:501 u16:1 u32:0 u32:2147483647 i32:0 i32:1 u32:1000 u32:3600 u32:0 u32:0 u32:2 str: "
     "u8:1"},
    // The quiz's question index at int's bottom: the questions left.
    {"quiz_index_bottom", "quiz", "at 4 game 537 u32:0 u32:2147483648 str:Q u8:3 str:a str:b str:c"},
    // Bag slot numbers at int's bottom, for an item update and a lock.
    {"bag_slot_bottom", "package", "at 5 game 258 u32:2 u32:2147483648 bits1:1 item:id=74300,count=12,slot=0"},
    {"bag_lock_slot_bottom", "package",
     "at 5 game 417 u32:2 u32:2147483648 bits1:1 u32:0 u32:95604 u32:50 u32:0 u32:0 u32:260 u32:2 u32:0 u32:0 u32:0 "
     "u32:0 u32:0 u32:1200 u32:1200 u32:1200 u32:1200 u32:1200 u32:95613 u32:0 u32:0 u32:0 u32:1 str:"},
    // Today's treasure box openings at int's bottom.
    {"treasure_openings_bottom", "treasure-box", "on 467 game 473 u32:2147483648"},
    // A trump state for an equipment slot at int's bottom.
    {"trump_slot_bottom", "combat-bars", "at 5 game 407 u32:2147483648 u8:0"},
    // A partner innate at int's top: its next level and its layer's points.
    {"innate_level_top", "partner", "at 5 game 653 u32:1 u32:1 u32:77 u32:2147483647 u32:0 u32:0"},
    // A partner innate in a data slot at int's top: the slot's widget.
    {"innate_slot_top", "partner", "at 5 game 653 u32:1 u32:1 u32:77 u32:1 u32:2147483647 u32:1"},
    // An auto-path waypoint at the float's top: the path's dots along the line to it.
    {"map_waypoint_far", "maps",
     "at 4 game 377 bits1:1 u16:3 f32:1100 f32:0 f32:1300 f32:1400 f32:0 f32:1300 u32:2139095039 f32:0 f32:1700"},
};

class MessageFinding : public testing::TestWithParam<Finding> {};

TEST_P(MessageFinding, IsTakenWithoutAFault) {
    const Finding& f = GetParam();
    std::vector<std::string> lines = Lines(ReadText(kScenarioFolder / (std::string(f.scenario) + ".txt")));
    lines.push_back(f.line);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    ScratchClient client;
    std::string error;
    EXPECT_TRUE(client.Run(f.scenario, text, &error)) << error;
}

INSTANTIATE_TEST_SUITE_P(Findings, MessageFinding, testing::ValuesIn(kFindings),
                         [](const testing::TestParamInfo<Finding>& info) { return std::string(info.param.name); });

} // namespace mutation
