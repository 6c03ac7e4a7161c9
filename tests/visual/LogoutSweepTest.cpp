// Nothing of one character outlives its session. From a state of a sample scenario (the gang storage open, the
// sociality window on its clan or gang page, the gold trade's buy dialog, the consignment dialog's own offers,
// the mall's buy dialog, each with what the player typed in it) every world dialog is probed in a child process
// forked from the state: the dialog is opened (the "dialogs" answer names them all; the console's ShowDialog
// opens them, or the state has it open), each of its buttons is pressed, and a button that runs a modal box has
// a value typed into the box; then the session ends: the logout (4) and another character's login (3), or the
// gang left (554) for a gang's window, once also with every gang window open at once. After that no window the
// probe opened may still be shown (a window the character's session keeps, the consignment dialog, may stay but
// lists nothing of the last character; a window not of the gang stays when the gang is left), and Enter, the box's
// buttons and every button of what is still shown may send nothing to the server (but what a player without a gang
// may still ask).
//
// What the logout itself sends is what the windows' own logout steps send (a private conversation closed, 1619):
// a window that the session's end closes, because it was left open, sends nothing. A state may start on the login
// road (the world's dialogs made after the character's session began to be followed), and may have the login (3)
// sent again with its windows open: they close at the logout all the same.
//
// A probe ends at the first button whose box it asked in (the box's run is its own end of the session); the next
// probe of the dialog goes on after that button. Each child then destroys the HUD (the shell shuts down), so that
// a window or box left naming something freed shows under the sanitizers. A child that dies or hangs is a finding
// of its probe.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/EngineWindow.h"
#include "engine/LTMessage.h"
#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "host/Scenario.h"
#include "platform/VirtualKeys.h"
#include "visual/ScenarioRun.h"
#include "visual/ScreenLook.h"

