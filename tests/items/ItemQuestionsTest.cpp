// The questions about an item (the bag, the equipment, the partner and trump pages) run whole frames, and
// the server's messages are handled meanwhile. Each row opens one question, delivers during its frames the
// messages that rebuild what it is about (the bag sent again, the equipment sent again, a logout), then answers
// it each way: what goes to the server is about the item the player was asked about, or nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/character/PanelPropertyEquipment.h"
#include "GuiInterfaces/character/PanelPropertyTrump.h"
#include "GuiInterfaces/common/TrumpExpRequests.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "GuiInterfaces/items/BagItemUse.h"
#include "GuiInterfaces/items/DlgItemAlteration.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "GuiInterfaces/items/PanelItemAlterationInlay.h"
#include "GuiInterfaces/items/DlgRandomResult.h"
#include "GuiInterfaces/partner/PnlFellowInnateNode.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/TrumpRecord.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotDragData.h"
#include "game/slots/SlotObjectFactory.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDPicture.h"
#include "partner/PartnerFixture.h"
#include "platform/VirtualKeys.h"

namespace itemquestions {

using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kPill = 20201;       // kind 2
constexpr std::int32_t kOtherPill = 20002;  // kind 2
constexpr std::int32_t kTrump = 95101;      // kind 11
constexpr std::int32_t kTrumpExp = 95102;   // kind 19
constexpr std::int32_t kPartnerItem = 24701; // kind 47
constexpr std::int32_t kRandomHelm = 10101; // kind 1, random attributes
constexpr std::int32_t kWeapon = 10001;     // kind 1
constexpr std::int32_t kBindRing = 97001;   // kind 1, bound on use
constexpr std::int32_t kMagic = 97003;      // kind 10
constexpr std::int32_t kStone = 97004;      // kind 68
constexpr std::int32_t kMixCharm = 97006;   // kind 53: adds 3, works from 0 to below 5
constexpr std::int32_t kTalismanExp = 97007; // kind 18
constexpr std::int32_t kRenameCard = 97010; // kind 70
constexpr std::uint8_t kBound = ItemInstanceRecord::kFlagBound;

// The three ways a question ends: its first button, No / Cancel, and ended from outside.
constexpr std::uint32_t kAgree = platform::VK_RETURN;
constexpr std::uint32_t kRefuse = platform::VK_ESCAPE;
// Not a key: AskAndAnswer tests for it and cancels the open windows instead of pressing something.
constexpr std::uint32_t kEndedFromOutside = 0;

// Builds a request as the client would send it: engine class 6, the message id, then each field in
// 32 bits. A negative field keeps its bit pattern, so a target slot of -1 compares equal to the
// one the client writes.
Bytes Msg(std::uint32_t id, std::initializer_list<std::int32_t> fields) {
    return invitetest::Bytes([&](engine::MessageWriter& w) {
        w.PutBits(6, 32);
        w.PutBits(id, 32);
        for (std::int32_t f : fields) w.PutBits(static_cast<std::uint32_t>(f), 32);
    });
}
// Container and slot of the used item, then those of its target. A use without a target is
// expected as 0 and -1, as in Use(2, 4, 0, -1).
Bytes Use(std::int32_t c, std::int32_t s, std::int32_t tc, std::int32_t ts) { return Msg(262, {c, s, tc, ts}); }
// Source container and slot, target container and slot, then the number of pieces.
Bytes Move(std::int32_t c, std::int32_t s, std::int32_t tc, std::int32_t ts, std::int32_t n) {
    return Msg(261, {c, s, tc, ts, n});
}
Bytes Drop(std::int32_t c, std::int32_t s, std::int32_t n) { return Msg(263, {c, s, n}); }

// The requests the questions lead to: item use, move and drop, a trump spell given up, trump charges, a gem
// inlaid, the furnace's operations and an innate upgrade. What else a logout or a refresh sends is left out.
bool IsWatched(std::uint32_t id) {
    // A row that expects another message needs its id here. Without it the message is filtered out
    // of what was sent: the agreed answer then fails, while the refused ones pass without having
    // looked for it.
    for (std::uint32_t watched : {261u, 262u, 263u, 415u, 425u, 426u, 431u, 634u, 657u})
        if (id == watched) return true;
    return false;
}

// The guid is what tells two items apart in these tests. Records with the same template and slot
// but different guids stand for different items, and the same guid in another slot stands for an
// item that has moved.
ItemInstanceRecord Record(std::uint8_t slot, std::int32_t templateId, const std::string& guid, std::int32_t count = 1,
                          std::uint8_t flags = 0) {
    ItemInstanceRecord item;
    item.slot = slot;
    item.templateId = templateId;
    item.guid = guid;
    item.count = count;
    item.flags = flags;
    return item;
}

// Runs tables of questions, each with three answers. Run prepares the containers and compares what
// was sent, AskAndAnswer steps through the frames of the open question, and the helpers below
// build container messages, slot controls and drags. Container 1 is the equipment and container 2
// the bag.
class ItemQuestionsTest : public partnertest::PartnerFixture {
protected:
    // The functions run once for each of the three answers, so setup has to build its records anew
    // and can't count on what the previous answer left. An empty whileAsked is allowed and means
    // that nothing arrives.
    struct Row {
        const char* name;
        std::function<void()> setup;      // the records before the question
        std::function<void()> ask;        // what the player does that opens the question
        std::function<void()> whileAsked; // the messages that arrive while it is open
        std::vector<Bytes> sentOnAgree;   // what agreeing sends; the other answers send nothing
    };

