/*
 * Keeps the noble page in step with the local player's record and the noble level templates. Most
 * messages act only as triggers: the handler rereads the record and hands the values to the Show
 * methods, which fill the controls bound in OnLayoutLoaded. playerLevel_ is shared state that has
 * to be fresh before ShowRows or FlashLevelUp runs, since both judge privileges with it. Off
 * screen, the table and texts are only marked stale and redone later through RefreshParts, while
 * the privilege slots are still updated at once.
 */
#include "GuiInterfaces/character/PnlPropNoble.h"

#include <cstdint>
#include <string>

#include "GuiInterfaces/character/DlgVip_MiniBtn.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/slots/ActionSlotDrag.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/RewardSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/ActionSlotRecord.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/NobleLevelTemplate.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/common/SharedChecks.h"
#include "game/common/SharedRequests.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "services/system/RecordAccessors.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"

namespace {
constexpr const char* kLogFile = "GuiInterfaces\\PnlPropNoble";
constexpr const char* kFrameSprite = "hud\\Sprite\\GuideSpr\\mingmen00.spr";
constexpr const char* kSlotSprite = "hud\\Sprite\\ICONSpr\\GainEquipIconSpr.spr";

constexpr std::uint32_t kMsgLevelDown = 465;   // INLMSG_NOBLE_LEVEL_DOWN
constexpr std::uint32_t kMsgLevelUp = 466;     // INLMSG_NOBLE_LEVEL_UP
constexpr std::uint32_t kMsgPrivileges = 810;  // the privilege slots' state
constexpr std::uint32_t kMsgScore = 944;       // the point score
constexpr std::uint32_t kMsgRows = 955;        // the noble level
constexpr std::uint32_t kMsgExperience = 1106; // the noble experience
constexpr std::uint32_t kMsgHighest = 1107;    // the highest noble level reached
// The constructor and destructor both walk these two lists, so an id added here is subscribed and
// unsubscribed together.
constexpr std::uint32_t kPlayerMessages[] = {kMsgCharData, kMsgScore, kMsgPrivileges, kMsgRows, kMsgExperience, kMsgHighest};
constexpr std::uint32_t kNobleMessages[] = {kMsgLevelUp, kMsgLevelDown, kMsgPlayerLogout};

// Stored as a float, so it has to be read with AttrF; the page then cuts it to a whole number.
constexpr int kAttrNobleExperience = 330; // float
constexpr int kAttrHighestNobleLevel = 331;
constexpr int kPrivilegeKind = 4;
// Object flag that ShowPrivilegeSlots sets on a slot whose privilege check fails and clears once
// the check passes.
constexpr std::uint32_t kFlagNotGranted = 16;

const PlayerRecord* LocalRecord() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}

const NobleLevelTemplate* LevelTemplate(std::int32_t level) {
    return g_pDataTemplate ? g_pDataTemplate->GetNobleLevelTemplate(level) : nullptr;
}

// Hides the sprite and ends its loop but leaves the sprite assigned, so StartSprite can show it
// again without loading a path. Null is accepted because a row frame may be missing from the
// layout.
void StopSprite(CHUDWindow* window) {
    if (!window) return;
    window->ShowSprite(0);
    window->SetSpriteLoop(0);
}

void StartSprite(CHUDWindow* window) {
    if (!window) return;
    window->ShowSprite(1);
    window->SetSpriteLoop(1);
}

// The kind test has to come before the static_cast, which checks nothing itself: only a kReward
// object is a RewardSlotObject. An empty slot or another kind gives null.
const ActionSlotRecord* SlotRecord(const HUDSlot* slot) {
    SlotObject* object = slot ? slot->GetObject() : nullptr;
    if (!object || object->GetKind() != SlotObject::kReward) return nullptr;
    return static_cast<RewardSlotObject*>(object)->GetAction();
}
} // namespace

