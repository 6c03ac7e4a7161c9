// The world's messages cut short. Each handler reads every field it uses before it acts: a payload that is
// empty, lacks its last field or ends inside a text is refused with one line in the log, and nothing
// changes: no request goes out, no window opens, closes or shows other text or another model, no box is
// asked and no prompt is told. The whole message, delivered after the cut ones, is taken.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GuiInterfaces/chat/ChatManager.h"
#include "GuiInterfaces/npc/MissionGuiProxy.h"
#include "GuiInterfaces/npc/MissionTrackGuiProxy.h"
#include "GuiInterfaces/npc/TalkGuiProxy.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "datalayer/CMissionManage.h"
#include "datalayer/PlayerMissionRecord.h"
#include "game/richtext/RichDocument.h"
#include "game/screens/CHUDModelPicture.h"
#include "host/Scenario.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDRoller.h"
#include "invites/InviteFixture.h"

namespace invitetest {
namespace {

struct WorldCutRow {
    const char* name;
    std::uint32_t id;
    std::vector<std::string> whole;    // the fields the handlers read
    std::vector<const char*> refusers; // the handlers that must refuse the cut forms, once per instance
    bool wholeActs;                    // the whole message visibly acts or sends here
    std::function<void()> setup = {};  // before the cut forms
    std::vector<std::vector<std::string>> moreCuts = {}; // cut forms besides the empty one and the one short
    // Other handlers of the id read fewer fields: the form one field short is whole for them, and only the
    // refusal and the sends are checked for it.
    bool othersReadLess = false;
    // The empty payload is a whole form of its own (its fields are all optional): only the other cuts are sent.
    bool emptyWhole = false;
    // The last field is optional: the form without it is whole, and only the empty form and moreCuts are sent.
    bool lastOptional = false;
};

struct WorldCutOutcome {
    std::wstring before, after;
    std::vector<host::SentMessage> sent;
    std::vector<std::wstring> asked;
    std::vector<std::string> told;
    std::vector<std::string> log;
    bool Acted() const { return before != after || !sent.empty() || !asked.empty() || !told.empty(); }
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : log) n += l == line ? 1 : 0;
        return n;
    }
};

// Every window of a tree: shown or not, its caption, model, count of text paragraphs or rolling lines when it
// has them.
void DumpWindows(CHUDWindow* window, std::wstring& out) {
    out += L"\n" + std::wstring(window->GetWindowName().begin(), window->GetWindowName().end());
    out += window->IsVisible() ? L" shown" : L" hidden";
    if (auto* label = dynamic_cast<CHUDLabel*>(window)) out += L" '" + std::wstring(label->GetCaption()) + L"'";
    if (auto* button = dynamic_cast<CHUDButton*>(window)) out += L" '" + std::wstring(button->GetCaption()) + L"'";
    if (auto* picture = dynamic_cast<CHUDModelPicture*>(window)) out += L" model " + std::to_wstring(picture->GetModel());
    if (auto* text = dynamic_cast<RichDocument*>(window)) out += L" paragraphs " + std::to_wstring(text->GetParagraphs().size());
    if (auto* roller = dynamic_cast<CHUDRoller*>(window))
        for (const CHUDRoller::Line& line : roller->GetLines()) out += L" '" + line.text + L"'";
    if (auto* container = dynamic_cast<CHUDContainer*>(window))
        for (CHUDWindow* child : container->GetChildren()) DumpWindows(child, out);
}

// How often the handler is named among the refusers: a class with several instances is named once for each.
int Named(const std::vector<const char*>& refusers, const char* handler) {
    return static_cast<int>(std::count_if(refusers.begin(), refusers.end(),
                                          [handler](const char* r) { return std::string(r) == handler; }));
}

class CutWorldMessagesTest : public InviteFixture {
protected:
    void TearDown() override {
        TalkGuiProxy::ResetTalkChoices();
        InviteFixture::TearDown();
        host::Scenario::SetItemWriter(nullptr);
    }