    // A game message handed to the client without running a frame: the question's own frames handle it.
    void Queue(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& payload = {}) {
        engine::MessageWriter* w = host::NewMessageWriter();
        // Engine class 7 carries messages to the client; the requests built by Msg use class 6.
        w->PutBits(7, 32);
        w->PutBits(id, 32);
        // The payload is written here and now, not when the message is handled, so whatever it
        // captures needs to live only until Queue returns.
        if (payload) payload(*w);
        engine::MessageReader* r = w->ToReader();
        engine_->QueueToClient(r);
        r->Release();
        w->Release();
    }
    // A container sent whole (259): n opened slots, the records at their slots, the rest empty.
    static void WriteContainer(engine::MessageWriter& w, int container, int n, const std::vector<ItemInstanceRecord>& items) {
        w.PutBits(static_cast<std::uint32_t>(container), 32);
        w.PutBits(static_cast<std::uint32_t>(n), 16);
        for (int i = 0; i < n; ++i) {
            // An opened slot without an item is still written, as a default record, because the
            // reader is told to expect n of them.
            ItemInstanceRecord record;
            // The last record for a slot wins, and a record whose slot is n or higher is not sent
            // at all. Equipment slot 14, for example, needs a container of at least 15.
            for (const ItemInstanceRecord& item : items)
                if (item.slot == i) record = item;
            datalayer::PayloadCodec::WriteItem(w, record);
        }
    }
    // For setup, before a question is open. Messages that have to arrive during a question go
    // through QueueContainer, since the question's own frames must handle them.
    void SendContainer(int container, int n, const std::vector<ItemInstanceRecord>& items) {
        Deliver(259, [&](engine::MessageWriter& w) { WriteContainer(w, container, n, items); });
    }
    void QueueContainer(int container, int n, const std::vector<ItemInstanceRecord>& items) {
        Queue(259, [=](engine::MessageWriter& w) { WriteContainer(w, container, n, items); });
    }
    // The key has to equal the guid of the trump's item record, as that is how the two belong
    // together.
    void SetTrump(const std::string& key, std::int32_t level, std::int32_t mixed = 0) {
        TrumpRecord record;
        record.templateId = kTrump;
        record.level = level;
        record.composeCount = mixed;
        record.itemKey = key;
        g_pTrumpSpec->SetTrump(record);
    }

    // A slot control showing a container slot; the bag's with its handlers and object.
    HUDSlot* Slot(int container, int index) {
        // The fixture owns the controls through pointers, so a slot handed out earlier stays valid
        // when the vector grows. They have to outlive the question, whose drag still refers to
        // them; Run clears them after each answer.
        slots_.push_back(std::make_unique<HUDSlot>(nullptr, 6000 + static_cast<int>(slots_.size()), HUD_RECT()));
        HUDSlot* slot = slots_.back().get();
        slot->slotTag = container;
        slot->slotIndex = index;
        // Slots of other containers serve as drop targets and need no more than their tag and
        // index.
        if (container == 2) {
            BindBagSlotHandlers(slot);
            // An empty bag slot gets handlers but no object.
            if (const ItemInstanceRecord* item = g_pItemDAO->GetItem(2, index)) slot->SetObject(MakeItemSlotObject(item, 1));
        }
        return slot;
    }
    void DropOn(int from, CHUDWindow* target, CHUDDragData* data) {
        // The pick-up, just before the drop: the drag carries what the slot holds now.
        if (auto* carried = dynamic_cast<ItemDragData*>(data)) carried->held = HeldItem(g_pItemDAO->GetItem(2, from));
        // The source is a new control for the bag slot, so its object is made from the record held
        // at this moment.
        CHUDDragArgs args(Slot(2, from), data);
        // A null target means the drop landed on no window, which for a bag item leads to the
        // discard question.
        args.target = target;
        BagSlotDrop(&args);
    }
    void DragOutOfTheBag(int from) {
        SlotDragData data;
        DropOn(from, nullptr, &data);
    }
    // Drops a cursor mode on a target. The item that started the mode is taken to be in bag slot
    // 0, so rows that use this put the charm, stone or magic item there.
    void CursorDrop(int kind, int targetContainer, int targetSlot) {
        std::unique_ptr<CHUDDragData> data;
        // Kinds up to kTrumpMix carry the bag index of the used item, here 0; the kinds above it
        // carry no index.
        if (kind <= SlotDragKind::kTrumpMix)
            data = std::make_unique<IndexedSlotDragData>(0, kind);
        else
            data = std::make_unique<CursorModeDragData>(kind, nullptr);
        DropOn(0, Slot(targetContainer, targetSlot), data.get());
    }
    // Looked up by name on each call. A null result would turn the drop into one outside the
    // windows, and the row would ask about discarding instead.
    static CHUDWindow* Preview() {
        return g_pDlgProperty->FindWindowByName("DlgProperty_PanelEquipment_MpicPreview");
    }
    static void RightClick(HUDSlot* slot) {
        CHUDEventArgs args(slot, slot->GetID(), HUDSlot::kEventRightClick);
        slot->FireEvent(HUDSlot::kEventRightClick, args);
    }

