/*
 * Shows one storage area, named by its page and side, and sends the member's take, rename and load
 * requests. The contents live in the data layer: Refresh and the Update methods read them from
 * there, and a request changes nothing on screen by itself. OnMessage redraws the affected parts
 * when the server's messages arrive. A take-all is a chain through the same path, in which a
 * successful withdrawal message triggers the request for the next item.
 */
#include "GuiInterfaces/gang/PnlGangStorageArea.h"

#include <algorithm>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/gang/DlgGangStorageAuthority.h"
#include "GuiInterfaces/gang/PnlGangStorage_.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CGangStorageDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/common/SharedChecks.h"
#include "game/common/utlCommon.h"
#include "game/gang/GangStorageRequests.h"
#include "game/gang/GangStorageRules.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/items/ItemSlots.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

namespace msg = datalayer::msg;

namespace {

constexpr const char* kPnlGangStorageAreaFile = "PnlGangStorageArea";
// The constructor and the destructor both walk this list, so an id added here is subscribed and
// unsubscribed together; it also needs a case in OnMessage.
constexpr std::uint32_t kPnlGangStorageAreaMessages[] = {msg::kGangRightsNotify,   msg::kGangStorHeaderNotify,   msg::kGangStorAreaOpen,
                                       msg::kGangStorAreaInit,    msg::kGangStorAreaItemUpdate, msg::kGangStorTitleUp,
                                       msg::kGangStorWithdrawItem, msg::kGangStorQuotaNotify,  msg::kGangStorItemAuth,
                                       msg::kGuildStoreItemQuota};
constexpr int kStyleCant = 1108;
constexpr int kStyleDefault = 10000;
constexpr int kStyleDaily = 1110;
constexpr int kInputFlags = 9; // OK and Cancel
constexpr int kTitleLength = 24;

} // namespace

// Subscribing starts before the layout is loaded, so a message can arrive while the controls are
// still null. The methods that draw therefore test a control before using it.
PnlGangStorageArea::PnlGangStorageArea(PnlGangStorage_* owner) : CHUDPanel(owner, -1, HUD_RECT()), owner_(owner) {
    for (std::uint32_t id : kPnlGangStorageAreaMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlGangStorageArea::OnMessage));
}

// The handlers point at this panel and must not outlive it.
PnlGangStorageArea::~PnlGangStorageArea() {
    for (std::uint32_t id : kPnlGangStorageAreaMessages) DataLayer_Instance().Unsubscribe(id, this);
}

bool PnlGangStorageArea::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDFrame, m_ui.m_pFrm, "DlgGangStorage_Piece_Frm", kPnlGangStorageAreaFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblTips, "DlgGangStorage_Piece_LblTips", kPnlGangStorageAreaFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblTitle, "DlgGangStorage_Piece_LblTitle", kPnlGangStorageAreaFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnEditPageName, "DlgGangStorage_Piece_BtnReName", kPnlGangStorageAreaFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnSetAuthority, "DlgGangStorage_Piece_BtnSet", kPnlGangStorageAreaFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnTakeAll, "DlgGangStorage_Piece_BtnGetAll", kPnlGangStorageAreaFile);
    ZOR_BIND_PANEL_CONTROL(CHUDPanel, m_ui.m_pPnlSlots, "DlgGangStorage_Slot", kPnlGangStorageAreaFile);
    CHUDWindow* slots[kSlots] = {};
    // Loads the 35 controls numbered 00 to 34. A missing one, or one that is not a HUDSlot, fails
    // the load.
    if (!LoadControlArray(m_ui.m_pPnlSlots, slots, "DlgGangStorage_Slot_Slot%02d", 0, kSlots - 1)) return false;
    for (int i = 0; i < kSlots; ++i) {
        slots_[i] = dynamic_cast<HUDSlot*>(slots[i]);
        if (!slots_[i]) return false;
        slots_[i]->slotTag = kContainer;
        // The index doubles as the server's slot number: FillSlots places records by it and
        // OnSlotTake sends it back, so it has to match the position in the array.
        slots_[i]->slotIndex = i;
        slots_[i]->BindNativeEvent(this, HUDEvent::LeftPressed, &PnlGangStorageArea::OnSlotPressed);
        slots_[i]->BindNativeEvent(this, HUDSlot::kEventRightClick, &PnlGangStorageArea::OnSlotTake);
    }
    m_ui.m_pBtnEditPageName->BindNativeEvent(this, HUDEvent::Click, &PnlGangStorageArea::OnRename);
    m_ui.m_pBtnSetAuthority->BindNativeEvent(this, HUDEvent::Click, &PnlGangStorageArea::OnSetAuthority);
    m_ui.m_pBtnTakeAll->BindNativeEvent(this, HUDEvent::Click, &PnlGangStorageArea::OnTakeAll);
    return true;
}