namespace logoutsweep {

namespace fs = std::filesystem;

const fs::path kScenarioFolder = fs::path(ZOR_SOURCE_DIR) / "sample" / "client" / "scenarios";

using screenlook::Lines;

// How a probe ends the session.
enum class End { LogoutAndLogin, GangLeft };

const char* EndName(End end) {
    return end == End::LogoutAndLogin ? "logout (4) and another login (3)" : "gang left (554)";
}

// A state: the first frames of a sample scenario, the dialogs it has open for the character (each is probed as it
// stands; the rest of what it shows is the world's standing HUD), whether every other world dialog is probed
// from it too, whether its windows are the gang's (they end when the gang is left), whether the gang is also
// left with every gang window open at once, whether it comes into the world by the login road (the scenario's
// offline start left out), and whether its login (3) is sent once more before the probes.
struct State {
    const char* name;
    const char* scenario;
    unsigned lastFrame;
    std::vector<const char*> open;
    bool everyDialog = false;
    bool gang = false;
    bool everyGangWindow = false;
    bool loginRoad = false;
    bool loginAgain = false;
};

// The gang storage open on its first page, the character in the gang (it opens every other dialog too).
const State kGangStorage = {"gang_storage", "gang-storage", 7, {"DlgGangStorage"}, true, true};
// The sociality window on the clan page, then on the gang page.
const State kClanPage = {"clan_page", "sociality-gang", 8, {"DlgSocial"}};
const State kGangPage = {"gang_page", "sociality-gang", 12, {"DlgSocial"}, false, true, true};
// The gold trade's buy dialog over the market, 2 hands typed.
const State kGoldTrade = {"gold_trade", "gold-trade", 11, {"DlgGoldTrade", "DlgGoldTrade_Buy"}};
// The consignment dialog on the character's own offers, an item in the sale slot with its price typed.
const State kConsignment = {"consignment", "consignment", 17, {"DlgSaleAgent"}};
// The mall's buy dialog over the goods, 2 pieces typed.
const State kMall = {"mall", "mall", 10, {"DlgMall", "DlgMall_Buy"}};
// On the login road: a private conversation open (林月如's) and two minimised.
const State kPrivateChatByLogin = {
    "private_chat_login_road", "private-chat", 10, {"DlgChat_P2P"}, false, false, false, true};
// The NPC shop open on the login road, its login sent again.
const State kNpcShopLoginAgain = {
    "npc_shop_login_again", "npc-shop", 12, {"DlgNPCShop", "DlgNPCShop_Buy"}, false, false, false, true, true};

// The windows that a character's session keeps across its end: emptied of the last character, fetched again.
const std::set<std::string> kKeptAcrossLogout = {"DlgSaleAgent"};

// The gang's windows: they close when the gang is left. The inquiry is a window for a player without a gang.
bool ClosesWithTheGang(const std::string& name) {
    return name.find("Gang") != std::string::npos && name != "DlgGang_Inquire";
}

// What a player without a gang still does on a window that stays when the gang is left: its box and its request
// are the player's own.
const std::set<std::string> kWithoutAGang = {"DlgSocial.DlgSocial_Gang.DlgSocial_Gang_BtnApply"};

// A box shown without a modal run: the message box.
bool IsBox(const std::string& name) {
    return name.rfind("DlgMessageBox", 0) == 0;
}

// The login of another character, with a purse, a gang post and a clan and gang of its own: what a box of the last
// character would ask then has someone to be sent for.
const std::vector<std::vector<std::string>> kOtherLogin = {
    {"3", "u16:1", "u32:4242", "str:林月如", "str:", "str:", "str:"},
    {"322", "i64:1000000", "i64:500000", "i64:2000000", "i64:300000"},
    {"776", "u16:3", "u16:32", "u32:6", "u16:33", "u32:1", "u16:52", "u32:900"},
    {"552", "u8:1", "u32:6", "str:逍遥门", "u32:4", "i32:2500000", "i32:860", "i32:12", "str:", "u32:3"},
    {"809", "u32:2"},
    {"548", "u32:78", "str:林家", "i32:3", "i32:123456", "i32:80", "i32:1", "u32:0", "str:"},
};

void DeliverOtherLogin(host::EngineHost& engine);
std::vector<std::string> ScenarioLogin(const State& state);

struct Message {
    std::vector<std::uint8_t> bytes;
    std::size_t bits = 0;
};

Message Make(host::EngineHost& engine, const std::vector<std::string>& words) {
    host::Scenario::Action action;
    action.verb = "game";
    action.words = words;
    std::string error;
    Message out;
    engine::MessageReader* reader = host::Scenario::MakeMessage(engine, action, &error);
    if (!reader) return out;
    out.bits = reader->BitSize();
    out.bytes = host::MessageBytes(*reader);
    reader->Release();
    return out;
}

void Deliver(host::EngineHost& engine, const Message& message) {
    engine::MessageReader* reader = host::NewMessageReader(message.bytes.data(), message.bits);
    reader->Seek(0);
    engine.Shell()->OnEngineMessage(reader);
    reader->Release();
}

void DeliverOtherLogin(host::EngineHost& engine) {
    for (const std::vector<std::string>& message : kOtherLogin) Deliver(engine, Make(engine, message));
}

struct Button {
    int x = 0, y = 0;
    std::string path;
};

std::vector<Button> Buttons(host::EngineHost& engine, const std::string& window) {
    std::vector<Button> buttons;
    std::string answer;
    if (!engine.AskHud("buttons " + window, answer)) return buttons;
    for (const std::string& line : Lines(answer)) {
        std::istringstream words(line);
        Button b;
        if (words >> b.x >> b.y >> b.path) buttons.push_back(b);
    }
    // What closes the window goes last, so that the rest are reached with it open.
    std::stable_partition(buttons.begin(), buttons.end(), [](const Button& b) {
        return b.path.find("Close") == std::string::npos && b.path.find("Cancel") == std::string::npos &&
               b.path.find("Exit") == std::string::npos;
    });
    return buttons;
}

bool Shown(host::EngineHost& engine, const std::string& dialog) {
    std::string answer;
    return engine.AskHud("shown " + dialog, answer) && answer == "1";
}

// The names of the shown windows of the active screen (a window without a name, the fly picture of a window
// shrinking into its button, is none; a box's run is probed as it runs).
std::set<std::string> ShownDialogs(host::EngineHost& engine) {
    std::set<std::string> names;
    for (const std::string& line : screenlook::LookAt(engine).windows)
        if (line.find('\t') != 0) names.insert(line.substr(0, line.find('\t')));
    return names;
}

void Click(host::EngineHost& engine, int x, int y) {
    engine.Mouse(engine::kWmMouseMove, x, y);
    engine.Mouse(engine::kWmLButtonDown, x, y);
    engine.Mouse(engine::kWmLButtonUp, x, y);
}

void Press(host::EngineHost& engine, std::uint32_t vk) {
    engine.KeyDown(vk);
    engine.Char(vk);
    engine.KeyUp(vk);
}

// The game messages sent to the server from `from` on (what a frame tells the engine by itself is none).
std::string Sends(host::EngineHost& engine, std::size_t from) {
    std::string sends;
    for (std::size_t i = from; i < engine.Sent().size(); ++i)
        if (engine.Sent()[i].engineClass == 6) sends += " " + std::to_string(engine.Sent()[i].gameId);
    return sends;
}

// What a window's lists show of the character: the widget lines of the objects in their rows.
std::set<std::string> ShownRows(host::EngineHost& engine, const std::string& dialog) {
    std::set<std::string> rows;
    const screenlook::WidgetLook look = screenlook::LookAtWidgets(engine, true);
    for (const std::string& line : look.widgets) {
        if (line.rfind(dialog + ".", 0) != 0) continue;
        const std::string path = line.substr(0, line.find('\t'));
        const bool inList = path.find("Lstv") != std::string::npos || path.find("Lst") != std::string::npos;
        if (inList && line.find("slot=") != std::string::npos) rows.insert(line);
    }
    return rows;
}

// One probe: a dialog, the first of its buttons to press (none: the state as it stands, what the player typed
// in it), how the session ends.
struct Probe {
    std::string dialog;
    std::size_t fromButton = 0;
    End end = End::LogoutAndLogin;
    bool press = true;
    std::vector<std::string> alsoOpen = {}; // opened beside the dialog, none of them pressed
    // With no dialog: these opened together, as they stand (what the session's end closes of them sends nothing).
    std::vector<std::string> together = {};
};

// The windows that hide every other window shown while they are (the quit reminders): not opened with the others.
const std::set<std::string> kHidesTheOthers = {"DlgQuit_First", "DlgQuit_Common"};

struct Outcome {
    std::vector<std::string> findings;
    bool opened = false;
    std::size_t nextButton = 0; // 0: the probe came to its end
};

class Prober {
public:
    Prober(host::EngineHost& engine, const State& state, std::set<std::string> standing)
        : engine_(engine), state_(state), standing_(std::move(standing)) {}

