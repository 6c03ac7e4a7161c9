/*
 * Turns server messages into a page of rich text with clickable item icons and sends the player's
 * choices back. A reward message is decoded into a RewardInfo, which ShowReward draws and keeps,
 * so that Pick can apply each group's pick count and Confirm can send the picks as bit masks. One
 * number from 0 to 11 ties icon and entry together: the group times six plus the place in the
 * group. Reset drops the reward, the picks and the talk flag together, and showing the page runs
 * it before the script page is requested.
 */
#include "GuiInterfaces/activities/PnlActivityReward.h"
#include "game/common/DialogLinks.h"

#include <cstring>

#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/TitleTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
#include "game/richtext/GuiIconEvent.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichIconElement.h"
#include "game/richtext/RichLinkElement.h"
#include "game/richtext/RichTextBuilder.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDStringTable.h"
#include "shell/DataLayer.h"
#include "shell/ShellMessages.h"

PnlActivityReward* PnlActivityReward::instance_ = nullptr;

namespace {

constexpr const char* kPnlActivityRewardLogFile = "PnlActivityReward.cpp";
constexpr std::uint32_t kPnlActivityRewardMessages[] = {PnlActivityReward::kMsgTokenRequest, PnlActivityReward::kMsgAwardInfo};
constexpr std::uint32_t kPlainColour = 0xFFFFFFFFu;
constexpr int kPlainFont = 10000;
constexpr int kIconType = 3;
constexpr int kTokenFlags = 9;
constexpr std::size_t kEntrySize = 24;
// The second group starts where the first one's six entries of 24 bytes end: 24 + 144 = 168. It
// ends at 168 + 144 = 312, which is kNameOffset.
constexpr std::size_t kGroupOffset[PnlActivityReward::kTables] = {24, 168};

// Assembles the value byte by byte, so neither the host's byte order nor the pointer's alignment
// matters. Each byte is widened to unsigned before its shift, since a high byte shifted by 24
// could overflow a signed int. The bytes 2C 01 00 00 give 300.
std::int32_t ReadI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

// The holder may come back empty, so callers test it before writing.
MessageWriterHolder NewToServer(std::uint32_t id) {
    return NewGameMessage(6, id);
}

} // namespace

bool PnlActivityReward::RewardInfo::Decode(const std::uint8_t* bytes, std::size_t size) {
    // The exact size is checked once here; the fixed offsets below rely on it and make no bounds
    // checks of their own.
    if (!bytes || size != kSize) return false;
    titleId = ReadI32(bytes);
    money = ReadI32(bytes + 4);
    currency = ReadI32(bytes + 8);
    pickCount[0] = ReadI32(bytes + 12);
    pickCount[1] = ReadI32(bytes + 16);
    for (int g = 0; g < kTables; ++g)
        for (int i = 0; i < kEntriesPerTable; ++i) {
            // Entry 2 of group 1 starts at 168 + 48 = 216, so its template id is read at 224, its
            // count at 228 and its bound flag at 232.
            const std::uint8_t* e = bytes + kGroupOffset[g] + kEntrySize * i;
            groups[g][i] = {ReadI32(e + 8), e[16], ReadI32(e + 12)};
        }
    // The name ends at its terminator or at the record's end, whichever comes first.
    const char* name = reinterpret_cast<const char*>(bytes + kNameOffset);
    // The name field has 568 - 312 = 256 bytes; a name that fills them without a terminator is
    // taken whole.
    const std::size_t room = kSize - kNameOffset;
    const void* end = std::memchr(name, 0, room);
    this->name.assign(name, end ? static_cast<const char*>(end) - name : room);
    return true;
}

PnlActivityReward::PnlActivityReward(CHUDWindow* parent) : CHUDPanel(parent) {
    instance_ = this;
    // The hook captures nothing and looks the page up on each call, so it answers false once no
    // page is registered.
    DialogLinks::Get().activityRewardEntry = [](int n, ItemTemplate* out) {
        PnlActivityReward* page = PnlActivityReward::Instance();
        return page && out && page->GetRewardEntry(n, *out);
    };
    // Subscribing here, before the layout loads, means a message can come in while the controls
    // are still null; ShowReward and Reset check for that.
    for (std::uint32_t id : kPnlActivityRewardMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlActivityReward::OnMessage));
}