std::uint16_t PnlGangStorageArea::GetKey() const {
    return GangStorageAreaKey(page_, side_);
}

// ---------------------------------------------------------------------------------------------------
// Showing the area

void PnlGangStorageArea::UpdateEnabled() {
    // Both flags start at 0, so the panel is disabled while there is no storage data.
    int left = 0, right = 0;
    if (g_pGangStorageDAO) g_pGangStorageDAO->GetPageAreasOpen(page_, left, right);
    Enable((side_ == 0 ? left : right) ? 1 : 0);
}

void PnlGangStorageArea::SetTitleText(const std::wstring& text) {
    m_ui.m_pLblTitle->SetCaption(text);
    m_ui.m_pLblTitle->SetTips(text);
}

// The order matters. UpdateEnabled runs before the title and quota texts because both ask
// IsEnable. The "not open" title is set beforehand because UpdateTitle leaves the label alone when
// the data layer has no such area.
void PnlGangStorageArea::Refresh() {
    if (!m_ui.m_pLblTitle) return;
    for (HUDSlot* slot : slots_) slot->SetObject(nullptr);
    UpdateEnabled();
    SetTitleText(GetHUDString("IDS_DLG_GANGSTORAGE_STOR_DOESNOT_OPEN"));
    m_ui.m_pLblTips->SetCaption(std::wstring());
    UpdateTitle();
    UpdateQuotaTips();
    UpdateButtons();
    FillSlots();
}

void PnlGangStorageArea::FillSlots() {
    // The first slot stands for the whole array, which OnLayoutLoaded fills.
    if (!slots_[0]) return;
    for (HUDSlot* slot : slots_) slot->SetObject(nullptr);
    const std::vector<GangStorageItem>* items = g_pGangStorageDAO ? g_pGangStorageDAO->GetAreaItems(GetKey()) : nullptr;
    // A null list means the contents are not loaded yet, so they are requested, and
    // kGangStorAreaInit for this key leads back here. An empty list is a loaded area without items
    // and sends nothing.
    if (!items) {
        SendGangStorageArea(GangStorageOp::kLoadArea, page_, side_);
        return;
    }
    for (const GangStorageItem& record : *items) {
        // The slot byte comes from the server: one outside the area names no slot.
        if (record.item.slot >= kSlots) continue;
        SlotObject* object = nullptr;
        // Trump cards and partners need their own data beside the item record; other kinds are
        // shown from the item record alone.
        switch (record.kind) {
            case GangStorageItem::kTrumpCard: object = MakeTrumpSlotObject(&record.item, &record.trump); break;
            case GangStorageItem::kPartner: object = MakeItemEntrySlotObject(&record.partner, &record.item); break;
            default: object = MakeItemSlotObject(&record.item, ItemSlotObject::kRecord); break;
        }
        if (!object) continue;
        HUDSlot* slot = slots_[record.item.slot];
        slot->SetObject(object);
        UpdateItemSlotUsable(slot, &record.item);
    }
}

void PnlGangStorageArea::UpdateTitle() {
    // A title given to the area wins. Without one, an open area gets the standard title with its
    // side number and a closed one the "not open" text.
    const GangStorageArea* area = g_pGangStorageDAO ? g_pGangStorageDAO->GetArea(GetKey()) : nullptr;
    if (!area || !m_ui.m_pLblTitle) return;
    if (!area->title.empty())
        SetTitleText(hints::Wide(area->title));
    else if (IsEnable())
        SetTitleText(platform::FormatWide(GetHUDString("IDS_DLG_GANGSTORAGE_STOR_AREA_TITLE"), side_));
    else
        SetTitleText(GetHUDString("IDS_DLG_GANGSTORAGE_STOR_DOESNOT_OPEN"));
}

