/*
 * Fills the shortcut slots from the data layer's shortcut list, uses what a slot holds on a
 * hotkey, and keeps the experience bar current. Messages enter through OnMessage: a change of
 * stance or of the list runs a full Rebuild, while spell, item and cooldown messages refresh just
 * their part. IsVisibleEntry, driven by stance_, decides which list entries are on the bar and in
 * which slot, and the refresh methods all go through it. Spell and action objects are looked up in
 * their own dialogs, whereas item objects are made here. Update polls control effects and disables
 * slots through flags on those objects.
 */
#include "GuiInterfaces/combat/DlgShortcutBar.h"
#include "game/common/DialogLinks.h"

#include <algorithm>
#include <vector>

#include "GuiInterfaces/character/DlgAction.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/character/PnlPropNoble.h"
#include "GuiInterfaces/combat/DlgSpell.h"
#include "GuiInterfaces/combat/DlgTypeSpell.h"
#include "GuiInterfaces/combat/PanelShortcutFunc.h"
#include "GuiInterfaces/combat/PanelShortcutSlots.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "game/common/LocalPlayer.h"
#include "game/items/ItemLocations.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemCooldownSweep.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/RewardSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "game/slots/SpellSlotObject.h"
#include "GuiInterfaces/trumps/DlgTrumpShortcutBar.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CShortcutSpec.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/LevelRow.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/SpellTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/screens/CreateScreenDialog.h"
#include "GuiInterfaces/screens/RequestCastSpell.h"
#include "game/screens/TrumpExpHelpers.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "services/text/FormatText.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"

DlgShortcutBar* g_pDlgShortcutBar = nullptr;

namespace {


constexpr std::uint32_t kMsgChangePose = 57, kMsgShortcuts = 333, kMsgShortcutConfirm = 334,
                        kMsgCoolSpell = 207, kMsgItemInstance = 258, kMsgItemContainer = 259, kMsgItemCooling = 265,
                        kMsgRecoupOpen = 745, kMsgServerMaxLevel = 746, kMsgAutoMaxLevel = 747;
constexpr std::uint32_t kDlgShortcutBarMessages[] = {kMsgLogin,
                                                     kMsgLogout,
                                                     kMsgChangePose,
                                                     kMsgShortcuts,
                                                     kMsgShortcutConfirm,
                                                     kMsgSpellBook,
                                                     kMsgSpellBookChange,
                                                     kMsgCoolSpell,
                                                     kMsgItemInstance,
                                                     kMsgItemContainer,
                                                     kMsgItemCooling,
                                                     kMsgRecoupOpen,
                                                     kMsgServerMaxLevel,
                                                     kMsgAutoMaxLevel,
                                                     kMsgCharData,
                                                     810,
                                                     811,
                                                     943};
// A kind-1 entry packs two things into its id: the low 24 bits are the item template and bit 24
// picks the bound stock. For example 16777317 is template 101 from the bound stock, and plain 101
// is the same template from the other stock.
constexpr std::int32_t kTemplateMask = 0xFFFFFF;
constexpr std::int32_t kBoundStock = 1 << 24;
constexpr std::int32_t kErrorItemStopsAutoBattle = 17501;
constexpr int kExpScale = 1000; // the bar's range: per mille of the level's span
constexpr int kDisablingKinds[] = {10, 109, 110, 111, 202, 114};
constexpr int kSpellsDisablingKind = 112;
// The spell positions that stand for stance 1 and stance 2, used to find both the spell object and
// whether it is learned.
constexpr int kStancePositions[2] = {100, 200};
// The first set serves screens at least 1024 wide, the second narrower ones. Column 0 is the
// function panel and columns 1 to 4 become panels_[0] to panels_[3], so this order also fixes the
// slot numbering.
constexpr const char* kPanelLayouts[2][5] = {
    {"DlgShortcutBar_Middle.xml", "DlgShortcutBar_Left_Bottom.xml", "DlgShortcutBar_Right_Bottom.xml",
     "DlgShortcutBar_Left_Top.xml", "DlgShortcutBar_Right_Top.xml"},
    {"DlgShortcutBar_Middle_8X6.xml", "DlgShortcutBar_Left_Bottom_8X6.xml", "DlgShortcutBar_Right_Bottom_8X6.xml",
     "DlgShortcutBar_Left_Top_8X6.xml", "DlgShortcutBar_Right_Top_8X6.xml"},
};

std::vector<std::string> MakeCaptions() {
    std::vector<std::string> captions;
    for (int i = 0; i < DlgShortcutBar::kSlotCount; ++i) {
        // The captions repeat after 24 slots with a Shift prefix, matching the index OnHotkey
        // computes. Index 9 gives (9 + 1) % 10 = "0", index 12 gives "F1", index 23 "F12" and
        // index 24 "Shift" over "1".
        const int k = i % 24;
        const std::string prefix = i >= 24 ? "Shift\n" : "";
        std::string key;
        if (k < 10) key = platform::FormatNarrow("%d", (k + 1) % 10);
        else if (k == 10) key = "-";
        else if (k == 11) key = "=";
        else key = platform::FormatNarrow("F%d", k - 11).substr(0, 3);
        captions.push_back((prefix + key).substr(0, 15));
    }
    return captions;
}

// A kind-2 entry that is no action: the noble page's privilege slot of that key.
SlotObject* FindNoblePrivilegeObject(std::int32_t key) {
    CHUDDesktop* desktop = g_pDlgShortcutBar ? g_pDlgShortcutBar->GetDesktop() : nullptr;
    // The page is searched on the desktop the bar stands on, so there is no result before the bar
    // is on a screen. The cast rejects a window of that name but another type.
    auto* noble = desktop ? dynamic_cast<PnlPropNoble*>(desktop->FindWindowByName("DlgProperty_PanelVip")) : nullptr;
    if (!noble) return nullptr;
    for (HUDSlot* slot : noble->GetSlots())
        if (slot && slot->slotIndex == key && slot->GetObject()) return slot->GetObject();
    return nullptr;
}

void HideActivation(SlotObject* object) {
    if (CHUDSprite* sprite = object ? object->GetEffectSprite() : nullptr) sprite->Show(0);
}

// The experience threshold of a level: the previous level row's cumulative experience.
std::int64_t Threshold(std::int32_t profession, std::int64_t level) {
    // Level 1 reads row 0. A level of zero or below, missing templates or a missing row all give
    // 0. The 64-bit level lets callers ask for level + 1 without overflow.
    if (level <= 0 || !g_pDataTemplate) return 0;
    const LevelRow* row = g_pDataTemplate->GetLevelAttributeRow(profession, static_cast<std::int32_t>(level - 1));
    return row ? ParseInt64(row->experience) : 0;
}

int PerMille(std::int64_t value, std::int64_t span) {
    if (span <= 0) return 0;
    // Floating point keeps value * 1000 from overflowing 64 bits. 500 of 2000 gives 250; a
    // negative value gives 0 and one beyond the span gives 1000.
    const long double v = static_cast<long double>(value) * kExpScale / static_cast<long double>(span);
    return static_cast<int>(std::clamp<long double>(v, 0, kExpScale));
}

} // namespace

