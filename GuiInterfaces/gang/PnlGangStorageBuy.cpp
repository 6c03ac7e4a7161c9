/*
 * Connects the purchase page's layout to typed member pointers. The constructor only sets up an
 * empty panel, and the real work happens in OnLayoutLoaded, which looks the controls up by name,
 * turns the slot windows into HUDSlot pointers and binds the buttons. The slots are searched for
 * inside the slot panel, so that panel has to be bound before them. A false result means that some
 * members may still be null.
 */
#include "GuiInterfaces/gang/PnlGangStorageBuy.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "game/common/utlCommon.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"

namespace {
constexpr const char* kPnlGangStorageBuyFile = "PnlGangStorageBuy";
}

PnlGangStorageBuy::PnlGangStorageBuy(CHUDWindow* parent) : CHUDPanel(parent, -1, HUD_RECT()) {}

PnlGangStorageBuy::~PnlGangStorageBuy() = default;

bool PnlGangStorageBuy::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDFrame, m_ui.m_pFrm1, "DlgGangStorage_Buy_Frm1", kPnlGangStorageBuyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnSetPrice, "DlgGangStorage_Buy_BtnSetPrice", kPnlGangStorageBuyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnOffShelve, "DlgGangStorage_Buy_BtnGetDown", kPnlGangStorageBuyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnOffShelveAll, "DlgGangStorage_Buy_BtnGetDownAll", kPnlGangStorageBuyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnStop, "DlgGangStorage_Buy_BtnStop", kPnlGangStorageBuyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnTitle, "DlgGangStorage_Buy_BtnReName", kPnlGangStorageBuyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblCount, "DlgGangStorage_Buy_LblCount", kPnlGangStorageBuyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblTitle, "DlgGangStorage_Buy_LblTitle", kPnlGangStorageBuyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDFrame, m_ui.m_pFrmUnitPriceBG, "DlgGangStorage_Buy_FrmUnitPriceBG", kPnlGangStorageBuyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDFrame, m_ui.m_pFrmTotalPriceBG, "DlgGangStorage_Buy_FrmTotalPriceBG", kPnlGangStorageBuyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblTitleUnitPrice, "DlgGangStorage_Buy_LblTitleUnitPrice", kPnlGangStorageBuyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblTitleTotalPrice, "DlgGangStorage_Buy_LblTitleTotalPrice", kPnlGangStorageBuyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDPicture, m_ui.m_pPicUnitPriceMonyType, "DlgGangStorage_Buy_PicUnitPriceMonyType", kPnlGangStorageBuyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDPicture, m_ui.m_pPicTotalPriceMonyType, "DlgGangStorage_Buy_PicTotalPriceMonyType", kPnlGangStorageBuyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblUnitPrice, "DlgGangStorage_Buy_LblUnitPrice", kPnlGangStorageBuyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblTotalPrice, "DlgGangStorage_Buy_LblTotalPrice", kPnlGangStorageBuyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDPanel, m_ui.m_pPnlSlots, "DlgGangStorage_Slot", kPnlGangStorageBuyFile);
    // LoadControlArray fills plain CHUDWindow pointers, so the slots pass through this local array
    // before they get their own type. The two-digit pattern with indexes 0 to 34 gives names from
    // DlgGangStorage_Slot_Slot00 to DlgGangStorage_Slot_Slot34.
    CHUDWindow* slots[kSlots] = {};
    if (!LoadControlArray(m_ui.m_pPnlSlots, slots, "DlgGangStorage_Slot_Slot%02d", 0, kSlots - 1)) return false;
    // A control with the right name but another class fails the cast and ends the load. After a
    // true result each entry of m_pSlots is therefore a real HUDSlot.
    for (int i = 0; i < kSlots; ++i)
        if (!(m_ui.m_pSlots[i] = dynamic_cast<HUDSlot*>(slots[i]))) return false;
    // GetSetPriceButton hands out the first of these, so code outside the panel can reach that
    // button too.
    for (CHUDButton* button : {m_ui.m_pBtnSetPrice, m_ui.m_pBtnOffShelve, m_ui.m_pBtnOffShelveAll, m_ui.m_pBtnStop,
                               m_ui.m_pBtnTitle})
        button->BindNativeEvent(this, HUDEvent::Click, &PnlGangStorageBuy::OnNothing);
    return true;
}