void PnlGangStorageArea::UpdateQuotaTips() {
    if (!m_ui.m_pLblTips) return;
    // Emptied first, so that each early return below leaves a blank label instead of an outdated
    // quota.
    m_ui.m_pLblTips->SetCaption(std::wstring());
    if (!IsEnable() || !g_pGangStorageDAO) return;
    const GangStorageArea* area = g_pGangStorageDAO->GetArea(GetKey());
    const PlayerRecord* player = GangStorageLocalPlayer();
    if (!area || !player || player->Attr(PlayerRecord::kGangId) == 0) return;
    const GangStorageRight& right = area->rights[GangStoragePostOf(*player)];
    // The answer has two special values: -1 means nothing may be taken out and 0 means no limit.
    // Other values are the number of items for a day.
    const std::int32_t quota = GangStorageQuotaFor(player->Attr(PlayerRecord::kGangDevotion), right);
    std::wstring text;
    int style = kStyleDaily;
    if (quota == -1) {
        text = GetHUDString("IDS_DLG_GANGSTORAGE_STOR_TAKE_CANT");
        style = kStyleCant;
    } else if (quota == 0) {
        text = GetHUDString("IDS_DLG_GANGSTORAGE_STOR_TAKE_NOLIMIT");
        style = kStyleDefault;
    } else {
        // With a quota of 10 and 3 items taken the text shows 7 of 10. If the quota drops to 2
        // after 3 were taken, the difference of -1 is shown as 0.
        const std::int64_t left = std::max<std::int64_t>(0, std::int64_t{quota} - g_pGangStorageDAO->GetItemsTakenToday(GetKey()));
        text = platform::FormatWide(GetHUDString("IDS_DLG_GANGSTORAGE_STOR_TAKE_DAILY"), static_cast<std::int32_t>(left), quota);
    }
    m_ui.m_pLblTips->SetColorStyle(CHUDRes_Instance().GetColorStyle(style));
    m_ui.m_pLblTips->SetCaption(text);
}

