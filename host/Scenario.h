// A scripted session for the host (format in docs/host.md): the server's messages at a frame or in
// reply to a message the client sends, input, console lines, clock steps, screenshots and quit.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class MessageReader;
}

namespace host {

class EngineHost;

class Scenario {
public:
    struct Action {
        // message, game, console, key, char, mouse, wheel, step, screenshot, hold, release, player, world,
        // render, quit; object (NAME at|box|socket, or "ahead D": a model the given distance ahead of the
        // camera that rendered last, named "obj:@" in fields); effect (a special-effect message of the given
        // fields for that object); expect (a check of what the client shows, sent or logged)
        std::string verb;
        std::vector<std::string> words; // the words after the verb
        int line = 0;
    };

    // Parses the text; false with errors() filled when a line is wrong (nothing runs then).
    bool Parse(const std::string& text);
    bool Load(const std::string& path);
    const std::vector<std::string>& Errors() const { return errors_; }
    std::uint64_t Frames() const { return frames_; } // "frames N", 0 when not given
    // The clock the scenario's frames are made for ("clock fixed": the stepped clock its "step" actions
    // move; "clock real"); kUnstated when it names none.
    enum class Clock { kUnstated, kFixed, kReal };
    Clock ClockNeeded() const { return clock_; }

    // Console lines of "startup" statements, run by Attach before the module starts.
    const std::vector<std::string>& StartupLines() const { return startup_; }
    // Hooks the scenario into the host: runs the start-up console lines, then frame actions at each
    // frame pass and replies to sent ids.
    void Attach(EngineHost& host);
    // Runs one action now; false (with a log line) when its fields are wrong. An expectation is checked
    // by the attached scenario, not here.
    static bool Run(EngineHost& host, const Action& action);
    // The message a "message" or "game" action sends, as a reader over the whole of it (the engine message
    // class first; reference count 1, the caller releases); null with the reason when its fields are wrong.
    static engine::MessageReader* MakeMessage(EngineHost& host, const Action& action, std::string* error);

    // Checks an expectation now: true when it holds, else false with what was expected and what was
    // found in *failure (the scenario's name and the line in front).
    bool Check(EngineHost& host, const Action& action, std::string* failure);
    // After the run: the expectations that failed, those whose frame never ran, and every log line that
    // tells of an error or a missing resource that no "expect log" of the scenario names. Empty when the
    // run did what the scenario says.
    std::vector<std::string> Finish(const EngineHost& host) const;
    // The scenario's expectations ("expect" lines, those of "expect log" too).
    std::size_t ExpectationCount() const;
    // A log line that tells of an error or a missing file, style, sprite, effect or string.
    static bool IsTroubleLine(const std::string& line);
    // The actions run at the start of a frame ("at FRAME"), by frame, and those run in reply to a game
    // message the client sends ("on ID"), by that id.
    const std::multimap<std::uint64_t, Action>& FrameActions() const { return atFrame_; }
    const std::multimap<std::uint32_t, Action>& ReplyActions() const { return onSent_; }
    // The scenario's file name ("chat.txt"; "scenario" for a parsed text).
    const std::string& Name() const { return name_; }
    // The name its failures begin with.
    void SetName(const std::string& name) { name_ = name; }
    // One expectation as a line without its frame ("expect shown DlgPackage"), numbered `number`: false
    // with the reason when it is malformed.
    static bool ParseExpectation(const std::string& line, int number, Action& action, std::string* error);

    // Writes the 236 bytes of an item record described by "key=value,..." (the data layer's
    // DataLayerWriteItemField); 1 on success, else 0 with the reason. Set by the host when it loads the
    // module, by in-process users themselves; without it "item" fields are refused.
    using ItemWriter = int (*)(const char* text, unsigned char* out, unsigned size, char* error, unsigned errorSize);
    static void SetItemWriter(ItemWriter writer);

private:
    static bool Validate(const Action& action, std::string* error);
    static bool ValidateExpectation(const Action& action, std::string* error);
    std::string Where(const Action& action) const;

    std::multimap<std::uint64_t, Action> atFrame_;
    std::multimap<std::uint32_t, Action> onSent_; // game message id -> reply
    std::vector<Action> pendingReplies_;
    std::vector<std::string> errors_;
    std::vector<std::string> startup_;
    std::uint64_t frames_ = 0;
    Clock clock_ = Clock::kUnstated;
    std::string name_ = "scenario";
    // Expectations: the texts "expect log" allows, the failures so far, the lines checked, and the first
    // sent message an "expect sent" has not passed yet.
    std::vector<std::string> allowedLog_;
    std::vector<std::string> failures_;
    std::vector<int> checkedLines_;
    std::size_t sentMark_ = 0;
};

} // namespace host
