// The new-equipment notice: which new equipment is reported, the five icons newest first, the sixth entry
// dismissing the oldest, a GUID reported once, clicks, and the bag messages that move or remove entries.
#include <gtest/gtest.h>

#include <cstring>

#include "GuiInterfaces/character/DlgEquipCompare.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/items/ItemLocations.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDSprite.h"
#include "property/PropertyFixture.h"

namespace {

constexpr std::int32_t kCompareRing = 27010;   // ring part (two worn places)
constexpr std::int32_t kCompareStrongRing = 27011;

class EquipCompareTest : public proptest::PropertyFixture {
protected:
    void SetUp() override {
        PropertyFixture::SetUp();
        ASSERT_NE(g_pDlgEquipCompare, nullptr);
        ASSERT_NE(g_pDlgPackage, nullptr);
    }
    static std::string Guid(int i) { return "ring-" + std::to_string(1000 + i); }
    void NewEquip(int bagSlot, const std::string& guid) {
        Deliver(729, [&](engine::MessageWriter& w) {
            char field[37] = {};
            std::strncpy(field, guid.c_str(), sizeof field - 1);
            w.PutBits(static_cast<std::uint32_t>(bagSlot), 32);
            w.PutData(field, sizeof field * 8);
        });
    }
    static bool Marked(int bagSlot) {
        HUDSlot* slot = g_pDlgPackage->FindSlotByIndex(bagSlot);
        return slot && slot->GetSprite() && slot->GetSprite()->IsVisible();
    }
    // The GUIDs the five icons show, in slot order ("" for a hidden slot).
    static std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (int i = 0; i < DlgEquipCompare::kSlotCount; ++i) {
            HUDSlot* slot = g_pDlgEquipCompare->GetSlot(i);
            std::string guid;
            out.push_back(slot->IsVisible() && slot->GetPropDynamic().GetString("IUD", guid) ? guid : "");
        }
        return out;
    }
};

TEST_F(EquipCompareTest, SixthEntryDismissesTheOldestAndAGuidIsReportedOnce) {
    for (int i = 0; i < 6; ++i) Equip(2, i, kCompareRing, Guid(i));
    for (int i = 0; i < 5; ++i) NewEquip(i, Guid(i));
    EXPECT_TRUE(g_pDlgEquipCompare->IsVisible());
    EXPECT_EQ(Shown(), (std::vector<std::string>{Guid(4), Guid(3), Guid(2), Guid(1), Guid(0)}));
    EXPECT_TRUE(Marked(0));

    NewEquip(5, Guid(5));
    EXPECT_EQ(Shown(), (std::vector<std::string>{Guid(5), Guid(4), Guid(3), Guid(2), Guid(1)}));
    EXPECT_FALSE(Marked(0)) << "the dismissed entry's bag mark goes off";
    EXPECT_TRUE(Marked(5));

    // The dismissed GUID stays listed: reporting it again changes nothing.
    NewEquip(0, Guid(0));
    EXPECT_EQ(g_pDlgEquipCompare->GetEntries().size(), 6u);
    EXPECT_EQ(Shown()[0], Guid(5));
    ASSERT_NE(g_pDlgEquipCompare->GetSlot(0)->GetObject(), nullptr);

    // A click dismisses its entry and opens the bag; the window stays shown with its icons moved up.
    g_pDlgPackage->Show(0);
    CHUDEventArgs args(g_pDlgEquipCompare->GetSlot(0), g_pDlgEquipCompare->GetSlot(0)->GetID(), HUDEvent::LeftPressed);
    g_pDlgEquipCompare->GetSlot(0)->FireEvent(HUDEvent::LeftPressed, args);
    EXPECT_TRUE(g_pDlgPackage->IsVisible());
    EXPECT_EQ(Shown(), (std::vector<std::string>{Guid(4), Guid(3), Guid(2), Guid(1), ""}));
    EXPECT_TRUE(g_pDlgEquipCompare->IsVisible());
    // The last icon clicked away takes the emptied notice with it. Deliberately: an empty notice would
    // stand as a bare frame over the bag's corner of the world HUD, showing nothing and hiding what lies
    // under it; the next stronger item shows it again.
    for (int left = 4; left > 0; --left) {
        EXPECT_TRUE(g_pDlgEquipCompare->IsVisible()) << left << " icons left";
        g_pDlgEquipCompare->GetSlot(0)->FireEvent(HUDEvent::LeftPressed, args);
    }
    EXPECT_EQ(Shown(), (std::vector<std::string>(5, "")));
    EXPECT_FALSE(g_pDlgEquipCompare->IsVisible());

    // Logout empties the list.
    Deliver(4);
    EXPECT_TRUE(g_pDlgEquipCompare->GetEntries().empty());
    EXPECT_FALSE(g_pDlgEquipCompare->IsVisible());
}

