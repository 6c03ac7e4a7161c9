// Every handler of a game message against its payload cut short. The ids come from the message bus itself (the
// module's "subscriptions" answer: every id some handler is subscribed to at the time), not from the scenarios,
// so a handler no scenario reaches is swept too. The client is brought into a state where those handlers work
// (the login road, the character selection, the code check, the world; a suite a state) by the first frames of
// a sample scenario; then each subscribed id comes with the empty payload, and with each payload the scenarios
// deliver for it cut after each of its fields (an id no scenario delivers gets a made-up payload of 32-bit
// ones, cut after each of them). No frame runs in between: what one delivery changes is seen before any time
// passes.
//
// A delivery counts as cut when some reader of it ran past its end (the reader of every delivery is watched
// for that): a handler that reads fewer fields takes the shorter payload as whole and may act on it. A cut
// delivery must change nothing against the moment just before it: nothing sent to the server or looped back
// to the client, no modal box run, no window of the active screen shown or hidden, no text of a shown window
// changed. A handler refuses it with one log line (RefuseCutMessage; RefuseCutIntake for one that acts on the
// data layer's records rather than on the fields), which is all a cut may leave. A delivery that changes the
// state (a whole one may) ends the run of the state; the next run goes on after it, so each form meets the state
// as the scenario left it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/LTMessage.h"
#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "host/Scenario.h"
#include "visual/ScenarioRun.h"
#include "visual/ScreenLook.h"

namespace subscriptioncuts {

namespace fs = std::filesystem;

const fs::path kScenarioFolder = fs::path(ZOR_SOURCE_DIR) / "sample" / "client" / "scenarios";

// Messages whose last fields the client takes as optional: a payload of at least `wholeBits` is whole, and
// what its handler does with it is no fault.
struct OptionalTail {
    std::uint32_t id;
    std::size_t wholeBits;
};

const OptionalTail kOptionalTails[] = {
    // The start point: the position (three floats); the rotation after it may be left out (no turn then).
    {765, 96},
};

// A reader over one delivered message that remembers whether any read ran past its end, whoever read it (the
// data layer's intake, each handler, a reader a handler made over a part of it); Seek clears the reader's own
// overrun mark, not this.
class WatchedReader : public engine::MessageReader {
public:
    WatchedReader(engine::MessageReader* inner, std::shared_ptr<bool> ranPast)
        : inner_(inner), ranPast_(std::move(ranPast)) {}

    void AddRef() override { ++refs_; }
    void Release() override {
        if (--refs_ == 0) delete this;
    }

    std::uint32_t TakeBits(unsigned bits) override { return Note(inner_->TakeBits(bits)); }
    std::uint64_t TakeBits64(unsigned bits = 64) override { return Note(inner_->TakeBits64(bits)); }
    void TakeData(void* out, std::size_t bits) override {
        inner_->TakeData(out, bits);
        Note(0);
    }
    std::size_t TakeText(char* out, std::size_t maxBytes) override { return Note(inner_->TakeText(out, maxBytes)); }
    std::string TakeString() override { return Note(inner_->TakeString()); }
    engine::HOBJECT TakeObject() override { return Note(inner_->TakeObject()); }
    engine::HSTRING TakeEngineString() override { return Note(inner_->TakeEngineString()); }

    void Seek(std::size_t bitPos) override { inner_->Seek(bitPos); }
    std::size_t Tell() const override { return inner_->Tell(); }
    std::size_t BitSize() const override { return inner_->BitSize(); }
    bool AtEnd() const override { return inner_->AtEnd(); }
    bool Overrun() const override { return inner_->Overrun(); }
    engine::MessageReader* SubReader(std::size_t bitPos) override {
        return new WatchedReader(inner_->SubReader(bitPos), ranPast_);
    }

private:
    ~WatchedReader() override { inner_->Release(); }

    template <class T>
    T Note(T value) {
        if (inner_->Overrun()) *ranPast_ = true;
        return value;
    }