PnlActivityReward::~PnlActivityReward() {
    for (std::uint32_t id : kPnlActivityRewardMessages) DataLayer_Instance().Unsubscribe(id, this);
    // A page created later has taken over the pointer, and destroying the older page must not
    // clear it.
    if (instance_ == this) instance_ = nullptr;
}

bool PnlActivityReward::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(RichDocument, m_ui.m_pRblList, "DlgGuide_ActivityReward_RblInfo", kPnlActivityRewardLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnConfirm, "DlgGuide_ActivityReward_BtnConfirm", kPnlActivityRewardLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnReturnList, "DlgGuide_ActivityReward_BtnReturnList", kPnlActivityRewardLogFile);
    m_ui.m_pRblList->BindNativeEvent(this, RichLinkElement::kEventClick, &PnlActivityReward::OnTalkLink);
    m_ui.m_pRblList->BindNativeEvent(this, RichIconElement::kEventClick, &PnlActivityReward::OnIcon);
    m_ui.m_pBtnConfirm->BindNativeEvent(this, HUDEvent::Click, &PnlActivityReward::Confirm);
    m_ui.m_pBtnReturnList->BindNativeEvent(this, HUDEvent::Click, &PnlActivityReward::ReturnToList);
    // Puts the page in its empty state, with both buttons hidden until ShowReward shows them.
    Reset();
    return true;
}

// Changes the stored reward and does not redraw the text. Entry 8 is place 2 of group 1; numbers
// outside 0 to 11 are ignored.
void PnlActivityReward::SetEntry(int n, const Entry& entry) {
    if (n < 0 || n >= kTables * kEntriesPerTable) return;
    info_.groups[n / kEntriesPerTable][n % kEntriesPerTable] = entry;
}

bool PnlActivityReward::GetRewardEntry(int n, ItemTemplate& out) const {
    if (n < 0 || n >= kTables * kEntriesPerTable) return false;
    const Entry& entry = info_.groups[n / kEntriesPerTable][n % kEntriesPerTable];
    const ItemTemplate* item = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(entry.itemTemplateId) : nullptr;
    if (!item) return false;
    // The bind kind is changed in the caller's copy, so the shared template keeps its own value.
    out = *item;
    if (entry.bound) out.bindKind = 2;
    return true;
}

void PnlActivityReward::Reset() {
    talkPage_ = false;
    rewardId_ = 0;
    info_ = RewardInfo();
    for (auto& picks : picks_) picks.clear();
    if (m_ui.m_pBtnConfirm) m_ui.m_pBtnConfirm->Show(0);
    if (m_ui.m_pBtnReturnList) m_ui.m_pBtnReturnList->Show(0);
    if (m_ui.m_pRblList) m_ui.m_pRblList->Clear();
}

void PnlActivityReward::ShowTalkMarkup(const std::string& markup) {
    // OnTalkLink forwards link clicks while this flag is set; Reset clears it.
    talkPage_ = true;
    if (!m_ui.m_pRblList) return;
    m_ui.m_pRblList->Clear();
    m_ui.m_pRblList->AppendMarkup(markup);
}

