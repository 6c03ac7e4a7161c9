// The shell in the world with a logged-in character and the property window read from its layout; helpers
// for the character's attributes, equipped items and the tooltips and captions of the pages' labels.
#pragma once

#include <cstring>
#include <string>

#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "hudlib/HUDTips.h"
#include "invites/InviteFixture.h"

namespace proptest {

// The two ways a page of the property window goes off screen and comes back on screen: way 0 closes the
// window and opens it again, way 1 shows another page of the open window and then the page again.
constexpr int kOffScreenWays = 2;
inline void TakeOffScreen(int way, int page) {
    if (way == 0)
        g_pDlgProperty->Show(0);
    else
        g_pDlgProperty->ShowPage(page == DlgProperty::kPageEquipment ? DlgProperty::kPageAttributes
                                                                     : DlgProperty::kPageEquipment);
}
inline void BringOnScreen(int way, int page) {
    if (way == 0)
        g_pDlgProperty->Show(1);
    else
        g_pDlgProperty->ShowPage(page);
}

class PropertyFixture : public invitetest::InviteFixture {
protected:
    void SetUp() override {
        InviteFixture::SetUp();
        ASSERT_NE(g_pDlgProperty, nullptr);
    }

    static std::wstring TipOf(const CHUDWindow* window) {
        const auto* tips = window ? dynamic_cast<const CHUDTips*>(window->GetTipsText()) : nullptr;
        return tips ? tips->GetText() : L"<none>";
    }
    static std::int32_t FloatBits(float f) {
        std::int32_t v;
        std::memcpy(&v, &f, sizeof v);
        return v;
    }
    // An item of the template put into a container slot.
    void Equip(int container, int slot, std::int32_t templateId, const std::string& guid = "") {
        ItemInstanceRecord item;
        item.templateId = templateId;
        item.count = 1;
        item.slot = static_cast<std::uint8_t>(slot);
        item.guid = guid;
        PutItem(container, item);
    }
    // The equipment swap report: [kind][37-byte GUID][bag slot][container][slot][1-bit flag 0].
    void EquipSwap(std::uint32_t kind, const std::string& guid, std::uint32_t bagSlot, std::uint32_t container,
                   std::uint32_t slot) {
        Deliver(730, [&](engine::MessageWriter& w) {
            char field[37] = {};
            std::strncpy(field, guid.c_str(), sizeof field - 1);
            w.PutBits(kind, 32);
            w.PutData(field, sizeof field * 8);
            w.PutBits(bagSlot, 32);
            w.PutBits(container, 32);
            w.PutBits(slot, 32);
            w.PutBits(0, 1);
        });
    }
    // The last shown message box of the active screen, or null.
    TZorMessageBox* OpenBox() const {
        TZorMessageBox* found = nullptr;
        for (CHUDWindow* child : Active()->GetDialogs())
            if (auto* box = dynamic_cast<TZorMessageBox*>(child); box && box->IsVisible()) found = box;
        return found;
    }
    // Presses the box's button of that id (kMessageBoxOk ...).
    static void PressBox(TZorMessageBox* box, std::int32_t buttonId) {
        ASSERT_NE(box, nullptr);
        for (const auto& record : box->GetButtonRecords())
            if (record.buttonId == buttonId) {
                box->OnButtonClicked(record);
                return;
            }
        ADD_FAILURE() << "no button " << buttonId;
    }
    static void Check(CHUDWindow* window) {
        CHUDEventArgs args(window, window->GetID(), HUDEvent::Checked);
        window->FireEvent(HUDEvent::Checked, args);
    }
    static void Click(CHUDWindow* window) {
        CHUDEventArgs args(window, window->GetID(), HUDEvent::Click);
        window->FireEvent(HUDEvent::Click, args);
    }
};

} // namespace proptest
