// The equipment page: trump slot tips, set stars, the manual level-up rules, turning the model, taking
// items off, the hand-off to the item alteration window through the bag, and the change lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/character/PanelPropertyEquipment.h"
#include "GuiInterfaces/items/DlgItemAlteration.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/items/PanelItemAlterationDrill.h"
#include "game/slots/HUDSlot.h"
#include "alteration/AlterationFixture.h"
#include "property/PropertyFixture.h"
#include "datalayer/CItemDAO.h"
#include "game/character/EquipChangeLines.h"
#include "game/common/utlFormat.h"
#include "game/screens/CHUDModelPicture.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDRoller.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTips.h"
#include "GuiInterfaces/common/TZorMessageBox.h"

namespace {

using alterationtest::kSword;

constexpr std::int32_t kRing = 27010;       // physical defence 20, fight value 20
constexpr std::int32_t kStrongRing = 27011; // physical defence 60, magic defence 10, fight value 45
// Ids of star records handed to Record as starBonusId. The first gives more stars than the page
// can show and so tests the cap; the second stays below it.
constexpr std::int32_t kTwelveStars = 704;
constexpr std::int32_t kFiveStars = 701;

class EquipmentPageTest : public alterationtest::AlterationFixture {
protected:
    // The last check pins the window's own page and the global panel pointer to one object, so a
    // test may reach the page through either.
    void SetUp() override {
        AlterationFixture::SetUp();
        ASSERT_NE(g_pDlgProperty, nullptr);
        page = g_pDlgProperty->GetEquipmentPage();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page, g_pPanelPropertyEquipment);
    }

    // The slot is narrowed to one byte, so it must lie within 0 to 255.
    static ItemInstanceRecord Record(int slot, std::int32_t templateId, const std::string& guid, std::int32_t star) {
        ItemInstanceRecord r;
        r.templateId = templateId;
        r.count = 1;
        r.slot = static_cast<std::uint8_t>(slot);
        r.starBonusId = star;
        r.guid = guid;
        return r;
    }
    // Container 1 holds the worn items and container 2 the bag: Put(1, 16, ...) wears a ring,
    // Put(2, 4, ...) lays one in bag slot 4.
    void Put(int container, int slot, std::int32_t templateId, const std::string& guid, std::int32_t star = 0) {
        PutItem(container, Record(slot, templateId, guid, star));
    }
    // A record with nothing but its slot set clears that place.
    void Empty(int container, int slot) {
        ItemInstanceRecord r;
        r.slot = static_cast<std::uint8_t>(slot);
        PutItem(container, r);
    }
    // The event is fired straight at the slot, so no mouse position matters. The frame afterwards
    // lets the page and any box it opened settle before a test looks at them.
    void RightClick(int index) {
        HUDSlot* slot = page->GetSlot(index);
        CHUDEventArgs args(slot, slot->GetID(), HUDSlot::kEventRightClick);
        slot->FireEvent(HUDSlot::kEventRightClick, args);
        Frames(1);
    }
    // The server's report of equipment put on: [kind 1][37-byte GUID][bag slot][container 1][slot].
    void Swap(int slot, int bagSlot) {
        Deliver(730, [&](engine::MessageWriter& w) {
            char field[37] = {};
            w.PutBits(1, 32);
            // The length is given in bits, so the 37-byte field goes out as 296 bits. The field
            // must keep its full width, or the values after it would be read from the wrong place.
            w.PutData(field, sizeof field * 8);
            w.PutBits(static_cast<std::uint32_t>(bagSlot), 32);
            w.PutBits(1, 32);
            w.PutBits(static_cast<std::uint32_t>(slot), 32);
        });
    }
    // The bag's report of an item that arrived in a bag slot.
    void Swapped(int bagSlot) {
        Game32(733, {1, 0, 2, bagSlot, 0});
    }
    // The visible change lines: (text, colour).
    std::vector<std::pair<std::wstring, std::uint32_t>> Lines() const {
        std::vector<std::pair<std::wstring, std::uint32_t>> out;
        // The page keeps its line widgets for reuse, so hidden ones have to be skipped. The check
        // for an empty list must come before back(), which is undefined on an empty container.
        for (CHUDRoller* line : page->GetChangeLines())
            if (line->IsVisible() && !line->GetLines().empty())
                out.emplace_back(line->GetLines().back().text, line->GetLines().back().colour);
        return out;
    }
    // The expected text is built from the same string key and formatter family as the game's
    // texts, so the tests pin the key and the number, not the wording.
    static std::wstring Line(const char* key, double value) {
        CHUDString text;
        return FormatHUDStringFloat(text, key, value);
    }
    static std::uint32_t Gain() { return CHUDRes_Instance().GetColor(1200); }
    static std::uint32_t Loss() { return CHUDRes_Instance().GetColor(1202); }

