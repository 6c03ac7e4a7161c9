// Every handler of a game message against its payload cut short. The ids come from the message bus itself (the
// module's "subscriptions" answer: every id some handler is subscribed to at the time), not from the scenarios,
// so a handler no scenario reaches is swept too. The client is brought into a state where those handlers work
// (the login road, the character selection, the code check, the world, the own stall open, missions tracked, a
// player observed, the mall open, the tussle queue running, the gang storage with its rights dialogs, another
// player's stall visited; a suite a state, so that CTest runs them side by side) by the first frames of a
// sample scenario; then each subscribed id comes with the empty payload, and with each payload the scenarios
// deliver for it cut inside its first field, after each of its fields and inside its last one (an id no
// scenario delivers gets a made-up payload of 32-bit ones, cut so). One frame runs after each delivery, so
// that what a timer or a per-frame step does with it shows too.
//
// A delivery counts as cut when some reader of it ran past its end (the reader of every delivery is watched
// for that), and when it is the empty payload of an id the scenarios deliver only with fields: a handler that
// reads fewer fields takes the shorter payload as whole and may act on it. A cut delivery must change nothing
// against the moment just before it: nothing sent to the server or looped back to the client, no modal box
// run, no sound started, no window of the active screen shown or hidden, no widget of a shown window changed
// (shown, enabled, its text, check mark, selection, slot object, sprite, gauge, model view, background, rows,
// map marks, place: the module's "widgets" answer), and none of the data layer's records (the module's
// "records" answer). A handler refuses it with one log line (RefuseCutMessage; RefuseCutIntake for one that
// acts on the data layer's records rather than on the fields, or reads nothing of a message the data layer
// reads), which is all a cut may leave. A delivery that changes the state (a whole one may) ends the run
// of the state; the next run goes on after it, so each form meets the state as the scenario left it. The state
// is made once: each run is a child process forked from it (a copy of the loaded state, as it stands), which
// reports back over a pipe (its findings) and a page shared with the parent (where it is, its counts); a child
// that dies or hangs is a finding for the delivery it was at.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/LTMessage.h"
#include "platform/Clock.h"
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
    // A stall's slot: the slot, the list kind and the count; the goods after them come for the own stall only.
    {669, 96},
};