    // In the child, without a probe: the windows that show after the session's end by themselves (a login's own).
    Outcome Control(End end) {
        Outcome out;
        const auto look = [&] {
            Frame();
            for (const std::string& name : ShownDialogs(engine_)) out.findings.push_back(name);
        };
        if (end == End::GangLeft) {
            Deliver(engine_, Make(engine_, {"554"}));
            look();
        } else {
            Deliver(engine_, Make(engine_, {"4"}));
            look();
            DeliverOtherLogin(engine_);
            look();
        }
        return out;
    }

    // In the child: runs the probe and tells its outcome.
    Outcome Run(const Probe& probe) {
        Outcome out;
        probe_ = &probe;
        out_ = &out;
        if (!probe.together.empty()) {
            for (const std::string& name : probe.together)
                if (!kHidesTheOthers.count(name) && !Shown(engine_, name))
                    engine_.Console().Execute("ShowDialog " + name);
            Frame();
            out.opened = true;
            EndSession(/*inBox=*/false);
            return out;
        }
        if (!Shown(engine_, probe.dialog)) {
            engine_.Console().Execute("ShowDialog " + probe.dialog);
            Frame();
        }
        if (!Shown(engine_, probe.dialog)) return out;
        for (const std::string& other : probe.alsoOpen) {
            engine_.Console().Execute("ShowDialog " + other);
            Frame();
            if (!Shown(engine_, other)) out.findings.push_back(other + " does not open");
        }
        out.opened = true;
        before_ = ShownRows(engine_, probe.dialog);
        // A window kept across the session is looked at as the state shows it: its buttons are pressed after.
        const std::vector<Button> buttons = kKeptAcrossLogout.count(probe.dialog) || !probe.press
                                                ? std::vector<Button>()
                                                : Buttons(engine_, probe.dialog);
        for (std::size_t i = probe.fromButton; i < buttons.size() && Shown(engine_, probe.dialog); ++i) {
            // A button an earlier one hid (another page, another tab) is left alone; one that moved is found.
            const std::vector<Button> now = Buttons(engine_, probe.dialog);
            const auto at =
                std::find_if(now.begin(), now.end(), [&](const Button& n) { return n.path == buttons[i].path; });
            if (at == now.end()) continue;
            const Button& b = *at;
            button_ = b.path;
            boxFrames_ = 0;
            engine_.SetFrameHook([this](std::uint64_t) { InBox(); });
            Click(engine_, b.x, b.y);
            Frame();
            engine_.SetFrameHook(nullptr);
            if (boxFrames_ > 0) {
                // The box's run ended the session; what came after is this probe's own, up to what its caller
                // sent once the run returned.
                if (boxFrames_ >= 2) boxSends_ = Sends(engine_, boxFrom_);
                if (!boxSends_.empty())
                    out.findings.push_back(probe.dialog + ": the box of " + b.path + ", after the " +
                                           EndName(probe.end) + ", sends" + boxSends_);
                if (engine_.QuitRequested())
                    out.findings.push_back(probe.dialog + ": the box of " + b.path + " still runs after the " +
                                           EndName(probe.end));
                out.nextButton = i + 1;
                return out;
            }
        }
        EndSession(/*inBox=*/false);
        return out;
    }

private:
    void Frame() {
        ownFrame_ = true;
        engine_.RunFrame();
        ownFrame_ = false;
    }

