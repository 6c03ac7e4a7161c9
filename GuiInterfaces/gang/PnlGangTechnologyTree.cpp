/*
 * Draws the gang technology tree from the data templates and lets a player ask for a technology by
 * clicking its slot. Two windows in the layout serve as patterns for the look of the slots and the
 * spacing of the grid. Build creates the slots and arrows once, and Refresh then sets only their
 * flags from g_pGangSpec whenever the technology message arrives. A click runs through the cost
 * text, the consent box and the requirement checks before a request is sent. The slots_ map, keyed
 * by technology id, links the records, the gang's states and the controls.
 */
#include "GuiInterfaces/gang/PnlGangTechnologyTree.h"

#include <algorithm>

#include "game/slots/GangTechnologySlotObject.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDArrow.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kFlagGrey = 1;   // not among the gang's technologies
constexpr std::uint32_t kFlagMarked = 4; // mastered
constexpr int kMessageBoxOkCancel = 9;
constexpr std::int32_t kConditionGoodBuilding = 9;
constexpr std::int32_t kBuildingGood = 3;

// Refuse passes these numbers straight to the prompt service, which picks the message by them, so
// they cannot be renumbered freely.
enum Error : std::int32_t {
    kErrorNotLeader = 16462,
    kErrorGangLevel = 16463,
    kErrorPrerequisite = 16464,
    kErrorTierPoints = 16465,
    kErrorTotalPoints = 16466,
    kErrorFunds = 16467,
    kErrorBoom = 16468,
    kErrorBuildingLevel = 16471,
    kErrorItem = 16472,
    kErrorBuildingState = 16473,
};

// Integer halves round down, so a window at x 10 with width 41 has its centre at 30.
HUD_POSITION Centre(const CHUDWindow* w) {
    const HUD_POSITION p = w->GetPos();
    const HUD_SIZE s = w->GetSize();
    return HUD_POSITION(p.x + s.width / 2, p.y + s.height / 2);
}

// The result is false in every case, so a check can show its message and fail in a single return
// statement.
bool Refuse(std::int32_t error) {
    PromptService_Instance().ShowErrorMessage(error);
    return false;
}

} // namespace

PnlGangTechnologyTree::PnlGangTechnologyTree(CHUDWindow* parent) : CHUDPanel(parent) {}

PnlGangTechnologyTree::~PnlGangTechnologyTree() {
    // The subscription is made in OnLayoutLoaded, so a panel whose layout did not load has nothing
    // to remove.
    if (subscribed_) DataLayer_Instance().Unsubscribe(kMsgTechnology, this);
}

bool PnlGangTechnologyTree::OnLayoutLoaded() {
    small_ = FindWindowByName("DlgGang_Technology_TabTree_SlotSmall");
    big_ = FindWindowByName("DlgGang_Technology_TabTree_SlotBig");
    if (!small_ || !big_) return false;
    // The small pattern marks grid cell 1, 1 and the big one lies one column and one row further,
    // so the distance between their centres is the grid step. Centres at 40, 40 and 100, 110 give
    // a step of 60 by 70.
    smallCentre_ = Centre(small_);
    const HUD_POSITION bigCentre = Centre(big_);
    step_ = HUD_SIZE(bigCentre.x - smallCentre_.x, bigCentre.y - smallCentre_.y);
    // Keeps a repeated layout load from subscribing the panel twice.
    if (!subscribed_) {
        DataLayer_Instance().Subscribe(kMsgTechnology, NewDataLayerMessageHandler(this, &PnlGangTechnologyTree::OnMessage));
        subscribed_ = true;
    }
    return true;
}

int PnlGangTechnologyTree::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgTechnology) return 0;
    Refresh();
    return 1;
}

void PnlGangTechnologyTree::CreateSlot(const GangTechnologyRecord& technology) {
    HUD_SIZE icon;
    if (const CHUDBGStyle* style = CHUDRes_Instance().GetBGStyle(technology.iconStyle))
        icon = GetScaledRectSize(style->items[0][0]);
    // The big pattern is used only when the icon is wider than the small one. An equal width stays
    // small, and the height is not compared.
    const CHUDWindow* templ = small_->GetSize().width < icon.width ? big_ : small_;
    auto* slot = new HUDSlot(this, -1, templ->GetRect());
    slot->SetDraggable(0);
    slot->SetColorStyle(templ->GetColorStyle());
    slot->SetBGStyle(templ->GetBGStyle());
    slot->SetSplitStyle(templ->GetSplitStyle());
    slot->SetFontStyle(templ->GetFontStyle());
    slot->BindNativeEvent(this, HUDEvent::LeftReleased, &PnlGangTechnologyTree::OnSlotClick);
    // OnSlotClick gets the technology record back through this object, so a slot without it
    // ignores clicks.
    slot->SetObject(MakeGangTechnologySlotObject(&technology));
    const HUD_SIZE size = slot->GetSize();
    // Grid columns and rows count from 1. With a small centre at x 40 and a step of 60, column 3
    // has its centre at 40 + 2 * 60 = 160, and a slot 36 wide starts at 142. Working from centres
    // keeps small and big slots aligned.
    slot->SetPos(smallCentre_.x + (technology.gridColumn - 1) * step_.width - size.width / 2,
                 smallCentre_.y + (technology.gridRow - 1) * step_.height - size.height / 2);
    slots_[technology.id] = slot;
}