PnlPropNoble::PnlPropNoble(CHUDWindow* parent) : DeferredRefreshPanel(parent) {
    for (std::uint32_t id : kPlayerMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlPropNoble::OnPlayerMessage));
    for (std::uint32_t id : kNobleMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlPropNoble::OnNobleMessage));
}

// The handlers are bound to this object, so a subscription left behind would call into a destroyed
// panel.
PnlPropNoble::~PnlPropNoble() {
    for (std::uint32_t id : kPlayerMessages) DataLayer_Instance().Unsubscribe(id, this);
    for (std::uint32_t id : kNobleMessages) DataLayer_Instance().Unsubscribe(id, this);
}

// Binds controls by names built from the row and column. Row 1 has the label LblVip1_1 and the
// icons PicVip1_2 to PicVip1_6, which land in icon entries 0 to 4. A missing label or icon fails
// the load, while a missing frame is tolerated.
bool PnlPropNoble::OnLayoutLoaded() {
    for (int k = 1; k <= kLevels; ++k) {
        // Column 1 is the row's label, columns 2..6 its privilege icons.
        for (int column = 1; column <= 1 + kPrivileges; ++column) {
            const char* format = column == 1 ? "DlgProperty_PanelVip_LblVip%d_%d" : "DlgProperty_PanelVip_PicVip%d_%d";
            const std::string name = platform::FormatNarrow(format, k, column);
            CHUDWindow* window =
                BindPanelControl<CHUDWindow>(this, name.c_str(), "pWndArray[nCtrlIdx]", kLogFile, __LINE__);
            if (!window) return false;
            if (column == 1)
                m_ui.m_pRowLabel[k - 1] = window;
            else
                m_ui.m_pRowIcon[k - 1][column - 2] = window;
        }
        // Frame names run one ahead of the row: row 1 uses Frm2 and row 8 uses Frm9. The pointer
        // is still stored at k - 1 like the label's.
        const std::string frame = platform::FormatNarrow("DlgProperty_PanelVip_Frm%d", k + 1);
        if (CHUDWindow* window = BindPanelControl<CHUDWindow>(this, frame.c_str(), nullptr, kLogFile, __LINE__)) {
            window->SetSprite(kFrameSprite);
            // The sprite is assigned now but kept hidden until FlashLevelUp starts it.
            window->ShowSprite(0);
            m_ui.m_pRowFrame[k - 1] = window;
        }
    }
#define BIND(T, member, name) ZOR_BIND_PANEL_CONTROL(T, m_ui.member, "DlgProperty_PanelVip_" name, kLogFile)
    BIND(CHUDProgressBar, m_pPbr, "Pbr");
    BIND(CHUDLabel, m_pLblPersistDay, "LblT");
    BIND(CHUDLabel, m_pLblNextLevelReqGold, "LblG");
    BIND(CHUDLabel, m_pLblHisTopTitle, "LblB");
    BIND(CHUDLabel, m_pLblNobleTitle, "LblL");
    BIND(CHUDLabel, m_pLblScore, "Lbl_Score_Point");
    BIND(CHUDWindow, m_pBnkPlaceHolder, "BnkPlaceHolder");
#undef BIND
    // Has to follow the placeholder's binding, because the slots take their size, origin and
    // spacing from it.
    LayoutSlots();
    return true;
}