    // Borrowed from the property window and fetched again for each test; the fixture doesn't own
    // it.
    PanelPropertyEquipment* page = nullptr;
};

std::wstring TipText(const CHUDWindow* window) {
    const auto* tips = window ? dynamic_cast<const CHUDTips*>(window->GetTipsText()) : nullptr;
    return tips ? tips->GetText() : L"<none>";
}

TEST_F(EquipmentPageTest, TrumpSlotsBeyondTheOpenedCountAreClosedWithTheirTips) {
    // Attribute 26 is the number of opened trump places, and these begin at slot 11. With 2, slots
    // 11 and 12 are open and 13 is closed.
    SetAttr(26, 2);
    Deliver(109);
    EXPECT_TRUE(page->GetSlot(11)->IsEnable());
    EXPECT_TRUE(page->GetSlot(12)->IsEnable());
    EXPECT_FALSE(page->GetSlot(13)->IsEnable());
    EXPECT_EQ(TipText(page->GetSlot(11)), GetHUDString("IDS_DLG_PROPERTY_EQUIPMENT_TIP_TRUMP"));
    EXPECT_EQ(TipText(page->GetSlot(12)), GetHUDString("IDS_DLG_PROPERTY_EQUIPMENT_TIP_TRUMP"));
    EXPECT_EQ(TipText(page->GetSlot(13)), GetHUDString("IDS_DLG_PROPERTY_EQUIPMENT_TIP_TRUMP_2"));
    // Another attribute leaves the laid-out tips as they are.
    const CHUDTipItem* kept = page->GetSlot(13)->GetTipsText();
    SetAttr(178, 4321);
    // The pointers are compared because a tip rebuilt with the same text would pass a comparison
    // of texts.
    EXPECT_EQ(page->GetSlot(13)->GetTipsText(), kept);

    SetAttr(26, 0);
    Deliver(802);
    EXPECT_FALSE(page->GetSlot(11)->IsEnable());
    EXPECT_EQ(TipText(page->GetSlot(11)), GetHUDString("IDS_DLG_PROPERTY_EQUIPMENT_TIP_TRUMP")) << "slot 0 keeps its tip";
    // The key for a closed place ends in the slot number less 11: slot 12 gets _1 here, as slot 13
    // got _2 above.
    EXPECT_EQ(TipText(page->GetSlot(12)), GetHUDString("IDS_DLG_PROPERTY_EQUIPMENT_TIP_TRUMP_1"));
}

TEST_F(EquipmentPageTest, OffScreenTheFiguresWaitUntilThePageIsShown) {
    // Off screen in either way: the window closed, or the window open on another page.
    for (int way = 0; way < proptest::kOffScreenWays; ++way) {
        // Each pass starts on screen with a known figure, so the caption left by the pass before
        // cannot decide the result.
        g_pDlgProperty->ShowPage(DlgProperty::kPageEquipment);
        SetAttr(178, 1000);
        ASSERT_EQ(page->m_ui.m_pLblFight->GetCaption(), L"战斗力：1000") << way;
        proptest::TakeOffScreen(way, DlgProperty::kPageEquipment);
        Frames(1);
        SetAttr(26, 1);
        SetAttr(178, 2345);
        // Off screen, a change only marks the page stale and the caption keeps the old figure.
        // Showing the page again brings the caption up to date and clears the mark.
        EXPECT_TRUE(page->IsStale()) << way;
        EXPECT_EQ(page->m_ui.m_pLblFight->GetCaption(), L"战斗力：1000") << way;
        // The trump slots follow at once: other windows drop trumps on them.
        EXPECT_TRUE(page->GetSlot(11)->IsEnable()) << way;
        EXPECT_FALSE(page->GetSlot(12)->IsEnable()) << way;

        proptest::BringOnScreen(way, DlgProperty::kPageEquipment);
        EXPECT_FALSE(page->IsStale()) << way;
        EXPECT_EQ(page->m_ui.m_pLblFight->GetCaption(), L"战斗力：2345") << way;
    }
}