// Writes the reward as a sequence of paragraphs: the name, a heading, then the title, the money
// and the item groups where the reward has them. The reward is stored even without a text control,
// since Pick, GetRewardEntry and Confirm work from the stored copy.
void PnlActivityReward::ShowReward(std::uint32_t rewardId, const RewardInfo& info) {
    rewardId_ = rewardId;
    info_ = info;
    if (m_ui.m_pBtnConfirm) m_ui.m_pBtnConfirm->Show(1);
    if (m_ui.m_pBtnReturnList) m_ui.m_pBtnReturnList->Show(1);
    RichTextBuilder builder;
    std::string document;
    std::string paragraph;
    // Closes the text as a paragraph of its own and appends it to the document, so the order of
    // the calls is the order on the page.
    auto line = [&](const std::wstring& text) {
        builder.AddTextW(text, kPlainColour, kPlainFont);
        builder.TakeParagraph(paragraph);
        document += paragraph;
    };
    line(GetHUDString("IDS_PNL_EVENT_REWARD_NAME") + hints::Wide(info.name));
    line(GetHUDString("IDS_PNL_EVENT_REWARD_H"));
    // Title id 0, or an id without a template, leaves the title line out.
    const TitleTemplate* title = info.titleId && g_pDataTemplate ? g_pDataTemplate->GetTitleTemplate(info.titleId) : nullptr;
    if (title) line(GetHUDString("IDS_PNL_EVENT_REWARD_TITLE") + hints::Wide(title->name));
    if (info.money != 0) {
        CHUDString money;
        FormatCurrency(money, static_cast<CurrencyType>(info.currency), static_cast<std::int64_t>(info.money), 0);
        line(GetHUDString("IDS_PNL_EVENT_REWARD_MONEY") + money);
    }
    for (int g = 0; g < kTables; ++g) {
        // The first entry decides for the whole group: with template id 0 there, neither the count
        // line nor any icon of the group is written.
        if (info.groups[g][0].itemTemplateId == 0) continue;
        line(hints::FormatKeyW("IDS_PNL_EVENT_REWARD_COUNT", info.pickCount[g]));
        for (int i = 0; i < kEntriesPerTable; ++i) {
            const Entry& e = info.groups[g][i];
            // The icon id is the entry's fixed number, so place 2 of group 1 is icon 8. Empty
            // entries are skipped without shifting the ids after them, which lets Pick recover
            // group and place by dividing by six.
            if (e.itemTemplateId != 0) builder.AddIcon(g * kEntriesPerTable + i, kIconType, e.itemTemplateId, e.count);
        }
        builder.TakeParagraph(paragraph);
        document += paragraph;
    }
    if (!m_ui.m_pRblList) return;
    m_ui.m_pRblList->Clear();
    m_ui.m_pRblList->AppendMarkup("<Content>" + document + "</Content>");
}

void PnlActivityReward::Highlight(int iconId, bool on) {
    if (!m_ui.m_pRblList) return;
    // The callback captures nothing, so the id and the wanted state travel through the user
    // pointer.
    struct Search {
        int id;
        bool on;
    } search{iconId, on};
    m_ui.m_pRblList->FindElement(
        [](RichElement* element, void* user) {
            auto* icon = dynamic_cast<RichIconElement*>(element);
            const auto* s = static_cast<Search*>(user);
            if (icon && icon->GetIconId() == s->id && icon->GetSlot()) icon->GetSlot()->SetSelected(s->on ? 1 : 0);
            return 0; // every icon of that id
        },
        &search);
}

// Splits the icon id into group and place: 8 is group 1, place 2. Ids of 12 and up belong to no
// group; they are highlighted but not recorded.
void PnlActivityReward::Pick(int a) {
    if (!m_ui.m_pRblList || a < 0) return;
    const int g = a / kEntriesPerTable;
    const auto index = static_cast<std::uint32_t>(a % kEntriesPerTable);
    if (g < kTables) {
        std::vector<std::uint32_t>& picks = picks_[g];
        // Clicking the latest pick again adds nothing, so a repeated click does not push out an
        // older pick.
        if (picks.empty() || picks.back() != index) picks.push_back(index);
        const std::int32_t allowed = info_.pickCount[g];
        // Both sides are compared as signed 64-bit values; as unsigned, a negative count from the
        // server would turn into a huge limit.
        if (static_cast<std::int64_t>(picks.size()) > allowed) {
            // Each call adds at most one pick, so dropping one is enough. With one pick allowed in
            // group 1, icon 8 and then icon 10 make the list 2, 4; place 2 is dropped and icon 6 +
            // 2 = 8 loses its highlight.
            const std::uint32_t oldest = picks.front();
            picks.erase(picks.begin());
            Highlight(g * kEntriesPerTable + static_cast<int>(oldest), false);
        }
    }
    Highlight(a, true);
}