// Creates one slot for each privilege record in the template list, in a grid that starts at the
// placeholder's position. Without templates or a placeholder no slots are made, and the loops over
// slots_ then simply do nothing.
void PnlPropNoble::LayoutSlots() {
    if (!g_pDataTemplate || !m_ui.m_pBnkPlaceHolder) return;
    const HUD_SIZE size = m_ui.m_pBnkPlaceHolder->GetSize();
    const HUD_POSITION origin = m_ui.m_pBnkPlaceHolder->GetPos();
    const CHUDPropDynamic& props = m_ui.m_pBnkPlaceHolder->GetPropDynamic();
    // Defaults that stand when the layout does not supply the property.
    std::int32_t columnGap = 5, rowGap = 5, perRow = 4;
    props.GetInt("VSpace", columnGap);
    props.GetInt("HSpace", rowGap);
    props.GetInt("MaxSlotPerRow", perRow);
    if (perRow <= 0) perRow = 1; // a layout with no columns still gets one slot per row
    // Iterates by reference because the address of the record is passed to MakeActionSlotObject; a
    // loop copy would leave a pointer to a dead local.
    for (const ActionSlotRecord& record : g_pDataTemplate->GetNobleSlotList()) {
        if (record.kind != kPrivilegeKind) continue;
        // The grid index counts slots already made, not records seen, so skipped records leave no
        // holes. With 4 per row, index 5 falls in column 1 of row 1, both counted from 0; a width
        // of 40 and a column gap of 5 put it 45 to the right of the origin.
        const int i = static_cast<int>(slots_.size());
        const int x = origin.x + (i % perRow) * (size.width + columnGap);
        const int y = origin.y + (i / perRow) * (size.height + rowGap);
        // The slot is created with this panel as its parent; slots_ only keeps a pointer for
        // lookups, and the destructor does not delete through it.
        auto* slot = new HUDSlot(this, -1, HUD_RECT(x, y, size.width, size.height));
        slot->slotTag = kSlotContainer;
        slot->slotIndex = record.id;
        slot->Show(1);
        // The index is padded to two digits, so the fourth slot is named NobleSlot03.
        slot->SetWindowName(platform::FormatNarrow("NobleSlot%0.2d", i));
        slot->SetObject(MakeActionSlotObject(&record));
        slot->SetSprite(kSlotSprite);
        slot->ShowSprite(0);
        slot->BindNativeEvent(this, HUDEvent::DragOver, &PnlPropNoble::OnSlotDragOver);
        slot->BindNativeEvent(this, HUDEvent::Drop, &PnlPropNoble::OnSlotDrop);
        slot->BindNativeEvent(this, HUDSlot::kEventRightClick, &PnlPropNoble::OnSlotRightClick);
        slots_.push_back(slot);
    }
}

// ---------------------------------------------------------------------------------------------------
// Messages

void PnlPropNoble::ShowAll(const PlayerRecord& me) {
    const std::int32_t noble = me.Attr(PlayerRecord::kNobleLevel);
    ShowExperience(noble, static_cast<std::int32_t>(me.AttrF(kAttrNobleExperience)));
    ShowRows(noble);
    ShowHighestTitle(me.Attr(kAttrHighestNobleLevel));
    ShowScore(static_cast<std::int64_t>(me.AttrU64(PlayerRecord::kScore)));
}

// The part mask is ignored since kAllPart is the only part this panel marks. Values are read from
// the record now, so several messages missed off screen end in one redraw with the latest state.
void PnlPropNoble::RefreshParts(Parts) {
    if (const PlayerRecord* me = LocalRecord()) {
        playerLevel_ = me->Level();
        ShowAll(*me);
    }
}

// The payload is not read: the id only selects what to redraw, and the values come from the player
// record. Returns 1 for a handled message and 0 for an unknown id or when there is no record.
int PnlPropNoble::OnPlayerMessage(std::uint32_t messageId, engine::MessageReader*) {
    const PlayerRecord* me = LocalRecord();
    if (!me) return 0;
    playerLevel_ = me->Level();
    const std::int32_t noble = me->Attr(PlayerRecord::kNobleLevel);
    const auto experience = static_cast<std::int32_t>(me->AttrF(kAttrNobleExperience));
    // Off screen, a change of character data or noble level updates the slots immediately and
    // leaves the rest for RefreshParts. kMsgPrivileges is not listed here, so it drops through to
    // the second switch and updates the slots in the same way as on screen, with nothing marked
    // stale.
    if (!IsOnScreen()) {
        switch (messageId) {
        case kMsgCharData:
        case kMsgRows:
            ShowPrivilegeSlots(noble, playerLevel_);
            MarkStale(kAllPart);
            return 1;
        case kMsgScore:
        case kMsgExperience:
        case kMsgHighest:
            MarkStale(kAllPart);
            return 1;
        default:
            break;
        }
    }
    switch (messageId) {
    case kMsgCharData:
        ShowAll(*me);
        return 1;
    case kMsgScore:
        ShowScore(static_cast<std::int64_t>(me->AttrU64(PlayerRecord::kScore)));
        return 1;
    case kMsgPrivileges:
        ShowPrivilegeSlots(noble, playerLevel_);
        return 1;
    case kMsgRows:
        ShowRows(noble);
        return 1;
    case kMsgExperience:
        ShowExperience(noble, experience);
        return 1;
    case kMsgHighest:
        ShowHighestTitle(me->Attr(kAttrHighestNobleLevel));
        return 1;
    default:
        return 0;
    }
}

