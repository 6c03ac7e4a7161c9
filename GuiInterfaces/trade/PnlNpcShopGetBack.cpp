/*
 * Builds the buy-back tab by making one entry panel for each numbered frame of the layout and
 * placing it at that frame's position. No item data passes through this class. GetEntry hands the
 * entries out, and each draws its item when ShowEntry is called on it.
 */
#include "GuiInterfaces/trade/PnlNpcShopGetBack.h"

#include <string>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/trade/PnlNpcShopGetBackItem.h"
#include "game/common/CreatePanelFromLayout.h"
#include "hudlib/HUDFrame.h"
#include "platform/Format.h"

namespace {
constexpr const char* kPnlNpcShopGetBackSourceFile = "PnlNpcShopGetBack";
constexpr const char* kItemLayout = "DlgNPCShop_GetBack_Item.xml";
} // namespace

PnlNpcShopGetBack::PnlNpcShopGetBack(CHUDWindow* parent) : CHUDPanel(parent) {}

bool PnlNpcShopGetBack::OnLayoutLoaded() {
    for (int i = 0; i < kEntries; ++i) {
        // The frames' names begin with "DlgDlg".
        const std::string name = platform::FormatNarrow("DlgDlgNPCShop_GetBack_FrmGetBackGB_%d", i);
        const std::string member = platform::FormatNarrow("m_pFrmGetBack[%d]", i);
        auto* frame = BindPanelControl<CHUDFrame>(this, name.c_str(), member.c_str(), kPnlNpcShopGetBackSourceFile, __LINE__);
        if (!frame) return false;
        // The entry lies over its frame (a frame holds no children).
        entries_[i] = CreatePanelFromLayout<PnlNpcShopGetBackItem>(kItemLayout, this);
        // Entries made before a failure stay in entries_ and the later ones stay null, so GetEntry
        // can return null after a failed load.
        if (!entries_[i]) return false;
        entries_[i]->SetPos(frame->GetPos().x, frame->GetPos().y);
    }
    return true;
}
