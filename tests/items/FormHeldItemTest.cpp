// Forms and drops that take a bag (or equipment) item and send it later: the item is put in, the server
// sends the container again, and the form's button (or the drop) is pressed. The item moved, its slot
// emptied or another item in its slot: nothing goes out, and the form does not show an item other than
// the one put in. The container sent again unchanged: the request goes out for that item. Then the inlay's
// question about the socket as it is, the forms across a logout and a new login, the drops from lists
// rebuilt from the bag (the furnace's materials, the synthesis window's trumps) and the consignment fee of
// the item in the form.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/character/PanelPropertyTrump.h"
#include "GuiInterfaces/chat/DlgBugleInput.h"
#include "GuiInterfaces/items/DlgItemPassword.h"
#include "GuiInterfaces/items/DlgItemSplit.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "GuiInterfaces/mail/DlgMailBox.h"
#include "GuiInterfaces/mail/PnlMailSend.h"
#include "GuiInterfaces/items/PanelItemAlterationDrill.h"
#include "GuiInterfaces/items/PanelItemAlterationInlay.h"
#include "GuiInterfaces/items/PanelItemAlterationStoneGetDown.h"
#include "GuiInterfaces/items/PanelItemAlterationStoneMake.h"
#include "GuiInterfaces/items/PanelItemAlterationUpgrade.h"
#include "GuiInterfaces/items/PnlStarLevelInherit.h"
#include "GuiInterfaces/mall/MallBuyGui.h"
#include "GuiInterfaces/partner/DlgFellow.h"
#include "GuiInterfaces/partner/PnlFellowRefining.h"
#include "GuiInterfaces/partner/PnlFellowRefiningPet.h"
#include "GuiInterfaces/trade/DlgSaleAgent.h"
#include "GuiInterfaces/trade/PnlSaleAgentMine.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesize.h"
#include "GuiInterfaces/trumps/HUDTrumpCard.h"
#include "GuiInterfaces/trumps/HUDTrumpItem.h"
#include "GuiInterfaces/trumps/PanelTrumpInnateSynthesize.h"
#include "alteration/AlterationFixture.h"
#include "datalayer/CDataTemplate.h"
#include "game/common/utlFormat.h"
#include "game/slots/SlotDragData.h"
#include "hudlib/HUDMessageBox.h"
#include "platform/Encoding.h"
#include "game/richtext/HUDRichEditBox.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRadioButton.h"
#include "partner/PartnerFixture.h"
#include "trumps/TrumpSynthesisFixture.h"
#include "platform/VirtualKeys.h"

namespace formheld {

using alterationtest::AlterationFixture;
namespace at = alterationtest;
using Records = std::vector<ItemInstanceRecord>;

ItemInstanceRecord Record(std::uint8_t slot, std::int32_t templateId, const std::string& guid, std::int32_t count = 1,
                          std::int32_t star = 0, std::int32_t sockets = 0, std::vector<std::int32_t> gems = {}) {
    ItemInstanceRecord item;
    item.slot = slot;
    item.templateId = templateId;
    item.guid = guid;
    item.count = count;
    item.starBonusId = star;
    item.openedSockets = sockets;
    for (std::size_t g = 0; g < gems.size() && g < 4; ++g) item.gems[g] = gems[g];
    return item;
}

class FormHeldItemTest : public AlterationFixture {
protected:
    void TearDown() override {
        if (g_pMallBuyGui) g_pMallBuyGui->SetPurchasesAllowed(true);
        AlterationFixture::TearDown();
    }

    struct Row {
        const char* name;
        int container;                 // the container of the item put in
        int slot;                      // its slot
        Records items;                 // that container's items
        std::function<void()> place;   // opens the form and puts the item in (or picks it up)
        std::function<void()> before;  // what the player does before the container comes again (may be empty)
        std::function<void()> press;   // the button, or the drop
        std::uint32_t request;         // what the button sends
        std::vector<std::int32_t> fields; // its leading 32-bit fields, the container unchanged
        std::function<HUDSlot*()> shown;  // the form's slot showing the item (may be empty)
        // Makes the other item that comes into the slot (empty: the same kind under another key, or for a
        // stack without one another count).
        std::function<void(ItemInstanceRecord&)> other = {};
    };
    enum class Again { kSame, kMoved, kEmptied, kOther };