TEST_F(EquipmentPageTest, StarsShowOnlyForAFullSetAndAtMostNine) {
    // The ten places that make up a full set. They are not contiguous: slot 15 belongs to it, slot
    // 16 does not.
    const int setSlots[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 15};
    struct Case {
        int filled;
        std::int32_t star;
        int shown;
    };
    // Nine pieces leave slot 15 empty and light nothing, twelve stars are cut to nine, and five
    // are shown as they are.
    const Case cases[] = {{9, kTwelveStars, 0}, {10, kTwelveStars, 9}, {10, kFiveStars, 5}};
    for (const Case& c : cases) {
        // All ten places are written for every case, filled or emptied, so no case depends on what
        // the one before it left behind.
        for (int i = 0; i < 10; ++i) {
            if (i < c.filled)
                Put(1, setSlots[i], kRing, "set-" + std::to_string(i), c.star);
            else
                Empty(1, setSlots[i]);
        }
        EXPECT_EQ(page->GetShownStars(), c.shown) << c.filled << " pieces, star record " << c.star;
        // Unlit stars are not drawn at all (not even as empty boxes).
        for (int i = 0; i < PanelPropertyEquipment::kStars; ++i) {
            CHUDWindow* star = page->m_ui.m_pPicStar[i];
            ASSERT_NE(star, nullptr);
            EXPECT_EQ(star->IsVisible(), i < c.shown) << "star " << i << " with " << c.filled << " pieces";
        }
    }
    // Another slot changing does not touch the stars.
    Put(1, 16, kRing, "ring");
    // Five is the result of the last case; the ring went into slot 16, outside the set.
    EXPECT_EQ(page->GetShownStars(), 5);
}

TEST_F(EquipmentPageTest, ManualLevelUpNeedsBothMaximaTheLevelAndTheExperience) {
    // Profession 1's table: level 33 ends at 1,000,000 experience.
    SetAttr(PlayerRecord::kProfession, 1);
    struct Case {
        std::int32_t level, serverMax, autoMax;
        std::uint32_t experience;
        bool enabled;
    };
    // The level must be below the server's maximum and at or above the automatic one, with the
    // level's experience complete. Row two has level 34 at the maximum of 34, row three is one
    // point short, row four has 33 below 40, and row five shows that a level equal to the
    // automatic maximum is enough.
    const Case cases[] = {
        {33, 34, 30, 1000000, true},  {34, 34, 30, 1000000, false}, {33, 34, 30, 999999, false},
        {33, 34, 40, 1000000, false}, {33, 34, 33, 1000000, true},
    };
    CHUDButton* button = page->m_ui.m_pBtnManualUpgrade;
    for (const Case& c : cases) {
        SetAttr(PlayerRecord::kLevel, c.level);
        SetAttr(PlayerRecord::kExperience, static_cast<std::int32_t>(c.experience));
        Game32(746, {c.serverMax});
        Game32(747, {c.autoMax});
        EXPECT_EQ(button->IsEnable() != 0, c.enabled) << c.level << "/" << c.serverMax << "/" << c.autoMax << "/"
                                                      << c.experience;
    }
    // Unknown maxima after logout: the button keeps its state.
    const int before = button->IsEnable();
    Deliver(4);
    Login();
    SetAttr(PlayerRecord::kLevel, 34);
    Deliver(810);
    // The last case left the button enabled, so that is the state kept here, and the press below
    // starts from it.
    EXPECT_EQ(button->IsEnable(), before);

    // Pressing it asks first; OK sends [1][0][0].
    const std::size_t from = engine_->Sent().size();
    CHUDEventArgs args(button, button->GetID(), HUDEvent::LeftPressed);
    button->FireEvent(HUDEvent::LeftPressed, args);
    Frames(1);
    TZorMessageBox* box = nullptr;
    for (CHUDWindow* child : Active()->GetDialogs())
        if (auto* b = dynamic_cast<TZorMessageBox*>(child); b && b->IsVisible()) box = b;
    ASSERT_NE(box, nullptr);
    // Opening the box must not send anything by itself; the request waits for OK.
    EXPECT_TRUE(Sent(769, from).empty());
    for (const auto& record : box->GetButtonRecords())
        if (record.buttonId == kMessageBoxOk) box->OnButtonClicked(record);
    Frames(1);
    EXPECT_EQ(Sent(769, from), (std::vector<std::vector<std::int32_t>>{{1, 0, 0}}));
}