void PnlGangTechnologyTree::Build() {
    // A second run would create every slot and arrow again. The flag is set only after the other
    // conditions hold, so a call that comes before the templates are loaded can be repeated later.
    if (built_ || !small_ || !g_pDataTemplate) return;
    built_ = true;
    slots_.clear();
    const std::vector<GangTechnologyRecord>& technologies = g_pDataTemplate->GetGangTechnologyRecords();
    for (const GangTechnologyRecord& technology : technologies) CreateSlot(technology);
    // Arrows need a second pass because a prerequisite may stand later in the list than the
    // technology that depends on it.
    for (const GangTechnologyRecord& technology : technologies) {
        // A zero arrow value suppresses only the drawing. CheckRequirements still asks for the
        // prerequisite.
        if (technology.prerequisiteTechnology == 0 || technology.prerequisiteArrow == 0) continue;
        HUDSlot* to = GetSlot(technology.id);
        HUDSlot* from = GetSlot(technology.prerequisiteTechnology);
        if (!to || !from) continue;
        auto* arrow = new CHUDArrow(this, -1, HUD_RECT());
        arrow->Connect(from, to);
        ++arrowCount_;
    }
    // The size reaches from the panel's origin to the furthest right and bottom slot edges. A slot
    // at x 150 with width 40 makes the tree at least 190 wide.
    treeSize_ = HUD_SIZE();
    for (const auto& entry : slots_) {
        const HUD_RECT& r = entry.second->GetRect();
        treeSize_.width = std::max(treeSize_.width, r.pos.x + r.size.width);
        treeSize_.height = std::max(treeSize_.height, r.pos.y + r.size.height);
    }
}

void PnlGangTechnologyTree::ResetSlots() {
    Build();
    // Each slot starts as not owned and not mastered, and Refresh then lifts the entries the gang
    // has.
    for (const auto& entry : slots_) {
        entry.second->ClearObjectFlags(kFlagMarked);
        entry.second->SetObjectFlags(kFlagGrey);
        entry.second->Show(1);
    }
}

void PnlGangTechnologyTree::Refresh() {
    // Resetting first turns a technology grey again when it is no longer in the gang's list.
    // Without a gang spec the whole tree stays grey.
    ResetSlots();
    if (!g_pGangSpec) return;
    for (const GangTechnologyState& own : g_pGangSpec->GetGangTechnologyStates()) {
        HUDSlot* slot = GetSlot(own.technologyId);
        if (!slot) continue;
        slot->ClearObjectFlags(kFlagGrey);
        // State 2 is the mastered one. A technology in another state loses the grey but gets no
        // mark.
        if (own.state == 2) slot->SetObjectFlags(kFlagMarked);
    }
}

HUDSlot* PnlGangTechnologyTree::GetSlot(std::int32_t technologyId) const {
    const auto it = slots_.find(technologyId);
    return it == slots_.end() ? nullptr : it->second;
}

void PnlGangTechnologyTree::OnSlotClick(CHUDEventArgs* args) {
    auto* slot = args ? dynamic_cast<HUDSlot*>(args->sender) : nullptr;
    if (!slot || !IsChild(slot)) return;
    auto* object = dynamic_cast<GangTechnologySlotObject*>(slot->GetObject());
    const GangTechnologyRecord* technology = object ? object->GetRecord() : nullptr;
    if (!technology) return;
    std::wstring text;
    if (!BuildRequirementText(*technology, text)) return;
    // A technology that the gang already lists cannot be requested again, whatever its state.
    if (g_pGangSpec && g_pGangSpec->GetGangTechnology(technology->id)) return;
    if (!HUDAskConsent(text, CHUDString(), kMessageBoxOkCancel)) return;
    // Checked after the box is answered, so the decision rests on the gang's data at that moment
    // and not on what it was when the box opened.
    if (!CheckRequirements(*technology)) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgAllocPoint);
    if (!message) return;
    // The technology id is the only value written. The slot keeps its look until the technology
    // message causes a Refresh.
    message->PutBits(static_cast<std::uint32_t>(technology->id), 32);
    SendToServer(message, 0);
}