    static void WriteContainer(engine::MessageWriter& w, int container, int n, const Records& items) {
        w.PutBits(static_cast<std::uint32_t>(container), 32);
        w.PutBits(static_cast<std::uint32_t>(n), 16);
        for (int i = 0; i < n; ++i) {
            ItemInstanceRecord record;
            for (const ItemInstanceRecord& item : items)
                if (item.slot == i) record = item;
            datalayer::PayloadCodec::WriteItem(w, record);
        }
    }
    void SendContainer(int container, const Records& items) {
        Deliver(259, [&](engine::MessageWriter& w) { WriteContainer(w, container, 20, items); });
    }
    // The same, handed to the client without running a frame: a carry's or a question's frames handle it.
    void QueueContainer(int container, const Records& items) {
        Queue(259, [&](engine::MessageWriter& w) { WriteContainer(w, container, 20, items); });
    }
    // One slot's item (258), handed over without a frame.
    void QueueSlot(int container, const ItemInstanceRecord& item) {
        Queue(258, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(container), 32);
            w.PutBits(item.slot, 32);
            w.PutBits(1, 1);
            datalayer::PayloadCodec::WriteItem(w, item);
        });
    }
    void Queue(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& payload) {
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutBits(7, 32);
        w->PutBits(id, 32);
        payload(*w);
        engine::MessageReader* r = w->ToReader();
        engine_->QueueToClient(r);
        r->Release();
        w->Release();
    }
    // The container as the row has it, then changed as asked: the item put in moved to slot 17, taken
    // away, or replaced by the row's other item (by default another of the same kind: another key, or for
    // a stack without one another count).
    static Records Changed(const Row& r, Again again) {
        Records items;
        for (ItemInstanceRecord item : r.items) {
            if (item.slot == r.slot) {
                if (again == Again::kEmptied) continue;
                if (again == Again::kMoved) item.slot = 17;
                if (again == Again::kOther && r.other) {
                    r.other(item);
                } else if (again == Again::kOther) {
                    if (item.guid.empty())
                        item.count += 7;
                    else
                        item.guid = "OTHER-" + item.guid;
                }
            }
            items.push_back(item);
        }
        return items;
    }
    void Reset() {
        AnswerBoxes({});
        CHUDInput_Instance().CancelDrag();
        if (g_pDlgItemAlteration) g_pDlgItemAlteration->Show(0);
        if (g_pDlgSaleAgent) g_pDlgSaleAgent->Show(0);
        if (g_pMallBuyGui) g_pMallBuyGui->SetPurchasesAllowed(true);
        Frames(1);
    }
    static const char* Name(Again again) {
        switch (again) {
            case Again::kSame: return "the container again unchanged";
            case Again::kMoved: return "the item moved";
            case Again::kEmptied: return "its slot emptied";
            default: return "another item in its slot";
        }
    }

    void Run(const std::vector<Row>& rows) {
        for (const Row& r : rows) {
            for (const Again again : {Again::kMoved, Again::kEmptied, Again::kOther, Again::kSame}) {
                SCOPED_TRACE(std::string(r.name) + ", " + Name(again));
                Reset();
                SendContainer(2, {});
                SendContainer(1, {});
                SendContainer(r.container, r.items);
                r.place();
                const ItemInstanceRecord* put = g_pItemDAO->GetItem(r.container, r.slot);
                ASSERT_NE(put, nullptr);
                const std::string key = put->guid;
                const std::int32_t count = put->count;
                const std::int32_t kind = put->templateId;
                if (r.before) r.before();
                const std::size_t from = SentSize();
                // The whole container, then the slot on its own, as the server sends an item change.
                SendContainer(r.container, Changed(r, again));
                ItemInstanceRecord slotNow;
                slotNow.slot = static_cast<std::uint8_t>(r.slot);
                for (const ItemInstanceRecord& item : Changed(r, again))
                    if (item.slot == r.slot) slotNow = item;
                PutItem(r.container, slotNow);
                if (r.shown) {
                    const ItemSlotObject* icon = Icon(r.shown());
                    const ItemInstanceRecord* shown = icon ? icon->GetItem() : nullptr;
                    if (shown && shown->templateId != 0) {
                        EXPECT_EQ(shown->templateId, kind) << "the form shows another item";
                        EXPECT_EQ(shown->guid, key) << "the form shows another item";
                        EXPECT_EQ(shown->count, count) << "the form shows another stack";
                    }
                }
                r.press();
                Frames(1);
                const auto sent = Sent(r.request, from);
                if (again != Again::kSame) {
                    EXPECT_TRUE(sent.empty()) << "request " << r.request << " sent for an item not put in";
                } else {
                    ASSERT_EQ(sent.size(), 1u) << "request " << r.request;
                    ASSERT_GE(sent[0].size(), r.fields.size());
                    EXPECT_EQ(std::vector<std::int32_t>(sent[0].begin(),
                                                        sent[0].begin() + static_cast<std::ptrdiff_t>(r.fields.size())),
                              r.fields);
                }
            }
        }
        Reset();
    }

    DlgItemAlteration& D() { return *g_pDlgItemAlteration; }
    bool Put(int slot) { return PutItemIntoAlterationPage(BagItem(slot)) == 1; }
    static void Click(CHUDWindow* window) {
        CHUDEventArgs args(window, window->GetID(), HUDEvent::Click);
        window->FireEvent(HUDEvent::Click, args);
    }
    PnlSaleAgentMine* Mine() { return g_pDlgSaleAgent->GetMinePanel(); }
    // A bag slot control to drop on.
    HUDSlot* Target(int container, int index) {
        target_ = std::make_unique<HUDSlot>(nullptr, 6100, HUD_RECT());
        target_->slotTag = container;
        target_->slotIndex = index;
        return target_.get();
    }
    void WearPartner() {
        const PartnerRecord p = partnertest::MakePartner(invitetest::kLocalId, 5);
        const PartnerRecord::Bytes bytes = p.ToBytes();
        Deliver(646, [&](engine::MessageWriter& w) {
            w.PutBits(1, 32);
            w.PutBits(14, 32);
            w.PutText("PARTNER-1");
            w.PutData(bytes.data(), bytes.size() * 8);
        });
        Deliver(645, [&](engine::MessageWriter& w) {
            w.PutBits(invitetest::kLocalId, 32);
            w.PutData(bytes.data(), bytes.size() * 8);
        });
    }

    std::unique_ptr<HUDSlot> target_;
    std::unique_ptr<SlotDragData> carried_;
};

