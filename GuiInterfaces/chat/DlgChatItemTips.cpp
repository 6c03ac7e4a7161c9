/*
 * Turns one linked record into tooltip panels and sets the player's worn counterparts beside it.
 * ShowLink keeps a copy of the record, has FillPanel write panel 0, and passes the template id it
 * returns to FillComparison. That method packs worn items into the same record layout and sends
 * them through FillPanel again, so both sides are read by one decoder. Arrange comes last because
 * it places and measures only visible panels. Equipment messages lead to Refresh, which redoes the
 * comparison from the kept copy.
 */
#include "GuiInterfaces/chat/DlgChatItemTips.h"

#include <algorithm>
#include <cstring>

#include "GuiInterfaces/chat/DlgChatItemTipsPanel.h"
#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/ConsignmentGoodsRecord.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/MallGoodsRecord.h"
#include "datalayer/PartnerRecord.h"
#include "datalayer/TrumpRecord.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/hints/TooltipEntryPoints.h"
#include "game/items/ItemLocations.h"
#include "game/richtext/ItemLinkData.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"

DlgChatItemTips* g_pDlgChatItemTips = nullptr;

namespace {

constexpr std::uint32_t kMsgItemUpdate = 258;      // INLMSG_ITEM_INSTANCE_UPDATE
constexpr const char* kPanelLayout = "DlgChatItemTips_Panel.xml";
// Item kinds compared with what the player wears: equipment, trumps and partners.
constexpr std::int32_t kComparedKinds[] = {1, 11, 47};
// The item's bytes open the record for kinds 1, 3 and 6. Trump data and the consignment entry
// start right after this size.
constexpr std::size_t kItemSize = ItemInstanceRecord::kSize;
// Partner data has its own fixed offset. FillPanel reads there and FillComparison writes there, so
// the two must change together.
constexpr std::size_t kPartnerAt = 240;
// The word of the trump data that names the picture's template.
constexpr std::size_t kTrumpPictureAt = 125;

// Copies the bytes because the offset need not be aligned; kTrumpPictureAt is odd, and a direct
// 32-bit read there would be undefined.
std::int32_t WordAt(const std::uint8_t* record, std::size_t offset) {
    std::int32_t value = 0;
    std::memcpy(&value, record + offset, sizeof(value));
    return value;
}

ItemInstanceRecord ItemOf(const std::uint8_t* record) {
    return ItemInstanceRecord::FromBytes(record, kItemSize);
}

} // namespace

DlgChatItemTips::DlgChatItemTips() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgChatItemTips = this;
    for (std::uint32_t id : {kMsgItemUpdate, kMsgContainerUpdate})
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgChatItemTips::OnMessage));
}

// Has to name the same two ids as the constructor.
DlgChatItemTips::~DlgChatItemTips() {
    for (std::uint32_t id : {kMsgItemUpdate, kMsgContainerUpdate}) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgChatItemTips == this) g_pDlgChatItemTips = nullptr;
}

