/*
 * Reduces the durability of equipped items to three levels and uses them in two ways: Refresh
 * colours the figure's parts and shows or hides it, and OnFrayNotify turns a server notice into
 * prompt messages. OnMessage starts the first on a change to the equipment container and the
 * second on the notice itself. The kParts table ties the two halves of the figure together: its
 * row index is also the index in parts_ and the picture's window ID, which is how a hovered
 * picture leads back to its equipment slot.
 */
#include "GuiInterfaces/character/DlgFray.h"

#include <string>
#include <vector>

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "engine/LTMessage.h"
#include "game/hints/TooltipEntryPoints.h"
#include "game/richtext/RichTooltip.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDPicture.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"

DlgFray* g_pDlgFray = nullptr;

// Each row gives member name, control name, equipment slot, worn style and broken style. Both
// glove pictures use slot 5, so one item colours the two, each with its own styles. kLoadOrder
// refers to rows by index and must be changed along with the row order.
const DlgFray::Part DlgFray::kParts[kPartCount] = {
    {"m_ui.m_pPicHead", "Dlg_Equipment_Life_PicHead", 1, 1000108, 1000116},
    {"m_ui.m_pPicShoulder", "Dlg_Equipment_Life_PicShoulder", 3, 1000109, 1000117},
    {"m_ui.m_pPicDress", "Dlg_Equipment_Life_PicDress", 4, 1000106, 1000114},
    {"m_ui.m_pPicGloveLeft", "Dlg_Equipment_Life_PicGloveLeft", 5, 1000105, 1000113},
    {"m_ui.m_pPicGloveRight", "Dlg_Equipment_Life_PicGloveRight", 5, 1000138, 1000139},
    {"m_ui.m_pPicBelt", "Dlg_Equipment_Life_PicBelt", 6, 1000110, 1000118},
    {"m_ui.m_pPicTrousers", "Dlg_Equipment_Life_PicTrousers", 7, 1000107, 1000115},
    {"m_ui.m_pPicShoes", "Dlg_Equipment_Life_PicShoes", 8, 1000111, 1000119},
    {"m_ui.m_pPicWeapon", "Dlg_Equipment_Life_PicWeapon", 0, 1000112, 1000120},
};

namespace {
constexpr std::uint32_t kMsgFrayNotify = 249;
constexpr std::uint32_t kDlgFrayMessages[] = {kMsgLogin, kMsgLogout, kMsgItemInstanceUpdate, kMsgItemContainerUpdate,
                                       kMsgFrayNotify};
constexpr const char* kLayoutFile = "GuiInterfaces/DlgFray";
// Room for 36 characters and the terminator.
constexpr std::size_t kGuidBytes = 37;
// Every GUID in the notice takes at least its terminator.
constexpr std::size_t kMinGuidBits = 8;
// The loader looks the parts up in this order.
constexpr int kLoadOrder[DlgFray::kPartCount] = {0, 2, 1, 6, 5, 7, 3, 4, 8};

const ItemInstanceRecord* EquippedItem(int slot) {
    return g_pItemDAO ? g_pItemDAO->GetItem(DlgFray::kEquipment, slot) : nullptr;
}
} // namespace

DlgFray::DlgFray() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgFray = this;
    for (std::uint32_t id : kDlgFrayMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgFray::OnMessage));
}

DlgFray::~DlgFray() {
    for (std::uint32_t id : kDlgFrayMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgFray == this) g_pDlgFray = nullptr;
}

int DlgFray::OnInitDialog() {
    for (int index : kLoadOrder) {
        const Part& part = kParts[index];
        parts_[index] = BindDialogControl<CHUDPicture>(this, part.name, part.member, kLayoutFile, __LINE__);
        if (!parts_[index]) return 0;
    }
    // Runs only after the loop above has bound every part, so the pointers need no check here. The
    // ID set here is what OnPartEnter uses to index kParts.
    for (int i = 0; i < kPartCount; ++i) {
        parts_[i]->SetID(i);
        parts_[i]->BindNativeEvent(this, HUDEvent::MouseEnter, &DlgFray::OnPartEnter);
        parts_[i]->BindNativeEvent(this, HUDEvent::MouseLeave, &DlgFray::OnPartLeave);
        SetPartStyle(i, kNormalStyle);
    }
    return 1;
}