    // A nested frame: a modal box runs. Its first frame types a value, the next ends the session, the next
    // presses Enter, the next each of its buttons; after that the engine is asked to stop, which ends the loop.
    void InBox() {
        if (ownFrame_ && engine_.FrameDepth() == 1) return;
        ++boxFrames_;
        switch (boxFrames_) {
            case 1:
                boxName_ = ModalName();
                for (char c : std::string("12")) engine_.Char(static_cast<std::uint32_t>(c));
                return;
            case 2:
                EndSession(/*inBox=*/true);
                boxFrom_ = engine_.Sent().size(); // what the login itself asks is no answer of the box
                return;
            case 3:
                Press(engine_, platform::VK_RETURN);
                return;
            case 4:
                for (const Button& b : Buttons(engine_, "modal")) Click(engine_, b.x, b.y);
                return;
            default:
                engine_.RequestQuit("");
                return;
        }
    }

    std::string ModalName() {
        const std::vector<Button> buttons = Buttons(engine_, "modal");
        return buttons.empty() ? std::string("a box") : buttons[0].path.substr(0, buttons[0].path.find('.'));
    }

    // Ends the session as the probe says and looks at what is left: after each message the windows still shown
    // and what Enter and their buttons send.
    void EndSession(bool inBox) {
        const std::string where = inBox ? " (a box of " + button_ + " open)" : "";
        if (probe_->end == End::GangLeft) {
            Deliver(engine_, Make(engine_, {"554"}));
            if (!inBox) Look("the gang left" + where);
            return;
        }
        const std::string closedSends = ClosedBySessionEnd([&] { Deliver(engine_, Make(engine_, {"4"})); });
        if (!closedSends.empty())
            out_->findings.push_back(probe_->dialog + ": the logout" + where + " closes windows that send" +
                                     closedSends);
        if (inBox) {
            DeliverOtherLogin(engine_);
            return;
        }
        Look("the logout" + where);
        DeliverOtherLogin(engine_);
        Look("another login" + where);
    }

    // What is sent while the session's end closes what the character left open (between the module's lines that
    // begin and end it): a window closed for no one sends nothing. The windows' own steps of the message come first.
    std::string ClosedBySessionEnd(const std::function<void()>& deliver) {
        std::string sends;
        engine_.SetSentObserver([&](const host::SentMessage& sent) {
            if (sent.engineClass != 6) return;
            const std::vector<std::string> log = engine_.LogLines();
            for (auto line = log.rbegin(); line != log.rend(); ++line) {
                if (line->rfind("The session has ended", 0) == 0) return;
                if (line->rfind("The session ends", 0) == 0) {
                    sends += " " + std::to_string(sent.gameId);
                    return;
                }
            }
        });
        deliver();
        engine_.SetSentObserver(nullptr);
        return sends;
    }