int PnlPropNoble::OnNobleMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // Refreshed first because FlashLevelUp compares privileges using this level. Without a record
    // the last known level stays in use.
    if (const PlayerRecord* me = LocalRecord()) playerLevel_ = me->Level();
    switch (messageId) {
    case kMsgLevelUp: {
        if (!reader) return 0;
        // The payload is the old level followed by the new one, 32 bits each, and the reads must
        // keep that order. Overrun is tested after both, so a short message is dropped before
        // anything flashes.
        const auto oldLevel = static_cast<std::int32_t>(reader->TakeBits(32));
        const auto newLevel = static_cast<std::int32_t>(reader->TakeBits(32));
        if (reader->Overrun()) return 0;
        // Only starts the animation; the lit icons and title are redrawn by ShowRows when kMsgRows
        // or kMsgCharData arrives.
        FlashLevelUp(oldLevel, newLevel);
        if (g_pDlgVip_MiniBtn) {
            g_pDlgVip_MiniBtn->SetTip(DlgVip_MiniBtn::kTipLevelUp);
            g_pDlgVip_MiniBtn->ShowButton(1);
        }
        return 1;
    }
    case kMsgLevelDown:
        if (g_pDlgVip_MiniBtn) {
            g_pDlgVip_MiniBtn->SetTip(DlgVip_MiniBtn::kTipLevelDown);
            g_pDlgVip_MiniBtn->ShowButton(1);
        }
        return 1;
    case kMsgPlayerLogout:
        StopFlashing();
        return 1;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------------
// The table, the experience and the titles

void PnlPropNoble::SetIcon(int row, int entry, bool on) {
    CHUDWindow* icon = m_ui.m_pRowIcon[row][entry];
    if (!icon) return;
    icon->SetBGStyle(CHUDRes_Instance().GetBGStyle(kIconStyleBase + 5 * row + entry));
    const std::string key = platform::FormatNarrow(on ? "IDS_PROP_NOBLE_TIP%d_%dE" : "IDS_PROP_NOBLE_TIP%d_%dD", row, entry);
    const std::wstring& tip = GetHUDStringA(key);
    // With no text for the key, the icon keeps the tip it had.
    if (!tip.empty()) icon->SetTips(tip);
    icon->Enable(on ? 1 : 0);
}

// Darkens the whole table first and then lights what the level grants, so a drop in level also
// clears icons lit earlier.
void PnlPropNoble::ShowRows(std::int32_t nobleLevel) {
    for (int r = 0; r < kLevels; ++r) {
        if (CHUDWindow* label = m_ui.m_pRowLabel[r]) {
            label->Enable(0);
            label->EnableTips(0);
        }
        for (int j = 0; j < kPrivileges; ++j) SetIcon(r, j, false);
    }
    // Level 0, or a value beyond the table, would index outside the row arrays; the table then
    // stays dark.
    if (nobleLevel < 1 || nobleLevel > kLevels) return;
    if (CHUDWindow* label = m_ui.m_pRowLabel[nobleLevel - 1]) {
        label->Enable(1);
        label->EnableTips(1);
    }
    for (std::int32_t m = 1; m <= nobleLevel; ++m) {
        const NobleLevelTemplate* level = LevelTemplate(m);
        if (!level) continue;
        for (int j = 0; j < kPrivileges; ++j) {
            const std::int32_t mode = GetNoblePrivilegeMode(level, j);
            // Mode 2 stays lit on its row for higher levels too, while mode 1 counts only on the
            // current level's row. At noble level 3, a mode 2 entry of level 2 is lit but a mode 1
            // entry of level 2 is dark.
            if (mode == 2 || (mode == 1 && m == nobleLevel)) SetIcon(m - 1, j, true);
        }
    }
    ShowPrivilegeSlots(nobleLevel, playerLevel_);
    if (m_ui.m_pLblNobleTitle)
        if (const NobleLevelTemplate* current = LevelTemplate(nobleLevel))
            m_ui.m_pLblNobleTitle->SetCaptionUTF8(current->name.c_str());
}

// Template experience is a running total, so the bar shows the part between two thresholds. With
// 1000 for the previous level, 3000 for this one and 1500 earned, the bar reads 500 of 2000 and
// remaining_ becomes 1500.
void PnlPropNoble::ShowExperience(std::int32_t nobleLevel, std::int32_t experience) {
    // The level and the experience are the server's: differences wrap as 32-bit values, never overflow.
    const auto less = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
    };
    const NobleLevelTemplate* previous = LevelTemplate(less(nobleLevel, 1));
    const NobleLevelTemplate* current = LevelTemplate(nobleLevel);
    // Without a template for the level or a bar, the texts and remaining_ keep their earlier
    // values.
    if (!current || !m_ui.m_pPbr) return;
    // A level with no template below it starts counting from 0.
    const std::int32_t prev = previous ? previous->experience : 0;
    const std::int32_t cur = current->experience;
    const std::int32_t in = less(experience, prev);
    const std::int32_t span = less(cur, prev);
    CHUDString text;
    // A threshold of 0 is taken as having no further level: the bar is filled as 100 of 100 and
    // nothing remains.
    if (cur == 0) {
        text = GetHUDString("IDS_PROP_NOBLE_EXP_FULL");
        m_ui.m_pPbr->SetProgressRange(0, 100);
        m_ui.m_pPbr->SetProgress(100);
        remaining_ = 0;
    } else {
        FormatTextW(text, GetHUDString("IDS_PROP_NOBLE_EXP_FMT"), in, span);
        m_ui.m_pPbr->SetProgressRange(0, span);
        m_ui.m_pPbr->SetProgress(in);
        remaining_ = less(cur, experience);
    }
    m_ui.m_pPbr->SetCaption(text);
    m_ui.m_pPbr->ShowCaption(1);

    if (m_ui.m_pLblPersistDay) {
        const std::int32_t divisor = current->persistenceDivisor;
        CHUDString days;
        // The days are the experience within this level divided by the divisor, rounded down: 500
        // with a divisor of 150 gives 3. A divisor of 0 selects a fixed text and avoids the
        // division.
        if (divisor != 0)
            FormatTextW(days, GetHUDString("IDS_PROP_NOBLE_PERSIST_DAY"),
                        static_cast<std::uint32_t>(in) / static_cast<std::uint32_t>(divisor));
        else
            days = GetHUDString("IDS_PROP_NOBLE_PERSIST");
        m_ui.m_pLblPersistDay->SetCaption(days);
    }
    if (m_ui.m_pLblNextLevelReqGold) {
        CHUDString need;
        // Uses the value set by the branch above, so GetRemaining and the label agree.
        m_ui.m_pLblNextLevelReqGold->SetCaption(FormatTextW(need, GetHUDString("IDS_NOBLE_LVUP_REQ"), remaining_));
    }
}