// Lists only what is asked for in funds, prosperity and items, and a value of 0 adds no line. It
// returns false when the gang or the item template is needed but not available, and the click then
// ends silently. A technology without such costs gives true and an empty text, so the consent box
// still opens.
bool PnlGangTechnologyTree::BuildRequirementText(const GangTechnologyRecord& t, std::wstring& out) const {
    out.clear();
    const GangRecord* gang = g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
    if (t.requiredFunds > 0) {
        if (!gang) return false;
        CHUDString money;
        FormatMoney(money, t.requiredFunds, false, kCurrencyUnknown);
        out += platform::FormatWide(GetHUDString("IDS_DLG_GANGTECHNOLOGY_MONEY_REQUIRE"), money) + L"\n";
    }
    if (t.requiredProsperity > 0) {
        if (!gang) return false;
        out += platform::FormatWide(GetHUDString("IDS_DLG_GANGTECHNOLOGY_BOOM_REQUIRE"), t.requiredProsperity) + L"\n";
    }
    if (t.requiredItem != 0) {
        const ItemTemplate* item = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(t.requiredItem) : nullptr;
        if (!item) return false;
        out += platform::FormatWide(GetHUDString("IDS_DLG_GANGTECHNOLOGY_ITEM_REQUIRE"), hints::Wide(item->name),
                                    t.requiredCount) +
               L"\n";
    }
    return true;
}

// The first requirement that fails ends the check, so the order decides which message the player
// sees. Unmet requirements go through Refuse and show a message, while absent gang or template
// data returns a plain false without one.
bool PnlGangTechnologyTree::CheckRequirements(const GangTechnologyRecord& t) const {
    if (!g_pGangSpec || !g_pGangSpec->HasGangRight(1)) return Refuse(kErrorNotLeader);
    const GangRecord* gang = g_pGangSpec->GetMyGang();
    if (t.requiredGangLevel > 0) {
        if (!gang) return false;
        if (gang->level < t.requiredGangLevel) return Refuse(kErrorGangLevel);
    }
    // Being in the gang's list is enough here, as the prerequisite's state is not looked at.
    if (t.prerequisiteTechnology != 0 && !g_pGangSpec->GetGangTechnology(t.prerequisiteTechnology))
        return Refuse(kErrorPrerequisite);
    // Applies only when both a tier and a threshold are set. With a threshold of 5, a gang with 4
    // points in the tier is refused and one with 5 passes.
    if (t.tier > 0 && t.tierPoints > 0 && g_pGangSpec->GetGangTechnologyTierPoints(t.tier) < t.tierPoints)
        return Refuse(kErrorTierPoints);
    if (t.requiredPoints >= 1 && g_pGangSpec->GetGangTechnologyPoints() < t.requiredPoints)
        return Refuse(kErrorTotalPoints);
    // The checks above can run without a gang record unless a gang level is required. Everything
    // below reads the record, so it has to exist from here on.
    if (!gang) return false;
    if (t.requiredBuilding != 0 && t.buildingLevel > 0) {
        const GangBuilding* own = g_pGangSpec->GetGangBuilding(gang->id, t.requiredBuilding);
        if (!g_pDataTemplate || !g_pDataTemplate->GetGangBuildingTemplate(t.requiredBuilding) || !own) return false;
        if (own->level < t.buildingLevel) return Refuse(kErrorBuildingLevel);
    }
    // The four pairs of record fields are gathered into a table so that one loop can test them.
    // Pairs of a kind other than kConditionGoodBuilding are skipped.
    const std::int32_t conditions[4][2] = {{t.conditionKind1, t.conditionBuilding1},
                                           {t.conditionKind2, t.conditionBuilding2},
                                           {t.conditionKind3, t.conditionBuilding3},
                                           {t.conditionKind4, t.conditionBuilding4}};
    for (const auto& condition : conditions) {
        if (condition[0] != kConditionGoodBuilding) continue;
        // A building the gang does not have is in no good state either.
        const GangBuilding* own = g_pGangSpec->GetGangBuilding(gang->id, condition[1]);
        if (!own || own->state != kBuildingGood) return Refuse(kErrorBuildingState);
    }
    // Having exactly the required amount is enough, for funds as well as for prosperity.
    if (t.requiredFunds > 0 && gang->funds < t.requiredFunds) return Refuse(kErrorFunds);
    if (t.requiredProsperity > 0 && gang->prosperity < t.requiredProsperity) return Refuse(kErrorBoom);
    if (t.requiredItem != 0) {
        if (!g_pDataTemplate || !g_pDataTemplate->GetItemTemplate(t.requiredItem)) return false;
        // Without an item DAO the count is 0, so a required count of 1 or more is refused as a
        // lack of items.
        const int count = g_pItemDAO ? g_pItemDAO->CountItemsByTemplate(2, t.requiredItem, 0) : 0;
        if (count < t.requiredCount) return Refuse(kErrorItem);
    }
    return true;
}