void PnlActivityReward::OnIcon(GuiIconEvent* args) {
    if (args) Pick(args->first);
}

// Sends the clicked link's text along with the page number, and does so only for links of a talk
// page.
void PnlActivityReward::OnTalkLink(GuiStringEvent* args) {
    if (!talkPage_ || !args) return;
    MessageWriterHolder message = NewToServer(kMsgRankRewardSelect);
    if (!message) return;
    message->PutBits(kScriptPage, 32);
    message->PutText(args->text.c_str());
    SendToServer(message, 1);
}

void PnlActivityReward::SendScriptQuery() {
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    // The query names the player's character, so without a local player record nothing is sent.
    if (!player) return;
    MessageWriterHolder message = NewToServer(kMsgScriptQuery);
    if (!message) return;
    message->PutBits(player->CharacterId(), 32);
    message->PutBits(kScriptPage, 32);
    SendToServer(message, 0);
}

// The order is id, flag, text. The calls here pass flag 0 with an entered text and flag 1 with an
// empty one.
void PnlActivityReward::SendTokenResponse(std::uint32_t id, std::uint32_t flag, const std::string& text) {
    MessageWriterHolder message = NewToServer(kMsgTokenResponse);
    if (!message) return;
    message->PutBits(id, 32);
    message->PutBits(flag, 32);
    message->PutText(text.c_str());
    SendToServer(message, 0);
}

void PnlActivityReward::Confirm(CHUDEventArgs*) {
    std::uint32_t masks[kTables] = {};
    // Each pick sets the bit of its place, so places 0 and 3 give 1 + 8 = 9. A place listed twice
    // sets the same bit, and places stay below 6, well within the 32 bits.
    for (int g = 0; g < kTables; ++g)
        for (std::uint32_t i : picks_[g]) masks[g] |= 1u << i;
    if (MessageWriterHolder message = NewToServer(kMsgAwardConfirm)) {
        message->PutBits(rewardId_, 32);
        message->PutBits(masks[0], 32);
        message->PutBits(masks[1], 32);
        SendToServer(message, 0);
    }
    // Reset clears the reward id and the picks, so it has to follow the writing of the message.
    Reset();
    SendScriptQuery();
}

void PnlActivityReward::ReturnToList(CHUDEventArgs*) {
    Reset();
    SendTokenResponse(rewardId_, 1, std::string());
    SendScriptQuery();
}

void PnlActivityReward::RequestToken(std::uint32_t requestId) {
    CHUDString text;
    if (HUDInputBox(text, GetHUDString("IDS_PNL_EVENT_REWARD_TOKEN"), CHUDString(), kTokenFlags, CHUDString(), -1) ==
        CHUDInputBox::kResultOK)
        SendTokenResponse(requestId, 0, hints::Utf8(text));
    SendTokenResponse(requestId, 1, std::string());
}

void PnlActivityReward::OnShow() {
    Reset();
    SendScriptQuery();
}

void PnlActivityReward::OnHide() {
    SendTokenResponse(rewardId_, 1, std::string());
}

int PnlActivityReward::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (!reader) return 0;
    if (messageId == kMsgTokenRequest) {
        const std::uint32_t id = reader->TakeBits(32);
        // This second value is not used, but reading it lets the overrun check cover the whole
        // message.
        reader->TakeBits(32);
        if (!reader->Overrun()) RequestToken(id);
        return 1;
    }
    if (messageId != kMsgAwardInfo) return 0;
    const std::uint32_t rewardId = reader->TakeBits(32);
    std::uint8_t bytes[RewardInfo::kSize] = {};
    // The length is given in bits: 568 * 8 = 4544.
    reader->TakeData(bytes, RewardInfo::kSize * 8);
    RewardInfo info;
    if (reader->Overrun() || !info.Decode(bytes, sizeof bytes)) return 1; // a cut record shows nothing
    ShowReward(rewardId, info);
    return 1;
}
