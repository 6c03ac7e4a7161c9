// Item slots built in code on the world screen from the sample's items, drawn through the host's
// primitives: a row of bag slots (counts, marks, tints, grade frames, frame states), the compare tooltip of
// a ring with both ring places worn, and the drag icon of a potion. Saved as "slots.png",
// "slot-compare-tooltip.png" and "slot-drag.png".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/PictureReferences.h"
#include "ShowFixture.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "common/TempFolder.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PayloadCodec.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/TrumpRecord.h"
#include "game/hints/CompareTooltip.h"
#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "host/HostInterfaces.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEngineTextureDevice.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDTextureService.h"
#include "platform/PathResolver.h"

namespace {

namespace fs = std::filesystem;

// Sends item records to the data layer as container messages, reads them back through the item DAO
// and wraps them as slot objects, so the pictures cover the path from message to screen. The
// containers must be filled before the slots are built, because each slot object is looked up by
// container and position. One dialog serves the three pictures in turn: the still rows, then a
// hover, then a drag run from inside the engine's quit hook.
class SlotShow : public ShowFixture {
protected:
    // The message is the container in 32 bits, the item count in 16 bits, then the items in list
    // order. An item's place in the list is the position it is read back from later, so reordering
    // a list moves its items.
    void Fill(int container, const std::vector<ItemInstanceRecord>& items) {
        Apply(datalayer::msg::kItemContainerUpdate, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(container), 32);
            w.PutBits(static_cast<std::uint32_t>(items.size()), 16);
            for (const ItemInstanceRecord& item : items) datalayer::PayloadCodec::WriteItem(w, item);
        });
    }
    static ItemInstanceRecord Item(std::int32_t id, std::int32_t count = 1, std::uint8_t flags = 0,
                                   const std::string& guid = "") {
        ItemInstanceRecord r;
        r.templateId = id;
        r.count = count;
        r.flags = flags;
        r.guid = guid;
        r.durability = 80;
        return r;
    }
    // A failed assertion in here leaves only this function, not the test that called it. The clear
    // comes before the render so that nothing of the picture before shows through.
    void Frame(const char* name) {
        engine->Framebuffer().Clear(host::Rgba{28, 36, 52, 255}, true, true);
        CHUDInput_Instance().Render();
        ASSERT_TRUE(engine->SaveScreenshot(name));
        EXPECT_TRUE(fs::exists(out / name));
    }

};