const std::string& DlgShortcutBar::GetKeyCaption(int index) {
    // The captions are built once, on the first call, and live in statics, so the returned
    // reference stays valid. An index out of range yields the empty string.
    static const std::vector<std::string> kCaptions = MakeCaptions();
    static const std::string kNone;
    return index >= 0 && index < kSlotCount ? kCaptions[index] : kNone;
}

DlgShortcutBar::DlgShortcutBar() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgShortcutBar = this;
    // The link captures nothing and goes through the global pointer, so it can outlive the bar:
    // with no bar it returns false and leaves the output as it was.
    DialogLinks::Get().shortcutBarExperience = [](std::uint64_t* experience) {
        if (!g_pDlgShortcutBar) return false;
        *experience = g_pDlgShortcutBar->GetExperience();
        return true;
    };
    for (std::uint32_t id : kDlgShortcutBarMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgShortcutBar::OnMessage));
}

DlgShortcutBar::~DlgShortcutBar() {
    for (std::uint32_t id : kDlgShortcutBarMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgShortcutBar == this) g_pDlgShortcutBar = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Building

int DlgShortcutBar::OnCreate() {
    const int set = CHUDManager_Instance().GetScreenSize().width > 1023 ? 0 : 1;
    func_ = CreatePanelFromLayout<PanelShortcutFunc>(kPanelLayouts[set][0], this);
    // Any panel or slot that cannot be made ends the creation with 0, so a created bar has its
    // slots_ filled.
    if (!func_) return 0;
    for (int p = 0; p < 4; ++p) {
        panels_[p] = CreatePanelFromLayout<PanelShortcutSlots>(kPanelLayouts[set][p + 1], this);
        if (!panels_[p]) return 0;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        // Slots are numbered straight through the four panels: the quotient picks the panel, the
        // remainder the slot within it.
        HUDSlot* slot = panels_[i / kRowSlots]->GetSlot(i % kRowSlots);
        if (!slot) return 0;
        slots_[i] = slot;
        slot->SetLabel(platform::Utf8ToWide(GetKeyCaption(i)), kCaptionFontStyle, 0xFFFFFFFF);
        slot->AddLabelFormat(2);
        slot->slotIndex = i;
        // In the Shift half the key caption appears only on slots that hold an object.
        if (i >= 24) slot->SetLabelOnlyWithObject(1);
    }
    // The slot panels were made after the function panel, so it has to be raised above them again.
    BringChildToTop(func_);
    return 1;
}

int DlgShortcutBar::OnInitDialog() {
    m_pPbrExp = dynamic_cast<CHUDProgressBar*>(FindWindowByName("DlgShortcutBar_PbrExp"));
    m_pChkLeft = dynamic_cast<CHUDCheckBox*>(FindWindowByName("DlgShortcutBar_ChkLeft"));
    m_pChkRight = dynamic_cast<CHUDCheckBox*>(FindWindowByName("DlgShortcutBar_ChkRight"));
    // OnExpandChecked uses both check boxes without testing them, so the dialog must not come up
    // without them.
    if (!m_pPbrExp || !m_pChkLeft || !m_pChkRight) return 0;
    m_pPbrExp->SetCursorDraggable(0);
    m_pChkLeft->BindNativeEvent(this, HUDEvent::Checked, &DlgShortcutBar::OnExpandChecked);
    m_pChkRight->BindNativeEvent(this, HUDEvent::Checked, &DlgShortcutBar::OnExpandChecked);
    ApplyExpand();
    return 1;
}

void DlgShortcutBar::EnsureTypeSpell() {
    // The failure flag stops a new attempt on every rebuild and update. A bar not yet on a screen
    // does not count as failure: the call returns without setting the flag and a later one tries
    // again.
    if (typeSpell_ || typeSpellFailed_) return;
    // The stance slots are a dialog of the screen the bar is on; the bar is on it once the screen took it.
    CHUDDesktop* screen = GetDesktop();
    if (!screen) return;
    typeSpell_ = CreateScreenDialog<DlgTypeSpell>("DlgTypeSpell.xml", screen);
    if (!typeSpell_) typeSpellFailed_ = true; // the factory has said why; the bar goes on without them
}

// Only the two upper panels, left and right, can be folded away; panels_[0] and panels_[1] are not
// touched.
void DlgShortcutBar::ApplyExpand() {
    if (panels_[2] && m_pChkLeft) panels_[2]->Show(m_pChkLeft->GetCheck() ? 1 : 0);
    if (panels_[3] && m_pChkRight) panels_[3]->Show(m_pChkRight->GetCheck() ? 1 : 0);
}

void DlgShortcutBar::OnExpandChecked(CHUDEventArgs*) {
    // The new state is shown, then written to the account profile and saved straight away;
    // LoadExpand reads the same two keys at login.
    ApplyExpand();
    g_ProfileAccount.SetSetting("ShortcutExpandLeft", m_pChkLeft->GetCheck() ? 1 : 0);
    g_ProfileAccount.SetSetting("ShortcutExpandRight", m_pChkRight->GetCheck() ? 1 : 0);
    g_ProfileAccount.Save();
}

void DlgShortcutBar::LoadExpand() {
    int value = 0;
    // A profile without the setting leaves the box and its panel in their present state.
    if (m_pChkLeft && g_ProfileAccount.GetSetting("ShortcutExpandLeft", value)) {
        m_pChkLeft->SetCheck(value ? 1 : 0);
        if (panels_[2]) panels_[2]->Show(value ? 1 : 0);
    }
    if (m_pChkRight && g_ProfileAccount.GetSetting("ShortcutExpandRight", value)) {
        m_pChkRight->SetCheck(value ? 1 : 0);
        if (panels_[3]) panels_[3]->Show(value ? 1 : 0);
    }
}

// ---------------------------------------------------------------------------------------------------
// Messages

int DlgShortcutBar::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "DlgShortcutBar")) return 1;
    // Writes the output only if all 32 bits were there. A null reader or a short message gives
    // false and the caller's value stands, which is how the experience settings below survive a
    // cut message.
    const auto take32 = [reader](std::int32_t& out) {
        if (!reader) return false;
        const auto v = static_cast<std::int32_t>(reader->TakeBits(32));
        if (reader->Overrun()) return false;
        out = v;
        return true;
    };
    std::int32_t value = 0;
    switch (messageId) {
    case kMsgLogin:
        LoadExpand();
        return 1;
    case kMsgLogout:
        // -1 means not received yet. UpdateExpBar draws nothing until both limits have come in
        // again after the next login.
        serverMaxLevel_ = -1;
        autoMaxLevel_ = -1;
        stance_ = 1;
        return 1;
    case kMsgChangePose:
        if (!reader) return 1;
        value = static_cast<std::int32_t>(reader->TakeBits(32));
        if (RefuseCutMessage(*reader, messageId, "DlgShortcutBar")) return 1;
        // Slot numbers are (stance - 1) x 48 + column: a stance beyond the bound is refused, it could only
        // overflow them.
        if (value < -kStanceBound || value > kStanceBound) {
            CHUDManager_Instance().DebugPrintf("Shortcut bar: stance %d refused", value);
            return 1;
        }
        // The stance must be stored before Rebuild, which derives the visible entries and the slot
        // numbers from it.
        stance_ = value;
        Rebuild();
        return 1;
    case kMsgShortcuts:
    case kMsgShortcutConfirm:
        // The bar is the data layer's: a list its intake refused changed nothing to show.
        if (RefuseCutIntake(messageId, "DlgShortcutBar")) return 1;
        Rebuild();
        return 1;
    case kMsgSpellBook:
    case kMsgSpellBookChange:
        RefreshSpellsAndActions();
        return 1;
    case kMsgCoolSpell:
        take32(value);
        RefreshSpellTips();
        // The trump bar gets its cooldown tips refreshed from here as well.
        if (g_pDlgTrumpShortcutBar) g_pDlgTrumpShortcutBar->RefreshHoveredTips();
        return 1;
    case kMsgItemInstance: {
        std::int32_t container = 0;
        // Both fields must have arrived whole and the container must be the bag; changes in other
        // containers cannot alter what the bar shows.
        if (take32(container) && take32(value) && container == ItemContainer::kBag) RefreshItems();
        return 1;
    }
    case kMsgItemContainer:
        if (take32(value) && value == ItemContainer::kBag) RefreshItems();
        return 1;
    case kMsgItemCooling:
        UpdateItemCooldowns();
        return 1;
    case kMsgRecoupOpen:
        // A cut message keeps the old switch, and the bar is redrawn either way.
        if (take32(value)) recoupOpen_ = value != 0 ? 1 : 0;
        UpdateExpBar();
        return 1;
    case kMsgServerMaxLevel:
        if (take32(value)) serverMaxLevel_ = value;
        UpdateExpBar();
        return 1;
    case kMsgAutoMaxLevel:
        if (take32(value)) autoMaxLevel_ = value;
        UpdateExpBar();
        return 1;
    // These messages are taken as a sign that the player's figures may have changed. Nothing is
    // read from them: UpdateExpBar fetches the values from the player record.
    case kMsgCharData:
    case 810:
    case 811:
    case 943:
        UpdateExpBar();
        return 1;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------------
// Filling

bool DlgShortcutBar::IsVisibleEntry(int n, int& index) const {
    // The first row belongs to the stance, the rest is shared by all stances. In stance 2 main is
    // 48, so entry 48 lands in slot 0 while entry 0 is hidden.
    const int main = (stance_ - 1) * 48;
    if ((n >= main && n < main + kRowSlots) || (n >= kRowSlots && n < 48)) {
        // The double remainder keeps the index from going negative. In stance 0 main is -48, and
        // entry -47 gives (-47 + 48) % 48 = 1.
        index = ((n % 48) + 48) % 48;
        return true;
    }
    return false;
}

HUDSlot* DlgShortcutBar::GetSlotForShortcut(int slotNumber) const {
    int index = 0;
    return IsVisibleEntry(slotNumber, index) ? slots_[index] : nullptr;
}

// The reverse of IsVisibleEntry: a first-row slot gets its number in the current stance, the
// others keep their own index. Slot 3 is numbered 51 in stance 2.
void DlgShortcutBar::BindSlotNumbers() {
    for (int i = 0; i < kSlotCount; ++i)
        if (slots_[i]) slots_[i]->slotIndex = i < kRowSlots ? i + (stance_ - 1) * 48 : i;
}

void DlgShortcutBar::Rebuild() {
    // A drop reads the entry from the slot it was dragged from, and the row is bound again below: a drag
    // from the bar ends here, or it would move or remove an entry the player never picked up.
    CHUDInput& input = CHUDInput_Instance();
    if (const CHUDDragArgs* drag = input.GetDragSession())
        if (std::find(std::begin(slots_), std::end(slots_), drag->source) != std::end(slots_)) input.CancelDrag();
    EnsureTypeSpell();
    // EnableAll reaches the objects through the slots, so it has to run before they are emptied.
    // Spell and action objects belong to other dialogs and would otherwise keep the disabled flags
    // after leaving the bar. The next Update applies any effect still active.
    EnableAll();
    for (HUDSlot* slot : slots_) {
        if (!slot) continue;
        // The object may live on in another dialog, so a dragging flag left on it would outlast
        // the cancelled drag.
        if (SlotObject* object = slot->GetObject()) object->ClearFlags(SlotObject::kFlagDragging);
        slot->SetObject(nullptr);
    }
    // Both stance slots start empty and switched off, with a hint when the player is known.
    // RefreshStanceSlots below turns on those whose spell is learned.
    const PlayerRecord* player = LocalPlayer();
    for (int stance = 1; stance <= 2; ++stance) {
        HUDSlot* slot = typeSpell_ ? typeSpell_->GetSlot(stance) : nullptr;
        if (!slot) continue;
        slot->SetObject(nullptr);
        slot->Enable(0);
        slot->SetSlotEnabled(0);
        if (player) {
            std::wstring hint;
            FormatTextW(hint, GetHUDStringA(platform::FormatNarrow("IDS_POSE_LEARN_HINT_%d_%d",
                                                                  player->Attr(PlayerRecord::kProfession), stance_)),
                        0);
            slot->SetTips(hint);
        }
    }
    // The slots are numbered and filled first, so that the closing pass finds the new objects and
    // can hide the activation marks they bring along. That pass covers the bar's own slots, not
    // the stance slots.
    BindSlotNumbers();
    RefreshSpellSlots();
    RefreshItems();
    RefreshStanceSlots();
    HideActivationSprites();
}

void DlgShortcutBar::RefreshSpellsAndActions() {
    RefreshSpellSlots();
    RefreshStanceSlots();
}

void DlgShortcutBar::RefreshSpellSlots() {
    if (!g_pShortcutSpec) return;
    // This pass adds or replaces and never empties a slot: an entry whose object is not found
    // leaves the slot as it is. Clearing is Rebuild's work.
    for (const ShortcutEntry& entry : g_pShortcutSpec->GetShortcutList()) {
        int index = 0;
        if (!IsVisibleEntry(entry.slot, index) || !slots_[index]) continue;
        SlotObject* object = nullptr;
        // Kind 0 is a spell and kind 2 an action or noble privilege. The object is the one its own
        // dialog holds, not a copy, so flags set through the bar show there too. Other kinds are
        // skipped; RefreshItems handles kind 1.
        if (entry.kind == 0) {
            object = g_pDlgSpell ? g_pDlgSpell->FindSpellObject(entry.id) : nullptr;
        } else if (entry.kind == 2) {
            object = g_pDlgAction ? g_pDlgAction->FindSlotObject(entry.id) : nullptr;
            if (!object) object = FindNoblePrivilegeObject(entry.id);
        } else {
            continue;
        }
        if (object) slots_[index]->SetObject(object);
    }
}

void DlgShortcutBar::RefreshItems() {
    if (!g_pShortcutSpec || !g_pDataTemplate) return;
    for (const ShortcutEntry& entry : g_pShortcutSpec->GetShortcutList()) {
        int index = 0;
        if (entry.kind != 1 || !IsVisibleEntry(entry.slot, index) || !slots_[index]) continue;
        const std::int32_t templateId = entry.id & kTemplateMask;
        const ItemTemplate* item = g_pDataTemplate->GetItemTemplate(templateId);
        if (!item) continue;
        // The last argument selects the stock, 1 for bound and 2 for the other, taken from bit 24
        // of the entry.
        const ItemInstanceRecord* found = g_pItemDAO ? g_pItemDAO->FindItemByTemplate(ItemContainer::kBag, templateId,
                                                                                      (entry.id & kBoundStock) ? 1 : 2)
                                                     : nullptr;
        SlotObject* object = nullptr;
        if (found) {
            ItemSlotObject* made = MakeItemSlotObject(found, 1);
            if (made) {
                made->ClearFlags(SlotObject::kFlagNotLearned);
                // Only stackable items get a count, taken over the whole bag for the same stock as
                // the found item. Three stacks of 20 show 60, and a single piece shows no number.
                if (item->stackSize > 1) {
                    const int count =
                        g_pItemDAO->CountItemsByTemplate(ItemContainer::kBag, templateId, (found->flags & 2) ? 1 : 2);
                    made->SetCountText(count > 1 ? platform::FormatWide(L"%d", count) : std::wstring());
                }
            }
            object = made;
        } else {
            // An item the bag has run out of keeps its place: the slot gets an object made from
            // the template and flagged as not available.
            ItemSlotObject* made = MakeItemTemplateSlotObject(item);
            if (made) made->SetFlags(SlotObject::kFlagNotLearned);
            object = made;
        }
        if (!object) continue;
        // The object is new and carries no disabled flags, and ApplyControlEffects returns early
        // while allDisabled_ is set. Without this line an item refreshed during a control effect
        // would look usable.
        if (allDisabled_) object->SetFlags(kAllDisabled);
        slots_[index]->SetObject(object);
    }
}

int DlgShortcutBar::BagFilterOf(const SlotObject* object) const {
    // The object is matched by address against the slots that kind-1 entries fill. 0 means it is
    // not one of the bar's items, and UseSlot then falls back to the item's own record.
    if (!object || !g_pShortcutSpec) return 0;
    for (const ShortcutEntry& entry : g_pShortcutSpec->GetShortcutList()) {
        int index = 0;
        if (entry.kind != 1 || !IsVisibleEntry(entry.slot, index) || !slots_[index]) continue;
        if (slots_[index]->GetObject() == object) return (entry.id & kBoundStock) ? 1 : 2;
    }
    return 0;
}

void DlgShortcutBar::RefreshStanceSlots() {
    EnsureTypeSpell();
    if (!typeSpell_) return;
    for (int stance = 1; stance <= 2; ++stance) {
        HUDSlot* slot = typeSpell_->GetSlot(stance);
        const std::int32_t position = kStancePositions[stance - 1];
        SpellSlotObject* object = g_pDlgSpell ? g_pDlgSpell->FindSpellObject(position) : nullptr;
        // A slot is switched on only if the spell at that position is learned. Otherwise it is
        // passed over and keeps the state it had.
        if (!slot || !object || !g_pSpellSpec || !g_pSpellSpec->GetLearnedSpellAt(position)) continue;
        slot->Enable(1);
        slot->SetSlotEnabled(1);
        object->ClearFlags(SlotObject::kFlagHeld);
        // The mark is taken off both stances and set again on the current one below, so it follows
        // a change of stance.
        HideActivation(object);
        slot->SetObject(object);
        slot->SetTipsText(object->GetTooltip(), 1);
        if (stance == stance_)
            if (CHUDSprite* sprite = object->GetEffectSprite()) sprite->Show(1);
    }
}

void DlgShortcutBar::HideActivationSprites() {
    for (HUDSlot* slot : slots_)
        if (slot) HideActivation(slot->GetObject());
}

void DlgShortcutBar::UpdateItemCooldowns() {
    if (!g_pShortcutSpec || !g_pItemDAO) return;
    for (const ShortcutEntry& entry : g_pShortcutSpec->GetShortcutList()) {
        int index = 0;
        // Kinds 1 and 3 are both handled here. The sweep is started by template, so several slots
        // with the same item each get one, and an item no longer in the bag gets none.
        if ((entry.kind != 1 && entry.kind != 3) || !IsVisibleEntry(entry.slot, index) || !slots_[index]) continue;
        const std::int32_t templateId = entry.id & kTemplateMask;
        if (g_pItemDAO->CountItemsByTemplate(ItemContainer::kBag, templateId, 0) <= 0) continue;
        SlotObject* object = slots_[index]->GetObject();
        if (object) StartItemCooldownSweep(object->GetMarkSprite(), templateId);
    }
}

void DlgShortcutBar::RefreshSpellTips() {
    const HUD_POSITION cursor = HUDGetCursorPos();
    const auto hovered = [&](HUDSlot* slot) {
        const HUD_RECT r = slot->GetScreenRect();
        // The right and bottom edges do not count: a slot at x 100 with width 32 covers 100 to
        // 131, so neighbours that touch are never both hovered.
        return cursor.x >= r.pos.x && cursor.y >= r.pos.y && cursor.x < r.pos.x + r.size.width &&
               cursor.y < r.pos.y + r.size.height;
    };
    std::vector<HUDSlot*> slots(std::begin(slots_), std::end(slots_));
    if (typeSpell_) slots.insert(slots.end(), {typeSpell_->GetSlot(1), typeSpell_->GetSlot(2)});
    for (HUDSlot* slot : slots) {
        SlotObject* object = slot ? slot->GetObject() : nullptr;
        // Only a spell under the cursor has its tip rebuilt, since that is the one that may be on
        // display.
        if (object && object->GetKind() == SlotObject::kSpell && hovered(slot)) slot->SetTipsText(object->GetTooltip(), 1);
    }
}

void DlgShortcutBar::SetSlotsDraggable(int flag) {
    for (HUDSlot* slot : slots_)
        if (slot) slot->SetDraggable(flag);
}

// ---------------------------------------------------------------------------------------------------
// Using

int DlgShortcutBar::OnHotkey(std::uint32_t key) {
    // The key is recorded before any test, so lastKey_ also holds keys the bar does not use.
    lastKey_ = key;
    const bool shift = IsHUDKeyDown(0x10) != 0;
    const bool alt = IsHUDKeyDown(0x12) != 0;
    if (alt && key == 0x73) return 0; // Alt+F4 belongs to the window
    int index = -1;
    // Digits 1 to 9 give 0 to 8, digit 0 gives 9, minus and equals give 10 and 11, and F1 to F12
    // give 12 to 23. Shift adds 24, so Shift+F2 is 13 + 24 = 37.
    if (key >= '1' && key <= '9') index = static_cast<int>(key - '1');
    else if (key == '0') index = 9;
    else if (key == 189) index = 10;
    else if (key == 187) index = 11;
    else if (key >= 0x70 && key <= 0x7B) index = 12 + static_cast<int>(key - 0x70);
    if (index < 0) return 0;
    if (shift) index += 24;
    HUDSlot* slot = slots_[index];
    if (!slot || !slot->IsSlotEnabled()) return 0;
    // An enabled but empty slot still returns 1: UseSlot ignores the null object and the key
    // counts as handled.
    UseSlot(slot->GetObject());
    return 1;
}

void DlgShortcutBar::UseSlot(SlotObject* object) {
    if (!object) return;
    // Earlier marks go before anything is used, so a refused or failed use leaves the bar without
    // one.
    if (g_pDlgShortcutBar) g_pDlgShortcutBar->HideActivationSprites();
    const bool autoBattle = g_pDlgProperty && g_pDlgProperty->IsAutoBattleOn();
    switch (object->GetKind()) {
    case SlotObject::kItem: {
        auto* item = dynamic_cast<ItemSlotObject*>(object);
        if (!item || !g_pItemDAO) return;
        // The bar's objects stand at bag positions and carry no record: the entry says which stock the
        // slot uses, looked up anew as it stands now.
        int filter = g_pDlgShortcutBar ? g_pDlgShortcutBar->BagFilterOf(object) : 0;
        if (filter == 0) {
            // For an object that is not on the bar, the stock comes from its record: bit 2 of the
            // flags means bound. Without a record the other stock is used.
            const ItemInstanceRecord* record = item->GetItem();
            filter = record && (record->flags & 2) ? 1 : 2;
        }
        const ItemInstanceRecord* found =
            g_pItemDAO->FindItemByTemplate(ItemContainer::kBag, item->GetTemplateId(), filter);
        if (!found) {
            PromptService_Instance().ShowPromptByKey("IDS_SHORTCUTBAR_PACKITEM_NOTFOUND");
            return;
        }
        // The order of the tests matters: the item is activated first, and only a use that
        // succeeded during auto battle, with an item that interrupts it, switches auto battle off
        // and tells the player.
        if (g_pDlgPackage && g_pDlgPackage->ActivateBagItem(found) && autoBattle &&
            g_pDlgProperty->ItemUseStopsAutoBattle(item->GetTemplateId())) {
            g_pDlgProperty->SetAutoBattle(false);
            PromptService_Instance().ShowErrorMessage(kErrorItemStopsAutoBattle);
        }
        return;
    }
    case SlotObject::kSpell: {
        auto* spell = dynamic_cast<SpellSlotObject*>(object);
        if (!spell || IsActionBlocked(103, true)) return;
        // While auto battle runs, the property window takes over the cast, so no request is sent
        // from here and no mark is shown.
        if (autoBattle) {
            g_pDlgProperty->AutoBattleCastSpell(spell->GetSpellId());
            return;
        }
        // The mark waits for the request to be accepted, and is then shown only for spells whose
        // template asks for it.
        if (!RequestCastSpell(spell->GetSpellId())) return;
        const SpellTemplate* templ = g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(spell->GetSpellId()) : nullptr;
        if (templ && templ->activationMark)
            if (CHUDSprite* sprite = spell->GetEffectSprite()) sprite->Show(1);
        return;
    }
    case SlotObject::kReward:
        if (auto* action = dynamic_cast<RewardSlotObject*>(object))
            if (g_pDlgAction) g_pDlgAction->UseAction(action->GetAction());
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------------------------------------------
// Control effects and the experience bar

void DlgShortcutBar::EnableAll() {
    std::vector<HUDSlot*> slots(std::begin(slots_), std::end(slots_));
    if (typeSpell_) slots.insert(slots.end(), {typeSpell_->GetSlot(1), typeSpell_->GetSlot(2)});
    for (HUDSlot* slot : slots) {
        SlotObject* object = slot ? slot->GetObject() : nullptr;
        if (!object) continue;
        // A spell not yet learned loses only the marked flag, so lifting a control effect does not
        // make it look learned.
        const bool notLearnedSpell =
            object->GetKind() == SlotObject::kSpell && (object->GetFlags() & SlotObject::kFlagNotLearned);
        object->ClearFlags(notLearnedSpell ? SlotObject::kFlagMarked : kAllDisabled);
    }
    // Both switches are reset with the flags. ApplyControlEffects relies on that to apply an
    // effect anew if it is still active.
    allDisabled_ = false;
    spellsDisabled_ = false;
}

void DlgShortcutBar::ApplyControlEffects() {
    if (!g_pBuffSpec) return;
    std::vector<HUDSlot*> slots(std::begin(slots_), std::end(slots_));
    if (typeSpell_) slots.insert(slots.end(), {typeSpell_->GetSlot(1), typeSpell_->GetSlot(2)});
    // One buff of any listed kind is enough to disable the whole bar, stance slots included.
    const bool disabling = std::any_of(std::begin(kDisablingKinds), std::end(kDisablingKinds),
                                       [](int kind) { return g_pBuffSpec->LocalHasBuffKind(kind); });
    if (disabling) {
        // The switch makes the flags go on once, when the effect begins, rather than on each
        // update.
        if (allDisabled_) return;
        for (HUDSlot* slot : slots)
            if (SlotObject* object = slot ? slot->GetObject() : nullptr) object->SetFlags(kAllDisabled);
        allDisabled_ = true;
        return;
    }
    // This also resets spellsDisabled_, so if the spell-only effect is still active the spells are
    // disabled again in this same call.
    if (allDisabled_) EnableAll();
    if (g_pBuffSpec->LocalHasBuffKind(kSpellsDisablingKind)) {
        if (spellsDisabled_) return;
        for (HUDSlot* slot : slots) {
            auto* spell = slot ? dynamic_cast<SpellSlotObject*>(slot->GetObject()) : nullptr;
            if (!spell) continue;
            const SpellTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(spell->GetSpellId()) : nullptr;
            // Spells with book position 0 stay usable under this effect. One whose template cannot
            // be found is disabled.
            if (!t || t->bookPosition != 0) spell->SetFlags(kAllDisabled);
        }
        spellsDisabled_ = true;
    } else if (spellsDisabled_) {
        EnableAll();
    }
}

void DlgShortcutBar::Update() {
    if (!IsReachedByHUDWalk(this)) return;
    // The stance slots come once the screen has taken the bar; filling them makes them.
    if (!typeSpell_ && !typeSpellFailed_) RefreshStanceSlots();
    // Buffs are polled: no case in OnMessage applies them, so the slots follow an effect from the
    // next update on.
    ApplyControlEffects();
}

void DlgShortcutBar::UpdateExpBar() {
    const PlayerRecord* player = LocalPlayer();
    // Logout sets both limits back to -1, so nothing is drawn until the server has sent them and
    // the player record exists.
    if (serverMaxLevel_ < 0 || autoMaxLevel_ < 0 || !player || !m_pPbrExp) return;
    const std::int32_t level = player->Level();
    const std::int64_t experience = static_cast<std::int64_t>(player->AttrU64(PlayerRecord::kExperience));
    const std::int32_t profession = player->Attr(PlayerRecord::kProfession);
    const std::int32_t maxLevel = serverMaxLevel_;
    // The bar shows progress within the level. With thresholds 1000 and 3000 and 1500 experience,
    // the span is 2000, inside_ is 500 and the bar stands at 250 per mille.
    const std::int64_t low = Threshold(profession, level);
    const std::int64_t high = Threshold(profession, static_cast<std::int64_t>(level) + 1);
    const std::int64_t span = high - low;
    // Experience held beyond the next threshold makes inside_ larger than the span. The tip shows
    // that figure as it is, while PerMille stops the bar at its end.
    inside_ = experience - low;

    if (func_)
        if (CHUDWindow* button = func_->GetButton(PanelShortcutFunc::ST_PROPERTY)) {
            // The sprite is hidden first, so it disappears once a level-up has used the
            // experience. It returns while there is enough for the next level and the server's
            // maximum is not reached.
            button->ShowSprite(0);
            if (experience >= high && static_cast<std::uint32_t>(level) < static_cast<std::uint32_t>(maxLevel)) {
                button->SetSprite("hud\\Sprite\\GuideSpr\\renwushuxing.spr");
                button->ShowSprite(1);
            }
        }

    // Storage is full at the threshold five levels ahead, or at that of the level after the
    // maximum when this is nearer. With a maximum of 62, level 50 gives 55 and level 60 gives 63.
    const std::int64_t cap = static_cast<std::int64_t>(level) + 5 <= maxLevel ? level + 5 : static_cast<std::int64_t>(maxLevel) + 1;
    std::wstring full;
    const bool stored = experience >= Threshold(profession, cap);
    if (stored) full = GetHUDString("IDS_STORE_EXP_FULL");
    // A split style the resources lack leaves the bar's fill as it is.
    if (const CHUDSplitStyle* style = CHUDRes_Instance().GetSplitStyle(stored ? 1017 : 100013))
        m_pPbrExp->SetProgressStyle(style);
    // The cursor is hidden by default; only the branch for recoupable experience shows it again.
    m_pPbrExp->ShowCursor(0);
    const LevelRow* row = g_pDataTemplate ? g_pDataTemplate->GetLevelAttributeRow(profession, level) : nullptr;
    const std::int32_t maxFatigue = row ? row->maxFatigue : 0;
    const std::int32_t fatigue = player->Attr(PlayerRecord::kFatigue);
    const std::int32_t recoupable = player->Attr(167);
    std::wstring tip;
    if (recoupOpen_ && recoupable != 0) {
        FormatTextW(tip, GetHUDString("IDS_EXP_HINT"), inside_, span, full, recoupable, fatigue, maxFatigue);
        m_pPbrExp->SetCursorRange(0, kExpScale);
        // The cursor marks where the bar would stand with the recoupable amount added. With 500
        // inside, 300 recoupable and a span of 2000 it stands at 400 and the pending amount is
        // 150; near the level's end it stops at 1000.
        m_pPbrExp->SetCursorProgess(PerMille(inside_ + recoupable, span));
        // The recoupable amount rides along as the bar's extra value, in the bar's own units.
        m_pPbrExp->SetPendingAmount(PerMille(recoupable, span));
        m_pPbrExp->ShowCursor(1);
    } else {
        FormatTextW(tip, GetHUDString("IDS_DLG_SHORTCUT_EXP_TIP"), inside_, span, full, fatigue, maxFatigue);
        // The pending amount is set back to zero, or the share from an earlier update would stay
        // on the bar.
        m_pPbrExp->SetPendingAmount(0);
    }
    m_pPbrExp->SetTips(tip);
    // The bar takes 32-bit values: the span is shown as per mille, the tip keeps the 64-bit figures.
    m_pPbrExp->SetProgressRange(0, kExpScale);
    m_pPbrExp->SetProgress(PerMille(inside_, span));
}