using Tab = DlgItemAlteration;

TEST_F(FormHeldItemTest, FormsAndDropsSendOnlyTheItemPutIn) {
    constexpr std::int32_t kConsignable = 97011;
    constexpr std::int32_t kTrump = 95101;
    constexpr std::int32_t kPartnerItem = 24701;
    const auto price = [this] {
        Mine()->GetControls().m_pEdtDing->SetNumber(1);
    };
    const auto inherit = [this] {
        AnswerBoxes({'Y'});
        D().GetStarInheritPage()->Submit();
    };
    const auto countDown = [this] {
        engine_->StepClock(1600);
        Frames(2);
    };
    const Records helms = {Record(1, at::kHelm65, "HELM-MAIN"), Record(5, at::kHelm65, "HELM-SUB", 1, at::kStar + 7),
                           Record(6, at::kInheritStone, "", 5)};
    const auto placeHelms = [this] {
        OpenOn(Tab::kTabStarInherit);
        ASSERT_TRUE(Put(1));
        ASSERT_TRUE(Put(5));
    };
    const Records inlayBag = {Record(0, at::kSword, "SWORD-A", 1, 0, 2), Record(1, at::kGem40to60, "", 2)};
    const auto placeInlay = [this] {
        OpenOn(Tab::kTabInlay);
        ASSERT_TRUE(Put(0));
        ASSERT_TRUE(Put(1)); // onto socket 0
        ASSERT_EQ(D().GetInlayPage()->GetGemBagSlot(0), 1);
    };
    const auto inlay = [this] {
        AnswerBoxes({'Y', 'Y'});
        D().GetInlayPage()->Inlay(0);
    };
    const std::vector<Row> rows = {
        {"consignment sale", 2, 0, {Record(0, kConsignable, "", 3)},
         [this, price] {
             g_pDlgSaleAgent->PutSaleItem(*BagItem(0), 0);
             price();
         },
         {}, [this] { Mine()->OnSale(); }, 400, {}, [this] { return Mine()->GetControls().m_pSltItem; }},
        {"upgrade", 2, 0, {Record(0, at::kSword, "SWORD-A", 1, at::kStar), Record(1, at::kUpgradeTool, "", 6)},
         [this] {
             OpenOn(Tab::kTabUpgrade);
             ASSERT_TRUE(Put(0));
         },
         {}, [this] { D().GetUpgradePage()->Upgrade(); }, 446, {at::kUpgradeTool, 0},
         [this] { return D().GetUpgradePage()->GetItemSlot(); }},
        // The charm picked for the guarantee is the one put in: drill tools in its slot, the charms gone
        // or moved send no guarantee asked from whatever lies there.
        {"upgrade, the guarantee charm", 2, 2,
         {Record(0, at::kSword, "SWORD-A", 1, at::kStar + 5), Record(1, at::kUpgradeTool, "", 6),
          Record(2, at::kGuarantee, "", 3)},
         [this] {
             OpenOn(Tab::kTabUpgrade);
             ASSERT_TRUE(Put(0));
             ASSERT_TRUE(Put(2));
             ASSERT_NE(D().GetUpgradePage()->GetGuaranteeBox()->GetCheck(), 0);
         },
         {}, [this] { D().GetUpgradePage()->Upgrade(); }, 446, {at::kUpgradeTool, 0, 4, 6, 0, 1, 2},
         [this] { return D().GetUpgradePage()->GetGuaranteeSlot(); },
         [](ItemInstanceRecord& item) { item.templateId = at::kDrillTool; }},
        // The inlay page: another sword, one with a gem in socket 0, in the equipment's slot is not asked
        // about with the plain question and its gem is not replaced; nor goes another gem.
        {"inlay, the equipment", 2, 0, inlayBag, placeInlay, {}, inlay, 431, {0, 1, 0},
         [this] { return D().GetInlayPage()->GetEquipmentSlot(); },
         [](ItemInstanceRecord& item) {
             item.guid = "SWORD-B";
             item.gems[0] = at::kGem40up;
         }},
        {"inlay, the gem", 2, 1, inlayBag, placeInlay, {}, inlay, 431, {0, 1, 0}, {},
         [](ItemInstanceRecord& item) { item.templateId = at::kGem40up; }},
        {"drill", 2, 0, {Record(0, at::kBlade, "BLADE-A", 1, 0, 1), Record(2, at::kDrillTool, "", 3)},
         [this] {
             OpenOn(Tab::kTabDrill);
             ASSERT_TRUE(Put(0));
         },
         {}, [this] { Click(D().GetDrillPage()->GetDrillButton()); }, 428, {0},
         [this] { return D().GetDrillPage()->GetItemSlot(); }},
        {"stone removal", 2, 0,
         {Record(0, at::kSword, "SWORD-A", 1, 0, 2, {at::kGem40to60, at::kGem40up}), Record(1, at::kPincers, "", 1)},
         [this] {
             OpenOn(Tab::kTabStoneGetDown);
             ASSERT_TRUE(Put(0));
             D().GetStoneGetDownPage()->SelectSocket(0);
             ASSERT_TRUE(Put(1));
         },
         {}, [this] { D().GetStoneGetDownPage()->TakeOff(); }, 438, {0, 1, 0},
         [this] { return D().GetStoneGetDownPage()->GetEquipmentSlot(); }},
        {"stone removal, the tool", 2, 1,
         {Record(0, at::kSword, "SWORD-A", 1, 0, 2, {at::kGem40to60, at::kGem40up}), Record(1, at::kPincers, "", 1)},
         [this] {
             OpenOn(Tab::kTabStoneGetDown);
             ASSERT_TRUE(Put(0));
             D().GetStoneGetDownPage()->SelectSocket(0);
             ASSERT_TRUE(Put(1));
         },
         {}, [this] { D().GetStoneGetDownPage()->TakeOff(); }, 438, {0, 1, 0},
         [this] { return D().GetStoneGetDownPage()->GetToolSlot(); }},
        {"stone make", 2, 0, {Record(0, at::kGem40to60, "", 5), Record(2, at::kCharm, "", 1)},
         [this] {
             OpenOn(Tab::kTabStoneMake);
             ASSERT_TRUE(Put(0));
             ASSERT_TRUE(Put(2));
         },
         {}, [this] { D().GetStoneMakePage()->Make(); }, 696, {0, 2},
         [this] { return D().GetStoneMakePage()->GetMaterialSlot(); }},
        // The item picked with the package's lock cursor: the server asks for a new password, and the
        // password request names the item's bag slot.
        {"item lock, the password asked for", 2, 0, {Record(0, at::kSword, "SWORD-A")},
         [this] {
             g_pDlgPackage->Show(1);
             Frames(1);
             const std::size_t mark = SentSize();
             Script({{1, [] { ClickOn(g_pDlgPackage->FindSlotByIndex(0)); }}});
             g_pDlgPackage->GetLockButton()->Click();
             engine_->SetFrameHook({});
             ASSERT_EQ(Sent(DlgPackage::kMsgLockItemRequest, mark), (std::vector<std::vector<std::int32_t>>{{2, 0}}));
             Game32(773, {3}); // a new password wanted
             ASSERT_TRUE(g_pDlgItemPassword->IsVisible());
         },
         {},
         [] {
             DlgItemPassword& dialog = *g_pDlgItemPassword;
             for (CHUDEditBox* edit : {dialog.GetNewEdit(), dialog.GetConfirmEdit()})
                 for (const wchar_t c : std::wstring(L"Secret9")) {
                     CHUDKeyMsg key;
                     key.character = static_cast<std::uint16_t>(c);
                     edit->OnChar(key);
                 }
             dialog.OnOk();
             dialog.Close();
             g_pDlgPackage->Show(0);
         },
         DlgItemPassword::kMsgPasswordRequest, {DlgItemPassword::kOpSet, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
        {"star-level inheritance, the main item", 2, 1, helms, placeHelms, {},
         [inherit, countDown] {
             inherit();
             countDown();
         },
         453, {1, 5}, [this] { return D().GetStarInheritPage()->GetMainSlot(); }},
        {"star-level inheritance, during the count-down", 2, 5, helms, placeHelms, inherit, countDown, 453, {1, 5},
         [this] { return D().GetStarInheritPage()->GetSecondarySlot(); }},
        {"trump page, dragged onto the bag", 1, 11, {Record(11, kTrump, "TRUMP-A")},
         [this] {
             g_pDlgProperty->Show(1);
             g_pDlgProperty->ShowPage(DlgProperty::kPageTrump);
             Frames(1);
             carried_ = std::make_unique<SlotDragData>(g_pItemDAO->GetItem(1, 11)); // picked up
         },
         {},
         [this] {
             CHUDDragArgs drop(g_pDlgProperty->GetTrumpPage()->m_ui.m_pSlotTrump, carried_.get());
             drop.FireDrop(Target(2, 3));
         },
         261, {1, 11, 2, 3}, {}},
        {"partner page, dragged onto the bag", 1, 14, {Record(14, kPartnerItem, "PARTNER-1")},
         [this] {
             WearPartner();
             if (!g_pDlgFellow->IsVisible()) {
                 engine_->Command(125, {}); // the partner window's hotkey
                 Frames(1);
             }
             carried_ = std::make_unique<SlotDragData>(g_pItemDAO->GetItem(1, 14)); // picked up
         },
         {},
         [this] {
             AnswerBoxes({platform::VK_RETURN});
             CHUDDragArgs drop(g_pPnlFellowRefiningPet->m_ui.m_pSlotFellow, carried_.get());
             drop.FireDrop(Target(2, 3));
         },
         261, {1, 14, 2, 3}, {}},
    };
    Run(rows);
}

// The inlay question is chosen from the equipment found at the press, not from its sockets as they were
// put in: the same sword, a gem inlaid in socket 0 since, is asked about with the replace warning. A gem
// inlaid there while the plain question is open is not replaced on that answer.
TEST_F(FormHeldItemTest, TheInlayAsksAboutTheSocketAsItIsAndSendsOnlyWhatWasAsked) {
    const ItemInstanceRecord sword = Record(0, at::kSword, "SWORD-A", 1, 0, 2);
    ItemInstanceRecord inlaid = sword;
    inlaid.gems[0] = at::kGem40up;
    const CHUDString gemName = platform::Utf8ToWide(g_pDataTemplate->GetItemTemplate(at::kGem40to60)->name);
    CHUDString replace, plain;
    FormatHUDStringArg(replace, "IDS_DLG_ITEMALTERATION_INLAY_REPLACE_PROMPT", gemName);
    FormatHUDStringArg(plain, "IDS_DLG_ITEMALTERATION_INLAY_PROMPT", gemName);
    PanelItemAlterationInlay* page = D().GetInlayPage();
    const auto place = [&] {
        Reset();
        SendContainer(2, {sword, Record(1, at::kGem40to60, "", 2)});
        OpenOn(Tab::kTabInlay);
        ASSERT_TRUE(Put(0));
        ASSERT_TRUE(Put(1));
    };
    // Inlaid before the press: the replace warning, and Yes sends.
    place();
    PutItem(2, inlaid);
    std::size_t from = SentSize();
    AnswerBoxes({'Y'});
    page->Inlay(0);
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_EQ(boxTexts[0], replace);
    EXPECT_EQ(Sent(431, from), (std::vector<std::vector<std::int32_t>>{{0, 1, 0}}));
    // Inlaid while the plain question is open: Yes sends nothing.
    place();
    from = SentSize();
    std::wstring asked;
    Script({{2, [&] { QueueSlot(2, inlaid); }},
            {5, [&] {
                 auto* box = dynamic_cast<CHUDMessageBox*>(Active()->GetModalStack().back());
                 if (box) asked = box->GetLabel()->GetCaption();
                 Press('Y');
             }}});
    page->Inlay(0);
    engine_->SetFrameHook({});
    EXPECT_EQ(asked, plain);
    EXPECT_TRUE(Sent(431, from).empty());
    Reset();
}

// A logout empties every form that holds an item and lets the item go, typed values with it: after a new
// login with the same stack in the same slot the form shows nothing and its button sends nothing. Without
// the logout (the bag sent again unchanged) the same press sends, so each row's press is one that sends.
TEST_F(FormHeldItemTest, ALogoutEmptiesEveryFormAndItsItemIsNotSentAfterTheNextLogin) {
    constexpr std::int32_t kConsignable = 97011;
    constexpr std::int32_t kHorn = 25401;
    struct LogoutRow {
        const char* name;
        Records items;
        std::function<void()> place;                   // opens the form, puts the item in, types
        std::function<std::vector<HUDSlot*>()> slots;  // the form's slots that showed it
        std::function<std::wstring()> typed;           // what the player typed (may be empty)
        std::function<void()> press;
        std::uint32_t request;
    };
    const auto mail = [] { return g_pPnlMailSend; };
    const auto horn = [] { return g_pDlgBugleInput; };
    const Records helms = {Record(1, at::kHelm65, "HELM-MAIN"), Record(5, at::kHelm65, "HELM-SUB", 1, at::kStar + 7),
                           Record(6, at::kInheritStone, "", 5)};
    const std::vector<LogoutRow> rows = {
        {"consignment sale", {Record(0, kConsignable, "", 3)},
         [this] {
             g_pDlgSaleAgent->PutSaleItem(*BagItem(0), 0);
             Mine()->GetControls().m_pEdtDing->SetNumber(1);
         },
         [this] { return std::vector<HUDSlot*>{Mine()->GetControls().m_pSltItem}; },
         [this] { return std::wstring(Mine()->GetControls().m_pEdtDing->GetText()); },
         [this] { Mine()->OnSale(); }, 400},
        {"speaker input", {Record(4, kHorn, "HORN-GUID", 3)},
         [this, horn] {
             horn()->SetItem(*BagItem(4));
             horn()->m_ui.m_pRdtInput->SetText(L"喊一声");
         },
         [] { return std::vector<HUDSlot*>{}; },
         [horn] { return std::wstring(horn()->m_ui.m_pRdtInput->GetLength() > 0 ? L"typed" : L""); },
         [horn] { horn()->Send(); }, 693},
        {"mail attachment", {Record(0, kConsignable, "", 3)},
         [this, mail] {
             Deliver(521);
             g_pDlgMailBox->m_ui.m_pRadSend->SetCheck(1);
             g_pDlgMailBox->SyncPanels();
             mail()->AddAttachment(0);
             mail()->m_ui.m_pCbbReciverName->SetText(L"赵灵儿");
             mail()->UpdateSendButton();
         },
         [mail] { return std::vector<HUDSlot*>{mail()->m_ui.m_pSlots[0]}; },
         [mail] { return std::wstring(mail()->m_ui.m_pCbbReciverName->GetText()); },
         [mail] { mail()->OnSend(nullptr); }, PnlMailSend::kMsgSend},
        {"upgrade", {Record(0, at::kSword, "SWORD-A", 1, at::kStar + 5), Record(1, at::kUpgradeTool, "", 6),
                     Record(2, at::kGuarantee, "", 3)},
         [this] {
             OpenOn(Tab::kTabUpgrade);
             ASSERT_TRUE(Put(0));
             ASSERT_TRUE(Put(2));
         },
         [this] { return std::vector<HUDSlot*>{D().GetUpgradePage()->GetItemSlot(), D().GetUpgradePage()->GetGuaranteeSlot()}; },
         {}, [this] { D().GetUpgradePage()->Upgrade(); }, 446},
        {"drill", {Record(0, at::kBlade, "BLADE-A", 1, 0, 1), Record(2, at::kDrillTool, "", 3)},
         [this] {
             OpenOn(Tab::kTabDrill);
             ASSERT_TRUE(Put(0));
         },
         [this] { return std::vector<HUDSlot*>{D().GetDrillPage()->GetItemSlot()}; }, {},
         [this] { Click(D().GetDrillPage()->GetDrillButton()); }, 428},
        {"inlay", {Record(0, at::kSword, "SWORD-A", 1, 0, 2), Record(1, at::kGem40to60, "", 2)},
         [this] {
             OpenOn(Tab::kTabInlay);
             ASSERT_TRUE(Put(0));
             ASSERT_TRUE(Put(1));
         },
         [this] { return std::vector<HUDSlot*>{D().GetInlayPage()->GetEquipmentSlot(), D().GetInlayPage()->GetSocket(0)}; },
         {},
         [this] {
             AnswerBoxes({'Y', 'Y'});
             D().GetInlayPage()->Inlay(0);
         },
         431},
        {"stone removal",
         {Record(0, at::kSword, "SWORD-A", 1, 0, 2, {at::kGem40to60, at::kGem40up}), Record(1, at::kPincers, "", 1)},
         [this] {
             OpenOn(Tab::kTabStoneGetDown);
             ASSERT_TRUE(Put(0));
             D().GetStoneGetDownPage()->SelectSocket(0);
             ASSERT_TRUE(Put(1));
         },
         [this] {
             return std::vector<HUDSlot*>{D().GetStoneGetDownPage()->GetEquipmentSlot(),
                                          D().GetStoneGetDownPage()->GetToolSlot()};
         },
         {}, [this] { D().GetStoneGetDownPage()->TakeOff(); }, 438},
        {"stone make", {Record(0, at::kGem40to60, "", 5), Record(2, at::kCharm, "", 1)},
         [this] {
             OpenOn(Tab::kTabStoneMake);
             ASSERT_TRUE(Put(0));
             ASSERT_TRUE(Put(2));
         },
         [this] { return std::vector<HUDSlot*>{D().GetStoneMakePage()->GetMaterialSlot()}; }, {},
         [this] { D().GetStoneMakePage()->Make(); }, 696},
        {"star-level inheritance", helms,
         [this] {
             OpenOn(Tab::kTabStarInherit);
             ASSERT_TRUE(Put(1));
             ASSERT_TRUE(Put(5));
         },
         [this] {
             return std::vector<HUDSlot*>{D().GetStarInheritPage()->GetMainSlot(),
                                          D().GetStarInheritPage()->GetSecondarySlot()};
         },
         {},
         [this] {
             AnswerBoxes({'Y'});
             D().GetStarInheritPage()->Submit();
             engine_->StepClock(1600);
             Frames(2);
         },
         453},
        {"item split", {Record(0, at::kSword, "SWORD-A")},
         [this] {
             Game32(520, {1});
             g_pDlgItemSplit->SplitPlaceItem(0);
         },
         [] { return std::vector<HUDSlot*>{g_pDlgItemSplit->GetItemSlot()}; }, {},
         [this] {
             AnswerBoxes({platform::VK_RETURN});
             g_pDlgItemSplit->Split();
             for (int i = 0; i < 8; ++i) {
                 engine_->StepClock(1000);
                 Frames(1);
             }
         },
         449},
    };
    for (const LogoutRow& r : rows) {
        for (const bool logout : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (logout ? ", a logout and a new login" : ", the bag sent again"));
            Reset();
            if (g_pDlgItemSplit) g_pDlgItemSplit->Show(0);
            if (g_pDlgMailBox) g_pDlgMailBox->Show(0);
            if (g_pDlgBugleInput) g_pDlgBugleInput->Show(0);
            Money(0, 0, 1000000, 0); // a logout takes the money with the character
            SendContainer(2, {});
            SendContainer(2, r.items);
            r.place();
            if (logout) {
                Deliver(4);
                Login();
                Money(0, 0, 1000000, 0);
            }
            SendContainer(2, r.items); // the same stacks in the same slots
            if (logout) {
                for (HUDSlot* slot : r.slots()) {
                    const ItemSlotObject* icon = Icon(slot);
                    EXPECT_TRUE(!icon || !icon->GetItem() || icon->GetItem()->templateId == 0)
                        << "a slot still shows the item";
                }
                if (r.typed) {
                    EXPECT_EQ(r.typed(), L"") << "what was typed before the logout";
                }
                for (const ItemInstanceRecord& item : r.items)
                    EXPECT_FALSE(Locked(item.slot)) << "bag slot " << int(item.slot) << " still locked";
            }
            const std::size_t from = SentSize();
            r.press();
            Frames(1);
            EXPECT_EQ(Sent(r.request, from).size(), logout ? 0u : 1u) << "request " << r.request;
        }
    }
    Reset();
    if (g_pDlgItemSplit) g_pDlgItemSplit->Show(0);
    if (g_pDlgMailBox) g_pDlgMailBox->Show(0);
}

// The furnace's material list is rebuilt on every bag change, its slots showing other bag slots: an item
// picked up from it and put on a furnace slot is the one picked up, or nothing.
TEST_F(FormHeldItemTest, TheFurnaceListPutsOnlyTheMaterialPickedUp) {
    constexpr std::int32_t kMaterial = 49001;
    SendContainer(1, {Record(14, 24701, "PARTNER-1")});
    WearPartner();
    engine_->Command(125, {}); // the partner window's hotkey
    Frames(1);
    PnlFellowRefining& furnace = *g_pPnlFellowRefining;
    if (!furnace.m_ui.m_pMaterial[0]->IsVisible()) furnace.ToggleList(1);
    for (const bool other : {true, false}) {
        SCOPED_TRACE(other ? "another material in the bag slot" : "the bag sent again unchanged");
        SendContainer(2, {});
        PutItem(2, Record(0, kMaterial, "STONE-A"));
        ASSERT_EQ(furnace.GetMaterialMode(), 1);
        ASSERT_EQ(furnace.GetMaterialList(), std::vector<std::int32_t>{0});
        const std::size_t from = SentSize();
        int asked = 0;
        Script({{2, [this, other] { QueueSlot(2, Record(0, kMaterial, other ? "STONE-B" : "STONE-A")); }},
                {4, [&furnace] { ClickOn(furnace.m_ui.m_pFurnace[0]); }},
                {6, [this, &asked] {
                     if (Active()->GetModalStack().empty()) return;
                     ++asked;
                     Press(platform::VK_RETURN);
                 }}});
        ClickOn(furnace.m_ui.m_pMaterial[0]); // picked up
        engine_->SetFrameHook({});
        Frames(1);
        EXPECT_FALSE(CHUDInput_Instance().IsDragging());
        const auto sent = Sent(PnlFellowRefining::kMsgOperate, from);
        if (other) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(asked, 0) << "a question about another material";
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0], (std::vector<std::int32_t>{static_cast<std::int32_t>(invitetest::kLocalId), 0, 1, 0}));
        }
    }
}