void PnlPropNoble::ShowHighestTitle(std::int32_t nobleLevel) {
    const NobleLevelTemplate* level = LevelTemplate(nobleLevel);
    if (level && m_ui.m_pLblHisTopTitle) m_ui.m_pLblHisTopTitle->SetCaptionUTF8(level->name.c_str());
}

void PnlPropNoble::ShowScore(std::int64_t score) {
    // Looked up on the first call and kept for the life of the process; later calls reuse it.
    static const std::wstring format = GetHUDString("IDS_CURRENCY_POINT_SCORE");
    if (!m_ui.m_pLblScore) return;
    CHUDString text;
    m_ui.m_pLblScore->SetCaption(FormatTextW(text, format, score));
}

// ---------------------------------------------------------------------------------------------------
// Privilege slots

HUDSlot* PnlPropNoble::FindSlotOfType(std::int32_t type) const {
    // The first slot in creation order wins if two records share a type. Slots without an action
    // record are passed over.
    for (HUDSlot* slot : slots_)
        if (const ActionSlotRecord* record = SlotRecord(slot); record && record->privilegeType == type) return slot;
    return nullptr;
}

// Runs the check for each type from 0 to kPrivilegeTypes - 1 and skips those without a slot. A
// result of 0 means granted: the slot can be dragged and loses the not-granted flag; anything else
// does the reverse.
void PnlPropNoble::ShowPrivilegeSlots(std::int32_t nobleLevel, std::int32_t playerLevel) {
    for (std::int32_t t = 0; t < kPrivilegeTypes; ++t) {
        HUDSlot* slot = FindSlotOfType(t);
        if (!slot) continue;
        const int check = CheckNoblePrivilege(t, nobleLevel, playerLevel);
        slot->SetDraggable(check == 0 ? 1 : 0);
        if (check == 0)
            slot->ClearObjectFlags(kFlagNotGranted);
        else
            slot->SetObjectFlags(kFlagNotGranted);
    }
}