    // Runs the row's action; once its question shows, queues the row's messages, lets two of the
    // question's frames handle them and answers with the key (a logout may have closed it by then).
    void AskAndAnswer(const Row& row, std::uint32_t key) {
        // Counts the frames in which a question is open. The first queues the messages and makes
        // it 1, the second and third let them be handled, and the fourth finds 3, raises it to 4
        // and answers. Frames without an open question don't count.
        int stage = 0;
        engine_->SetFrameHook([&](std::uint64_t) {
            CHUDDesktop* screen = Active();
            // Past 3 the answer has been given, so the hook neither queues nor answers again.
            if (!screen || screen->GetModalStack().empty() || stage > 3) return;
            if (stage == 0 && row.whileAsked) row.whileAsked();
            // The count is raised before the answer goes in, so frames run from within the answer
            // already find it finished.
            if (stage++ < 3) return;
            if (key == kEndedFromOutside)
                screen->CancelModals();
            else
                Press(key);
        });
        // Comes back only when the question has ended, as the question runs its frames inside this
        // call. The hook therefore has to be set before it.
        row.ask();
        // The hook refers to locals of this function and must be gone before they are.
        engine_->SetFrameHook({});
        // Without this check a row that expects nothing would also pass if its question never
        // opened. The limit is 1 and not 4 because a logout can close the question before it is
        // answered.
        EXPECT_GE(stage, 1) << "the question showed";
    }

    void Run(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            for (std::uint32_t key : {kAgree, kRefuse, kEndedFromOutside}) {
                SCOPED_TRACE(std::string(row.name) + (key == kAgree ? ", agreed" : key == kRefuse ? ", refused" : ", ended"));
                // A row with a logout leaves no player record behind, and the next answer needs
                // one.
                if (!g_pServerObjectMgr->GetLocalPlayerRecord()) Login();
                // Empties both containers, so that an item left by the previous answer can't be
                // found again under the same guid.
                SendContainer(1, 20, {});
                SendContainer(2, 10, {});
                row.setup();
                // Lets the setup settle before the sent messages are counted, so that its own
                // requests stay out of the comparison.
                Frames(1);
                const std::size_t before = SentSize();
                AskAndAnswer(row, key);
                Frames(1);
                std::vector<Bytes> sent;
                for (const auto& m : SentFrom(before))
                    if (m.engineClass == 6 && IsWatched(m.gameId)) sent.push_back(m.bytes);
                // Refusing and ending from outside must send nothing in each row, whatever
                // agreeing sends.
                EXPECT_EQ(sent, key == kAgree ? row.sentOnAgree : std::vector<Bytes>{});
                slots_.clear();
            }
        }
    }

    std::vector<std::unique_ptr<HUDSlot>> slots_;
};