    void Look(const std::string& after) {
        Frame();
        const std::set<std::string> shown = ShownDialogs(engine_);
        std::vector<std::string> pressed;
        std::vector<std::string> left;
        for (const std::string& name : shown) {
            if (standing_.count(name)) continue;
            // The gang left ends its boxes and its windows; the rest stays, and what the state opened is pressed.
            if (probe_->end == End::GangLeft && !IsBox(name) && !ClosesWithTheGang(name)) {
                if (std::find(state_.open.begin(), state_.open.end(), name) != state_.open.end())
                    pressed.push_back(name);
                continue;
            }
            if (kKeptAcrossLogout.count(name) && probe_->end == End::LogoutAndLogin) {
                for (const std::string& row : ShownRows(engine_, name))
                    if (before_.count(row))
                        out_->findings.push_back(probe_->dialog + ": after " + after + " " + name + " still lists " +
                                                 row.substr(0, 200));
                continue;
            }
            left.push_back(name);
            out_->findings.push_back(probe_->dialog + ": after " + after + " " + name + " is still shown");
        }
        const std::size_t from = engine_.Sent().size();
        Press(engine_, platform::VK_RETURN);
        Frame();
        std::string sends = Sends(engine_, from);
        if (!sends.empty()) out_->findings.push_back(probe_->dialog + ": after " + after + " Enter sends" + sends);
        // A press that runs a box now is a finding of its own; the box's loop is ended by asking the engine to stop.
        bool boxRan = false;
        engine_.SetFrameHook([&](std::uint64_t) {
            if (ownFrame_ && engine_.FrameDepth() == 1) return;
            boxRan = true;
            engine_.RequestQuit("");
        });
        left.insert(left.end(), pressed.begin(), pressed.end());
        for (const std::string& name : left) {
            for (const Button& b : Buttons(engine_, name)) {
                if (kWithoutAGang.count(b.path)) continue;
                const std::size_t at = engine_.Sent().size();
                boxRan = false;
                Click(engine_, b.x, b.y);
                if (boxRan)
                    out_->findings.push_back(probe_->dialog + ": after " + after + " " + b.path + " runs a box");
                Frame();
                sends = Sends(engine_, at);
                if (!sends.empty())
                    out_->findings.push_back(probe_->dialog + ": after " + after + " " + b.path + " sends" + sends);
                if (engine_.QuitRequested()) break;
            }
            if (engine_.QuitRequested()) break;
        }
        engine_.SetFrameHook(nullptr);
    }

    host::EngineHost& engine_;
    const State& state_;
    std::set<std::string> standing_;
    const Probe* probe_ = nullptr;
    Outcome* out_ = nullptr;
    std::set<std::string> before_;
    std::string button_;
    std::string boxName_;
    int boxFrames_ = 0;
    bool ownFrame_ = false;
    std::size_t boxFrom_ = 0;
    std::string boxSends_;
};

// Runs each probe in a child forked from the state; the child tells its outcome over a pipe.
class Sweeper {
public:
    explicit Sweeper(const State& state) : state_(state) {}