TEST_F(EquipmentPageTest, HoldingATurnButtonTurnsTheModelUpToSpeedSixAndHidingResets) {
    // The test makes the host object itself and hands it over by message 492. It can then read the
    // rotation back from the engine and see that the object was turned, not just the page's own
    // angle.
    const engine::HOBJECT model = engine_->CreateObject(engine::ObjectCreateRecord());
    Deliver(492, [&](engine::MessageWriter& w) { w.PutObject(model); });
    EXPECT_EQ(page->m_ui.m_pMpicPreview->GetModel(), model);
    g_pDlgProperty->ShowPage(0);
    Frames(1);
    ASSERT_TRUE(page->IsVisible());

    // Real mouse input is used because turning depends on the button being held over several
    // frames, which a single fired event would not give. The offset of 4 puts the pointer inside
    // the button.
    const HUD_POSITION p = page->m_ui.m_pBtnTurnLeft->GetScreenPos();
    engine_->Mouse(engine::kWmMouseMove, p.x + 4, p.y + 4);
    engine_->Mouse(engine::kWmLButtonDown, p.x + 4, p.y + 4);
    Frames(1);
    ASSERT_TRUE(page->m_ui.m_pBtnTurnLeft->IsLeftButtonPressed());
    EXPECT_NEAR(page->GetTurnSpeed(), 1.0f, 0.1f);
    // The speed starts at 1 and grows by about 1 for each second held. Eight steps of 250 ms are 2
    // s, giving 3; the 24 steps after them add 6 s, which would give 9, but the speed stops at 6.
    for (int i = 0; i < 8; ++i) {
        engine_->StepClock(250);
        Frames(1);
    }
    EXPECT_NEAR(page->GetTurnSpeed(), 3.0f, 0.3f); // about 2 s held
    for (int i = 0; i < 24; ++i) {
        engine_->StepClock(250);
        Frames(1);
    }
    EXPECT_FLOAT_EQ(page->GetTurnSpeed(), 6.0f);
    EXPECT_GT(page->GetYaw(), 20.0f);
    // The rotation is copied as a quaternion, where w is 1 when nothing is turned. Any other w
    // shows that the yaw reached the object.
    const engine::LTRotation turned = engine_->Object(model)->rotation;
    EXPECT_NE(turned.w, 1.0f) << "the host object holds the turned rotation";

    // The button is released before the window is hidden, so no further turning can disturb the
    // reset checked below.
    engine_->Mouse(engine::kWmLButtonUp, p.x + 4, p.y + 4);
    Frames(1);
    g_pDlgProperty->Show(0);
    Frames(1);
    EXPECT_FLOAT_EQ(page->GetYaw(), 0.0f);
    const engine::LTRotation reset = engine_->Object(model)->rotation;
    EXPECT_FLOAT_EQ(reset.w, 1.0f);
    EXPECT_FLOAT_EQ(reset.y, 0.0f);
}

TEST_F(EquipmentPageTest, RightClickTakesTheItemOffOrReportsAFullBag) {
    Put(1, 1, kRing, "head-ring");
    std::size_t from = engine_->Sent().size();
    RightClick(1);
    // The request names the source and then the target: container 1 slot 1 to container 2 slot 0,
    // the first place in a bag that is still empty.
    EXPECT_EQ(Sent(261, from), (std::vector<std::vector<std::int32_t>>{{1, 1, 2, 0, 1}}));

    // A full bag: error 99 and nothing sent.
    for (int i = 0; i < 20; ++i) Put(2, i, kRing, "bag-" + std::to_string(i));
    from = engine_->Sent().size();
    RightClick(1);
    EXPECT_TRUE(Sent(261, from).empty());
    EXPECT_EQ(PromptsAfter(), (std::vector<std::string>{"背包已满"}));

    // An empty slot or a dead player does nothing.
    Empty(2, 5);
    // Bag slot 5 has just been freed, so a full bag can no longer be why nothing is sent. Slot 1
    // still holds its ring, as no server message has moved it.
    SetAttr(PlayerRecord::kLifeState, PlayerRecord::kLifeDead);
    from = engine_->Sent().size();
    RightClick(1);
    RightClick(2);
    EXPECT_TRUE(Sent(261, from).empty());
}