// The fee is that of the item in the form, whatever the bag slot holds when the duration changes.
TEST_F(FormHeldItemTest, TheConsignmentFeeIsThatOfTheItemInTheForm) {
    SendContainer(2, {Record(0, 97011, "", 3)});
    g_pDlgSaleAgent->PutSaleItem(*BagItem(0), 0);
    PnlSaleAgentMine* mine = Mine();
    const std::int64_t fee24 = mine->GetFee();
    SendContainer(2, {Record(0, 97011, "", 30)});
    CHUDRadioButton* radio = mine->GetControls().m_pRad48;
    radio->SetCheck(1);
    CHUDEventArgs checked(radio, 0, HUDEvent::Checked);
    radio->FireEvent(HUDEvent::Checked, checked);
    EXPECT_EQ(fee24, 2) << "24 hours: 5 x 3 / 10, rounded";
    EXPECT_EQ(mine->GetFee(), 3) << "48 hours for the 3 put in, not for the 30 there now";
    const ItemSlotObject* icon = Icon(mine->GetControls().m_pSltItem);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->GetItem(), nullptr);
    EXPECT_EQ(icon->GetItem()->count, 3);
    // Pressed now, the form lets the item go.
    mine->GetControls().m_pEdtDing->SetNumber(1);
    const std::size_t from = SentSize();
    mine->OnSale();
    Frames(1);
    EXPECT_TRUE(Sent(400, from).empty());
    EXPECT_EQ(mine->GetControls().m_pSltItem->GetObject(), nullptr);
    EXPECT_FALSE(g_pDlgPackage->IsSlotDisabled(0));
}

} // namespace formheld