// With a maximum of 100, durability 31 gives kSound, 30 gives kWorn, 11 is still kWorn and 10
// gives kBroken. A maximum of 0 is answered before the division.
int DlgFray::GetDurabilityLevel(const ItemInstanceRecord* item) {
    if (!item || !g_pDataTemplate) return kSound;
    const ItemTemplate* templ = g_pDataTemplate->GetItemTemplate(item->templateId);
    if (!templ || templ->maxDurability == 0) return kSound;
    const double ratio = static_cast<double>(item->durability) / templ->maxDurability;
    if (ratio > 0.3) return kSound;
    if (ratio > 0.1) return kWorn;
    return kBroken;
}

void DlgFray::SetPartStyle(int index, std::int32_t styleId) {
    // GetPart returns null for an index out of range and for a part not yet bound, so both are
    // ignored.
    if (CHUDPicture* picture = GetPart(index)) picture->SetBGStyle(CHUDRes_Instance().GetBGStyle(styleId));
}

// Starts from a hidden figure and shows it again only if the loop met a worn or broken item, so
// the last repair also removes the figure.
void DlgFray::Refresh() {
    anyWorn_ = false;
    Show(0);
    for (int i = 0; i < kPartCount; ++i) {
        // Back to normal first, so a part whose item was repaired or taken off loses its earlier
        // colour.
        SetPartStyle(i, kNormalStyle);
        switch (GetDurabilityLevel(EquippedItem(kParts[i].slot))) {
        case kWorn:
            SetPartStyle(i, kParts[i].wornStyle);
            anyWorn_ = true;
            break;
        case kBroken:
            SetPartStyle(i, kParts[i].brokenStyle);
            anyWorn_ = true;
            break;
        default:
            break;
        }
    }
    if (anyWorn_) Show(1);
}

void DlgFray::OnPartEnter(CHUDEventArgs* args) {
    if (!args || !args->sender) return;
    const int index = args->sender->GetID();
    CHUDPicture* picture = GetPart(index);
    // This check also covers the range of the ID, so it must stay ahead of the kParts lookup
    // below.
    if (!picture) return;
    if (const ItemInstanceRecord* item = EquippedItem(kParts[index].slot))
        picture->SetTipsText(ShowItemInstanceHint(item, 0, 0), 1);
}

int DlgFray::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgItemInstanceUpdate:
    case kMsgItemContainerUpdate:
        // The first field of both messages is the container; changes to containers other than the
        // equipment leave the figure alone.
        if (reader && reader->TakeBits(32) == static_cast<std::uint32_t>(kEquipment)) Refresh();
        break;
    case kMsgFrayNotify:
        OnFrayNotify(reader);
        break;
    case kMsgLogout:
        for (int i = 0; i < kPartCount; ++i) SetPartStyle(i, kNormalStyle);
        break;
    default:
        break;
    }
    return 1;
}

void DlgFray::OnFrayNotify(engine::MessageReader* reader) {
    if (!reader) return;
    const std::uint32_t count = reader->TakeBits(32);
    // A count the rest of the message cannot hold stops the handler before any notice: every GUID takes
    // at least its terminator, and all of them are read before the first is looked at.
    const std::size_t left = reader->BitSize() > reader->Tell() ? reader->BitSize() - reader->Tell() : 0;
    // With 80 bits left at most 10 GUIDs can follow, so a count of 11 is dropped. The limit also
    // bounds the reserve below.
    if (reader->Overrun() || count > left / kMinGuidBits) return;
    std::vector<std::string> guids;
    guids.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        char guid[kGuidBytes] = {};
        reader->TakeText(guid, sizeof guid);
        // A text that fills the buffer would otherwise have no end for the string built from it.
        guid[sizeof guid - 1] = '\0';
        if (reader->Overrun()) return;
        guids.emplace_back(guid);
    }
    for (const std::string& guid : guids) {
        const ItemInstanceRecord* item = g_pItemDAO ? g_pItemDAO->FindItemByGuid(kEquipment, guid) : nullptr;
        const ItemTemplate* templ = item && g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item->templateId) : nullptr;
        // A GUID that is not among the equipped items, or whose template is unknown, is passed
        // over and the rest are still announced.
        if (!item || !templ) continue;
        switch (GetDurabilityLevel(item)) {
        case kWorn:
            PromptService_Instance().ShowErrorMessage(18820, templ->name.c_str());
            break;
        case kBroken:
            // A broken item has two messages. With a maximum of 100, durability 20 gives 18820
            // above, 5 gives 18821 and 0 gives 18822.
            PromptService_Instance().ShowErrorMessage(item->durability != 0 ? 18821 : 18822, templ->name.c_str());
            break;
        default:
            break;
        }
    }
}