// Messages the scenarios deliver with fields whose empty payload is a whole form of its own.
const std::uint32_t kWholeWhenEmpty[] = {
    233, // the mission list: an empty one starts the list anew (the missions come one by one after it)
    284, // an NPC shop: an empty one is a shop without goods
    659, // the stall styles: an empty list leaves the styles as they are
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

// The clock a run's child plays on: it stands where the state left it, so that a delivery's frame sees what
// the delivery did and no count-down or clock of the state moves on meanwhile (a sleep moves it on).
class FrozenClock : public platform::IClock {
public:
    explicit FrozenClock(platform::IClock& from)
        : ticks_(from.TickCount()), perf_(from.PerfCounter()), frequency_(from.PerfFrequency()),
          wall_(from.WallTime()) {}
    std::uint32_t TickCount() override { return ticks_; }
    std::uint64_t PerfCounter() override { return perf_; }
    std::uint64_t PerfFrequency() override { return frequency_; }
    std::time_t WallTime() override { return wall_; }
    void Sleep(std::uint32_t ms) override {
        ticks_ += ms;
        perf_ += frequency_ / 1000 * ms;
    }

private:
    std::uint32_t ticks_;
    std::uint64_t perf_, frequency_;
    std::time_t wall_;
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
using screenlook::WidgetLook;

std::string Sending(const host::SentMessage& sent) {
    return sent.engineClass == 6 || sent.engineClass == 7 ? std::to_string(sent.gameId)
                                                          : "engine message class " + std::to_string(sent.engineClass);
}

// The payloads the sample scenarios deliver, by id (each distinct one with a field once, in the order met). A
// scenario may deliver a message bare where its handlers read zeros: that says nothing of its fields.
struct ScenarioPayloads {
    std::map<std::uint32_t, std::vector<std::vector<std::string>>> byId;
    std::set<std::uint32_t> bare; // ids some scenario delivers without a field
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
                if (fields.empty()) {
                    p.bare.insert(id);
                    continue;
                }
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
    std::string what;          // "empty", "cut after N of M fields: FIELDS", "cut inside field M of M: ..."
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
    Sweeper() {
        void* page = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (page != MAP_FAILED) progress_ = new (page) Progress;
    }
    ~Sweeper() {
        if (progress_) ::munmap(progress_, sizeof(Progress));
    }
    Sweeper(const Sweeper&) = delete;
    Sweeper& operator=(const Sweeper&) = delete;

    bool Done() const { return next_ >= forms_.size(); }
    const Sweep& Result() const { return sweep_; }

    // Sweeps every form in runs of the state the engine stands in, each run a child process.
    void SweepFrom(host::EngineHost& engine) {
        // The scenario's replies stop (a cut's request would answer itself); what is queued is taken first.
        engine.SetSentObserver(nullptr);
        engine.DeliverQueued();
        // The forms (a field may name the run's objects or need the module's item writer).
        MakeForms(engine);
        // A child has the forking thread alone: a frame draws on it, not on the raster pool's threads.
        engine.Framebuffer().SetThreads(1);
        // The state after a frame of its own, as each delivery is seen after its frame; what a frame sends
        // by itself (the camera's place) is no change.
        engine.RunFrame();
        const std::size_t controlFrom = engine.Sent().size();
        engine.RunFrame();
        for (std::size_t i = controlFrom; i < engine.Sent().size(); ++i)
            frameSends_.insert({engine.Sent()[i].engineClass, engine.Sent()[i].gameId});
        widgets_ = screenlook::LookAtWidgets(engine, true);
        records_ = screenlook::LookAtRecords(engine, true);
        if (!progress_) {
            sweep_.problems.push_back("no shared page for the runs");
            return;
        }
        for (int runs = 0; !Done() && runs < 1000; ++runs) RunChild(engine);
    }

private:
    // What a child tells as it goes, without a write to the pipe a delivery: the form it is at and its
    // counts, in a page it shares with the parent.
    struct Progress {
        std::atomic<std::uint64_t> at{0};
        std::atomic<std::uint64_t> deliveries{0};
        std::atomic<std::uint64_t> cuts{0};
    };
    static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "the counts are shared between processes");

    // Records over the pipe: a tag, a number and a text.
    static void Put(int fd, char tag, std::uint64_t number, const std::string& text = std::string()) {
        std::string record(1, tag);
        record += std::to_string(number) + " " + std::to_string(text.size()) + "\n" + text;
        for (std::size_t done = 0; done < record.size();) {
            const ssize_t n = ::write(fd, record.data() + done, record.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }

    // One run: a child goes on from the next form and tells what it met; the parent takes it in. A child that
    // dies, or shows no progress for a minute, is a finding for the form it was at; the next run goes on
    // after that form.
    void RunChild(host::EngineHost& engine) {
        ++sweep_.runs;
        progress_->at = next_;
        progress_->deliveries = 0;
        progress_->cuts = 0;
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            sweep_.problems.push_back("no pipe for a run");
            next_ = forms_.size();
            return;
        }
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child < 0) {
            sweep_.problems.push_back("no child for a run");
            next_ = forms_.size();
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
            return;
        }
        if (child == 0) {
            ::close(pipeFds[0]);
            childFd_ = pipeFds[1];
            FrozenClock frozen(platform::Clock());
            platform::SetClock(&frozen);
            engine.ClearLog();
            RunIn(engine);
            Put(childFd_, 'n', next_);
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        std::string data;
        bool hung = false;
        // Progress is a delivery taken on or a record told; a minute without either is a hang.
        std::uint64_t lastDeliveries = 0;
        auto lastProgress = std::chrono::steady_clock::now();
        for (;;) {
            pollfd wait{pipeFds[0], POLLIN, 0};
            const int ready = ::poll(&wait, 1, 1000);
            const auto now = std::chrono::steady_clock::now();
            if (ready == 0) {
                const std::uint64_t deliveries = progress_->deliveries;
                if (deliveries != lastDeliveries) {
                    lastDeliveries = deliveries;
                    lastProgress = now;
                } else if (now - lastProgress >= std::chrono::seconds(60)) {
                    hung = true;
                    ::kill(child, SIGKILL);
                    break;
                }
                continue;
            }
            if (ready < 0) continue;
            lastProgress = now;
            char buffer[4096];
            const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::size_t at = static_cast<std::size_t>(progress_->at);
        sweep_.deliveries += static_cast<int>(progress_->deliveries);
        sweep_.cuts += static_cast<int>(progress_->cuts);
        // The records: "TAGNUMBER LENGTH\nTEXT".
        bool told = false;
        for (std::size_t pos = 0; pos < data.size();) {
            const std::size_t line = data.find('\n', pos);
            if (line == std::string::npos) break;
            std::istringstream head(data.substr(pos + 1, line - pos - 1));
            std::uint64_t number = 0;
            std::size_t length = 0;
            head >> number >> length;
            const std::string text = data.substr(line + 1, length);
            switch (data[pos]) {
                case 'f': sweep_.findings.push_back(Finding{forms_[number].id, forms_[number].what, text}); break;
                case 'p': sweep_.problems.push_back(text); break;
                case 'n':
                    next_ = static_cast<std::size_t>(number);
                    told = true;
                    break;
                default: break;
            }
            pos = line + 1 + length;
        }
        if (told && !hung && WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
        const Form& form = forms_[std::min(at, forms_.size() - 1)];
        sweep_.findings.push_back(Finding{form.id, form.what,
                                          hung ? "\n      the client made no progress for a minute"
                                               : "\n      the client died (status " + std::to_string(status) + ")"});
        next_ = at + 1;
        SkipId(form.id, false);
    }

    void RunIn(host::EngineHost& engine) {
        // A frame runs after each delivery; a frame run inside a delivery, or inside that frame, is a modal
        // box's loop. The engine is asked to stop, which ends that loop and every later one at its first frame.
        int nestedFrames = 0;
        bool ownFrame = false;
        engine.SetFrameHook([&](std::uint64_t) {
            if (ownFrame && engine.FrameDepth() == 1) return;
            ++nestedFrames;
            engine.RequestQuit("");
        });
        const auto frame = [&] {
            ownFrame = true;
            engine.RunFrame();
            ownFrame = false;
        };
        while (next_ < forms_.size() && !engine.QuitRequested()) {
            progress_->at = next_;
            const Form& form = forms_[next_++];
            nestedFrames = 0;
            ++progress_->deliveries;
            const std::size_t sentFrom = engine.Sent().size();
            const bool ranPast = Deliver(engine, form.message);
            std::string looped;
            if (engine.PendingToClient() > 0) {
                looped = "\n      loops " + std::to_string(engine.PendingToClient()) + " message(s) back to itself";
                engine.DeliverQueued();
            }
            // A fetch the delivery started is answered before its frame, which collects the answer: what the
            // answer does belongs to this delivery, not to a later one.
            engine.WaitForWebAnswers(10000);
            const std::size_t frameFrom = engine.Sent().size();
            if (!engine.QuitRequested()) frame();
            // Each frame is checked for a look changed without its change mark (see ScenarioRun).
            for (const std::string& line : engine.LogLines())
                if (line.rfind("HUD frame changed without a change mark", 0) == 0)
                    Put(childFd_, 'p', 0, line + " (after game " + std::to_string(form.id) + " " + form.what + ")");
            engine.ClearLog();
            std::string change;
            for (std::size_t i = sentFrom; i < frameFrom; ++i) change += "\n      sends " + Sending(engine.Sent()[i]);
            change += looped;
            std::multiset<std::pair<std::uint32_t, std::uint32_t>> usual = frameSends_;
            for (std::size_t i = frameFrom; i < engine.Sent().size(); ++i) {
                const host::SentMessage& sent = engine.Sent()[i];
                const auto it = usual.find({sent.engineClass, sent.gameId});
                if (it != usual.end()) usual.erase(it);
                else change += "\n      sends " + Sending(sent) + " in the frame after";
            }
            WidgetLook widgetsNow = screenlook::LookAtWidgets(engine, false);
            if (widgetsNow.digest != widgets_.digest) widgetsNow = screenlook::LookAtWidgets(engine, true);
            change += screenlook::WidgetChange(widgets_, widgetsNow, "      ");
            // The data layer's records beside the widgets: a handler may refuse a cut the records took in part
            // (or the other way round), and a widget drawn later from them would show it.
            WidgetLook recordsNow = screenlook::LookAtRecords(engine, false);
            if (recordsNow.digest != records_.digest) {
                recordsNow = screenlook::LookAtRecords(engine, true);
                change += "\n      changes the data layer's records:" +
                          screenlook::WidgetChange(records_, recordsNow, "        ");
            }
            if (nestedFrames > 0) change += "\n      runs a modal box";
            const bool cut = (ranPast || EmptyIsCut(form)) && !IsWhole(form);
            if (cut) ++progress_->cuts;
            // The made-up payload is cut until a form of it is read whole.
            if (form.madeUp && !ranPast) SkipId(form.id, true);
            if (change.empty()) continue;
            if (cut) {
                Put(childFd_, 'f', next_ - 1, Shortened(change));
                SkipId(form.id, false); // one finding an id
            }
            engine.SetFrameHook(nullptr);
            return; // the state changed: the next run starts from it anew
        }
        engine.SetFrameHook(nullptr);
    }

    // A change of many lines told by its first ones.
    static std::string Shortened(const std::string& change) {
        constexpr std::size_t kMostLines = 24;
        std::size_t at = 0;
        for (std::size_t n = 0; n < kMostLines; ++n) {
            at = change.find('\n', at + 1);
            if (at == std::string::npos) return change;
        }
        const std::size_t more = static_cast<std::size_t>(std::count(change.begin() + at, change.end(), '\n'));
        return change.substr(0, at) + "\n      ... and " + std::to_string(more) + " line(s) more";
    }

    static bool IsWhole(const Form& form) {
        for (const OptionalTail& tail : kOptionalTails)
            if (tail.id == form.id && form.message.bits >= kHeadBits + tail.wholeBits) return true;
        return false;
    }

    // An empty payload of an id the scenarios deliver only with fields is cut, whether a reader looked at it
    // or not: a subscriber that reads nothing of it acts only as the one that reads it (the data layer or
    // the message's own dialog) takes it.
    static bool EmptyIsCut(const Form& form) {
        if (form.what != "empty" || form.madeUp) return false;
        if (std::find(std::begin(kWholeWhenEmpty), std::end(kWholeWhenEmpty), form.id) != std::end(kWholeWhenEmpty))
            return false;
        const ScenarioPayloads& payloads = Payloads();
        return payloads.byId.count(form.id) > 0 && payloads.bare.count(form.id) == 0;
    }

    // Past the id's remaining forms (only its made-up ones when `madeUpOnly`).
    void SkipId(std::uint32_t id, bool madeUpOnly) {
        while (next_ < forms_.size() && forms_[next_].id == id && (!madeUpOnly || forms_[next_].madeUp)) ++next_;
    }

    void MakeForms(host::EngineHost& engine) {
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

    // Where a payload of `count` fields is cut between fields: after each of its first kEveryCutUpTo fields
    // and its last kEveryCutFromEnd; in a longer one's middle (a list's records, read by one loop) after
    // every kCutEvery-th field.
    static constexpr std::size_t kEveryCutUpTo = 32, kEveryCutFromEnd = 8, kCutEvery = 8;
    static bool CutThere(std::size_t k, std::size_t count) {
        return k <= kEveryCutUpTo || k + kEveryCutFromEnd >= count || k % kCutEvery == 0;
    }

    // The empty payload (once an id), the payload cut in the middle of its first field (a count or a kind read
    // part way), cut after its fields but the last (CutThere), and cut in the middle of its last field (a
    // reader may hand back what it holds of a field cut part way).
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
        const std::size_t firstBits = fields.size() > 1 ? prefixes[1].bits - prefixes[0].bits : 0;
        if (firstBits >= 2) {
            Message inside = prefixes[1];
            inside.bits = prefixes[0].bits + firstBits / 2;
            forms_.push_back(Form{id, inside,
                                  "cut inside field 1 of " + std::to_string(fields.size()) + " (" +
                                      std::to_string(firstBits / 2) + " of its " + std::to_string(firstBits) +
                                      " bits): " + fields[0],
                                  madeUp});
        }
        std::string form;
        for (std::size_t k = 1; k < fields.size(); ++k) {
            form += (form.empty() ? "" : " ") + fields[k - 1];
            if (prefixes[k].bits == prefixes[k - 1].bits || !CutThere(k, fields.size())) continue;
            forms_.push_back(Form{id, prefixes[k],
                                  "cut after " + std::to_string(k) + " of " + std::to_string(fields.size()) +
                                      " fields: " + form,
                                  madeUp});
        }
        const std::size_t n = fields.size();
        if (n == 0) return;
        const std::size_t lastBits = prefixes[n].bits - prefixes[n - 1].bits;
        if (lastBits < 2) return;
        Message inside = prefixes[n];
        inside.bits = prefixes[n - 1].bits + lastBits / 2;
        forms_.push_back(Form{id, inside,
                              "cut inside field " + std::to_string(n) + " of " + std::to_string(n) + " (" +
                                  std::to_string(lastBits / 2) + " of its " + std::to_string(lastBits) +
                                  " bits): " + form + (form.empty() ? "" : " ") + fields[n - 1],
                              madeUp});
    }

    Sweep sweep_;
    std::vector<Form> forms_;
    std::size_t next_ = 0;
    int childFd_ = -1; // the pipe to the parent, in a child
    Progress* progress_ = nullptr; // shared with each run's child
    // The state as each run starts from it: what a frame sends by itself, every widget shown and the data
    // layer's records.
    std::multiset<std::pair<std::uint32_t, std::uint32_t>> frameSends_;
    WidgetLook widgets_;
    WidgetLook records_;
};

// A state the handlers work in: the first frames of a sample scenario, up to `lastFrame`, with the replies of
// the listed beginnings ("on 8 game 17") and the lines that set the run up; its screenshots left out; then the
// state's own lines.
struct State {
    const char* name;
    const char* scenario;
    unsigned lastFrame;
    std::vector<const char*> replies;
    std::vector<const char*> more = {};
};

// The login dialog after Enter: the connect request is out, the account's answers still to come.
const State kLoginRoad = {"login_road", "login", 20, {"on 8 game 17 "}};
// The character selection with its lines and characters, the first character selected.
const State kCharacterSelection = {"character_selection", "captcha", 3, {"on 142 "}};
// The pick refused for now and the code dialog open with the code typed.
const State kCodeCheck = {"code_check", "captcha", 11, {"on 142 "}};
// The world, offline, with the character's record and attributes in.
const State kWorld = {"world", "property", 3, {}};
// The own stall open with its goods, the money taken in and the board, the bag beside it.
const State kOwnStall = {"own_stall", "stall", 8, {}};
// Four missions tracked (two of them timed, their timers shown).
const State kMissionsTracked = {"missions_tracked", "missions", 11, {}};
// Another player observed, the player view with the player's equipment and model closed again.
const State kPlayerObserved = {"player_observed", "player-view", 10, {}, {"at 10 console ShowDialog DlgPlayerView 0"}};
// The mall open on its first catalogue, the goods and the hot goods listed, the first goods selected.
const State kMallOpen = {"mall_open", "mall", 8, {}};
// The tussle queue running (its count-down shown, the mini map's 竞 button up), the bag open before any purse
// came (its purse blank).
const State kTussleQueue = {"tussle_queue", "tussle", 5, {}, {"at 5 console ShowDialog DlgPackage"}};
// The gang storage open on its first page, an area's rights dialog and the bank's rights dialog shown over it,
// the bank's first row unchecked by the player (not sent).
const State kGangStorage = {"gang_storage",
                            "gang-storage",
                            7,
                            {},
                            {"at 6 console ShowDialog DlgGangStorage_ItemRightSet",
                             "at 6 console ShowDialog DlgGangStorage_MoneyRightSet", "at 7 mouse down left 282 262",
                             "at 7 mouse up left 282 262",
                             "at 7 expect unchecked DlgGangStorage_MoneyRightSet.DlgGangStorage_MoneyRightSet_Chk0"}};
// Another player's stall visited: its sale and buy lists and its board, the sword selected and its buy dialog
// open (the bag, which the stall opened beside it, closed again: the tussle queue's state has it).
const State kStallVisited = {"stall_visited", "stall", 13, {}, {"at 13 console ShowDialog DlgPackage 0"}};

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
    for (const char* line : state.more) text += std::string(line) + "\n";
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
    {
        visual::ScenarioRun run;
        run.WriteClientFile("scenarios/" + file, text);
        run.SetAfterFrames([&](host::EngineHost& engine) { sweeper.SweepFrom(engine); });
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
INSTANTIATE_TEST_SUITE_P(OwnStall, SubscriptionCutSweep, testing::Values(kOwnStall), StateName);
INSTANTIATE_TEST_SUITE_P(MissionsTracked, SubscriptionCutSweep, testing::Values(kMissionsTracked), StateName);
INSTANTIATE_TEST_SUITE_P(PlayerObserved, SubscriptionCutSweep, testing::Values(kPlayerObserved), StateName);
INSTANTIATE_TEST_SUITE_P(MallOpen, SubscriptionCutSweep, testing::Values(kMallOpen), StateName);
INSTANTIATE_TEST_SUITE_P(TussleQueue, SubscriptionCutSweep, testing::Values(kTussleQueue), StateName);
INSTANTIATE_TEST_SUITE_P(GangStorage, SubscriptionCutSweep, testing::Values(kGangStorage), StateName);
INSTANTIATE_TEST_SUITE_P(StallVisited, SubscriptionCutSweep, testing::Values(kStallVisited), StateName);

} // namespace subscriptioncuts