    void SweepFrom(host::EngineHost& engine) {
        engine.SetSentObserver(nullptr);
        engine.DeliverQueued();
        engine.WaitForWebAnswers(10000);
        engine.Framebuffer().SetThreads(1);
        engine.RunFrame();
        if (state_.loginAgain) {
            const std::vector<std::string> login = ScenarioLogin(state_);
            if (login.empty()) problems.push_back("the scenario sends no login");
            Deliver(engine, Make(engine, login));
            engine.RunFrame();
        }
        // What the state shows beside the dialogs it opened is the world's standing HUD.
        std::set<std::string> standing = ShownDialogs(engine);
        for (const char* open : state_.open) {
            if (!standing.erase(open)) problems.push_back(std::string("the state does not show ") + open);
        }
        std::vector<std::string> dialogs(state_.open.begin(), state_.open.end());
        if (state_.everyDialog) {
            std::string answer;
            if (!engine.AskHud("dialogs", answer)) problems.push_back("no dialogs: " + answer);
            for (const std::string& name : Lines(answer))
                if (!standing.count(name) && std::find(dialogs.begin(), dialogs.end(), name) == dialogs.end())
                    dialogs.push_back(name);
        }
        std::vector<End> ends = {End::LogoutAndLogin};
        if (state_.gang) ends.push_back(End::GangLeft);
        // What shows after the session's end without a probe (the windows a login shows itself) counts as the
        // world's too; what the state opened does not.
        std::map<End, std::set<std::string>> standingAfter;
        for (End end : ends) {
            standingAfter[end] = standing;
            for (const std::string& name : RunChild(engine, standing, Probe{std::string(), 0, end, true, {}}).findings)
                standingAfter[end].insert(name);
            for (const char* open : state_.open) standingAfter[end].erase(open);
        }
        if (state_.everyGangWindow) {
            // The gang left with every gang window open beside the state's: all close, and what stays sends nothing.
            std::string answer;
            engine.AskHud("dialogs", answer);
            Probe all{state_.open.front(), 0, End::GangLeft, false};
            for (const std::string& name : Lines(answer))
                if (ClosesWithTheGang(name)) all.alsoOpen.push_back(name);
            const Outcome outcome = RunChild(engine, standingAfter[End::GangLeft], all);
            ++children;
            if (all.alsoOpen.size() < 10)
                problems.push_back("only " + std::to_string(all.alsoOpen.size()) + " gang windows");
            findings.insert(findings.end(), outcome.findings.begin(), outcome.findings.end());
        }
        if (state_.everyDialog) {
            // Every dialog open at once, none of its buttons pressed, when the session ends.
            Probe together{"every dialog", 0, End::LogoutAndLogin, false, {}, dialogs};
            const Outcome outcome = RunChild(engine, standingAfter[End::LogoutAndLogin], together);
            ++children;
            findings.insert(findings.end(), outcome.findings.begin(), outcome.findings.end());
        }
        for (const std::string& dialog : dialogs) {
            // The gang left ends only the gang's windows.
            const bool gangs = std::find(state_.open.begin(), state_.open.end(), dialog) != state_.open.end() ||
                               dialog.find("Gang") != std::string::npos;
            const bool open = std::find(state_.open.begin(), state_.open.end(), dialog) != state_.open.end();
            for (End end : ends) {
                if (end == End::GangLeft && !gangs) continue;
                // A window the state has open is first looked at as it stands.
                if (open) {
                    const Outcome outcome = RunChild(engine, standingAfter[end], Probe{dialog, 0, end, false, {}});
                    ++children;
                    findings.insert(findings.end(), outcome.findings.begin(), outcome.findings.end());
                }
                Probe probe{dialog, 0, end, true, {}};
                for (int runs = 0; runs < 100; ++runs) {
                    const Outcome outcome = RunChild(engine, standingAfter[end], probe);
                    ++children;
                    if (outcome.opened && probe.fromButton == 0) ++opened;
                    findings.insert(findings.end(), outcome.findings.begin(), outcome.findings.end());
                    if (outcome.nextButton == 0) break;
                    probe.fromButton = outcome.nextButton;
                }
            }
        }
    }

    std::vector<std::string> findings, problems;
    int children = 0, opened = 0;

private:
    Outcome RunChild(host::EngineHost& engine, const std::set<std::string>& standing, const Probe& probe) {
        Outcome outcome;
        int fds[2];
        if (::pipe(fds) != 0) {
            problems.push_back("no pipe");
            return outcome;
        }
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child < 0) {
            problems.push_back("no child");
            ::close(fds[0]);
            ::close(fds[1]);
            return outcome;
        }
        if (child == 0) {
            ::close(fds[0]);
            Prober prober(engine, state_, standing);
            const Outcome out =
                probe.dialog.empty() && probe.together.empty() ? prober.Control(probe.end) : prober.Run(probe);
            std::string report = std::string(out.opened ? "o" : "-") + std::to_string(out.nextButton) + "\n";
            for (const std::string& f : out.findings) report += f + "\n";
            for (std::size_t done = 0; done < report.size();) {
                const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
            // The HUD goes with the shell: what it frees must not be named by what is left (a sanitizer report
            // ends the child with a failure).
            engine.Shutdown();
            ::_exit(0);
        }
        ::close(fds[1]);
        std::string data;
        bool hung = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            pollfd pfd{fds[0], POLLIN, 0};
            const int ready = ::poll(&pfd, 1, 1000);
            if (ready > 0) {
                char buffer[4096];
                const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
                if (n <= 0) break;
                data.append(buffer, static_cast<std::size_t>(n));
            } else if (std::chrono::steady_clock::now() > deadline) {
                hung = true;
                ::kill(child, SIGKILL);
                break;
            }
        }
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::vector<std::string> lines = Lines(data);
        if (hung || lines.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            outcome.findings.push_back(
                probe.dialog + " from button " + std::to_string(probe.fromButton) + ": the client " +
                (hung ? "made no progress for half a minute" : "died (status " + std::to_string(status) + ")"));
            return outcome;
        }
        outcome.opened = lines[0][0] == 'o';
        outcome.nextButton = static_cast<std::size_t>(std::strtoul(lines[0].c_str() + 1, nullptr, 10));
        outcome.findings.assign(lines.begin() + 1, lines.end());
        return outcome;
    }