TEST_F(ItemQuestionsTest, BagQuestionsActOnTheItemAskedAboutOrNotAtAll) {
    const auto pills = [] { return Record(0, kPill, "PILLS", 5); };
    // The bag sent again with twelve other items where the pills were.
    const auto othersInSlot0 = [this] { QueueContainer(2, 10, {Record(0, kOtherPill, "OTHERS", 12)}); };
    // The discard rows show the rule for the others. An item is found again by its guid: the pills
    // moved from slot 0 to 3 are dropped from slot 3, and other items in slot 0 are left alone.
    // The count matters too: the player was asked about 5 pieces, so a stack of 9 is not dropped,
    // neither whole nor in part.
    const std::vector<Row> rows = {
        {"discard, the bag sent again with other items in the slot",
         [&] { SendContainer(2, 10, {pills()}); }, [this] { DragOutOfTheBag(0); }, othersInSlot0, {}},
        {"discard, the bag sent again with the pills moved to slot 3",
         [&] { SendContainer(2, 10, {pills()}); }, [this] { DragOutOfTheBag(0); },
         [this] { QueueContainer(2, 10, {Record(3, kPill, "PILLS", 5), Record(0, kOtherPill, "OTHERS", 12)}); },
         {Drop(2, 3, 5)}},
        {"discard, the stack grown meanwhile", [&] { SendContainer(2, 10, {pills()}); }, [this] { DragOutOfTheBag(0); },
         [this] { QueueContainer(2, 10, {Record(0, kPill, "PILLS", 9)}); }, {}},
        {"discard, the bag sent again unchanged", [&] { SendContainer(2, 10, {pills()}); },
         [this] { DragOutOfTheBag(0); }, [&] { QueueContainer(2, 10, {pills()}); }, {Drop(2, 0, 5)}},
        {"bind on equipping, another ring of the kind in the slot",
         [this] { SendContainer(2, 10, {Record(0, kBindRing, "RING-A")}); },
         [this] { DropOn(0, Slot(1, 0), std::make_unique<SlotDragData>().get()); },
         [this] { QueueContainer(2, 10, {Record(0, kBindRing, "RING-B")}); }, {}},
        {"bind on equipping, the ring moved to slot 4",
         [this] { SendContainer(2, 10, {Record(0, kBindRing, "RING-A")}); },
         [this] { DropOn(0, Slot(1, 0), std::make_unique<SlotDragData>().get()); },
         [this] { QueueContainer(2, 10, {Record(4, kBindRing, "RING-A")}); }, {Use(2, 4, 0, -1)}},
        {"bind on equipping through the preview, another ring of the kind in the slot",
         [this] { SendContainer(2, 10, {Record(0, kBindRing, "RING-A")}); },
         [this] { DropOn(0, Preview(), std::make_unique<SlotDragData>().get()); },
         [this] { QueueContainer(2, 10, {Record(0, kBindRing, "RING-B")}); }, {}},
        {"partner change through the preview, another partner item in the slot",
         [this] {
             // Slot 14 holds the worn partner item. With one already there, putting on another is
             // a change, and the change is what gets asked about.
             SendContainer(1, 20, {Record(14, kPartnerItem, "WORN")});
             SendContainer(2, 10, {Record(0, kPartnerItem, "NEW")});
         },
         [this] { DropOn(0, Preview(), std::make_unique<SlotDragData>().get()); },
         [this] { QueueContainer(2, 10, {Record(0, kPartnerItem, "OTHER")}); }, {}},
        {"partner change through the preview, moved to slot 5",
         [this] {
             // The new item moves from slot 0 to 5 while asked, and the use is then expected from
             // slot 5.
             SendContainer(1, 20, {Record(14, kPartnerItem, "WORN")});
             SendContainer(2, 10, {Record(0, kPartnerItem, "NEW")});
         },
         [this] { DropOn(0, Preview(), std::make_unique<SlotDragData>().get()); },
         [this] { QueueContainer(2, 10, {Record(5, kPartnerItem, "NEW")}); }, {Use(2, 5, 0, -1)}},
        {"partner change on equipping, another partner item in the slot",
         [this] {
             // The same change as above, but dropped on the equipment slot itself instead of the
             // preview.
             SendContainer(1, 20, {Record(14, kPartnerItem, "WORN")});
             SendContainer(2, 10, {Record(0, kPartnerItem, "NEW")});
         },
         [this] { DropOn(0, Slot(1, 14), std::make_unique<SlotDragData>().get()); },
         [this] { QueueContainer(2, 10, {Record(0, kPartnerItem, "OTHER")}); }, {}},
        {"bound trump experience, another trump in the target slot",
         [this] {
             // The experience item is bound and the trump is not, which is the case that asks
             // first.
             SendContainer(2, 10, {Record(0, kTrumpExp, "EXP", 1, kBound), Record(6, kTrump, "TRUMP-A")});
             SetTrump("TRUMP-A", 1);
         },
         [this] { CursorDrop(SlotDragKind::kTrumpExp, 2, 6); },
         [this] {
             // The other trump gets its record before its item arrives. If nothing is sent, the
             // reason is then the different guid and not a trump without a record.
             SetTrump("TRUMP-B", 1);
             QueueContainer(2, 10, {Record(0, kTrumpExp, "EXP", 1, kBound), Record(6, kTrump, "TRUMP-B")});
         },
         {}},
        {"trump mix over the top, another charm in the used slot",
         [this] {
             SendContainer(2, 10, {Record(0, kMixCharm, "CHARM-A"), Record(6, kTrump, "TRUMP-A")});
             // Three mixes are below the charm's limit of 5, so it still works, but 3 + 3 = 6 goes
             // over the top and has to be confirmed.
             SetTrump("TRUMP-A", 1, 3);
         },
         [this] { CursorDrop(SlotDragKind::kTrumpMix, 2, 6); },
         [this] { QueueContainer(2, 10, {Record(0, kMixCharm, "CHARM-B"), Record(6, kTrump, "TRUMP-A")}); }, {}},
        {"trump mix over the top, both moved", 
         [this] {
             // Both items change places while asked, from slots 0 and 6 to 1 and 7. The request
             // has to follow each of them separately, hence Use(2, 1, 2, 7).
             SendContainer(2, 10, {Record(0, kMixCharm, "CHARM-A"), Record(6, kTrump, "TRUMP-A")});
             SetTrump("TRUMP-A", 1, 3);
         },
         [this] { CursorDrop(SlotDragKind::kTrumpMix, 2, 6); },
         [this] { QueueContainer(2, 10, {Record(1, kMixCharm, "CHARM-A"), Record(7, kTrump, "TRUMP-A")}); },
         {Use(2, 1, 2, 7)}},
        {"magic item, another weapon in the target slot",
         [this] { SendContainer(2, 10, {Record(0, kMagic, "MAGIC"), Record(5, kWeapon, "SWORD-A")}); },
         [this] { CursorDrop(SlotDragKind::kMagicItem, 2, 5); },
         [this] { QueueContainer(2, 10, {Record(0, kMagic, "MAGIC"), Record(5, kWeapon, "SWORD-B")}); }, {}},
        {"random attributes, another helm in the target slot",
         [this] {
             // The target is in the equipment and the stone in the bag. Only the equipment is
             // replaced, so it is the target's guid that stops the request.
             SendContainer(1, 20, {Record(2, kRandomHelm, "HELM-A")});
             SendContainer(2, 10, {Record(0, kStone, "STONE")});
         },
         [this] { CursorDrop(SlotDragKind::kRandomEquip, 1, 2); },
         [this] { QueueContainer(1, 20, {Record(2, kRandomHelm, "HELM-B")}); }, {}},
        {"random attributes, the equipment sent again unchanged",
         [this] {
             // The counterpart of the row above: new records with the same guid still count as the
             // same helm, so the stone is used.
             SendContainer(1, 20, {Record(2, kRandomHelm, "HELM-A")});
             SendContainer(2, 10, {Record(0, kStone, "STONE")});
         },
         [this] { CursorDrop(SlotDragKind::kRandomEquip, 1, 2); },
         [this] { QueueContainer(1, 20, {Record(2, kRandomHelm, "HELM-A")}); }, {Use(2, 0, 1, 2)}},
        {"bind on use, another ring of the kind in the slot",
         [this] { SendContainer(2, 10, {Record(0, kBindRing, "RING-A")}); },
         [this] { UseBagItem(Slot(2, 0), g_pItemDAO->GetItem(2, 0)); },
         [this] { QueueContainer(2, 10, {Record(0, kBindRing, "RING-B")}); }, {}},
        {"talisman experience (kind 18), another one in the slot",
         [this] { SendContainer(2, 10, {Record(0, kTalismanExp, "TALISMAN-A")}); },
         [this] { UseBagItem(Slot(2, 0), g_pItemDAO->GetItem(2, 0)); },
         [this] { QueueContainer(2, 10, {Record(0, kTalismanExp, "TALISMAN-B")}); }, {}},
        {"partner item used (kind 47), another one in the slot",
         [this] {
             // Asks about the same change as the drags above, but by using the item from the bag.
             SendContainer(1, 20, {Record(14, kPartnerItem, "WORN")});
             SendContainer(2, 10, {Record(0, kPartnerItem, "NEW")});
         },
         [this] { UseBagItem(Slot(2, 0), g_pItemDAO->GetItem(2, 0)); },
         [this] { QueueContainer(2, 10, {Record(0, kPartnerItem, "OTHER")}); }, {}},
        {"rename card (kind 70), moved to slot 2",
         [this] { SendContainer(2, 10, {Record(0, kRenameCard, "CARD")}); },
         [this] { UseBagItem(Slot(2, 0), g_pItemDAO->GetItem(2, 0)); },
         [this] { QueueContainer(2, 10, {Record(2, kRenameCard, "CARD"), Record(0, kPill, "PILLS", 5)}); },
         {Use(2, 2, 0, -1)}},
    };
    Run(rows);
}