int DlgChatItemTips::OnInitDialog() {
    for (int i = 0; i < kPanels; ++i) {
        // Panels from an earlier call are kept, so a repeated call makes only those still missing.
        if (panels_[i]) continue;
        panels_[i] = CreatePanelFromLayout<DlgChatItemTipsPanel>(kPanelLayout, this);
        if (!panels_[i]) return 0;
        panels_[i]->Show(0);
    }
    // Panel 0 shows the link itself, so its compare setting is cleared; the others keep theirs.
    panels_[0]->SetCompare(0);
    close_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgChatItemTips_BtnClose"));
    if (!close_) return 0;
    // The panels are made after the layout's button: it goes back on top, or their opaque bodies cover it.
    BringChildToTop(close_);
    close_->BindNativeEvent(this, HUDEvent::Click, &DlgChatItemTips::OnClose);
    // Kept as distances from the right and bottom edges, since panel sizes vary with their text.
    // In a 300 by 400 layout with the button at (110, 370) this holds (190, 30); on a panel of 300
    // by 250 Arrange then puts it at (110, 220).
    closeFromEnd_ = HUD_POSITION(GetSize().width - close_->GetPos().x, GetSize().height - close_->GetPos().y);
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// Filling

std::int32_t DlgChatItemTips::FillPanel(DlgChatItemTipsPanel* panel, int kind, const std::uint8_t* record) {
    // Kind decides how the bytes are read, so it must belong to the record. An unknown kind hides
    // the panel and gives 0, which also stops any comparison.
    if (!panel || !record) return 0;
    // Only the hints of kinds 1, 3 and 6 make use of this, the kinds that FillComparison produces.
    const int compare = panel->GetCompare();
    std::string text;
    std::int32_t picture = 0;
    switch (kind) {
        case 1: {
            const ItemInstanceRecord item = ItemOf(record);
            AppendItemInstanceHint(text, &item, compare, 0);
            picture = item.templateId;
            break;
        }
        case 2: {
            picture = ItemLinkData::TemplateId(kind, record);
            const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(picture) : nullptr;
            AppendItemTemplateHint(text, t, nullptr);
            break;
        }
        case 5: {
            // This record starts at byte 0, with no item in front of it.
            const MallGoodsRecord goods = MallGoodsRecord::FromBytes(record, MallGoodsRecord::kSize);
            AppendItemRecordHint(text, &goods);
            picture = goods.itemTemplateId;
            break;
        }
        case 3: {
            const ItemInstanceRecord item = ItemOf(record);
            const TrumpRecord trump = TrumpRecord::FromBytes(record + kItemSize, TrumpRecord::kSize);
            AppendTrumpHint(text, &item, &trump, compare);
            const std::int32_t trumpPicture = WordAt(record + kItemSize, kTrumpPictureAt);
            // A non-zero word in the trump data replaces the item's own template as the picture;
            // zero falls back to the item.
            picture = trumpPicture ? trumpPicture : item.templateId;
            break;
        }
        case 4: {
            const ConsignmentGoodsRecord entry =
                ConsignmentGoodsRecord::FromEntryBytes(record + kItemSize, ConsignmentGoodsRecord::kEntrySize);
            AppendItemEntryHint(text, &entry);
            picture = entry.itemTemplateId;
            break;
        }
        case 6: {
            const ItemInstanceRecord item = ItemOf(record);
            const PartnerRecord fellow = PartnerRecord::FromBytes(record + kPartnerAt, PartnerRecord::kSize);
            AppendFellowHint(text, &item, &fellow, compare);
            picture = item.templateId;
            break;
        }
        default:
            panel->Show(0);
            return 0;
    }
    panel->SetContent(text, picture);
    panel->Show(1);
    // Not always the picture's id: a trump may show another template's picture, while the
    // comparison needs the template of the link.
    return ItemLinkData::TemplateId(kind, record);
}

// Does nothing for an unknown template or a kind outside kComparedKinds. It shows panels but does
// not hide old ones, so callers hide them first.
void DlgChatItemTips::FillComparison(std::int32_t templateId) {
    const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(templateId) : nullptr;
    if (!t || std::find(std::begin(kComparedKinds), std::end(kComparedKinds), t->kind) == std::end(kComparedKinds))
        return;
    const int places = GetEquipSlotCount(t->subKind);
    // Panel 0 belongs to the link, which leaves three for worn items; further ones are not shown.
    // The panel number advances only for a filled place: with the first of two places empty, the
    // item in the second goes to panel 1 and leaves no gap.
    int next = 1;
    for (int i = 0; i < places && next < kPanels; ++i) {
        const ItemInstanceRecord* worn = GetEquippedItem(t->subKind, i);
        if (!worn) continue;
        // Zeroed for each item, so bytes that no part below fills are 0 and nothing of the
        // previous item stays behind.
        std::array<std::uint8_t, kRecordSize> link{};
        const ItemInstanceRecord::Bytes item = worn->ToBytes();
        std::memcpy(link.data(), item.data(), item.size());
        int kind = 1;
        // The item's guid is looked up among trumps first, then among partners. Found in neither,
        // it stays kind 1, a plain item.
        if (const TrumpRecord* trump = g_pTrumpSpec ? g_pTrumpSpec->GetTrump(worn->guid) : nullptr) {
            const TrumpRecord::Bytes bytes = trump->ToBytes();
            std::memcpy(link.data() + kItemSize, bytes.data(), bytes.size());
            kind = 3;
        } else if (const PartnerRecord* fellow = g_pDaoFellow ? g_pDaoFellow->FindFellowByItem(worn->guid) : nullptr) {
            const PartnerRecord::Bytes bytes = fellow->ToBytes();
            std::memcpy(link.data() + kPartnerAt, bytes.data(), bytes.size());
            kind = 6;
        }
        FillPanel(panels_[next++], kind, link.data());
    }
}

void DlgChatItemTips::ShowLink(int kind, const std::uint8_t* record) {
    if (!record) return;
    kind_ = kind;
    // Copies the full kRecordSize whatever the kind, so the caller must supply that many readable
    // bytes.
    std::memcpy(record_.data(), record, kRecordSize);
    // All panels are hidden first, or comparisons of the previous link would stay visible and be
    // laid out with the new one.
    for (DlgChatItemTipsPanel* panel : panels_)
        if (panel) panel->Show(0);
    const std::int32_t templateId = FillPanel(panels_[0], kind_, record_.data());
    if (compare_ && templateId) FillComparison(templateId);
    Arrange();
    // Hidden and shown again so that a dialog already open comes to the front for the new link.
    Show(0);
    Show(1);
}

// Panel 0 keeps the text ShowLink gave it and is only shown again. The template id is read from
// the kept record, as FillPanel does not run for the link here.
void DlgChatItemTips::Refresh() {
    for (DlgChatItemTipsPanel* panel : panels_)
        if (panel) panel->Show(0);
    if (panels_[0]) panels_[0]->Show(1);
    const std::int32_t templateId = ItemLinkData::TemplateId(kind_, record_.data());
    if (compare_ && templateId) FillComparison(templateId);
    Arrange();
}

int DlgChatItemTips::VisiblePanelCount() const {
    int n = 0;
    for (DlgChatItemTipsPanel* panel : panels_) n += panel && panel->IsVisible() ? 1 : 0;
    return n;
}

// Visible panels stand left to right, aligned at the top. Panels of 200 by 300 and 220 by 350 put
// the second at x 200 and make the dialog 420 by 350. The close button follows panel 0, not the
// whole width.
void DlgChatItemTips::Arrange() {
    int width = 0;
    int height = 0;
    for (DlgChatItemTipsPanel* panel : panels_) {
        if (!panel || !panel->IsVisible()) continue;
        panel->SetPos(width, 0);
        width += panel->GetSize().width;
        height = std::max(height, panel->GetSize().height);
    }
    SetSize(HUD_SIZE(width, height));
    if (close_ && panels_[0])
        close_->SetPos(panels_[0]->GetSize().width - closeFromEnd_.x, panels_[0]->GetSize().height - closeFromEnd_.y);
}

// ---------------------------------------------------------------------------------------------------
// Mouse, keys and messages

bool DlgChatItemTips::HitTest(const HUD_POSITION& point) {
    if (!CHUDDialog::HitTest(point)) return false;
    // The point comes in the parent's coordinates, while the children are tested in the dialog's
    // own. In the example at Arrange, a point at (100, 320) lies inside the dialog but below the
    // first panel, so it is not a hit.
    const HUD_POSITION local = point - GetPos();
    if (close_ && close_->IsVisible() && close_->HitTest(local)) return true;
    for (DlgChatItemTipsPanel* panel : panels_)
        if (panel && panel->IsVisible() && panel->HitTest(local)) return true;
    return false;
}

bool DlgChatItemTips::HitTestCaption(const HUD_POSITION& point) {
    // The button lies over a panel, so it is ruled out first; otherwise pressing it would count as
    // grabbing the caption. The point is already local here.
    if (close_ && close_->IsVisible() && close_->HitTest(point)) return false;
    for (DlgChatItemTipsPanel* panel : panels_)
        if (panel && panel->IsVisible() && panel->HitTest(point)) return true;
    return false;
}

void DlgChatItemTips::OnKeyDown(CHUDKeyMsg& msg) {
    CloseOnEscapeKeyDown(*this, msg);
}

void DlgChatItemTips::OnClose(CHUDEventArgs*) {
    Show(0);
}

int DlgChatItemTips::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId != kMsgItemUpdate && messageId != kMsgContainerUpdate) return 0;
    if (!reader) return 1;
    // The word is read before the test for a cut message, so a message too short to hold it is
    // refused and its value is not used.
    const std::uint32_t first = reader->TakeBits(32);
    if (RefuseCutMessage(*reader, messageId, "DlgChatItemTips")) return 1;
    // A hidden dialog needs no refresh, as ShowLink compares with the current equipment when it
    // next opens.
    if (first == 1 && IsVisible()) Refresh();
    return 1;
}