    const State& state_;
};

// The login road into the world, ahead of the scenario's first frame: the level is loaded and the world screen
// shown (114, 117), as after a character was picked.
const char* const kLoginRoad = "at 1 game 114 u32:101\nat 1 world enter\nat 1 game 117\n";

std::string ScenarioText(const State& state) {
    std::ifstream in(kScenarioFolder / (std::string(state.scenario) + ".txt"), std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    return whole.str();
}

// The scenario's login (3), sent once more.
std::vector<std::string> ScenarioLogin(const State& state) {
    for (const std::string& line : Lines(ScenarioText(state))) {
        std::istringstream in(line);
        std::string verb, at, action, id;
        in >> verb >> at >> action >> id;
        if (verb != "at" || action != "game" || id != "3") continue;
        std::vector<std::string> words = {id};
        for (std::string word; in >> word;) words.push_back(word);
        return words;
    }
    return {};
}

std::string StateScenario(const State& state) {
    std::string text = "frames " + std::to_string(state.lastFrame + 1) + "\n";
    if (state.loginRoad) text += kLoginRoad;
    for (const std::string& line : Lines(ScenarioText(state))) {
        std::istringstream words(line);
        std::string verb, at, action;
        words >> verb >> at >> action;
        if (verb == "frames" || action == "screenshot" || action == "expect") continue;
        if (state.loginRoad && verb == "startup" && at == "connect_to_server") continue;
        if (verb == "at" && std::strtoul(at.c_str(), nullptr, 10) > state.lastFrame) continue;
        text += line + "\n";
    }
    return text;
}

void PrintTo(const State& state, std::ostream* out) {
    *out << state.name;
}

class LogoutSweep : public testing::TestWithParam<State> {};

TEST_P(LogoutSweep, NothingOfTheCharacterOutlivesItsSession) {
    const State& state = GetParam();
    const std::string file = std::string("logout-") + state.name + ".txt";
    Sweeper sweeper(state);
    const auto start = std::chrono::steady_clock::now();
    {
        visual::ScenarioRun run;
        run.WriteClientFile("scenarios/" + file, StateScenario(state));
        run.SetAfterFrames([&](host::EngineHost& engine) { sweeper.SweepFrom(engine); });
        std::string error;
        ASSERT_TRUE(run.Run(file, &error)) << error;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cerr << state.name << ": " << sweeper.opened << " dialogs opened, " << sweeper.children << " probes, "
              << seconds << " s\n";
    EXPECT_GE(sweeper.opened, static_cast<int>(state.open.size()));
    for (const std::string& problem : sweeper.problems) ADD_FAILURE() << state.name << ": " << problem;
    for (const std::string& finding : sweeper.findings) ADD_FAILURE() << state.name << ": " << finding;
}

std::string StateName(const testing::TestParamInfo<State>& info) {
    return info.param.name;
}

// A suite a state, so that the states run side by side.
INSTANTIATE_TEST_SUITE_P(GangStorage, LogoutSweep, testing::Values(kGangStorage), StateName);
INSTANTIATE_TEST_SUITE_P(ClanPage, LogoutSweep, testing::Values(kClanPage), StateName);
INSTANTIATE_TEST_SUITE_P(GangPage, LogoutSweep, testing::Values(kGangPage), StateName);
INSTANTIATE_TEST_SUITE_P(GoldTrade, LogoutSweep, testing::Values(kGoldTrade), StateName);
INSTANTIATE_TEST_SUITE_P(Consignment, LogoutSweep, testing::Values(kConsignment), StateName);
INSTANTIATE_TEST_SUITE_P(Mall, LogoutSweep, testing::Values(kMall), StateName);
INSTANTIATE_TEST_SUITE_P(PrivateChatByLogin, LogoutSweep, testing::Values(kPrivateChatByLogin), StateName);
INSTANTIATE_TEST_SUITE_P(NpcShopLoginAgain, LogoutSweep, testing::Values(kNpcShopLoginAgain), StateName);

} // namespace logoutsweep