    // The own stall set up, its sale list shown.
    void OpenOwnStall() {
        Game(659, {"i32:1", "i32:1", "u16:1", "i32:1", "i32:1", "u8:0", "i32:0"});
        Game(660, {"u32:0"});
        Frames(1);
        ASSERT_TRUE(g_pDlgStallHost && g_pDlgStallHost->IsVisible());
    }
    // A stall message update of the kind: a visitor's line (1) or the owner's message (0).
    static std::vector<std::string> StallRecordUpdate(int kind, const std::string& name, const std::string& words) {
        return {"u32:" + std::to_string(kind), "i32:0", "i32:0", "item:id=0", "u8:0", "i32:0", "i32:1", "str:" + name,
                "str:<Content><Paragraph><String>" + words + "</String></Paragraph></Content>"};
    }
    // The observe answer of a player without items, trumps, partners or titles; a count of equipment that
    // claims items the answer does not hold cuts it inside its first list.
    static std::vector<std::string> ObserveAnswer(int equipment = 0) {
        std::vector<std::string> f = {"u64:1002", "str:独孤求败", "u32:4", "u32:45", "u32:0", "u32:0",
                                      "str:青龙帮", "str:", "u32:3", "u32:8650", "f32:1.25"};
        for (int i = 0; i < 8; ++i) f.push_back("u32:" + std::to_string(100 + i));
        for (int i = 0; i < 6; ++i) {
            f.push_back("f32:0.05");
            f.push_back("u32:100");
        }
        f.push_back("u16:" + std::to_string(equipment));
        for (int i = 0; i < 4; ++i) f.push_back("u16:0");
        return f;
    }

    static std::wstring Shown() {
        CHUDInput& input = CHUDInput_Instance();
        std::wstring out = L"active " + std::to_wstring(input.GetActiveScreen() ? input.GetActiveScreen()->GetScreenId() : -1);
        for (CHUDDesktop* screen : input.GetScreens()) {
            out += L"\nmodal " + std::to_wstring(screen->GetModalStack().size());
            for (CHUDWindow* dialog : screen->GetDialogs()) DumpWindows(dialog, out);
        }
        out += L"\nbutton mission " + std::to_wstring(TalkGuiProxy::GetButtonMissionId());
        if (g_pMissionGuiProxy) {
            out += L"\noffered " + std::to_wstring(g_pMissionGuiProxy->GetOffered().size());
            out += L"\nlog path target " + std::to_wstring(g_pMissionGuiProxy->GetAutoPathTarget());
        }
        if (g_pMissionTrackGuiProxy)
            out += L"\ntracker path target " + std::to_wstring(g_pMissionTrackGuiProxy->GetAutoPathTarget());
        return out;
    }

    WorldCutOutcome Send(std::uint32_t id, const std::vector<std::string>& fields) {
        WorldCutOutcome o;
        Frames(1);
        o.before = Shown();
        const std::size_t sentMark = SentSize();
        const std::size_t logMark = engine_->LogLines().size();
        prompts.clear();
        AnswerBoxes({});
        Game(id, fields);
        Frames(2);
        engine_->SetFrameHook({});
        o.after = Shown();
        o.sent = SentFrom(sentMark);
        o.asked = boxTexts;
        o.told = prompts;
        const auto lines = engine_->LogLines();
        o.log.assign(lines.begin() + static_cast<std::ptrdiff_t>(logMark), lines.end());
        return o;
    }

    void Check(const std::vector<WorldCutRow>& rows) {
        for (const WorldCutRow& row : rows) {
            SCOPED_TRACE(row.name);
            if (row.setup) row.setup();
            Frames(2);
            std::vector<std::vector<std::string>> cuts;
            if (!row.emptyWhole) cuts.emplace_back();
            if (row.whole.size() > 1 && !row.lastOptional) cuts.emplace_back(row.whole.begin(), row.whole.end() - 1);
            cuts.insert(cuts.end(), row.moreCuts.begin(), row.moreCuts.end());
            for (std::size_t c = 0; c < cuts.size(); ++c) {
                const auto& cut = cuts[c];
                SCOPED_TRACE("cut form " + std::to_string(c) + ": " + std::to_string(cut.size()) + " fields");
                const WorldCutOutcome o = Send(row.id, cut);
                EXPECT_TRUE(o.sent.empty()) << o.sent.front().gameId;
                EXPECT_TRUE(o.asked.empty());
                if (!(row.othersReadLess && c == 1)) {
                    EXPECT_EQ(o.after, o.before);
                    if (row.id != 196) { // 196 is the prompt itself
                        EXPECT_TRUE(o.told.empty()) << o.told.front();
                    }
                }
                for (const char* handler : row.refusers)
                    EXPECT_EQ(o.Count(std::string(handler) + ": message " + std::to_string(row.id) +
                                      " cut short was refused"),
                              Named(row.refusers, handler))
                        << handler;
            }
            const WorldCutOutcome o = Send(row.id, row.whole);
            if (row.wholeActs) {
                EXPECT_TRUE(o.Acted()) << "the whole message";
            }
            for (const char* handler : row.refusers)
                EXPECT_EQ(o.Count(std::string(handler) + ": message " + std::to_string(row.id) + " cut short was refused"), 0)
                    << handler;
        }
    }
};