TEST_F(EquipCompareTest, OnlyStrongerEquipmentOfAComparedPartIsReported) {
    struct Case {
        const char* what;
        std::int32_t bagTemplate;
        std::int32_t wornTemplate; // on both ring places (0: none)
        bool enabled;
        bool reported;
    };
    const Case cases[] = {
        {"a ring with both ring places empty", kCompareRing, 0, true, true},
        {"a ring no stronger than the worn ones", kCompareRing, kCompareRing, true, false},
        {"a ring stronger than both worn ones", kCompareStrongRing, kCompareRing, true, true},
        {"fashion is never compared", 10104, 0, true, false},
        {"the option is off", kCompareRing, 0, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        Deliver(4); // empties the list
        Login();
        Equip(1, GetEquipPlace(16, 0), c.wornTemplate, "worn-a");
        Equip(1, GetEquipPlace(16, 1), c.wornTemplate, "worn-b");
        const std::string guid = "case-" + std::to_string(n++);
        Equip(2, 10, c.bagTemplate, guid);
        g_pDlgEquipCompare->SetEnabled(c.enabled);
        NewEquip(10, guid);
        EXPECT_EQ(g_pDlgEquipCompare->GetEntries().size(), c.reported ? 1u : 0u) << c.what;
        EXPECT_EQ(Marked(10), c.reported) << c.what;
    }
}

TEST_F(EquipCompareTest, RemovalTidyAndMovesOutOfTheBag) {
    for (int i = 0; i < 3; ++i) Equip(2, i, kCompareRing, Guid(i));
    for (int i = 0; i < 3; ++i) NewEquip(i, Guid(i));
    g_pDlgEquipCompare->SetEnabled(false); // the bag messages still count

    // Removal from the bag: the entry goes, its mark off, the icons are not rebuilt.
    Deliver(731, [&](engine::MessageWriter& w) {
        char field[37] = {};
        std::strncpy(field, Guid(1).c_str(), sizeof field - 1);
        w.PutBits(2, 32);
        w.PutBits(1, 32);
        w.PutData(field, sizeof field * 8);
    });
    EXPECT_EQ(g_pDlgEquipCompare->GetEntries().size(), 2u);
    EXPECT_FALSE(Marked(1));

    // Tidy: all marks off, then on for listed GUIDs at their new slots; a count beyond the message stops.
    Deliver(732, [&](engine::MessageWriter& w) {
        char field[37] = {};
        std::strncpy(field, Guid(2).c_str(), sizeof field - 1);
        w.PutBits(5, 32);
        w.PutData(field, sizeof field * 8);
        w.PutBits(20, 32);
    });
    EXPECT_FALSE(Marked(0));
    EXPECT_FALSE(Marked(2));
    EXPECT_TRUE(Marked(20));

    // Put on: the entry leaves the list and the icons.
    EquipSwap(1, Guid(2), 20, 1, 16);
    ASSERT_EQ(g_pDlgEquipCompare->GetEntries().size(), 1u);
    EXPECT_EQ(g_pDlgEquipCompare->GetEntries()[0].guid, Guid(0));
    EXPECT_EQ(Shown()[0], Guid(0));
    EXPECT_EQ(Shown()[1], "");
}

} // namespace