TEST_F(ItemQuestionsTest, PartnerAndTrumpQuestionsKeepNoRecordAcrossTheirFrames) {
    // While each is asked, the equipment or the bag is sent again (with more slots, or another item where
    // the one asked about was), or the player logs out and every record goes.
    const auto wearPartner = [this] {
        // Each of the partner rows starts from this partner and opens the window with its pages.
        WearPartner(partnertest::MakePartner(invitetest::kLocalId, 5));
        ToggleWindow();
    };
    // Sixty slots instead of the usual twenty, so the container changes size while the question is
    // open and a pointer to the old record can't be relied on. The guid is that of the partner
    // worn in the setup, so the action is still expected.
    const auto equipmentSentAgain = [this] { QueueContainer(1, 60, {Record(14, kPartnerItem, "PARTNER-1")}); };
    // The same template in the same slot with another guid: a check of slot or template alone
    // would wrongly accept it.
    const auto anotherPartner = [this] { QueueContainer(1, 60, {Record(14, kPartnerItem, "PARTNER-2")}); };
    // A right click moves the partner to bag slot 0, as the bag is empty, while a drag expects
    // slot 3, where it was dropped. The logout rows queue message 4, which has no payload, and
    // expect nothing; Run logs in again for the next answer.
    const std::vector<Row> rows = {
        {"partner page, right click, the equipment sent again", wearPartner,
         [] { RightClick(g_pPnlFellowRefiningPet->m_ui.m_pSlotFellow); }, equipmentSentAgain, {Move(1, 14, 2, 0, 1)}},
        {"partner page, right click, another partner worn", wearPartner,
         [] { RightClick(g_pPnlFellowRefiningPet->m_ui.m_pSlotFellow); }, anotherPartner, {}},
        {"partner page, right click, logged out", wearPartner,
         [] { RightClick(g_pPnlFellowRefiningPet->m_ui.m_pSlotFellow); }, [this] { Queue(4); }, {}},
        {"partner page, dragged onto the bag, the equipment sent again", wearPartner,
         [this] {
             SlotDragData data(g_pItemDAO->GetItem(1, 14)); // picked up just before the drop
             // The drag and its data live on the stack of this call. That is enough, because
             // FireDrop returns only after the question has ended.
             CHUDDragArgs drag(g_pPnlFellowRefiningPet->m_ui.m_pSlotFellow, &data);
             drag.FireDrop(Slot(2, 3));
         },
         equipmentSentAgain, {Move(1, 14, 2, 3, 1)}},
        {"partner page, dragged onto the bag, another partner worn", wearPartner,
         [this] {
             SlotDragData data(g_pItemDAO->GetItem(1, 14)); // picked up just before the drop
             CHUDDragArgs drag(g_pPnlFellowRefiningPet->m_ui.m_pSlotFellow, &data);
             drag.FireDrop(Slot(2, 3));
         },
         anotherPartner, {}},
        {"inherence page, right click, the equipment sent again", wearPartner,
         [] { RightClick(dynamic_cast<HUDSlot*>(g_pPnlFellowInherence->FindWindowByName("DlgFellow_Inherence_Slot_Fellow"))); },
         equipmentSentAgain, {Move(1, 14, 2, 0, 1)}},
        {"inherence page, right click, another partner worn", wearPartner,
         [] { RightClick(dynamic_cast<HUDSlot*>(g_pPnlFellowInherence->FindWindowByName("DlgFellow_Inherence_Slot_Fellow"))); },
         anotherPartner, {}},
        {"equipment page, partner right click, another partner worn", wearPartner,
         [] { RightClick(g_pPanelPropertyEquipment->GetSlot(14)); }, anotherPartner, {}},
        {"equipment page, partner dragged onto the bag, another partner worn", wearPartner,
         [this] {
             SlotDragData data(g_pItemDAO->GetItem(1, 14)); // picked up just before the drop
             // Starts from the slot of the equipment page instead of the partner page, so the drop
             // goes through that page's own handling.
             CHUDDragArgs drag(g_pPanelPropertyEquipment->GetSlot(14), &data);
             drag.FireDrop(Slot(2, 3));
         },
         anotherPartner, {}},
        {"equipment page, partner dragged onto the bag, the equipment sent again", wearPartner,
         [this] {
             SlotDragData data(g_pItemDAO->GetItem(1, 14)); // picked up just before the drop
             CHUDDragArgs drag(g_pPanelPropertyEquipment->GetSlot(14), &data);
             drag.FireDrop(Slot(2, 3));
         },
         equipmentSentAgain, {Move(1, 14, 2, 3, 1)}},
        {"trump charge from the pool, the bag sent again with more slots",
         [this] {
             SetAttr(127, 100000000);
             // The request is given a reference to the record in slot 6, and the larger bag then
             // replaces that record while the question is open. The trump has moved to slot 7, and
             // the request must name 7, so the slot can't come from before the question either.
             SendContainer(2, 10, {Record(6, kTrump, "TRUMP-LOW")});
             SetTrump("TRUMP-LOW", 38);
         },
         [] { RequestTrumpInjectExpFromPool(*g_pItemDAO->GetItem(2, 6), 0, true); },
         [this] { QueueContainer(2, 60, {Record(7, kTrump, "TRUMP-LOW")}); }, {Msg(425, {2, 7, 0})}},
        {"trump charge from the pool, logged out",
         [this] {
             SetAttr(127, 100000000);
             // Here the referenced record disappears with the logout and nothing takes its place.
             SendContainer(2, 10, {Record(6, kTrump, "TRUMP-LOW")});
             SetTrump("TRUMP-LOW", 38);
         },
         [] { RequestTrumpInjectExpFromPool(*g_pItemDAO->GetItem(2, 6), 0, true); }, [this] { Queue(4); }, {}},
        {"trump charge from an item, the bag sent again with more slots",
         [this] {
             // The experience item stays in slot 4 while the trump moves from 6 to 7. The expected
             // request names the trump's container and slot only.
             SendContainer(2, 10, {Record(6, kTrump, "TRUMP-LOW"), Record(4, kTrumpExp, "EXP")});
             SetTrump("TRUMP-LOW", 38);
         },
         [] { RequestTrumpInjectExpFromItem(*g_pItemDAO->GetItem(2, 6), 0); },
         [this] { QueueContainer(2, 60, {Record(7, kTrump, "TRUMP-LOW"), Record(4, kTrumpExp, "EXP")}); },
         {Msg(426, {2, 7})}},
    };
    Run(rows);
}