// Flashes a slot only if its check fails at the old level and passes at the new one. A privilege
// that starts at level 4 flashes on 3 to 4 but not on 4 to 5. Both checks use the same player
// level, so only the noble level makes the difference.
void PnlPropNoble::FlashLevelUp(std::int32_t oldLevel, std::int32_t newLevel) {
    for (std::int32_t t = 0; t < kPrivilegeTypes; ++t) {
        HUDSlot* slot = FindSlotOfType(t);
        if (!slot) continue;
        if (CheckNoblePrivilege(t, newLevel, playerLevel_) == 0 && CheckNoblePrivilege(t, oldLevel, playerLevel_) != 0)
            StartSprite(slot);
    }
    // Stopping all frames first leaves at most one flashing when level-ups follow each other.
    for (CHUDWindow* frame : m_ui.m_pRowFrame) StopSprite(frame);
    // newLevel comes straight from the message, so it is range-checked before it becomes an index.
    if (newLevel >= 1 && newLevel <= kLevels) StartSprite(m_ui.m_pRowFrame[newLevel - 1]);
}

void PnlPropNoble::StopFlashing() {
    for (HUDSlot* slot : slots_) StopSprite(slot);
    for (CHUDWindow* frame : m_ui.m_pRowFrame) StopSprite(frame);
}

void PnlPropNoble::OnSlotDragOver(CHUDDragArgs* args) {
    ActionSlotDragOver(args);
}

void PnlPropNoble::OnSlotDrop(CHUDDragArgs* args) {
    ActionSlotDrop(args);
}

void PnlPropNoble::OnSlotRightClick(CHUDEventArgs* args) {
    // The cast gives null for a sender that is not a slot, and the click is then ignored.
    auto* slot = args ? dynamic_cast<HUDSlot*>(args->sender) : nullptr;
    if (!slot || bagitems::IsPlayerDead(true)) return;
    // Using a slot acknowledges its flash. A dead player has already returned above, so the slot
    // goes on flashing in that case.
    StopSprite(slot);
    if (const ActionSlotRecord* record = SlotRecord(slot)) UseNoblePrivilege(record->privilegeType);
}