// The 32 words of a mission image: running (state 0), its first condition at the count.
std::vector<std::string> MissionImage(int id, int count) {
    std::vector<std::string> out{"u32:0", "u32:" + std::to_string(id), "u32:0", "u32:0", "u32:0", "u32:0", "u32:0",
                                 "u32:0", "u32:0", "u32:" + std::to_string(count), "u32:0"};
    out.insert(out.end(), 21, "u32:0");
    return out;
}

std::vector<std::string> Joined(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST_F(CutWorldMessagesTest, WorldMessagesCutShortAreRefused) {
    host::Scenario::SetItemWriter(&DataLayerWriteItemField);
    const std::string page = "estr:" + Markup("你好");
    std::vector<std::string> missionTaken{"u32:7003"};
    missionTaken.insert(missionTaken.end(), 32, "u32:0"); // the 128-byte image
    std::vector<std::string> partnerChanged{"u32:1"};
    partnerChanged.insert(partnerChanged.end(), 38, "u32:0"); // the 152-byte record
    const std::vector<WorldCutRow> rows = {
        {"48 talk page", 48, {"u32:0", page, "u32:0", "u64:0"}, {"NpcTalkManager"}, true},
        // Empty, the buttons would be shown for mission 0.
        {"221 mission offered", 221, {"u32:7003"}, {"TalkGuiProxy"}, true},
        {"222 mission done", 222, {"u32:7003"}, {"TalkGuiProxy"}, true},
        // Empty or one id short, the offered missions would be emptied or shown in part.
        {"228 offered missions", 228, {"u32:3", "u32:7001", "u32:7002", "u32:7003"}, {"MissionGuiProxy"}, true,
         [this] {
             Game(228, {"u32:1", "u32:7001"});
             Frames(1);
             ASSERT_EQ(g_pMissionGuiProxy->GetOffered().size(), 1u);
         },
         {{"u32:3", "u32:7001"}}},
        // Cut, the blink query would be answered with a point on the ground near the origin.
        {"55 blink destination", 55, {"u32:7", "f32:10", "f32:20", "f32:30"}, {"DlgSpell"}, true},
        // Empty, the duel would end as if with result 0.
        {"172 duel finished", 172, {"u32:1"}, {"DlgPeaceDuel"}, true, [this] { Game(171); }},
        // Cut before the kind, a tussle member coming into sight would be asked a sign for.
        {"675 object in sight", 675, {"u64:8001", "u32:0", "u32:1"}, {"DlgPeaceDuel", "TussleSignTracker"}, true,
         [this] {
             Game(709);
             Game(718, {"u32:7001", "u32:0", "u32:1", "u32:2"});
             Game(718, {"u32:8001", "u32:0", "u32:2", "u32:2"});
         }},
        // Empty or ending inside the name, a private chat would open with no one or part of a name.
        {"318 no such player", 318, {"str:远方客"}, {"ChatManager"}, true, {}, {{"u8:97", "u8:98"}}},
        {"317 private chat opened", 317, {"str:远方客"}, {"ChatManager"}, false, {}, {{"u8:97", "u8:98"}}},
        {"319 too many private chats", 319, {"str:近邻"}, {"ChatManager"}, true, {}, {{"u8:97", "u8:98"}}},
        {"196 bottom prompt", 196, {"estr:提示", "i32:-1", "i32:-1"}, {"DlgSystemPrompt"}, true},
        {"417 trump changed", 417, {"u32:2", "u32:0", "bits1:1"}, {"DlgTrumpSynthesize"}, false,
         [this] { Game(411, {"u32:1"}); }, {}, true},
        {"258 item changed", 258, {"u32:2", "u32:0", "bits1:1"}, {"DlgTrumpSynthesize"}, false, {}, {}, true},
        {"259 container changed", 259, {"u32:1"}, {"DlgChatItemTips"}, false},
        {"523 enrolment answer", 523, {"u32:5", "u32:13"}, {"DlgDaylyAssistant"}, false},
        // Empty, the model views would be cleared.
        {"494 viewed player's model", 494, {"obj:7"}, {"DlgPlayerView"}, false, [this] { Game(494, {"obj:7"}); }},
        {"495 fitting model", 495, {"obj:8"}, {"DlgMallView"}, false, [this] { Game(495, {"obj:8"}); }},
        {"492 own model", 492, {"obj:9"}, {"PanelPropertyEquipment"}, false, [this] { Game(492, {"obj:9"}); }},
        {"344 lag", 344, {"u32:50", "u32:1000"}, {"MapManager"}, false, {}, {}, true},
        {"482 area", 482, {"u32:1"}, {"MapManager"}, false},
        // Empty, the trade would be rolled back.
        {"386 trade finished", 386, {"u32:1"}, {"DlgP2PTrade"}, true},
        {"419 partner's trump", 419, {"str:0000AAAA-0000-0000-0000-000000000000"}, {"DlgP2PTrade"}, false, {},
         {{"u8:65", "u8:66"}}},
        {"387 shop finished", 387, {"u32:2"}, {"DlgNpcShop"}, false},
        // Cut, the mail viewer would draw its attachment's tip again from a record the data layer did not take.
        {"418 mail trump", 418, {"u32:1", "u32:0"}, {"DlgMailViewer"}, false},
        {"652 mail partner", 652, {"u32:1", "u32:0"}, {"DlgMailViewer"}, false},
        // Cut, the currency exchange's balances (hidden) would be written anew; the purse the data layer did not
        // take: the gold trade's purse, the gem making's fee and the assistant's repair check (it may ask for a
        // repair) are drawn or decided from it.
        {"322 currency notice", 322, {"i64:0", "i64:0", "i64:100", "i64:0"},
         {"DlgCurrencyExchange", "DlgGoldTrade", "PanelItemAlterationStoneMake", "PanelPropertyAssistant"}, false},
        // Cut inside the goods list, the shop and the bag would open on the goods of the last visit.
        {"284 shop opened", 284, {"u32:7", "u16:0"}, {"DlgNpcShop"}, true, {}, {}, false, true},
        // Cut inside the mission's image, the mission would go on the track.
        {"229 mission taken", 229, missionTaken, {"MissionGuiProxy", "MapManager"}, false},
        // Cut, the own stall's takings would grow by the bits that came (4两56文 into 10锭4两55文) or by 0.
        {"674 stall takings", 674, {"u32:1", "u64:99999"}, {"PnlStallHost"}, true,
         [this] {
             OpenOwnStall();
             Game(674, {"u32:1", "u64:456"});
         },
         {{"u32:1", "u32:99999"}, {"u32:1", "u32:99999", "u8:0"}}},
        // Cut, the page would take the data layer's newest older record: empty, the last board line becomes
        // the owner's message; one with its kind, the line is added to the board again.
        {"667 stall message", 667, StallRecordUpdate(1, "路人", "还能便宜点吗"), {"PnlStallHost"}, true,
         [this] {
             OpenOwnStall();
             Game(667, StallRecordUpdate(0, "店主", "欢迎光临小铺"));
             Game(667, StallRecordUpdate(1, "路人", "有货吗"));
         },
         {{"u32:1"}}},
        // Cut, the new-mail sprite would show and the mail lists (the player's and the system's box) play
        // their sound.
        {"615 mail arrived", 615,
         {"str:M-7", "str:远方客", "str:问候", "u32:0", "u32:0", "u32:0", "u32:0", "u32:86400"},
         {"PnlMailList", "PnlMailList", "DlgMiniMap"}, true},
        // Cut after the first style, the own stall's page would lose its prices and its 修改价格 and 下架 buttons.
        // An empty list is whole: the stall keeps its styles.
        {"659 stall styles", 659,
         {"i32:2", "i32:1", "u16:2", "i32:1", "i32:1", "u8:0", "i32:0", "i32:2", "i32:2", "u8:1", "i32:600"},
         {"DlgStallHost"}, false, [this] { OpenOwnStall(); },
         {{"i32:2", "i32:1", "u16:2", "i32:1", "i32:1", "u8:0", "i32:0"}}, false, true},
        // Empty or cut inside a visited stall's list, the own stall's 出售 and 收购 radios would turn off.
        {"663 visited stall's buy list", 663,
         {"u32:9001", "u16:1", "i32:1", "i32:0", "i32:10001", "i32:100", "i32:1"}, {"DlgStallHost"}, true,
         [this] { OpenOwnStall(); },
         {{"u32:9001", "u16:2", "i32:1", "i32:0", "i32:10001", "i32:100", "i32:1"}}},
        {"664 visited stall's sale list", 664,
         {"u32:9001", "u16:1", "i32:0", "i32:100", "item:id=10001,count=1", "u8:0"}, {"DlgStallHost"}, true,
         [this] { OpenOwnStall(); },
         {{"u32:9001", "u16:2", "i32:0", "i32:100", "item:id=10001,count=1", "u8:0"}}},
        // Empty, the bag would take its opened slots from the record the count did not reach.
        {"800 opened bag slots", 800, {"u32:40"}, {"DlgPackage"}, false, [this] { OpenOwnStall(); }},
        // Empty or cut after its first mail, the new-mail sprite would show and the mail lists be emptied.
        {"614 mail list", 614,
         {"u8:1", "u16:1", "str:M-8", "str:远方客", "str:问候", "u32:0", "u32:0", "u32:0", "u32:0", "u32:86400"},
         {"PnlMailList", "PnlMailList", "DlgMiniMap"}, true, [this] { Game(614, {"u8:0", "u16:0"}); },
         {{"u8:1", "u16:2", "str:M-8", "str:远方客", "str:问候", "u32:0", "u32:0", "u32:0", "u32:0", "u32:86400"}}},
        // Empty or cut inside its optional mode, the follower's bar would show with its three slots and the
        // head its follower panel.
        {"289 follower summoned", 289, {"u64:9001", "u8:2"}, {"DlgPetShortcutBar", "DlgCharHead"}, true,
         [this] { Game(290); }, {{"u64:9001", "bits4:1"}}, false, false, true},
        // Empty or cut inside the lists, the view of the player observed before would open again.
        {"608 observed player", 608, ObserveAnswer(), {"DlgPlayerView"}, true,
         [this] {
             Game(608, ObserveAnswer());
             Frames(1);
             g_pDlgPlayerView->Show(0);
         },
         {ObserveAnswer(1)}},
        // Cut, the hidden top chat view would show again and the maps take the profile's zoom and sign filter.
        {"1 account login", 1, {"str:player_01"}, {"DlgServerList", "MapManager"}, true, [] { ChatManager::Instance().ShowTopView(false); }},
        {"125 character created", 125, {"u32:11"}, {"ChatManager"}, true, [] { ChatManager::Instance().ShowTopView(false); }},
        // Empty or cut inside the line list, the line menu would pop up; empty, the queue button would show.
        {"35 line list", 35, {"u32:1", "u16:1", "u32:1", "u32:0", "u8:1"}, {"DlgMiniMap"}, false, {},
         {{"u32:1", "u16:2", "u32:1", "u32:0", "u8:1"}}},
        {"707 tussle queue started", 707, {"u32:30"}, {"DlgMiniMap"}, true},
        // Cut inside the waypoints, the auto-path prompt would show and the line be drawn.
        {"377 auto-path found", 377, {"bits1:1", "u16:1", "f32:1100", "f32:0", "f32:1300"}, {"MapManager"}, true},
        // Cut inside the partner record, the partner list would be rebuilt.
        {"645 partner changed", 645, partnerChanged, {"DlgFellowFriends"}, false},
        {"352 guide added", 352, {"u32:900"}, {"LearnerGuiProxy"}, false},
        {"354 guide changed", 354, {"u32:900"}, {"LearnerGuiProxy"}, false},
        // Empty, the chant bar would show with kind 0.
        {"66 chant", 66, {"u32:1", "u32:3000"}, {"DlgIntonate"}, true},
        // Empty, the walk would set the log's and the tracker's path targets to 0 and report the guide step.
        {"44 walk to a place", 44, {"u32:5"}, {"MissionGuiProxy"}, false,
         [] {
             g_pMissionGuiProxy->SetAutoPathTarget(5);
             g_pMissionTrackGuiProxy->SetAutoPathTarget(5);
         }},
        // 消灭妖狐 at 4 of 10, tracked. Without its images the update would tell "消灭妖狐(0/10)"; cut inside
        // them, a progress read from the part that came. The mission map's marks are drawn from the records.
        {"230 mission updated", 230, Joined({{"u32:7003"}, MissionImage(7003, 4), MissionImage(7003, 5)}),
         {"MissionGuiProxy", "MapManager"}, true,
         [this] {
             Game(233);
             Game(229, Joined({{"u32:7003"}, MissionImage(7003, 4)}));
             Game(234);
             Frames(2);
             ASSERT_TRUE(g_pMissionManage->GetMission(7003)->IsTracked());
         },
         {{"u32:7003"}, Joined({{"u32:7003"}, MissionImage(7003, 4)})}},
        {"232 mission removed", 232, {"u32:7999"}, {"MapManager"}, false},
        // Without its id the tracked mission would leave the log and the tracker while the records keep it.
        // The 8 bits after the id are not used: the records drop the mission without them.
        {"231 mission given up", 231, {"u32:7003"}, {"MissionGuiProxy"}, true, {}, {{"u16:7003"}}},
        // Cut inside the list, the log would be emptied while the records keep the missions they had.
        {"233 mission list", 233, Joined({{"u16:1"}, MissionImage(7004, 0)}), {"MissionGuiProxy"}, true,
         [this] {
             Game(229, Joined({{"u32:7003"}, MissionImage(7003, 4)}));
             Frames(1);
             ASSERT_NE(g_pMissionManage->GetMission(7003), nullptr);
         },
         {Joined({{"u16:2"}, MissionImage(7004, 0)})}, false, true},
        // Cut before its bit, the own status would read "bit clear" and take the spouse's signs away; the
        // lists drawn from the records the status did not reach refuse it too.
        {"177 character status", 177, {"u64:7001", "u32:1", "bits1:1"},
         {"MapManager", "DlgFellowFriends", "PanelSocialityFriends", "PanelSocialityEnemy", "PanelSocialityBlackList"},
         false},
        // Cut inside the gang record, the armed technology tree would be asked for at once.
        {"552 gang record", 552, {"u8:1", "u32:5", "str:天下会", "u32:3", "u32:1000", "u32:200"},
         {"PanelGang", "DlgGangTechnology", "DlgGuildBattle", "DlgGuildChallenge"}, true,
         [this] {
             Game(552, {"u8:1", "u32:5", "str:天下会", "u32:3", "u32:1000", "u32:200"});
             Login(); // arms the tree request again
         }},
        // Empty, the loading screen would come for map 0 and the server be told; the whole one leaves the world.
        {"114 map loading", 114, {"u32:1"}, {"LevelLoadingThread"}, true},
    };
    Check(rows);
}

// A login record cut part way is not taken (the character selection stays up): every handler that resets
// something at a login refuses it, and nothing changes. A bare login is whole (its record is optional). The
// handlers that do nothing at a login are not named.
TEST_F(CutWorldMessagesTest, ALoginRecordCutPartWayIsRefusedByEveryHandler) {
    const std::vector<const char*> resetting = {
        "DlgAction", "DlgBulletin", "DlgCharHead", "DlgCharSel", "DlgChatInput",
        "DlgCurrencyCharge", "DlgCurrencyExchange", "DlgDaylyAssistant", "DlgGangActivity", "DlgGangTechnology",
        "DlgGoldTrade", "DlgGuideSystem", "DlgGuildBattle", "DlgGuildChallenge", "DlgInstanceQueue", "DlgIntonate",
        "DlgLaborage", "DlgMake", "DlgMiddlePromptState", "DlgMiniMap", "DlgMobileTelephoneMail", "DlgNpcShop",
        "DlgOLReward", "DlgP2PTrade", "DlgPVPRevenge", "DlgPackage", "DlgPeaceDuel", "DlgPlayerBuff", "DlgProperty",
        "DlgSaleAgent", "DlgServerList", "DlgShortcutBar", "DlgShowGainItem", "DlgSociality", "DlgSpeakerView",
        "DlgSpell", "DlgStallHost", "DlgStorage", "DlgSystem", "DlgSystemPrompt", "DlgTransportBee", "DlgTyroReward",
        "MissionGuiProxy", "PanelGang", "PanelPropertyAssistant", "PanelPropertyEquipment", "PnlFellowInherence",
        "PnlStallHost",
        // One for each page of the spell book, one for each dialog that keeps its layout.
        "SpellBookPage", "SpellBookPage", "SpellBookPage", "DialogPPIHelper", "DialogPPIHelper", "DialogPPIHelper",
    };
    Check({{"3 login", 3, {"u16:1", "u32:7001", "str:本人", "str:", "str:", "str:"}, resetting, false, {},
            {{"u16:2", "u32:7001"}, {"u16:1", "u32:7001", "str:本人"}}, false, true}});
}

} // namespace
} // namespace invitetest