namespace formheld {

// The synthesis window's trump list is rebuilt from the bag: a trump dragged from a row onto a card is the
// one picked up, still where it was, or nothing.
class SynthesisListDropTest : public trumptest::SynthesisFixture {};

TEST_F(SynthesisListDropTest, ACardTakesOnlyTheTrumpPickedUpFromTheList) {
    enum class Again { kSame, kMoved, kOther };
    for (const Again again : {Again::kMoved, Again::kOther, Again::kSame}) {
        SCOPED_TRACE(again == Again::kSame ? "the bag sent again unchanged"
                                           : again == Again::kMoved ? "the trump moved" : "another trump in its slot");
        for (std::uint8_t slot : {0, 1, 5}) PutItem(2, Record(slot, 0, ""));
        Trump(2, 0, 95601, 45);
        Open();
        HUDTrumpItem* row = g_pDlgTrumpSynthesize->GetRow(0);
        ASSERT_NE(row->GetItem(), nullptr);
        ASSERT_EQ(row->GetItem()->guid, "trump-2-0");
        SlotDragData carried(row->GetItem()); // picked up
        ItemInstanceRecord item = *g_pItemDAO->GetItem(2, 0);
        if (again == Again::kMoved) {
            PutItem(2, Record(0, 0, ""));
            item.slot = 5;
        } else if (again == Again::kOther) {
            Trump(2, 1, 95601, 45);
            item = *g_pItemDAO->GetItem(2, 1);
            PutItem(2, Record(1, 0, ""));
            item.slot = 0;
        }
        PutItem(2, item);
        HUDTrumpCard* main = g_pDlgTrumpSynthesize->GetInnatePage()->GetMainCard();
        CHUDDragArgs drop(row->GetSlot(), &carried);
        drop.FireDrop(main);
        Frames(1);
        const ItemInstanceRecord* placed = main->GetItem();
        if (again == Again::kSame) {
            ASSERT_NE(placed, nullptr);
            EXPECT_EQ(placed->guid, "trump-2-0");
            EXPECT_EQ(main->GetPlacementSlot(), 0);
        } else {
            EXPECT_EQ(main->GetPlacementSlot(), -1) << "the card took "
                                                    << (placed ? placed->guid : std::string("nothing"));
        }
        g_pDlgTrumpSynthesize->OnClose(nullptr);
        Frames(1);
    }
}

} // namespace formheld