// The rename button is hidden without the right, while the other two stay visible but disabled.
void PnlGangStorageArea::UpdateButtons() {
    if (!m_ui.m_pBtnTakeAll) return;
    m_ui.m_pBtnTakeAll->Enable(CanTakeFromArea(GetKey()) ? 1 : 0);
    m_ui.m_pBtnEditPageName->Show(HasGangRight1() ? 1 : 0);
    m_ui.m_pBtnSetAuthority->Enable(HasGangRight1() ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------------
// Slots

bool PnlGangStorageArea::HasSlot(const HUDSlot* slot) const {
    return slot && std::find(std::begin(slots_), std::end(slots_), slot) != std::end(slots_);
}

HUDSlot* PnlGangStorageArea::FindFreeSlot() const {
    if (!IsEnable() || !slots_[0]) return nullptr;
    // SetSelection accepts any number, so an index outside the slots counts as no selection and
    // the search starts at 0. From selection 33 it tries 33, 34, 0, 1 and so on, visiting each
    // slot once.
    const int start = selection_ >= 0 && selection_ < kSlots ? selection_ : 0;
    for (int n = 0; n < kSlots; ++n) {
        HUDSlot* slot = slots_[(start + n) % kSlots];
        if (!slot->GetObject()) return slot;
    }
    return nullptr;
}

void PnlGangStorageArea::OnSlotPressed(CHUDEventArgs* args) {
    auto* pressed = args ? dynamic_cast<HUDSlot*>(args->sender) : nullptr;
    if (!HasSlot(pressed)) return;
    // Read before the owner resets the area selection, so that a second press on a selected slot
    // is recognised and only deselects it.
    const bool wasSelected = pressed->IsSelected() != 0;
    if (owner_) owner_->SetAreaSelection(-1);
    if (wasSelected) {
        pressed->SetSelected(0);
        return;
    }
    // The owner clears the other selections first; the new one is set last so that this clearing
    // cannot remove it.
    if (owner_) owner_->ClearSlotSelection();
    selection_ = pressed->slotIndex;
    pressed->SetSelected(1);
}

// Only sends the request. The slots are filled again when kGangStorWithdrawItem reports success.
void PnlGangStorageArea::OnSlotTake(CHUDEventArgs* args) {
    auto* slot = args ? dynamic_cast<HUDSlot*>(args->sender) : nullptr;
    if (!HasSlot(slot)) return;
    SendGangStorageTake(page_, side_, slot->slotIndex, 0);
}

void PnlGangStorageArea::OnTakeAll(CHUDEventArgs*) {
    // Remembers the area by its key. Keys have 16 bits and are not negative, so -1 is free to mean
    // that no take-all is running.
    takeAllKey_ = GetKey();
    TakeNext();
}

void PnlGangStorageArea::TakeNext() {
    // A take-all goes on in the area it started in, even when the page was changed meanwhile.
    const std::uint16_t key = takeAllKey_ >= 0 ? static_cast<std::uint16_t>(takeAllKey_) : GetKey();
    const std::vector<GangStorageItem>* items = g_pGangStorageDAO ? g_pGangStorageDAO->GetAreaItems(key) : nullptr;
    if (!items) return;
    // An empty list is the normal end of a take-all.
    if (items->empty()) {
        takeAllKey_ = -1;
        return;
    }
    // The key holds the page in the high bits and the side in the low byte: 0x0301 is page 3, side
    // 1. This must agree with GangStorageAreaKey. The first item is always the one requested, so
    // the data layer has to have removed the last one taken before this runs again, or the same
    // slot would be asked for twice.
    SendGangStorageTake(key >> 8, key & 0xFF, items->front().item.slot, 0);
}

void PnlGangStorageArea::OnRename(CHUDEventArgs*) {
    CHUDString typed;
    const int answer = HUDInputBox(typed, GetHUDString("IDS_DLG_GANGSTORAGE_STOR_SET_TITLE_PROMPT"), CHUDString(),
                                   kInputFlags, CHUDString(), kTitleLength);
    // Any answer but OK drops the typed text. After OK the label still keeps its old title until
    // kGangStorTitleUp arrives.
    if (answer != HUDRC_OK) return;
    SendGangStorageTitle(hints::Utf8(typed), page_, side_);
}

void PnlGangStorageArea::OnSetAuthority(CHUDEventArgs*) {
    if (!g_pDlgGangStorageAuthority) return;
    // The area is set before the dialog is shown, so that it opens with the right key.
    g_pDlgGangStorageAuthority->SetArea(GetKey());
    g_pDlgGangStorageAuthority->Show(1);
}

// ---------------------------------------------------------------------------------------------------
// Game messages

int PnlGangStorageArea::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // Answers 1 for the messages handled here, even when one is ignored or refused, and 0 for
    // others. The fields are read in the order they were sent.
    switch (messageId) {
        case msg::kGangStorHeaderNotify:
        case msg::kGangStorAreaOpen:
            if (RefuseCutIntake(messageId, "PnlGangStorageArea")) return 1;
            UpdateEnabled();
            return 1;
        case msg::kGangStorAreaInit: {
            if (!reader) return 1;
            const auto key = static_cast<std::uint16_t>(reader->TakeBits(16));
            // The message is checked after the read, since running past the end shows only then.
            // The left and right panels both subscribe, so a key of the other area is normal and
            // is ignored.
            if (RefuseCutMessage(*reader, messageId, "PnlGangStorageArea") ||
                RefuseCutIntake(messageId, "PnlGangStorageArea") || key != GetKey())
                return 1;
            FillSlots();
            UpdateTitle();
            UpdateQuotaTips();
            UpdateButtons();
            return 1;
        }
        case msg::kGangStorAreaItemUpdate:
            // No key is read for this message, so the slots are rebuilt from the data layer
            // whichever area changed.
            if (RefuseCutIntake(messageId, "PnlGangStorageArea")) return 1;
            FillSlots();
            return 1;
        case msg::kGangStorTitleUp: {
            if (!reader) return 1;
            const auto key = static_cast<std::uint16_t>(reader->TakeBits(16));
            // The overrun test comes first, because a key from a message that ended early could
            // match by chance.
            if (!reader->Overrun() && key == GetKey()) UpdateTitle();
            return 1;
        }
        case msg::kGangStorItemAuth: {
            // [u8 result], then the area and its rights the data layer reads: refused when either ran past the end.
            if (!reader) return 1;
            const bool taken = reader->TakeBits(8) == 1;
            if (RefuseCutMessage(*reader, messageId, "PnlGangStorageArea") ||
                RefuseCutIntake(messageId, "PnlGangStorageArea"))
                return 1;
            if (taken) UpdateQuotaTips();
            return 1;
        }
        case msg::kGangStorWithdrawItem: {
            if (!reader) return 1;
            const auto key = static_cast<std::uint16_t>(reader->TakeBits(16));
            // This value is not used here, but it has to be read to reach the result byte behind
            // it.
            reader->TakeBits(32);
            const std::uint32_t result = reader->TakeBits(8);
            // A refusal ends the take-all. Going on would request the same first item again
            // without end.
            if (reader->Overrun() || result != 1) {
                takeAllKey_ = -1;
                return 1;
            }
            // Redrawing depends on the area shown, going on depends on the area the take-all began
            // in. If it began on page 2 and page 3 is now shown, the slots are left alone and the
            // next item of page 2 is still requested.
            if (key == GetKey()) FillSlots();
            if (takeAllKey_ != -1 && takeAllKey_ == key) TakeNext();
            UpdateQuotaTips();
            return 1;
        }
        case msg::kGangStorQuotaNotify:
        case msg::kGuildStoreItemQuota:
            UpdateQuotaTips();
            return 1;
        case msg::kGangRightsNotify:
            // A change of rights affects what may be taken out and which buttons work, but not the
            // items or the title, so those are left as they are.
            UpdateQuotaTips();
            UpdateButtons();
            return 1;
        default: return 0;
    }
}
