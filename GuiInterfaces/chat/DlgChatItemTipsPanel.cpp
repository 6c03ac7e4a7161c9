#include "GuiInterfaces/chat/DlgChatItemTipsPanel.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDPicture.h"

namespace {
constexpr const char* kDlgChatItemTipsPanelFile = "DlgChatItemTipsPanel";
}

DlgChatItemTipsPanel::DlgChatItemTipsPanel(CHUDWindow* parent) : CHUDPanel(parent) {}

bool DlgChatItemTipsPanel::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(RichDocument, m_pRblItem, "DlgChatItemTips_Panel_RblItem", kDlgChatItemTipsPanelFile);
    ZOR_BIND_PANEL_CONTROL(CHUDPicture, m_pPicItem, "DlgChatItemTips_Panel_PicItem", kDlgChatItemTipsPanelFile);
    margins_ = HUD_SIZE(GetSize().width - m_pRblItem->GetSize().width, GetSize().height - m_pRblItem->GetSize().height);
    return true;
}

bool DlgChatItemTipsPanel::SetContent(const std::string& markup, std::int32_t templateId) {
    if (!m_pRblItem || !m_pPicItem) return false;
    m_pRblItem->Clear();
    m_pPicItem->Show(0);
    if (!m_pRblItem->AppendMarkup(markup)) return false;
    const ItemTemplate* item = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(templateId) : nullptr;
    if (item) {
        if (const CHUDBGStyle* icon = CHUDRes_Instance().GetBGStyle(item->iconStyle)) {
            m_pPicItem->SetBGStyle(icon);
            m_pPicItem->Show(1);
        }
    }
    const int width = m_pRblItem->GetSize().width;
    m_pRblItem->SetSize(HUD_SIZE(width, m_pRblItem->MeasureAtWidth(width).height));
    SetSize(HUD_SIZE(width + margins_.width, m_pRblItem->GetSize().height + margins_.height));
    return true;
}