TEST_F(EquipmentPageTest, HandOffToTheAlterationWindowEndToEnd) {
    OpenOn(1); // the drill page takes equipment with a socket left to open
    ASSERT_TRUE(g_pDlgItemAlteration->IsVisible());
    Put(1, 0, kSword, "sword-1");
    std::size_t from = engine_->Sent().size();
    RightClick(0);
    EXPECT_TRUE(Sent(261, from).empty()) << "nothing moves before the question is answered";
    TZorMessageBox* box = nullptr;
    for (CHUDWindow* child : Active()->GetDialogs())
        if (auto* b = dynamic_cast<TZorMessageBox*>(child); b && b->IsVisible()) box = b;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLabel()->GetCaption(), GetHUDString("IDS_PNLPROPEQUIP_MESSAGE_BOX"));

    // A second request while the box is open does nothing.
    RightClick(0);
    // The first request stays pending while its box is open, and the second click neither replaces
    // nor cancels it.
    EXPECT_TRUE(page->HasPendingAlteration());

    for (const auto& record : box->GetButtonRecords())
        if (record.buttonId == kMessageBoxOk) box->OnButtonClicked(record);
    Frames(1);
    // OK sends an ordinary take-off request, here from worn slot 0 to bag slot 0. The item reaches
    // the alteration window only once the bag reports its arrival.
    EXPECT_EQ(Sent(261, from), (std::vector<std::vector<std::int32_t>>{{1, 0, 2, 0, 1}}));

    // The server moves it; another item arriving first is not taken.
    Put(2, 3, kSword, "sword-2");
    Swapped(3);
    // Both swords have the same template, so the waiting item must be told apart by its GUID. The
    // drill page gives -1 while it holds no item.
    EXPECT_EQ(g_pDlgItemAlteration->GetDrillPage()->GetItemBagSlot(), -1);
    // The item must be in the bag before the report is delivered, since the report carries only
    // the slot and no GUID to match against.
    Put(2, 0, kSword, "sword-1");
    Empty(1, 0);
    Swapped(0);
    EXPECT_EQ(g_pDlgItemAlteration->GetDrillPage()->GetItemBagSlot(), 0);
    EXPECT_FALSE(page->HasPendingAlteration());
}

TEST_F(EquipmentPageTest, HandOffClosedWithoutOkIsDropped) {
    OpenOn(1);
    Put(1, 0, kSword, "sword-1");
    RightClick(0);
    TZorMessageBox* box = nullptr;
    for (CHUDWindow* child : Active()->GetDialogs())
        if (auto* b = dynamic_cast<TZorMessageBox*>(child); b && b->IsVisible()) box = b;
    ASSERT_NE(box, nullptr);
    for (const auto& record : box->GetButtonRecords())
        if (record.buttonId == kMessageBoxCancel) box->OnButtonClicked(record);
    Frames(1);
    EXPECT_FALSE(page->HasPendingAlteration());
    // The same item taken off by other means later is not put into the alteration page.
    Put(2, 0, kSword, "sword-1");
    Empty(1, 0);
    Swapped(0);
    // The same arrival fills the drill page with slot 0 when the question was answered with OK;
    // after Cancel no request is left to match it.
    EXPECT_EQ(g_pDlgItemAlteration->GetDrillPage()->GetItemBagSlot(), -1);
}