    int refs_ = 1;
    engine::MessageReader* inner_;
    std::shared_ptr<bool> ranPast_;
};

// A game message as bytes: the engine message class and the id, then the payload's bits.
struct Message {
    std::vector<std::uint8_t> bytes;
    std::size_t bits = 0;
};

constexpr std::size_t kHeadBits = 64;

bool Make(host::EngineHost& engine, std::uint32_t id, const std::vector<std::string>& fields, Message* out,
          std::string* error) {
    host::Scenario::Action action;
    action.verb = "game";
    action.words.push_back(std::to_string(id));
    action.words.insert(action.words.end(), fields.begin(), fields.end());
    engine::MessageReader* reader = host::Scenario::MakeMessage(engine, action, error);
    if (!reader) return false;
    out->bits = reader->BitSize();
    out->bytes = host::MessageBytes(*reader);
    reader->Release();
    return true;
}

// Hands the message to the shell as the engine does; true when a reader of it ran past its end.
bool Deliver(host::EngineHost& engine, const Message& message) {
    auto ranPast = std::make_shared<bool>(false);
    auto* reader = new WatchedReader(host::NewMessageReader(message.bytes.data(), message.bits), ranPast);
    reader->Seek(0);
    engine.Shell()->OnEngineMessage(reader);
    reader->Release();
    return *ranPast;
}

using screenlook::Lines;
using screenlook::LookAt;
using Look = screenlook::ScreenLook;

std::string Change(const Look& before, const Look& after, const host::EngineHost& engine) {
    return screenlook::Change(before, after, engine, "      ");
}

// The payloads the sample scenarios deliver, by id (each distinct one with a field once, in the order met). A
// scenario may deliver a message bare where its handlers read zeros: that says nothing of its fields.
struct ScenarioPayloads {
    std::map<std::uint32_t, std::vector<std::vector<std::string>>> byId;
};

const ScenarioPayloads& Payloads() {
    static const ScenarioPayloads payloads = [] {
        ScenarioPayloads p;
        std::set<std::string> seen;
        std::vector<fs::path> files;
        std::error_code ec;
        for (fs::directory_iterator it(kScenarioFolder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".txt") files.push_back(it->path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            host::Scenario scenario;
            if (!scenario.Load(file.string())) continue; // the screenshot tests name what is wrong with it
            std::vector<const host::Scenario::Action*> actions;
            for (const auto& [frame, action] : scenario.FrameActions()) actions.push_back(&action);
            for (const auto& [id, action] : scenario.ReplyActions()) actions.push_back(&action);
            for (const host::Scenario::Action* a : actions) {
                if (a->verb != "game" || a->words.empty()) continue;
                const std::uint32_t id = static_cast<std::uint32_t>(std::strtoul(a->words[0].c_str(), nullptr, 10));
                const std::vector<std::string> fields(a->words.begin() + 1, a->words.end());
                if (fields.empty()) continue;
                std::string key = a->words[0];
                for (const std::string& f : fields) key += "\x1f" + f;
                if (seen.insert(key).second) p.byId[id].push_back(fields);
            }
        }
        return p;
    }();
    return payloads;
}

// The payloads of a scenario an id is swept with at most, and the fields of a made-up one.
constexpr std::size_t kPayloadsPerId = 3;
constexpr std::size_t kMadeUpFields = 12;

// One delivery of the sweep: a message of an id in one of its forms.
struct Form {
    std::uint32_t id = 0;
    Message message;
    std::string what;          // "empty", "cut after N of M fields: FIELDS"
    bool madeUp = false;       // a cut of the made-up payload
};

struct Finding {
    std::uint32_t id;
    std::string form;
    std::string change;
};

struct Sweep {
    std::vector<std::uint32_t> ids;
    std::vector<Finding> findings;
    std::vector<std::string> problems;       // payloads the host could not make
    int runs = 0, deliveries = 0, cuts = 0;
};

// Plays the forms in a run of the state; a delivery that changes what the client shows or sends (a fault when
// the delivery was cut, else a whole message doing its work) ends the run, and the next run, in the state
// anew, goes on after it: every form is judged against the state itself.
class Sweeper {
public:
    // The forms, made in the first run (a field may name the run's objects or need the module's item writer).
    bool Done() const { return made_ && next_ >= forms_.size(); }
    const Sweep& Result() const { return sweep_; }

    void RunIn(host::EngineHost& engine) {
        ++sweep_.runs;
        // The scenario's replies stop (a cut's request would answer itself); what is queued is taken first.
        engine.SetSentObserver(nullptr);
        engine.DeliverQueued();
        // No frame runs between the deliveries: a frame run inside one is a modal box's loop. The engine is
        // asked to stop, which ends that loop and every later one at its first frame.
        int nestedFrames = 0;
        engine.SetFrameHook([&](std::uint64_t) {
            ++nestedFrames;
            engine.RequestQuit("");
        });
        if (!made_) MakeForms(engine);
        Look look = LookAt(engine);
        while (next_ < forms_.size()) {
            const Form& form = forms_[next_++];
            nestedFrames = 0;
            ++sweep_.deliveries;
            const bool ranPast = Deliver(engine, form.message);
            std::string looped;
            if (engine.PendingToClient() > 0) {
                looped = "\n      loops " + std::to_string(engine.PendingToClient()) + " message(s) back to itself";
                engine.DeliverQueued();
            }
            std::string change = Change(look, LookAt(engine), engine) + looped;
            if (nestedFrames > 0) change += "\n      runs a modal box";
            const bool cut = ranPast && !IsWhole(form);
            if (cut) ++sweep_.cuts;
            // The made-up payload is cut until a form of it is read whole.
            if (form.madeUp && !ranPast) SkipId(form.id, true);
            if (change.empty()) continue;
            if (cut) {
                sweep_.findings.push_back(Finding{form.id, form.what, change});
                SkipId(form.id, false); // one finding an id
            }
            engine.SetFrameHook(nullptr);
            return; // the state changed: the next run starts from it anew
        }
        engine.SetFrameHook(nullptr);
    }

private:
    static bool IsWhole(const Form& form) {
        for (const OptionalTail& tail : kOptionalTails)
            if (tail.id == form.id && form.message.bits >= kHeadBits + tail.wholeBits) return true;
        return false;
    }

    // Past the id's remaining forms (only its made-up ones when `madeUpOnly`).
    void SkipId(std::uint32_t id, bool madeUpOnly) {
        while (next_ < forms_.size() && forms_[next_].id == id && (!madeUpOnly || forms_[next_].madeUp)) ++next_;
    }

    void MakeForms(host::EngineHost& engine) {
        made_ = true;
        std::string answer;
        if (!engine.AskHud("subscriptions", answer)) sweep_.problems.push_back("no subscriptions: " + answer);
        std::istringstream in(answer);
        for (std::uint32_t id; in >> id;) sweep_.ids.push_back(id);
        const ScenarioPayloads& payloads = Payloads();
        for (std::uint32_t id : sweep_.ids) {
            const auto found = payloads.byId.find(id);
            if (found == payloads.byId.end()) {
                AddCuts(engine, id, std::vector<std::string>(kMadeUpFields, "u32:1"), true);
                continue;
            }
            std::size_t n = 0;
            for (const std::vector<std::string>& fields : found->second)
                if (n++ < kPayloadsPerId) AddCuts(engine, id, fields, false);
        }
    }

    // The empty payload (once an id) and the payload cut after each of its fields but the last.
    void AddCuts(host::EngineHost& engine, std::uint32_t id, const std::vector<std::string>& fields, bool madeUp) {
        std::vector<Message> prefixes;
        for (std::size_t k = 0; k <= fields.size(); ++k) {
            Message prefix;
            std::string error;
            if (!Make(engine, id, std::vector<std::string>(fields.begin(), fields.begin() + k), &prefix, &error)) {
                sweep_.problems.push_back("game " + std::to_string(id) + ": " + error);
                return;
            }
            prefixes.push_back(prefix);
        }
        const bool first = forms_.empty() || forms_.back().id != id;
        if (first) forms_.push_back(Form{id, prefixes[0], "empty", false});
        std::string form;
        for (std::size_t k = 1; k < fields.size(); ++k) {
            form += (form.empty() ? "" : " ") + fields[k - 1];
            if (prefixes[k].bits == prefixes[k - 1].bits) continue;
            forms_.push_back(Form{id, prefixes[k],
                                  "cut after " + std::to_string(k) + " of " + std::to_string(fields.size()) +
                                      " fields: " + form,
                                  madeUp});
        }
    }

    Sweep sweep_;
    std::vector<Form> forms_;
    std::size_t next_ = 0;
    bool made_ = false;
};

// A state the handlers work in: the first frames of a sample scenario, up to `lastFrame`, with the replies of
// the listed beginnings ("on 8 game 17") and the lines that set the run up; its screenshots left out.
struct State {
    const char* name;
    const char* scenario;
    unsigned lastFrame;
    std::vector<const char*> replies;
};

// The login dialog after Enter: the connect request is out, the account's answers still to come.
const State kLoginRoad = {"login_road", "login", 20, {"on 8 game 17 "}};
// The character selection with its lines and characters, the first character selected.
const State kCharacterSelection = {"character_selection", "captcha", 3, {"on 142 "}};
// The pick refused for now and the code dialog open with the code typed.
const State kCodeCheck = {"code_check", "captcha", 11, {"on 142 "}};
// The world, offline, with the character's record and attributes in.
const State kWorld = {"world", "property", 3, {}};

std::string StateScenario(const State& state) {
    std::ifstream in(kScenarioFolder / (std::string(state.scenario) + ".txt"), std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    std::string text = "frames " + std::to_string(state.lastFrame + 1) + "\n";
    for (const std::string& line : Lines(whole.str())) {
        std::istringstream words(line);
        std::string verb, at, action;
        words >> verb >> at >> action;
        if (verb == "frames" || action == "screenshot") continue;
        if (verb == "at" && std::strtoul(at.c_str(), nullptr, 10) > state.lastFrame) continue;
        if (verb == "on" && std::none_of(state.replies.begin(), state.replies.end(), [&](const char* reply) {
                return line.rfind(reply, 0) == 0;
            }))
            continue;
        text += line + "\n";
    }
    return text;
}

void PrintTo(const State& state, std::ostream* out) {
    *out << state.name;
}

class SubscriptionCutSweep : public testing::TestWithParam<State> {};

TEST_P(SubscriptionCutSweep, NoHandlerActsOnAPayloadCutShort) {
    const State& state = GetParam();
    const std::string file = std::string("sweep-") + state.name + ".txt";
    const std::string text = StateScenario(state);
    Sweeper sweeper;
    const auto start = std::chrono::steady_clock::now();
    // Each run ends where a delivery changed the state; a run that makes no progress would loop.
    for (int runs = 0; !sweeper.Done() && runs < 400; ++runs) {
        visual::ScenarioRun run;
        run.WriteClientFile("scenarios/" + file, text);
        run.SetAfterFrames([&](host::EngineHost& engine) { sweeper.RunIn(engine); });
        std::string error;
        ASSERT_TRUE(run.Run(file, &error)) << error;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Sweep& sweep = sweeper.Result();
    std::cerr << state.name << ": " << sweep.ids.size() << " subscribed ids, " << sweep.deliveries
              << " deliveries, " << sweep.cuts << " of them cut, in " << sweep.runs << " runs of the state, "
              << seconds << " s\n";
    EXPECT_TRUE(sweeper.Done()) << "the sweep did not come to its end";
    EXPECT_GT(sweep.ids.size(), 0u) << "the bus named no subscription";
    EXPECT_GT(sweep.cuts, 0);
    for (const std::string& problem : sweep.problems) ADD_FAILURE() << problem;
    for (const Finding& f : sweep.findings)
        ADD_FAILURE() << state.name << ": game " << f.id << " " << f.form << ":" << f.change;
}

std::string StateName(const testing::TestParamInfo<State>& info) {
    return info.param.name;
}

// A suite a state, so that the states run side by side.
INSTANTIATE_TEST_SUITE_P(LoginRoad, SubscriptionCutSweep, testing::Values(kLoginRoad), StateName);
INSTANTIATE_TEST_SUITE_P(CharacterSelection, SubscriptionCutSweep, testing::Values(kCharacterSelection), StateName);
INSTANTIATE_TEST_SUITE_P(CodeCheck, SubscriptionCutSweep, testing::Values(kCodeCheck), StateName);
INSTANTIATE_TEST_SUITE_P(World, SubscriptionCutSweep, testing::Values(kWorld), StateName);

} // namespace subscriptioncuts