TEST_F(ItemQuestionsTest, FurnaceAndInnateQuestionsAskForWhatTheyShowed) {
    constexpr std::int32_t kMaterial = 49001;
    // Returns a setup for a partner with the given number of opened furnace slots. The number is
    // captured by value, since the setup runs long after this call.
    const auto furnaceOf = [this](std::int32_t opened) {
        return [this, opened] {
            WearPartner(partnertest::MakePartner(invitetest::kLocalId, 5, opened));
            ToggleWindow();
        };
    };
    // Looks the page up when it runs and not when the table is built, because the setup that
    // prepares the page comes first.
    const auto dropMaterial = [] { g_pPnlFellowRefining->DropBagItem(0, g_pPnlFellowRefining->m_ui.m_pFurnace[0]); };
    const auto withMaterial = [this, furnaceOf] {
        // One slot is open, so the first furnace slot can take the material from bag slot 0.
        furnaceOf(1)();
        SendContainer(2, 10, {Record(0, kMaterial, "STONE-A")});
    };
    const auto clickOpen = [] { partnertest::PartnerFixture::Click(g_pPnlFellowRefining->m_ui.m_pBtnOpen); };
    const auto talentOnTree = [this] {
        // No level of the sample data asks first; level 3 of talent 1 does while this test runs.
        const_cast<TalentLevelTemplate*>(g_pDataTemplate->GetFellowLevelTemplate(1, 3))->confirm = 1;
        SetAttr(PlayerRecord::kProfession, 1);
        SetAttr(PlayerRecord::kLevel, 35);
        SetAttr(PlayerRecord::kInnatePoints, 8);
        // Talent 1 stands at level 2, so the upgrade leads to level 3, the one that was just set
        // to ask. The profession, level and points above are in place before the talents arrive.
        SendTalents({{invitetest::kLocalId, 1, 2, 0, 0}});
    };
    // The material is followed by its guid: moved to bag slot 4, it is named as 4 in the last
    // field. Opening a slot names no particular slot in its request, so it is still sent after
    // another slot has opened meanwhile.
    const std::vector<Row> rows = {
        {"furnace material, another item in the bag slot", withMaterial, dropMaterial,
         [this] { QueueContainer(2, 10, {Record(0, kOtherPill, "OTHERS", 12)}); }, {}},
        {"furnace material, moved to slot 4", withMaterial, dropMaterial,
         [this] { QueueContainer(2, 10, {Record(4, kMaterial, "STONE-A")}); },
         {Msg(PnlFellowRefining::kMsgOperate, {static_cast<std::int32_t>(invitetest::kLocalId), 0, 1, 4})}},
        {"furnace slot opening, another slot opened meanwhile", furnaceOf(1), clickOpen,
         [this] {
             Queue(645, [](engine::MessageWriter& w) {
                 w.PutBits(invitetest::kLocalId, 32);
                 // The same partner again, now with two opened slots instead of one.
                 PutPartnerBytes(w, partnertest::MakePartner(invitetest::kLocalId, 5, 2));
             });
         },
         {Msg(PnlFellowRefining::kMsgOperate, {static_cast<std::int32_t>(invitetest::kLocalId), 1, 0, 0})}},
        {"innate upgrade, the tree rebuilt", talentOnTree, [] { g_pPnlFellowInnateTree->GetNode(1)->Upgrade(); },
         [this] {
             // Sends the tree with the same talent at the same level. Unlike an item that comes
             // back unchanged, this ends the request: agreeing sends nothing once the tree has
             // been rebuilt.
             Queue(653, [](engine::MessageWriter& w) {
                 // The number of talents that follow.
                 w.PutBits(1, 32);
                 for (std::int32_t v : {1, static_cast<std::int32_t>(invitetest::kLocalId), 2, 0, 0})
                     w.PutBits(static_cast<std::uint32_t>(v), 32);
             });
         },
         {}},
        {"innate upgrade, nothing changed", talentOnTree, [] { g_pPnlFellowInnateTree->GetNode(1)->Upgrade(); }, {},
         {Msg(657, {1})}},
    };
    Run(rows);
    // The level belongs to the loaded table and not to this test, so the question is switched off
    // again. The checks in Run don't leave the function when they fail, so this line is reached
    // then too.
    const_cast<TalentLevelTemplate*>(g_pDataTemplate->GetFellowLevelTemplate(1, 3))->confirm = 0;
}