TEST_F(EquipmentPageTest, ChangeLinesCompareTheNewItemWithTheReplacedOne) {
    // Items are laid out as they stand after the swap: the new one in worn slot 16, the replaced
    // one in bag slot 4. The message only names the two places, so both must be filled before Swap
    // is called.
    SetAttr(PlayerRecord::kProfession, 1);
    Put(1, 16, kRing, "worn");
    Put(2, 4, kRing, "same");
    // An identical item: no line.
    Swap(16, 4);
    EXPECT_TRUE(Lines().empty());

    // Into an empty slot: every non-zero value as a gain (power, fight value, physical defence).
    Empty(2, 4);
    Swap(16, 4);
    const auto gains = Lines();
    ASSERT_EQ(gains.size(), 3u);
    for (const auto& line : gains) EXPECT_EQ(line.second, Gain());
    EXPECT_EQ(gains[1].first, Line("IDS_PROPC_TAO", 20.0));
    EXPECT_EQ(gains[2].first, Line("IDS_EAT_PHYDEF", 20.0));
    const std::size_t widgets = page->GetChangeLines().size();
    // Each line is as wide as the page and one line high, one under the other from the model's top.
    const HUD_POSITION model = page->m_ui.m_pMpicPreview->GetPos();
    for (std::size_t n = 0; n < widgets; ++n) {
        const HUD_RECT& r = page->GetChangeLines()[n]->GetRect();
        EXPECT_EQ(r.pos.x, model.x) << "line " << n;
        // A step of 25 with a height of 20 leaves a gap of 5, so the third line starts 50 below
        // the model's top.
        EXPECT_EQ(r.pos.y, model.y + 25 * static_cast<int>(n)) << "line " << n;
        EXPECT_EQ(r.size.width, page->GetSize().width) << "line " << n;
        EXPECT_EQ(r.size.height, 20) << "line " << n;
    }

    // A weaker ring replacing the stronger one: losses, the power as a signed difference.
    Put(1, 16, kRing, "weak");
    Put(2, 4, kStrongRing, "strong");
    Swap(16, 4);
    const auto losses = Lines();
    // The stronger ring also has magic defence, which adds a fourth line. New less old gives 20 -
    // 45 = -25 fight value, 20 - 60 = -40 physical defence and 0 - 10 = -10 magic defence.
    ASSERT_EQ(losses.size(), 4u);
    for (const auto& line : losses) EXPECT_EQ(line.second, Loss());
    // find returns npos, the largest value of its type, when there is no minus sign, so a result
    // below the text's length proves that one is there.
    EXPECT_LT(losses[0].first.find(L'-'), losses[0].first.size()) << "a loss shows as a loss";
    EXPECT_EQ(losses[1].first, Line("IDS_PROPC_TAO", -25.0));
    EXPECT_EQ(losses[2].first, Line("IDS_EAT_PHYDEF", -40.0));
    EXPECT_EQ(losses[3].first, Line("IDS_EAT_MAGDEF", -10.0));
    // The first three widgets serve again and one is added at most; without reuse the list would
    // grow with every swap.
    EXPECT_EQ(page->GetChangeLines().size(), std::max<std::size_t>(widgets, 4u)) << "lines are reused";

    // Another container or change kind is ignored.
    Deliver(730, [](engine::MessageWriter& w) { w.PutBits(5, 32); });
    // The message holds nothing after its kind, and the four lines of the last swap must stay as
    // they were.
    EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(EquipmentPageTest, ChangeLineThresholdColoursAndSchools) {
    // With neither a new nor an old item there is nothing to compare, so the page starts without
    // visible lines. A change of 0.0005 is then too small to show, while one of 0.002 gets a line
    // in either direction's own colour, here the loss.
    page->ShowEquipChange(nullptr, nullptr);
    page->ShowChangeLine("IDS_EAT_HPLEVEL", 0.0005f);
    EXPECT_TRUE(Lines().empty());
    page->ShowChangeLine("IDS_EAT_HPLEVEL", -0.002f);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].second, Loss());
    // The float is widened to double because -0.002f is not exactly -0.002; the expected text must
    // come from the value that the page was given.
    EXPECT_EQ(Lines()[0].first, Line("IDS_EAT_HPLEVEL", static_cast<double>(-0.002f)));

    // A physical player never sees the magic-only rows; a magic player never the physical ones.
    ItemInstanceRecord item;
    item.templateId = kRing;
    // Every attribute is made non-zero, so a row missing from the result was left out because of
    // the school and not because its value was zero.
    for (float& a : item.attributes) a = 5.0f;
    auto keys = [&](bool physical) {
        std::vector<std::string> out;
        for (const EquipChangeLine& l : ComputeEquipChangeLines(&item, nullptr, physical)) out.push_back(l.key);
        return out;
    };
    const auto physical = keys(true);
    const auto magic = keys(false);
    for (const char* k : {"IDS_EAT_MAGATKLEVEL", "IDS_EAT_MAGHITLEVEL", "IDS_EAT_MAGBIGHITLEVEL", "IDS_PROPC_MAGATK"})
        EXPECT_EQ(std::count(physical.begin(), physical.end(), k), 0) << k;
    for (const char* k : {"IDS_EAT_PHYATKLEVEL", "IDS_EAT_PHYHITLEVEL", "IDS_EAT_PHYBIGHITLEVEL"})
        EXPECT_EQ(std::count(magic.begin(), magic.end(), k), 0) << k;
    // These rows belong to both schools, names with PHY or MAG included, and must appear exactly
    // once: neither filtered out nor added twice.
    for (const char* k : {"IDS_EAT_PHYDEF", "IDS_EAT_MAGDODGELEVEL", "IDS_EAT_PHYTOUGHLEVEL", "IDS_EAT_HPLEVEL",
                          "IDS_EAT_ATKSPDLEVEL"}) {
        EXPECT_EQ(std::count(physical.begin(), physical.end(), k), 1) << k;
        EXPECT_EQ(std::count(magic.begin(), magic.end(), k), 1) << k;
    }
}

} // namespace
