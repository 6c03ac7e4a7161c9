#include "host/SampleServer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "host/EngineStringTable.h"

namespace host {

namespace {

constexpr std::uint32_t kClassToServer = 6;

// Game message ids of the login road.
enum : std::uint32_t {
    kAccountLogin = 1,
    kPlayerLogin = 3,
    kLoadAccountProfile = 7,
    kConnect = 8,
    kConnectState = 17,
    kAuthFailed = 20,
    kLineList = 29,
    kCharacterList = 89,
    kPick = 90,
    kPickFailed = 91,
    kWorldEnterConfirm = 104,
    kCharacterData = 109,
    kCharacterDataInit = 110,
    kWorldPreLoading = 114,
    kIntoWorld = 117,
    kCreate = 124,
    kCreateSuccess = 125,
    kCreateFailed = 126,
    kSelect = 142,
    kRequestLogout = 98,
    kCancelLogout = 99,
    kCancelLogoutConfirm = 108,
    kLogoutConfirm = 105,
    kLogoutNotify = 106,
    kQuitReminder = 363,
    kQuitQuestion = 366,
    kServerLogout = 26,
    kReturnToCharSel = 27,
    kReturnToLogin = 28,
    kPlayerLogout = 4,
    kGuiControl = 213,
    kItemInstanceUpdate = 258,
    kItemContainerUpdate = 259,
    kItemMove = 261,
    kWorldLoading = 115,
    kWorldPostLoading = 116,
    kClearBuffs = 343,
    kTradeFinish = 393,
    kPartnerModel = 640,
    kCreatePreview = 134,
    kCreatePreviewRefresh = 135,
    kSalaryRequest = 753,
    kSalaryAnswer = 755,
    kClosePlayersRequest = 756,
    kClosePlayersNotify = 757,
    kMailShow = 521,
    kMailOperate = 612,
    kMailListInit = 614,
    kMailOperateResponse = 617,
    kChatOnWorldEnter = 294,
    kChatLine = 299,
    kSendChat = 301,
    kObjectAdd = 675,
    kCharacterUpdate = 776,
};

constexpr std::uint32_t kWrongAccountOrPassword = 3;
constexpr std::uint64_t kMailBoxWindow = 0x800000; // the mail box's bit of the GUI-control request
constexpr std::uint32_t kGuiOpen = 1;
constexpr std::uint32_t kMailOpen = 2; // the mail operation that opens a mail
constexpr std::uint32_t kMailOperationDone = 1;
// The mail list (614): [u8 unread][u16 n], then 8 fields a mail: key, sender, title, box, sender kind,
// state (0 unread, 1 read, 2 unpaid), flags, lifetime.
constexpr std::size_t kMailListFirst = 4, kMailFields = 8, kMailStateField = 5;
constexpr std::uint32_t kLoginUnknown = 33;
constexpr std::uint32_t kPickInvalid = 3;
constexpr std::uint32_t kCreateInvalid = 0, kCreateExists = 1, kCreateServerError = 5;
constexpr std::uint32_t kAttributeProfession = 20, kAttributeSex = 21, kAttributeLevel = 34;
constexpr std::size_t kRecordAttributes = 35;
constexpr std::size_t kCreateRecordBytes = 60, kCreateNameAt = 24;

// A reader over what the client sent, after the class and the game message id.
struct Payload {
    explicit Payload(const SentMessage& sent) : reader(NewMessageReader(sent.bytes.data(), sent.bits)) {
        reader->TakeBits(32);
        reader->TakeBits(32);
    }
    ~Payload() { reader->Release(); }
    Payload(const Payload&) = delete;
    Payload& operator=(const Payload&) = delete;