TEST_F(ItemQuestionsTest, PageQuestionsAboutANamedItemFindItAgain) {
    constexpr std::int32_t kWornTrump = 21101; // spells 9001 and 9002 below
    constexpr std::int32_t kSword = 41001;     // kind 1, level 45, 4 sockets
    constexpr std::int32_t kGem = 41011;       // kind 9, levels 40-60
    // Gives the worn trump two spells under the given key. Calling it again with another key
    // during a question stands for a change of trump.
    const auto wearTrump = [this](const std::string& key) {
        TrumpRecord r;
        r.templateId = kWornTrump;
        r.level = 39;
        r.spells[0] = 9001;
        r.spells[1] = 9002;
        r.itemKey = key;
        g_pTrumpSpec->SetTrump(r);
    };
    const auto trumpPage = [this, wearTrump] {
        wearTrump("TRUMP-A");
        // Equipment slot 11 holds the trump. Its guid equals the key set just before, so the page
        // finds the spells that belong to the item.
        SendContainer(1, 20, {Record(11, kWornTrump, "TRUMP-A")});
        g_pDlgProperty->Show(1);
        g_pDlgProperty->ShowPage(DlgProperty::kPageTrump);
    };
    // Button 1 belongs to the second spell, which is why the expected request names 9002, together
    // with equipment slot 11.
    const auto abandon = [] { partnertest::PartnerFixture::Click(g_pDlgProperty->GetTrumpPage()->m_ui.m_pBtnAbandon[1]); };
    ItemInstanceRecord sword = Record(0, kSword, "SWORD");
    // Two of the four sockets are open, so socket 0, used below, can take the gem.
    sword.openedSockets = 2;
    const auto inlayPage = [this, sword] {
        Deliver(435, [](engine::MessageWriter& w) { w.PutBits(1, 32); });
        SendContainer(2, 10, {sword, Record(1, kGem, "GEM-A")});
        // The sword goes in before the gem, as the gem is to be inlaid into it.
        PutItemIntoAlterationPage(g_pItemDAO->GetItem(2, 0));
        PutItemIntoAlterationPage(g_pItemDAO->GetItem(2, 1));
    };
    const auto inlay = [] { g_pDlgItemAlteration->GetInlayPage()->Inlay(0); };
    const std::vector<Row> rows = {
        {"trump spell given up, another trump worn meanwhile", trumpPage, abandon,
         [this, wearTrump] {
             // Takes effect at once, while the container below waits for the question's next
             // frame. By then the new trump already has its spells, and only its key differs.
             wearTrump("TRUMP-B");
             QueueContainer(1, 20, {Record(11, kWornTrump, "TRUMP-B")});
         },
         {}},
        {"trump spell given up, the equipment sent again", trumpPage, abandon,
         [this] { QueueContainer(1, 60, {Record(11, kWornTrump, "TRUMP-A")}); }, {Msg(415, {9002, 11})}},
        {"gem inlaid, another gem in its bag slot", inlayPage, inlay,
         [this, sword] { QueueContainer(2, 10, {sword, Record(1, kGem, "GEM-B")}); }, {}},
        {"gem inlaid, the bag sent again", inlayPage, inlay,
         [this, sword] { QueueContainer(2, 10, {sword, Record(1, kGem, "GEM-A")}); }, {Msg(431, {0, 1, 0})}},
    };
    Run(rows);
}