TEST_F(SlotShow, BagSlotsCompareTooltipAndDragIcon) {
    PlayerRecord player;
    player.SetAttr(PlayerRecord::kCharacterId, 5);
    player.SetAttr(PlayerRecord::kLevel, 12);
    Apply(datalayer::msg::kPlayerLogin,
          [&](engine::MessageWriter& w) { datalayer::PayloadCodec::WritePlayerBody(w, player, 340); });
    // The template and key match the bag's item 21101, whose guid is also "JADE-1". Change one and
    // the other must follow.
    TrumpRecord trump;
    trump.templateId = 21101;
    trump.level = 8;
    trump.itemKey = "JADE-1";
    for (int i = 0; i < 5; ++i) trump.aptitudes[i] = 60;
    g_pTrumpSpec->SetTrump(trump);
    // The whole list is sent, so it needs entries up to index 17; the places that are not set go
    // out as default records.
    std::vector<ItemInstanceRecord> worn(20);
    worn[16] = Item(27002); // the two ring places
    worn[17] = Item(27002);
    Fill(CItemDAO::kEquipment, worn);
    // Later steps pick slots by this order: 0 is dragged, 3 is flagged, 4 is the ring that is
    // hovered, 7 is selected and 8 is disabled.
    Fill(CItemDAO::kBag, {Item(20201, 5), Item(23601, 3), Item(10001, 1, ItemInstanceRecord::kFlagBound),
                          Item(10101, 1, ItemInstanceRecord::kFlagLocked), Item(27002), Item(21101, 1, 0, "JADE-1"),
                          Item(20501), Item(24701), Item(20202, 2)});

    // Stops the test if the set-up fails, since the screen is used right after it.
    ASSERT_NO_FATAL_FAILURE(AddWorldScreen());
    auto* dialog = new CHUDDialog(nullptr, 500, HUD_RECT(60, 60, 480, 120));
    dialog->SetWindowName("SlotShow");
    dialog->SetBGStyle(CHUDRes_Instance().GetBGStyle(10000));
    ASSERT_EQ(screen->AddDialog(dialog), 1);
    const CHUDBGStyle* frame = CHUDRes_Instance().GetBGStyle(1000490);
    std::vector<HUDSlot*> slots;
    for (int i = 0; i < 9; ++i) {
        // Slots are 40 wide at steps of 50, which leaves gaps of 10. The last one starts at 12 + 8
        // * 50 = 412 and ends at 452, within the dialog's width of 480.
        auto* slot = new HUDSlot(dialog, i + 1, HUD_RECT(12 + i * 50, 12, 40, 40));
        slot->SetBGStyle(frame);
        // Tag and index name the same container and position that the object below is read from.
        slot->slotTag = CItemDAO::kBag;
        slot->slotIndex = i;
        slot->SetObject(MakeItemSlotObject(g_pItemDAO->GetItem(CItemDAO::kBag, i), ItemSlotObject::kPackPosition));
        slots.push_back(slot);
    }
    slots[3]->SetObjectFlags(0x01); // held by the dialog
    slots[7]->SetSelected(1);
    slots[8]->Enable(0);
    // The second row starts at 64, below the first one's end at 52. Only its middle slot gets an
    // object, the worn ring from place 16; the other two keep just their default tip.
    for (int i = 0; i < 3; ++i) {
        auto* empty = new HUDSlot(dialog, 20 + i, HUD_RECT(12 + i * 50, 64, 40, 40));
        empty->SetBGStyle(frame);
        empty->SetDefaultTips(L"Empty", 1);
        if (i == 1) {
            empty->slotTag = CItemDAO::kEquipment;
            empty->SetObject(MakeItemSlotObject(g_pItemDAO->GetItem(CItemDAO::kEquipment, 16), 1));
        }
    }
    Frame("slots.png");

    // The ring in the bag: its tooltip beside the two worn rings, at the cursor.
    const HUD_POSITION ring = slots[4]->GetScreenPos();
    // Half of a slot's 40 pixels, so the cursor rests on its centre.
    HUDOnMouseMove(ring.x + 20, ring.y + 20);
    auto* compare = dynamic_cast<CompareTooltip*>(slots[4]->GetTipsText());
    ASSERT_NE(compare, nullptr);
    // The bag's ring and the two worn ones.
    EXPECT_EQ(compare->GetCount(), 3);
    Frame("slot-compare-tooltip.png");

    // A drag of the potions: the icon follows the cursor until the engine quits the loop.
    CHUDEngineHooks hooks = CHUDManager_Instance().GetEngineHooks();
    // The hooks are a copy with one member replaced, so setting them back keeps the others as they
    // were.
    int turns = 0;
    hooks.isQuitRequested = [&] {
        // The drag picture has to be taken in here, because the icon is up only while the drag
        // loop runs. The guard keeps a second call from moving the cursor and saving again.
        if (++turns == 1) {
            HUDOnMouseMove(620, 300);
            Frame("slot-drag.png");
            EXPECT_TRUE(CHUDInput_Instance().IsDragIconShown());
        }
        // Asks to quit on the first turn, which ends the drag loop.
        return 1;
    };
    CHUDManager_Instance().SetEngineHooks(hooks);
    const HUD_POSITION potion = slots[0]->GetScreenPos();
    HUDOnMouseMove(potion.x + 20, potion.y + 20);
    // The press runs the whole drag loop before it returns, so the checks below see the state
    // after the drag: one turn, no drag in progress and no flag left on the slot.
    HUDOnLeftButtonDown(potion.x + 20, potion.y + 20);
    EXPECT_EQ(turns, 1);
    EXPECT_FALSE(CHUDInput_Instance().IsDragging());
    EXPECT_EQ(slots[0]->GetObjectFlags(), 0u);
    ExpectPicturesMatchReferences("richtextshow/slots", out.string(),
                                  {"slots.png", "slot-compare-tooltip.png", "slot-drag.png"});
}

} // namespace