    std::string EngineString() {
        const engine::HSTRING h = reader->TakeEngineString();
        std::string text;
        EngineStringTable::Instance().Lookup(h, &text);
        if (h) EngineStringTable::Instance().Release(h);
        return text;
    }
    engine::MessageReader* reader;
};

std::string U(const char* kind, std::uint64_t value) {
    return std::string(kind) + ":" + std::to_string(value);
}

// The value of a key of an item field ("item:id=20201,count=5"); 0 when absent or not a number.
std::uint32_t ItemValue(const std::string& field, const std::string& key) {
    const std::string spec = field.compare(0, 5, "item:") == 0 ? field.substr(5) : field;
    std::size_t at = 0;
    while (at < spec.size()) {
        std::size_t end = spec.find(',', at);
        if (end == std::string::npos) end = spec.size();
        const std::string pair = spec.substr(at, end - at);
        if (pair.compare(0, key.size() + 1, key + "=") == 0)
            return std::uint32_t(std::strtoul(pair.c_str() + key.size() + 1, nullptr, 10));
        at = end + 1;
    }
    return 0;
}

// The item field with the key's value replaced (added when absent).
std::string WithItemValue(const std::string& field, const std::string& key, std::uint32_t value) {
    std::string out = "item:";
    bool set = false;
    const std::string spec = field.substr(5);
    std::size_t at = 0;
    while (at < spec.size()) {
        std::size_t end = spec.find(',', at);
        if (end == std::string::npos) end = spec.size();
        std::string pair = spec.substr(at, end - at);
        if (pair.compare(0, key.size() + 1, key + "=") == 0) {
            pair = key + "=" + std::to_string(value);
            set = true;
        }
        if (out.size() > 5) out += ",";
        out += pair;
        at = end + 1;
    }
    if (!set) out += (out.size() > 5 ? "," : "") + key + "=" + std::to_string(value);
    return out;
}

const char* const kEmptySlot = "item:id=0";

std::string Coordinate(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

} // namespace

SampleServer::SampleServer(SampleServerData data) : data_(std::move(data)) {}

void SampleServer::Attach(EngineHost& host) {
    log_ = [&host](const std::string& line) { host.Log(line); };
    host.SetSentObserver([this](const SentMessage& sent) { OnSent(sent); });
    host.SetFrameHook([this, &host](std::uint64_t frame) {
        for (const Scenario::Action& action : TakeDue(frame)) Scenario::Run(host, action);
    });
}

void SampleServer::Log(const std::string& line) const {
    if (log_) log_("Sample server: " + line);
}

void SampleServer::Later(std::uint64_t frame, std::vector<std::string> words) {
    Scenario::Action action;
    action.verb = words.front();
    action.words.assign(words.begin() + 1, words.end());
    due_.emplace(frame, std::move(action));
}

std::vector<Scenario::Action> SampleServer::TakeDue(std::uint64_t frame) {
    std::vector<Scenario::Action> actions;
    const auto end = due_.upper_bound(frame);
    for (auto it = due_.begin(); it != end; ++it) actions.push_back(it->second);
    due_.erase(due_.begin(), end);
    return actions;
}

void SampleServer::OnSent(const SentMessage& sent) {
    if (sent.engineClass != kClassToServer) return;
    switch (sent.gameId) {
    case kConnect: Connect(sent); break;
    case kSelect: Select(sent); break;
    case kPick: Pick(sent); break;
    case kChatOnWorldEnter: EnterWorld(sent); break;
    case kCreate: Create(sent); break;
    case kSendChat: Chat(sent); break;
    case kRequestLogout: Logout(sent); break;
    case kCancelLogout: CancelLogout(sent); break;
    case kQuitQuestion: QuitQuestion(sent); break;
    case kReturnToCharSel: ReturnToCharacterSelection(sent); break;
    case kReturnToLogin: ReturnToLogin(sent); break;
    case kServerLogout: Log("the player left the game"); break;
    case kGuiControl: GuiControl(sent); break;
    case kMailOperate: MailOperation(sent); break;
    case kItemMove: ItemMove(sent); break;
    case kWorldLoading:
    case kWorldPostLoading:
    case kClearBuffs:
    case kTradeFinish:
    case kPartnerModel:
    case kCreatePreview:
    case kCreatePreviewRefresh:
        // Notices the server takes without an answer: the partner's model the data layer answers, and the
        // creation's look choices, which the client shows on its own figure.
        break;
    case kSalaryRequest: Salary(sent); break;
    case kClosePlayersRequest:
        // No other player stands in the sample world: the list of players around is empty.
        if (inWorld_) Later(sent.frame + 1, {"game", std::to_string(kClosePlayersNotify), U("u32", 0)});
        break;
    default: {
        // The world file's answers, in the world; else said once per message, so that a person can tell what
        // the sample world leaves unanswered.
        bool answered = false;
        for (const auto& answer : data_.answers) {
            if (answer.to != sent.gameId || !inWorld_) continue;
            Later(sent.frame + 1, answer.words);
            answered = true;
        }
        if (!answered && unanswered_.insert(sent.gameId).second)
            Log("no answer to message " + std::to_string(sent.gameId));
        break;
    }
    }
}

const SampleServerData::Character* SampleServer::OwnCharacter(std::uint32_t id) const {
    const SampleServerData::Character* c = data_.FindCharacter(id);
    return c && !account_.empty() && c->account == account_ ? c : nullptr;
}

std::vector<std::string> SampleServer::CharacterList() const {
    std::vector<std::string> words = {"game", std::to_string(kCharacterList),
                                      U("u16", data_.CountCharacters(account_))};
    for (const auto& c : data_.characters) {
        if (c.account != account_) continue;
        for (std::string field : {U("u32", c.id), "str:" + c.name, U("u32", c.profession), U("u32", c.level),
                                  U("u32", c.map), U("u32", 0)})
            words.push_back(std::move(field));
    }
    return words;
}

// The local character record as the data layer reads it: the attribute count, the attributes (id,
// profession, sex, level; the others 0), the name and three empty texts.
std::vector<std::string> SampleServer::CharacterRecord(const SampleServerData::Character& c) const {
    std::vector<std::string> fields = {U("u16", kRecordAttributes)};
    for (std::size_t i = 0; i < kRecordAttributes; ++i) {
        std::uint32_t value = 0;
        if (i == 0) value = c.id;
        if (i == kAttributeProfession) value = c.profession;
        if (i == kAttributeSex) value = 1;
        if (i == kAttributeLevel) value = c.level;
        fields.push_back(U("u32", value));
    }
    for (std::string text : {"str:" + c.name, std::string("str:"), std::string("str:"), std::string("str:")})
        fields.push_back(std::move(text));
    return fields;
}

void SampleServer::Connect(const SentMessage& sent) {
    // A new connection: nothing of the last session carries over, neither its account nor its world nor
    // what was still due to it (a logout's confirmation among them).
    due_.clear();
    account_.clear();
    picked_ = 0;
    inWorld_ = false;
    containers_.clear();
    Payload p(sent);
    const std::uint32_t type = p.reader->TakeBits(32);
    p.EngineString(); // the address and the port of the server list's entry
    p.EngineString();
    const std::string account = p.EngineString();
    const std::string password = p.EngineString();
    const std::uint64_t next = sent.frame + 1;
    if (p.reader->Overrun()) {
        Log("a cut connect request is not answered");
        return;
    }
    Later(next, {"game", std::to_string(kConnectState), U("u32", 0), U("u32", 0)});
    if (type != 0) {
        Log("only the plain login (type 0) is served, not type " + std::to_string(type));
        Later(next, {"game", std::to_string(kAuthFailed), U("u32", kLoginUnknown), U("u32", 0)});
        return;
    }
    const SampleServerData::Account* known = data_.FindAccount(account);
    if (!known || known->password != password) {
        // The password itself is never logged.
        Log("login of account \"" + (SampleServerData::IsCharacterName(account) ? account : "?") +
            "\" refused: wrong account or password");
        Later(next, {"game", std::to_string(kAuthFailed), U("u32", kWrongAccountOrPassword), U("u32", 0)});
        return;
    }
    account_ = known->name;
    Log("account " + account_ + " logged in");
    Later(next, {"game", std::to_string(kConnectState), U("u32", 1), U("u32", 0)});
    Later(next, {"game", std::to_string(kAccountLogin), "str:" + account_});
    Later(next, {"game", std::to_string(kLoadAccountProfile)});
    std::vector<std::string> lines = {"game", std::to_string(kLineList), U("u32", data_.currentLine),
                                      U("u16", data_.lines.size())};
    for (const auto& line : data_.lines)
        for (std::string field : {U("u32", line.id), U("u32", line.state), U("u8", line.open ? 1 : 0)})
            lines.push_back(std::move(field));
    Later(next, std::move(lines));
    Later(next, CharacterList());
}

void SampleServer::Select(const SentMessage& sent) {
    Payload p(sent);
    const std::uint32_t id = p.reader->TakeBits(32);
    const SampleServerData::Character* c = p.reader->Overrun() ? nullptr : OwnCharacter(id);
    if (!c) {
        Log("selection of character " + std::to_string(id) + " not answered: not a character of the account");
        return;
    }
    std::vector<std::string> words = {"game", std::to_string(kCharacterData)};
    for (std::string field : CharacterRecord(*c)) words.push_back(std::move(field));
    Later(sent.frame + 1, std::move(words));
}

void SampleServer::Pick(const SentMessage& sent) {
    // A pick is made at the character selection: any logout still counting down is over.
    DropPendingLogout();
    Payload p(sent);
    p.reader->TakeBits(32); // the line
    const std::uint32_t id = p.reader->TakeBits(32);
    const SampleServerData::Character* c = p.reader->Overrun() ? nullptr : OwnCharacter(id);
    if (!c) {
        Log("pick of character " + std::to_string(id) + " refused: not a character of the account");
        Later(sent.frame + 1, {"game", std::to_string(kPickFailed), U("u32", kPickInvalid)});
        return;
    }
    picked_ = c->id;
    inWorld_ = false; // until the picked character enters
    Log("character " + c->name + " picked");
    Later(sent.frame + 1, {"game", std::to_string(kWorldEnterConfirm)});
}

void SampleServer::EnterWorld(const SentMessage& sent) {
    const SampleServerData::Character* c = OwnCharacter(picked_);
    if (!c) return;
    const std::uint64_t at = sent.frame + 1;
    Later(at, {"game", std::to_string(kWorldPreLoading), U("u32", c->map)});
    Later(at + 2, {"world", "progress", "50"});
    Later(at + 3, {"world", "enter"});
    // The engine's local player object where the world file places the player: the follow camera circles
    // it, and the mini map shows where it stands.
    if (data_.player.placed)
        Later(at + 3, {"player", Coordinate(data_.player.x), Coordinate(data_.player.y), Coordinate(data_.player.z)});
    Later(at + 4, {"game", std::to_string(kIntoWorld)});
    // The login carries the character's record, its level among it: what the client sets up on the login
    // (the chat input's channels among it) knows the character from the first.
    std::vector<std::string> login = {"game", std::to_string(kPlayerLogin)};
    for (std::string field : CharacterRecord(*c)) login.push_back(std::move(field));
    Later(at + 5, std::move(login));
    std::vector<std::string> update = {"game", std::to_string(kCharacterUpdate), ""};
    std::size_t count = 0;
    bool level = false, profession = false;
    for (const auto& a : data_.attributes) {
        update.push_back(U("u16", a.index));
        update.push_back(U("u32", a.value));
        level = level || a.index == kAttributeLevel;
        profession = profession || a.index == kAttributeProfession;
        ++count;
    }
    // The character's own: its level and its profession (the property window's caption names it).
    if (!level) {
        update.push_back(U("u16", kAttributeLevel));
        update.push_back(U("u32", c->level));
        ++count;
    }
    if (!profession) {
        update.push_back(U("u16", kAttributeProfession));
        update.push_back(U("u32", c->profession));
        ++count;
    }
    update[2] = U("u16", count);
    Later(at + 5, std::move(update));
    Later(at + 6, {"game", std::to_string(kCharacterData)});
    Later(at + 6, {"game", std::to_string(kCharacterDataInit)});
    for (std::size_t n = 0; n < data_.objects.size(); ++n) {
        const auto& o = data_.objects[n];
        const std::string name = ObjectName(n);
        Later(at + 7, {"object", name, "at", Coordinate(o.x), Coordinate(o.y), Coordinate(o.z)});
        Later(at + 7, {"object", name, "flags", "0", "1"}); // shown
        Later(at + 7, {"game", std::to_string(kObjectAdd), U("u64", ObjectId(n)), "obj:" + name, U("u32", 4),
                       U("u8", 1), U("u32", o.templateId), U("u8", o.kind), U("u32", 0), U("u8", 0),
                       U("u32", o.level), U("u32", o.hp), U("u32", o.maxHp), U("u64", 0), "str:" + o.name, "str:"});
    }
    // Then what the world tells the player: the bag, the missions, the friends, the mail ...
    containers_.clear();
    for (const auto& message : data_.messages) {
        Later(at + 8, message.size() > 1 && message[1] == std::to_string(kMailListInit) ? WithOpenedMailsRead(message)
                                                                                        : message);
        // The containers it fills, kept to answer the player's moves: "game 259 u32:C u16:N item:... x N".
        if (message.size() < 4 || message[1] != std::to_string(kItemContainerUpdate) ||
            message[2].compare(0, 4, "u32:") != 0)
            continue;
        std::vector<std::string>& slots = containers_[std::uint32_t(std::strtoul(message[2].c_str() + 4, nullptr, 10))];
        slots.clear();
        for (std::size_t i = 4; i < message.size(); ++i)
            if (message[i].compare(0, 5, "item:") == 0)
                slots.push_back(ItemValue(message[i], "id") ? message[i] : std::string(kEmptySlot));
    }
    inWorld_ = true;
    Log("character " + c->name + " enters the world");
}

void SampleServer::Chat(const SentMessage& sent) {
    const SampleServerData::Character* c = inWorld_ ? OwnCharacter(picked_) : nullptr;
    if (!c) return;
    Payload p(sent);
    const std::uint32_t channel = p.reader->TakeBits(32);
    const std::string markup = p.EngineString();
    const std::string target = p.EngineString();
    if (p.reader->Overrun() || markup.empty()) return;
    // The line goes back to its channel as everyone on it gets it, from the player: the texts are read
    // into buffers of the one size the line gives.
    const std::size_t buffer = std::max({markup.size(), c->name.size(), target.size()}) + 1;
    Later(sent.frame + 1, {"game", std::to_string(kChatLine), U("u32", channel), U("u32", c->id), U("u32", buffer),
                           "str:" + markup, U("u32", 0), U("u32", 0), U("u32", 0), U("u32", 0), "str:" + c->name,
                           "str:" + target});
}

void SampleServer::QuitQuestion(const SentMessage& sent) {
    if (!inWorld_) return;
    Payload p(sent);
    p.reader->TakeBits(32); // the player
    const std::uint32_t kind = p.reader->TakeBits(32);
    if (p.reader->Overrun()) {
        Log("a cut quit question is not answered");
        return;
    }
    // The quit reminder with nothing more to offer, to the desktop (kind 1) or back to the character
    // selection (kind 0).
    const bool desktop = kind == 1;
    Later(sent.frame + 1, {"game", std::to_string(kQuitReminder), U("u8", 1), U("bits1", desktop ? 1 : 0)});
    Log(desktop ? "the player is asked before quitting" : "the player is asked before returning to the characters");
}

void SampleServer::Salary(const SentMessage& sent) {
    if (!inWorld_ || data_.salary.empty()) {
        if (unanswered_.insert(sent.gameId).second) Log("no answer to message " + std::to_string(sent.gameId));
        return;
    }
    Payload p(sent);
    const std::uint32_t open = p.reader->TakeBits(1);
    if (p.reader->Overrun()) {
        Log("a cut salary request is not answered");
        return;
    }
    // The figures with the request's open flag: the mini map's salary button (1) opens the salary dialog,
    // the quit reminder (0) only reads them.
    std::vector<std::string> words = {"game", std::to_string(kSalaryAnswer), U("bits1", open)};
    words.insert(words.end(), data_.salary.begin(), data_.salary.end());
    Later(sent.frame + 1, std::move(words));
}

void SampleServer::ReturnToCharacterSelection(const SentMessage& sent) {
    DropPendingLogout();
    if (!inWorld_) return;
    // Out of the world, back to the account's characters: the character logs out of the world first.
    inWorld_ = false;
    Later(sent.frame + 1, {"game", std::to_string(kPlayerLogout)});
    Later(sent.frame + 1, {"game", std::to_string(kReturnToCharSel)});
    Log("the player returns to the character selection");
}

void SampleServer::ReturnToLogin(const SentMessage& sent) {
    // The session ends (a character in the world logs out of it first); the login screen comes back.
    DropPendingLogout();
    if (inWorld_) Later(sent.frame + 1, {"game", std::to_string(kPlayerLogout)});
    inWorld_ = false;
    account_.clear();
    picked_ = 0;
    Later(sent.frame + 1, {"game", std::to_string(kReturnToLogin)});
    Log("the player returns to the login");
}

bool SampleServer::DropPendingLogout() {
    bool pending = false;
    for (auto it = due_.begin(); it != due_.end();) {
        const Scenario::Action& a = it->second;
        if (a.verb == "game" && !a.words.empty() && a.words[0] == std::to_string(kLogoutConfirm)) {
            it = due_.erase(it);
            pending = true;
        } else {
            ++it;
        }
    }
    return pending;
}

bool SampleServer::LogoutPending() const {
    for (const auto& entry : due_)
        if (entry.second.verb == "game" && !entry.second.words.empty() &&
            entry.second.words[0] == std::to_string(kLogoutConfirm))
            return true;
    return false;
}

void SampleServer::Logout(const SentMessage& sent) {
    if (!inWorld_) return;
    if (LogoutPending()) {
        // One count-down at a time: a request repeated while it runs changes nothing.
        Log("logout already counting down");
        return;
    }
    // The logout count-down, then the confirmation, after which the client stops.
    Later(sent.frame + 1, {"game", std::to_string(kLogoutNotify), U("u32", kLogoutSeconds)});
    Later(sent.frame + 1 + kLogoutFrames, {"game", std::to_string(kLogoutConfirm)});
    Log("logout in " + std::to_string(kLogoutSeconds) + " second(s)");
}

void SampleServer::CancelLogout(const SentMessage& sent) {
    // The player took it back during the count-down (the box's cancel, Escape): no confirmation comes.
    if (!DropPendingLogout()) return;
    Later(sent.frame + 1, {"game", std::to_string(kCancelLogoutConfirm)});
    Log("logout cancelled");
}

void SampleServer::GuiControl(const SentMessage& sent) {
    if (!inWorld_) return;
    Payload p(sent);
    const std::uint64_t window = p.reader->TakeBits64(64);
    const std::uint32_t value = p.reader->TakeBits(8);
    if (p.reader->Overrun()) {
        Log("a cut GUI-control request is not answered");
        return;
    }
    // Value 2 only tells that a window closed. Of the windows the server opens, the sample world opens
    // the mail box (its mails came on entering the world).
    if (value != kGuiOpen) return;
    if (window == kMailBoxWindow) {
        Later(sent.frame + 1, {"game", std::to_string(kMailShow)});
        Log("the mail box opens");
        return;
    }
    if (unansweredWindows_.insert(window).second) {
        char hex[24];
        std::snprintf(hex, sizeof hex, "0x%llx", static_cast<unsigned long long>(window));
        Log(std::string("no window ") + hex + " to open (message 213)");
    }
}

void SampleServer::MailOperation(const SentMessage& sent) {
    if (!inWorld_) return;
    Payload p(sent);
    const std::uint32_t operation = p.reader->TakeBits(32);
    p.reader->TakeBits(32); // the operation's argument
    const std::string key = p.reader->TakeString();
    if (p.reader->Overrun()) {
        Log("a cut mail operation is not answered");
        return;
    }
    if (operation != kMailOpen) {
        if (unansweredMailOperations_.insert(operation).second)
            Log("no answer to mail operation " + std::to_string(operation));
        return;
    }
    const SampleServerData::MailDetail* mail = data_.FindMail(key);
    if (!mail) {
        Log("mail " + (SampleServerData::IsCharacterName(key) ? key : std::string("?")) + " has no detail to send");
        return;
    }
    // Opening marks the mail read: its detail, then the operation's answer, which the client's list shows
    // (and the list sent on the next entry into the world says so).
    Later(sent.frame + 1, mail->words);
    Later(sent.frame + 1, {"game", std::to_string(kMailOperateResponse), U("u32", kMailOpen), U("u32", kMailOperationDone),
                           "str:" + key});
    openedMails_.insert(key);
    Log("mail " + key + " opened");
}

std::vector<std::string> SampleServer::WithOpenedMailsRead(std::vector<std::string> list) const {
    for (std::size_t at = kMailListFirst; at + kMailFields <= list.size(); at += kMailFields) {
        const std::string& key = list[at];
        std::string& state = list[at + kMailStateField];
        if (key.compare(0, 4, "str:") == 0 && openedMails_.count(key.substr(4)) && state == "i32:0") state = "i32:1";
    }
    return list;
}

void SampleServer::ItemSlotAnswer(std::uint64_t frame, std::uint32_t container, std::uint32_t slot) {
    Later(frame, {"game", std::to_string(kItemInstanceUpdate), U("u32", container), U("u32", slot), U("bits1", 1),
                  containers_[container][slot]});
}

void SampleServer::ItemMove(const SentMessage& sent) {
    if (!inWorld_) return;
    Payload p(sent);
    std::uint32_t v[5];
    for (std::uint32_t& value : v) value = p.reader->TakeBits(32);
    if (p.reader->Overrun()) {
        Log("a cut item move is not answered");
        return;
    }
    const std::uint32_t fromContainer = v[0], fromSlot = v[1], toContainer = v[2], toSlot = v[3], count = v[4];
    const auto refuse = [this](const std::string& kind, const std::string& why) {
        if (refusedMoves_.insert(kind).second) Log("item move refused: " + why);
    };
    const auto from = containers_.find(fromContainer), to = containers_.find(toContainer);
    if (from == containers_.end() || to == containers_.end()) {
        const std::uint32_t unknown = from == containers_.end() ? fromContainer : toContainer;
        return refuse("container " + std::to_string(unknown),
                      "the sample world has no container " + std::to_string(unknown));
    }
    if (fromSlot >= from->second.size() || toSlot >= to->second.size())
        return refuse("slot", "a slot beyond its container's opened slots");
    if (fromContainer == toContainer && fromSlot == toSlot) return;
    std::string& source = from->second[fromSlot];
    std::string& target = to->second[toSlot];
    const std::uint32_t id = ItemValue(source, "id");
    if (!id) return refuse("empty", "nothing in the slot moved from");
    const std::uint32_t have = std::max<std::uint32_t>(1, ItemValue(source, "count"));
    if (count == 0 || count >= have) {
        std::swap(source, target); // the whole item; what the target held takes its place
    } else if (!ItemValue(target, "id")) {
        target = WithItemValue(source, "count", count); // part of a stack onto an empty slot
        source = WithItemValue(source, "count", have - count);
    } else if (ItemValue(target, "id") == id) {
        target = WithItemValue(target, "count", std::max<std::uint32_t>(1, ItemValue(target, "count")) + count);
        source = WithItemValue(source, "count", have - count);
    } else {
        return refuse("split", "part of a stack onto another item");
    }
    ItemSlotAnswer(sent.frame + 1, fromContainer, fromSlot);
    ItemSlotAnswer(sent.frame + 1, toContainer, toSlot);
    Log("item " + std::to_string(id) + " moved from " + std::to_string(fromContainer) + ":" + std::to_string(fromSlot) +
        " to " + std::to_string(toContainer) + ":" + std::to_string(toSlot));
}

void SampleServer::Create(const SentMessage& sent) {
    if (account_.empty()) return;
    Payload p(sent);
    unsigned char record[kCreateRecordBytes] = {};
    p.reader->TakeData(record, kCreateRecordBytes * 8);
    p.reader->TakeBits(32); // the line
    const std::uint64_t next = sent.frame + 1;
    if (p.reader->Overrun()) {
        Log("a cut creation request is not answered");
        return;
    }
    std::string name;
    for (std::size_t i = kCreateNameAt; i < kCreateRecordBytes - 1 && record[i]; ++i) name += char(record[i]);
    const auto fail = [&](std::uint32_t code, const std::string& why) {
        Log("creation refused: " + why);
        Later(next, {"game", std::to_string(kCreateFailed), U("u32", code)});
    };
    if (!SampleServerData::IsCharacterName(name)) return fail(kCreateInvalid, "not a valid name");
    if (data_.FindCharacterByName(name)) return fail(kCreateExists, "the name " + name + " is taken");
    if (data_.CountCharacters(account_) >= SampleServerData::kMaxCharactersPerAccount)
        return fail(kCreateServerError, "the account has no free place");
    SampleServerData::Character c;
    c.account = account_;
    for (const auto& known : data_.characters) c.id = std::max(c.id, known.id);
    c.id += 1;
    if (c.id == 0) return fail(kCreateServerError, "no character id left");
    c.name = name;
    c.profession = record[21];
    c.level = 1;
    c.map = data_.map;
    data_.characters.push_back(c);
    Log("character " + name + " created");
    Later(next, CharacterList());
    Later(next, {"game", std::to_string(kCreateSuccess), U("u32", c.id)});
}

} // namespace host