// A cursor mode runs frames until the next click, like a question: the bag may be sent again meanwhile,
// and the click uses the item the mode was started with or nothing.
TEST_F(ItemQuestionsTest, CursorModesUseTheItemTheyStartedWith) {
    constexpr std::int32_t kGlass = 97005; // kind 17
    // One cursor mode, started from bag slot 0 and ended by a click on the target after the bag
    // has been sent again.
    struct Case {
        const char* name;
        std::int32_t used;
        ItemInstanceRecord target; // in the bag
        const char* keyAfter;      // the key of the item of the same kind in slot 0 when the click comes
        std::vector<Bytes> sent;
    };
    // Only the first case keeps the used item, and only it sends something: the glass in slot 0
    // used on slot 5. In the others an item of the same template but another guid lies in slot 0,
    // so the click must not use it.
    const Case cases[] = {
        {"appraisal, the same glass", kGlass, Record(5, kWeapon, "SWORD"), "USED", {Use(2, 0, 2, 5)}},
        {"appraisal, another glass", kGlass, Record(5, kWeapon, "SWORD"), "OTHER", {}},
        {"trump experience, another one", kTrumpExp, Record(6, kTrump, "TRUMP-A"), "OTHER", {}},
        {"trump mix, another charm", kMixCharm, Record(6, kTrump, "TRUMP-A"), "OTHER", {}},
        {"magic item, another one", kMagic, Record(5, kWeapon, "SWORD"), "OTHER", {}},
        {"random stone, another one", kStone, Record(5, kRandomHelm, "HELM"), "OTHER", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One mix plus the charm's 3 makes 4, which stays below 5, unlike the 3 + 3 of the mix
        // rows earlier.
        SetTrump("TRUMP-A", 1, 1);
        SendContainer(2, 10, {Record(0, c.used, "USED"), c.target});
        HUDSlot* target = Slot(2, c.target.slot);
        int stage = 0;
        engine_->SetFrameHook([&](std::uint64_t) {
            CHUDDesktop* screen = Active();
            // Comes before the drag check, because a question opened by the drop appears while the
            // drag session may still exist.
            if (screen && !screen->GetModalStack().empty()) {
                Press(platform::VK_RETURN); // a question of the drop: agreed
                return;
            }
            CHUDDragArgs* session = CHUDInput_Instance().GetDragSession();
            // The steps are counted only while a drag is under way, four frames as in
            // AskAndAnswer. Since the count is already 4 when the drop fires, frames run inside
            // that drop can't fire a second one.
            if (!session || stage > 3) return;
            if (stage == 0) QueueContainer(2, 10, {Record(0, c.used, c.keyAfter), c.target});
            if (stage++ < 3) return;
            session->FireDrop(target);
            // Ends the mode, which lets UseBagItem return.
            CHUDInput_Instance().CancelDrag();
        });
        const std::size_t before = SentSize();
        // Runs the whole mode, including the click made by the hook, before it returns.
        UseBagItem(Slot(2, 0), g_pItemDAO->GetItem(2, 0));
        engine_->SetFrameHook({});
        Frames(1);
        // Proves that the click really happened; otherwise the cases that expect nothing would
        // pass without having tried.
        EXPECT_EQ(stage, 4);
        std::vector<Bytes> sent;
        for (const auto& m : SentFrom(before))
            if (m.engineClass == 6 && IsWatched(m.gameId)) sent.push_back(m.bytes);
        EXPECT_EQ(sent, c.sent);
        slots_.clear();
    }
}

} // namespace itemquestions
