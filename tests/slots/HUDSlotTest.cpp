// The item slot control through its entry functions: tooltips by kind (instance, compare, plain), the
// compare tooltip's placement, Shift+click and drags (cursor, flag 0x08, a slot emptied or deleted during
// the drag), Ctrl+click to the chat inputs, the layout readers, item links of slot objects and the
// activity tooltip's remaining count.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

#include "SlotFixture.h"
#include "game/slots/ActivitySlotObject.h"
#include "game/slots/BuffSlotObject.h"
#include "datalayer/BuffInstance.h"
#include "GuiInterfaces/chat/DlgBugleInput.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotDragData.h"
#include "game/slots/SlotObjectFactory.h"
#include "game/slots/SpellSlotObject.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGameStatusManage.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/SpellTemplate.h"
#include "datalayer/TrumpRecord.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/common/GuiSlotShiftClickEvent.h"
#include "game/hints/CompareTooltip.h"
#include "game/hints/TooltipEntryPoints.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichFormatStringElement.h"
#include "game/richtext/RichItemLink.h"
#include "game/richtext/RichTooltip.h"
#include "GuiInterfaces/slots/HUDSlotReader.h"
#include "GuiInterfaces/trumps/HUDTrumpItemReader.h"
#include "hudlib/HUDDesktop.h"
#include "shelltop/MakeHUDShellLinks.h"
#include "hudlib/HUDWidgetTypes.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDDrawUnit.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDTips.h"
#include "hudlib/HUDWidgetFactory.h"
#include "game/common/PooledObjectFactory.h"
#include <tinyxml.h>
#include "shell/CursorMgr.h"

namespace {

// Puts one 40 by 40 slot at (100, 100) into a dialog that covers the whole 1024 by 768 area, on
// the active screen and with a character logged in. The helpers call the slot's mouse handlers
// directly, so no cursor position has to be simulated.
class SlotHost : public SlotFixture {
protected:
    void SetUp() override {
        SlotFixture::SetUp();
        screen = AddScreen();
        CHUDInput_Instance().SetActiveScreen(2);
        dialog = new CHUDDialog(nullptr, 10, HUD_RECT(0, 0, 1024, 768));
        ASSERT_EQ(screen->AddDialog(dialog), 1);
        slot = new HUDSlot(dialog, 1, HUD_RECT(100, 100, 40, 40));
        Login();
    }
    // The chat manager is shared between tests and may still hold a window or an inserter that
    // refers to a test's locals. Both are taken out so that the next test starts with no chat
    // input.
    void TearDown() override {
        ChatManager::Instance().SetInputWindow(nullptr);
        ChatManager::Instance().SetItemInserter(nullptr);
        SlotFixture::TearDown();
    }

    // Shows the item at a container position in the slot. The tag is set before the object because
    // the tooltip choice depends on it: the tests use 2 for a bag cell and 1 for an equipment
    // place. The slot keeps the object, so the returned pointer is good only while a slot still
    // holds it.
    ItemSlotObject* Place(int container, int index, int tag) {
        ItemSlotObject* object = MakeItemSlotObject(g_pItemDAO->GetItem(container, index), ItemSlotObject::kPackPosition);
        slot->slotTag = tag;
        slot->SetObject(object);
        return object;
    }
    void Hover() {
        CHUDMouseMsg msg;
        slot->OnMouseEnter(msg);
    }
    // When the press starts a drag, this call returns only after the drag has ended. The steps
    // queued in script run in between, which is why tests queue them before they press.
    void Press() {
        CHUDMouseMsg msg;
        slot->OnLeftButtonDown(msg);
    }

    CHUDDesktop* screen = nullptr;
    CHUDDialog* dialog = nullptr;
    HUDSlot* slot = nullptr;
};

// Checks which tooltip a hover builds. Item 103 is a ring that can be worn in places 9 and 10,
// item 100 is a potion with nothing to compare. The ring in the bag gives the hovered tip and one
// for each worn ring, 1 + 2 = 3, while the same ring hovered in its equipment place gives a plain
// tooltip.
TEST_F(SlotHost, TooltipKindDependsOnTheItemAndTheSlotTag) {
    std::vector<ItemInstanceRecord> worn(20);
    worn[9] = Item(103);
    worn[10] = Item(103);
    Fill(CItemDAO::kEquipment, worn);
    Fill(CItemDAO::kBag, {Item(100, 3), Item(103)});

    Place(CItemDAO::kBag, 0, 2);
    Hover();
    EXPECT_NE(dynamic_cast<RichTooltip*>(slot->GetTipsText()), nullptr) << "a bag potion: its instance tooltip";

    Place(CItemDAO::kBag, 1, 2);
    Hover();
    auto* compare = dynamic_cast<CompareTooltip*>(slot->GetTipsText());
    ASSERT_NE(compare, nullptr) << "equipment in the bag: the compare tooltip";
    EXPECT_EQ(compare->GetCount(), 3) << "a ring with both places worn";

    Place(CItemDAO::kEquipment, 9, 1);
    Hover();
    EXPECT_NE(dynamic_cast<RichTooltip*>(slot->GetTipsText()), nullptr) << "an equipment place: the plain one";

    // Writes an empty record into place 10 and fills the equipment again; the hover must be
    // repeated, since it is what builds the tooltip. The count is now 1 + 1 = 2.
    worn[10] = ItemInstanceRecord();
    Fill(CItemDAO::kEquipment, worn);
    Place(CItemDAO::kBag, 1, 2);
    Hover();
    compare = dynamic_cast<CompareTooltip*>(slot->GetTipsText());
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(compare->GetCount(), 2) << "an empty place is skipped";
}

// Compares two trump items. Their records are found by item key, so both are registered before the
// tooltip is asked for: T-A lies in the bag and T-B is worn in place 11, which makes two tips.
TEST_F(SlotHost, TrumpsCompareWithTrumpTooltips) {
    TrumpRecord trump;
    trump.templateId = 1;
    trump.aptitudes[0] = 3;
    for (const char* key : {"T-A", "T-B"}) {
        trump.itemKey = key;
        g_pTrumpSpec->SetTrump(trump);
    }
    std::vector<ItemInstanceRecord> worn(20);
    worn[11] = Item(104, 1, 0, "T-B");
    Fill(CItemDAO::kEquipment, worn);
    Fill(CItemDAO::kBag, {Item(104, 1, 0, "T-A")});
    ItemSlotObject* hovered = MakeItemSlotObject(g_pItemDAO->GetItem(2, 0), 1);
    CHUDTipItem* tip = ShowCompareHint(hovered, 11);
    auto* compare = dynamic_cast<CompareTooltip*>(tip);
    ASSERT_NE(compare, nullptr);
    ASSERT_EQ(compare->GetCount(), 2);
    EXPECT_NE(dynamic_cast<RichTooltip*>(compare->GetTip(1)), nullptr);
    // Nothing shows this tooltip, so taking one reference and giving it back is how the test lets
    // go of it. The hovered object was not put into a slot either and goes back to its pool by
    // hand.
    tip->AddRef();
    tip->Release();
    PooledObjectFactory::Delete(hovered);
    EXPECT_EQ(ShowCompareHint(nullptr, 11), nullptr);
}

// Places one group of three tips at three cursor positions. The group is as wide as its tips
// together, and its position and the offsets inside it are worked out anew by each SetPosition
// call, so the offsets must be read after the call they belong to.
TEST_F(SlotHost, CompareTooltipLinesUpAwayFromTheCursorAtTheScreenEdges) {
    std::vector<ItemInstanceRecord> worn(20);
    worn[9] = Item(103);
    worn[10] = Item(103);
    Fill(CItemDAO::kEquipment, worn);
    Fill(CItemDAO::kBag, {Item(103)});
    ItemSlotObject* object = MakeItemSlotObject(g_pItemDAO->GetItem(2, 0), 1);
    auto* compare = dynamic_cast<CompareTooltip*>(ShowCompareHint(object, 9));
    ASSERT_NE(compare, nullptr);
    ASSERT_EQ(compare->GetCount(), 3);
    // Holds the tooltip for the whole test, because it is placed several times without being
    // shown. The matching Release comes before the hovered object is deleted.
    compare->AddRef();
    const HUD_SIZE group = compare->GetSize();
    int widths = 0;
    for (int i = 0; i < 3; ++i) widths += compare->GetTip(i)->GetSize().width;
    EXPECT_EQ(group.width, widths);

    // With room on the right the group starts 32 units beside the cursor, at 100 + 32 = 132, and
    // the second tip begins where the first one ends.
    compare->SetPosition(HUD_POSITION(100, 100)); // room on both sides: left to right, top-aligned
    EXPECT_EQ(compare->GetPos().x, 132);
    EXPECT_EQ(compare->GetOffset(0).x, 0);
    EXPECT_EQ(compare->GetOffset(1).x, compare->GetTip(0)->GetSize().width);

    // The group now ends at the cursor's x. The order turns round so that the hovered item's tip
    // stays next to the cursor: tip 0 takes the right end and tip 2 starts at offset 0.
    compare->SetPosition(HUD_POSITION(1000, 100)); // right edge: right to left, hovered rightmost
    EXPECT_EQ(compare->GetPos().x, 1000 - group.width);
    EXPECT_EQ(compare->GetOffset(0).x, group.width - compare->GetTip(0)->GetSize().width);
    EXPECT_EQ(compare->GetOffset(2).x, 0);
    EXPECT_LT(compare->GetOffset(1).x, compare->GetOffset(0).x);
    EXPECT_EQ(compare->GetOffset(0).y, 0);

    // The lower edges line up here. In a group 200 high, a tip 150 high would start at offset 50.
    compare->SetPosition(HUD_POSITION(100, 760)); // bottom edge: above the cursor, bottom-aligned
    EXPECT_EQ(compare->GetPos().y, 760 - group.height);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(compare->GetOffset(i).y, group.height - compare->GetTip(i)->GetSize().height);
    compare->Release();
    PooledObjectFactory::Delete(object);
}

// Several states can hold at once and one frame has to win: disabled (3) before pressed (1),
// pressed before selected (5), selected before hovered (2), and 0 when none holds. Each row drops
// the strongest state of the row before it, apart from the last two, which end with hover alone
// and then nothing.
TEST_F(SlotHost, FrameStatesInTheirOrder) {
    struct Case {
        bool disabledContext, pressed, selected, hovered;
        int state;
    };
    const Case cases[] = {
        {true, true, true, true, 3}, {false, true, true, true, 1}, {false, false, true, true, 5},
        {false, false, false, true, 2}, {false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Clears what the previous row left behind. Without it the pressed state of the second row
        // would still win in the third, which expects 5.
        slot->OnMouseLeave();
        CHUDMouseMsg msg;
        if (c.hovered) slot->OnMouseEnter(msg);
        // Names the base class so that just the window's pressed state is set. The slot's own
        // handler, which can begin a drag, is not run.
        if (c.pressed) slot->CHUDWindow::OnLeftButtonDown(msg);
        slot->SetSelected(c.selected);
        EXPECT_EQ(slot->GetFrameState(c.disabledContext ? 3 : 0), c.state);
    }
    // A disabled slot reports 3 even though the context passed in is 0, so either source of
    // disabling is enough.
    slot->Enable(0);
    EXPECT_EQ(slot->GetFrameState(0), 3);
    EXPECT_EQ(slot->IsSlotEnabled(), 0);
}

// The default tip belongs to the empty slot. It shows as soon as it is set, a hover over an item
// puts the item's tooltip in its place, and emptying the slot brings back the same tip object
// without another hover.
TEST_F(SlotHost, DefaultTipsComeBackWhenTheSlotIsEmptied) {
    slot->SetDefaultTips(L"empty bag cell", 1);
    EXPECT_EQ(slot->GetTipsText(), slot->GetDefaultTips());
    Fill(CItemDAO::kBag, {Item(100)});
    Place(CItemDAO::kBag, 0, 2);
    Hover();
    EXPECT_NE(slot->GetTipsText(), slot->GetDefaultTips());
    slot->SetObject(nullptr);
    EXPECT_EQ(slot->GetTipsText(), slot->GetDefaultTips());
}

// Follows a Shift+click in three situations: with no handler it becomes a drag, with a handler
// that takes it nothing more happens, and an object whose flags forbid it does not start a drag
// even on a plain press.
TEST_F(SlotHost, ShiftClickWithoutAHandlerDragsAndTheCursorComesBack) {
    CursorMgr& cursor = CursorMgr_Instance();
    ASSERT_TRUE(cursor.LoadCursorSet(0));
    Fill(CItemDAO::kBag, {Item(100)});
    ItemSlotObject* object = Place(CItemDAO::kBag, 0, 2);
    // Shift has to be down in two ways: held answers when the HUD polls a key, and HUDOnKeyDown
    // delivers the key message.
    held[16] = true;
    HUDOnKeyDown(16, 0);
    bool sawDrag = false;
    // Runs while the drag is active, the one moment when the dragging flag and the locked cursor 9
    // can be seen. It must cancel the drag, or Press would not return.
    script.push_back([&] {
        sawDrag = CHUDInput_Instance().IsDragging();
        EXPECT_EQ(CHUDInput_Instance().GetDragSession()->data->GetDragType(), SlotDragKind::kSlot);
        EXPECT_EQ(object->GetFlags() & SlotObject::kFlagDragging, SlotObject::kFlagDragging);
        EXPECT_EQ(cursor.GetCurrent(), 9);
        EXPECT_TRUE(cursor.IsLocked());
        CHUDInput_Instance().CancelDrag();
    });
    Press();
    held[16] = false;
    EXPECT_TRUE(sawDrag);
    // Ending the drag undoes all it set: the object's flag is gone, the cursor is unlocked and its
    // number is 1 again.
    EXPECT_EQ(object->GetFlags(), 0u);
    EXPECT_FALSE(cursor.IsLocked());
    EXPECT_EQ(cursor.GetCurrent(), 1);

    // A handler that consumes 1018 stops the drag.
    slot->BindNativeEvent(dialog, HUDSlot::kEventShiftClick, [](CHUDEventArgs* args) {
        // The slot looks at this field after the event has been raised, so setting it is how a
        // handler claims the click.
        static_cast<GuiSlotShiftClickEvent*>(args)->handled = 1;
    });
    held[16] = true;
    HUDOnKeyDown(16, 0);
    // This step would run in a drag and fail the test. It is still queued after the press, which
    // the size of 1 confirms, and it is cleared so that it cannot run in a later press.
    script.push_back([&] { ADD_FAILURE() << "no drag expected"; });
    Press();
    held[16] = false;
    EXPECT_EQ(script.size(), 1u);
    script.clear();

    // Locked and dragged objects do not start a drag.
    for (std::uint32_t flag : {0x01u, 0x02u, 0x08u}) {
        // Tries one flag at a time and clears it again, so that each press is refused because of
        // that flag alone. Shift is up by now, so the handler bound above plays no part.
        object->SetFlags(flag);
        Press();
        EXPECT_FALSE(CHUDInput_Instance().IsDragging());
        object->ClearFlags(flag);
    }
}

// The slot loses its object in the middle of the drag, so the drag has to clear the flag on the
// object it started with and not on whatever the slot holds at the end.
TEST_F(SlotHost, DragClearsTheFlagOnTheDraggedObjectWhenTheSlotWasEmptied) {
    Fill(CItemDAO::kBag, {Item(100)});
    ItemSlotObject* object = Place(CItemDAO::kBag, 0, 2);
    // A second slot holds the same object and keeps it alive once the first slot lets go. The
    // final count of 1 is this slot's reference, so the drag has given back any it took.
    auto* keeper = new HUDSlot(dialog, 2, HUD_RECT(200, 100, 40, 40));
    keeper->SetObject(object);
    script.push_back([&] {
        slot->SetObject(nullptr);
        CHUDInput_Instance().CancelDrag();
    });
    Press();
    EXPECT_EQ(object->GetFlags(), 0u);
    EXPECT_EQ(object->GetRefCount(), 1);
}

// Takes the slot out of its dialog while it is being dragged. The member pointer must not be used
// after that, so the checks ask just the input manager, the local counter and the cursor manager.
TEST_F(SlotHost, SlotDeletedDuringTheDragEndsItWithoutADrop) {
    Fill(CItemDAO::kBag, {Item(100)});
    Place(CItemDAO::kBag, 0, 2);
    int drops = 0;
    slot->BindNativeEvent(dialog, HUDEvent::Drop, [&](CHUDEventArgs*) { ++drops; });
    script.push_back([&] { dialog->RemoveChild(slot); });
    // A press far from the slot's old place, which would be the chance for a drag still running to
    // end in a drop. The counter must stay at 0.
    script.push_back([&] { HUDOnLeftButtonDown(500, 500); });
    Press();
    EXPECT_FALSE(CHUDInput_Instance().IsDragging());
    EXPECT_EQ(drops, 0);
    EXPECT_FALSE(CursorMgr_Instance().IsLocked());
}

// Tries Ctrl+click against each possible receiver in turn: the chat input, then a visible speaker
// input that goes before it, then none. The return value says whether the click was taken, not
// whether something was inserted.
TEST_F(SlotHost, CtrlClickSendsItemsToTheChatInputs) {
    Fill(CItemDAO::kBag, {Item(100)});
    std::vector<SlotObject*> chatInserted;
    CHUDWindow chatInput(0, nullptr, 99, HUD_RECT());
    ChatManager::Instance().SetInputWindow(&chatInput);
    // Records what the chat input is offered. The spell further down must not reach this function,
    // so the list stays at one entry.
    ChatManager::Instance().SetItemInserter([&](SlotObject* o) {
        chatInserted.push_back(o);
        return 1;
    });
    ItemSlotObject* item = Place(CItemDAO::kBag, 0, 2);
    slot->SetSlotEnabled(0); // Ctrl+click still works on an unusable slot
    EXPECT_EQ(slot->OnCtrlClick(), 1);
    ASSERT_EQ(chatInserted.size(), 1u);
    EXPECT_EQ(chatInserted[0], item);

    SpellTemplate spell;
    spell.id = 9001;
    slot->SetObject(MakeSpellButtonSlotObject(&spell));
    EXPECT_EQ(slot->OnCtrlClick(), 1) << "the chat input takes the click even when it refuses the spell";
    EXPECT_EQ(chatInserted.size(), 1u);

    // A visible speaker input takes precedence and answers its own result.
    DlgBugleInput* bugle = new DlgBugleInput();
    int bugleCalls = 0;
    // The first call returns 1 and a second would return 2, so the result of the click and the
    // call count together show that the inserter ran once.
    bugle->SetItemInserter([&](SlotObject*) { return ++bugleCalls; });
    bugle->Show(1);
    // The chat input would have answered 1 for the same spell, so the 0 shows that the visible
    // speaker input was asked in its place.
    EXPECT_EQ(slot->OnCtrlClick(), 0) << "spells are refused by the speaker input";
    slot->SetObject(item = MakeItemSlotObject(g_pItemDAO->GetItem(2, 0), 1));
    EXPECT_EQ(slot->OnCtrlClick(), 1);
    EXPECT_EQ(bugleCalls, 1);
    EXPECT_EQ(bugle->GetRefreshCount(), 1);
    // Deleting the input also clears the global pointer. With that gone and the chat window
    // removed below, an item has no receiver and the click returns 0.
    delete bugle;
    EXPECT_EQ(g_pDlgBugleInput, nullptr);

    ChatManager::Instance().SetInputWindow(nullptr);
    EXPECT_EQ(slot->OnCtrlClick(), 0) << "no chat input at all";
    slot->SetObject(nullptr);
    EXPECT_EQ(slot->OnCtrlClick(), 0);
}

// Builds a link from each sort of slot object and checks its kind: 1 for an item, 2 for a
// template, 3 for a trump and 6 for a partner. Trump and partner are told from plain items through
// the records registered under their item keys, so these are set up before the links are made.
TEST_F(SlotHost, ItemLinksOfSlotObjectsByMode) {
    TrumpRecord trump;
    trump.templateId = 1;
    trump.itemKey = "T-A";
    g_pTrumpSpec->SetTrump(trump);
    PartnerRecord fellow;
    fellow.templateId = 24701;
    g_pDaoFellow->SetFellowByItem("F-1", fellow);
    Fill(CItemDAO::kBag, {Item(100), Item(104, 1, 0, "T-A"), Item(24701, 1, 0, "F-1")});
    struct Case {
        const char* name;
        ItemSlotObject* object;
        int valid, kind;
    };
    ItemSlotObject* empty = MakeItemSlotObject(g_pItemDAO->GetItem(2, 0), 1);
    // The object is made from the potion and then pointed at place 7 of a bag with three items.
    // The link follows the position and not the item it was made from, so it finds nothing and is
    // refused.
    empty->SetPackPosition(2, 7);
    const Case cases[] = {
        {"bag potion", MakeItemSlotObject(g_pItemDAO->GetItem(2, 0), 1), 1, 1},
        {"bag trump", MakeItemSlotObject(g_pItemDAO->GetItem(2, 1), 1), 1, 3},
        {"bag partner", MakeItemSlotObject(g_pItemDAO->GetItem(2, 2), 1), 1, 6},
        {"record", MakeItemSlotObject(g_pItemDAO->GetItem(2, 0), 2), 1, 1},
        {"template", MakeItemTemplateSlotObject(g_pDataTemplate->GetItemTemplate(100)), 1, 2},
        {"trump object", MakeTrumpSlotObject(g_pItemDAO->GetItem(2, 1), &trump), 1, 3},
        {"emptied pack position", empty, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.object, nullptr);
        RichItemLink link;
        EXPECT_EQ(link.InitFromSlotObject(c.object, nullptr, nullptr), c.valid);
        if (c.valid) { EXPECT_EQ(link.GetKind(), c.kind); }
        // These objects were not put into a slot, so the test returns them to the pool itself.
        PooledObjectFactory::Delete(c.object);
    }
    RichItemLink link;
    SpellTemplate spell;
    SpellSlotObject* notAnItem = MakeSpellButtonSlotObject(&spell);
    EXPECT_EQ(link.InitFromSlotObject(notAnItem, nullptr, nullptr), 0);
    PooledObjectFactory::Delete(notAnItem);
}

// Finds the first format string element of a tooltip and returns its text. The marker for a
// missing element keeps that case apart from an element whose text is empty, and the checks below
// rely on the difference.
std::wstring RemainText(RichTooltip* tip) {
    auto* element = dynamic_cast<RichFormatStringElement*>(tip->GetDocument()->FindElement(
        [](RichElement* e, void*) { return dynamic_cast<RichFormatStringElement*>(e) ? 1 : 0; }, nullptr));
    return element ? element->GetText() : L"<none>";
}

// The count shown is what remains, total minus done: 3 of 5 done reads "2 of 5 left". The tooltips
// are made but not shown, so each one is given back by hand.
TEST_F(SlotHost, ActivityTooltipShowsTheRemainingCountThroughTheCheckedFormatter) {
    RichTooltip* tip = ShowActivityHint(1, 1, 3, 5);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(RemainText(tip), L"2 of 5 left");
    PooledObjectFactory::DeleteTooltipItem(tip);

    tip = ShowActivityHint(3, 1, 3, 5); // "%s%n%d" from data: %s and %n print nothing
    ASSERT_NE(tip, nullptr);
    // Checks that no percent sign is left in the text and, on the next line, that the element does
    // exist; the text itself is not pinned down.
    EXPECT_EQ(RemainText(tip).find(L'%'), std::wstring::npos);
    EXPECT_NE(RemainText(tip), L"<none>");
    PooledObjectFactory::DeleteTooltipItem(tip);

    // Activity 2 still gets a tooltip, but one without the remaining count, while the unknown id
    // 99 gets none at all.
    tip = ShowActivityHint(2, 1, 3, 5);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(RemainText(tip), L"<none>");
    PooledObjectFactory::DeleteTooltipItem(tip);
    EXPECT_EQ(ShowActivityHint(99, 1, 0, 1), nullptr);

    // The same text reached through a slot object: 4 - 1 = 3 left. Switching the object's tooltip
    // off makes the next request return null.
    ActivityProgressRecord progress;
    progress.activityId = 1;
    progress.doneCount = 1;
    progress.totalCount = 4;
    ActivitySlotObject* object = MakeActivitySlotObject(&progress);
    ASSERT_NE(object, nullptr);
    CHUDTipItem* fromObject = object->GetTooltip();
    ASSERT_NE(fromObject, nullptr);
    EXPECT_EQ(RemainText(static_cast<RichTooltip*>(fromObject)), L"3 of 4 left");
    PooledObjectFactory::DeleteTooltipItem(fromObject);
    object->SetTooltipEnabled(0);
    EXPECT_EQ(object->GetTooltip(), nullptr);
    PooledObjectFactory::Delete(object);
}

// Reads one slot and one trump row from a panel held in a string. The row also needs a layout file
// of its own from the HUD folder, so the folder is set before the reader is used.
TEST_F(SlotHost, LayoutReadersOfSlotsAndTrumpItems) {
    const std::string panel = R"(<?xml version="1.0" encoding="UTF-8"?>
<HUDPanel id="5" name="Panel"><Rect x="0" y="0" width="200" height="100"/>
<Style color="10000" background="10000" split="10000" font="10000"/>
<HUDSlot id="31" name="Cell"><Rect x="4" y="4" width="40" height="40"/>
<Style color="10000" background="3200" split="10000" font="10000"/><DefaultTips>IDS_RADIO_HINT</DefaultTips></HUDSlot>
<HUDTrumpItem id="32" name="Entry"><Rect x="50" y="4" width="100" height="40"/>
<Style color="10000" background="10000" split="10000" font="10000"/></HUDTrumpItem>
<HUDTrumpItemX id="3" name="Other"><Rect x="50" y="50" width="100" height="40"/>
<Style color="10000" background="10000" split="10000" font="10000"/></HUDTrumpItemX>
</HUDPanel>)";
    CHUDManager_Instance().SetHUDFolder("HUD\\");
    HUDSlotReader slotReader;
    HUDTrumpItemReader trumpReader;
    // The type name has to match as a whole. One longer and one shorter name are tried, because a
    // comparison of just the leading characters would accept one of them.
    TiXmlElement named("HUDTrumpItemX");
    EXPECT_FALSE(trumpReader.IsType(&named));
    TiXmlElement shorter("HUDTrump");
    EXPECT_FALSE(trumpReader.IsType(&shorter));
    TiXmlElement exact("HUDTrumpItem");
    EXPECT_TRUE(trumpReader.IsType(&exact));

    TiXmlDocument doc;
    doc.Parse(panel.c_str());
    ASSERT_FALSE(doc.Error());
    const TiXmlElement* cell = doc.RootElement()->FirstChildElement("HUDSlot");
    CHUDWindow* made = slotReader.CreateWidget(cell, dialog);
    auto* readSlot = dynamic_cast<HUDSlot*>(made);
    ASSERT_NE(readSlot, nullptr);
    EXPECT_EQ(readSlot->GetWindowName(), "Cell");
    ASSERT_NE(readSlot->GetDefaultTips(), nullptr);
    // The slot was made empty, so the tip read from the layout is already the one that shows.
    EXPECT_EQ(readSlot->GetTipsText(), readSlot->GetDefaultTips());
    EXPECT_EQ(readSlot->GetTypeID(), 49);

    // Without "DlgTrumpSynthesize_Item.xml" the entry is logged and not made.
    const TiXmlElement* entry = doc.RootElement()->FirstChildElement("HUDTrumpItem");
    // Counted after the slot was added, so both failed attempts below can be checked for leaving a
    // half-made row in the dialog.
    const int children = dialog->GetChildCount();
    EXPECT_EQ(trumpReader.CreateWidget(entry, dialog), nullptr);
    EXPECT_EQ(dialog->GetChildCount(), children);

    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when the reader opens it.
    std::ofstream(PathOf("HUD/DlgTrumpSynthesize_Item.xml"), std::ios::binary) << (R"(<?xml version="1.0" encoding="UTF-8"?>
<HUDPanel id="0" name="Item"><Rect x="0" y="0" width="100" height="40"/>
<Style color="10000" background="10000" split="10000" font="10000"/></HUDPanel>)");
    // A row layout without the row's controls makes no row either (tests/trumps reads the sample's).
    EXPECT_EQ(trumpReader.CreateWidget(entry, dialog), nullptr);
    EXPECT_EQ(dialog->GetChildCount(), children);
}

// A slot's dialog is walked only when marked (the slot is a marking type): every change to the slot or its
// object marks it, so that verify mode, walking the dialog in a frame walked for another one, finds the
// same submissions as its last walk.
TEST_F(SlotHost, EveryChangeToASlotOrItsObjectMarksItsDialog) {
    // The provider has to be set before the slot is made, since a slot made earlier is walked in
    // every frame and would hide a missing mark.
    SetShellWidgetMarksProvider(&ShellWidgetMarksItsChanges);
    RecordingDrawPrim prim;
    CHUDManager_Instance().AttachDrawPrim(&prim);
    auto* holder = new CHUDDialog(nullptr, 20, HUD_RECT(300, 300, 200, 100));
    ASSERT_EQ(screen->AddDialog(holder), 1);
    auto* shown = new HUDSlot(holder, 1, HUD_RECT(10, 10, 40, 40));
    auto* other = new CHUDDialog(nullptr, 21, HUD_RECT(600, 300, 200, 100));
    ASSERT_EQ(screen->AddDialog(other), 1);
    auto* ticking = new CHUDLabel(other, 1, HUD_RECT(10, 10, 150, 20));
    EXPECT_FALSE(holder->GetDrawUnit().drawsGameWork);
    Fill(CItemDAO::kBag, {Item(104, 1, 0, "T-A")});
    ItemSlotObject* item = MakeItemSlotObject(g_pItemDAO->GetItem(CItemDAO::kBag, 0), ItemSlotObject::kPackPosition);
    ASSERT_NE(item, nullptr);
    // The rows run once and in this order, and later ones build on earlier ones: the object is
    // placed before its looks change, a text is made before it is changed, and the slot is emptied
    // last.
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"object placed", [&] { shown->SetObject(item); }},
        {"icon", [&] { item->SetIcon(3001); }},
        {"icon size", [&] { item->SetIconSize(HUD_SIZE(24, 24)); }},
        {"tint flags", [&] { shown->SetObjectFlags(0x24); }},
        {"flags cleared", [&] { shown->ClearObjectFlags(0x24); }},
        {"count text made", [&] { item->SetCountText(L"12"); }},
        {"count text changed", [&] { item->SetCountText(L"7"); }},
        {"label text made", [&] { item->SetLabelText(L"Lv"); }},
        {"corner mark", [&] { item->ShowCornerMark(1); }},
        {"lock mark", [&] { item->SetLockMark(1); }},
        {"slot label made", [&] { shown->SetLabel(L"F1", 10000, 0xFFFFFFFF); }},
        {"slot label changed", [&] { shown->SetLabel(L"F2", 10000, 0xFFFFFFFF); }},
        {"selected", [&] { shown->SetSelected(1); }},
        {"translucent", [&] { shown->SetAlpha(0x80); }},
        {"emptied", [&] { shown->SetObject(nullptr); }},
    };
    int tick = 0;
    const auto frame = [&] {
        ticking->SetCaption(L"Tick " + std::to_wstring(++tick)); // the frame is walked for the other dialog
        CHUDInput_Instance().Render();
    };
    // Lets the first walks of the new dialogs pass before the first change is made.
    for (int i = 0; i < 3; ++i) frame();
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        frame();
        frame();
        EXPECT_EQ(CHUDChangeStamp::GetMissedMarks(), 0) << CHUDChangeStamp::GetLastMiss();
        // Starts the next row from zero, so that a missed mark is reported under the change that
        // caused it.
        CHUDChangeStamp::ResetMissedMarks();
    }
    // The recorder is a local of this test and the provider is global, so both are detached before
    // the test ends.
    CHUDManager_Instance().AttachDrawPrim(nullptr);
    SetShellWidgetMarksProvider(nullptr);
}

// An object may be shown in several slots in several dialogs at once (a potion in the bag and on the bar):
// a change to its looks walks those dialogs in the next frame and no other, and verify mode, walking every
// dialog, finds the others as they were. A dialog that stopped showing it is not walked for it.
TEST_F(SlotHost, AnObjectsChangeWalksOnlyTheDialogsShowingIt) {
    // Set before the dialogs get their slots, so that those slots are of a marking type from the
    // start.
    SetShellWidgetMarksProvider(&ShellWidgetMarksItsChanges);
    RecordingDrawPrim prim;
    CHUDManager_Instance().AttachDrawPrim(&prim);
    dialog->Show(0); // the fixture's slot was made before its type marked its changes: walked in every frame
    const auto addDialog = [&](int id, int x) {
        auto* d = new CHUDDialog(nullptr, id, HUD_RECT(x, 500, 150, 60));
        EXPECT_EQ(screen->AddDialog(d), 1);
        return d;
    };
    CHUDDialog* bag = addDialog(30, 0);
    CHUDDialog* bar = addDialog(31, 200);
    CHUDDialog* buffs = addDialog(32, 400);
    CHUDDialog* other = addDialog(33, 600);
    auto* ticking = new CHUDLabel(other, 1, HUD_RECT(10, 10, 120, 20));
    Fill(CItemDAO::kBag, {Item(104, 1, 0, "T-A")});
    ItemSlotObject* item = MakeItemSlotObject(g_pItemDAO->GetItem(CItemDAO::kBag, 0), ItemSlotObject::kPackPosition);
    ASSERT_NE(item, nullptr);
    BuffInstance buff;
    buff.buffId = 501;
    buff.effect = g_pDataTemplate->GetSpellEffectTemplate(501);
    buff.remainingSeconds = 100;
    buff.timeLimited = 1;
    // The stack count starts at 3 and the first change below sets 4, so even the first call brings
    // a new value.
    buff.stackCount = 3;
    BuffSlotObject* buffObject = MakeBuffSlotObject(&buff, 1);
    ASSERT_NE(buffObject, nullptr);
    auto* inBag = new HUDSlot(bag, 1, HUD_RECT(10, 10, 40, 40));
    auto* inBagToo = new HUDSlot(bag, 2, HUD_RECT(60, 10, 40, 40));
    auto* onBar = new HUDSlot(bar, 1, HUD_RECT(10, 10, 40, 40));
    auto* onBuffs = new HUDSlot(buffs, 1, HUD_RECT(10, 10, 40, 40));
    inBag->SetObject(item);
    // The bag shows the item twice but is still one dialog. An item change is therefore expected
    // to cost two walks, bag and bar, and not three.
    inBagToo->SetObject(item);
    onBar->SetObject(item);
    onBuffs->SetObject(buffObject);

    // Each change gives the next value of its own: `k` counts its calls.
    const struct {
        const char* name;
        int dialogs; // showing the object changed
        std::function<void(int)> change;
    } changes[] = {
        {"icon", 2, [&](int k) { item->SetIcon(k % 2 ? 3101 : 3001); }},
        {"icon size", 2, [&](int k) { item->SetIconSize(k % 2 ? HUD_SIZE(24, 24) : HUD_SIZE(28, 28)); }},
        {"count text", 2, [&](int k) { item->SetCountText(std::to_wstring(k + 2)); }},
        {"label text", 2, [&](int k) { item->SetLabelText(L"Lv" + std::to_wstring(k)); }},
        {"tint flags", 2, [&](int k) { k % 2 ? item->ClearFlags(0x24) : item->SetFlags(0x24); }},
        {"corner mark", 2, [&](int k) { item->ShowCornerMark(1 - k % 2); }},
        {"lock mark", 2, [&](int k) { item->SetLockMark(1 - k % 2); }},
        {"alpha", 2, [&](int k) { item->SetAlpha(k % 2 ? 0xFF : 0x80); }},
        {"cool-down overlay", 2, [&](int k) { item->SetOverlaySprite(k % 2 ? "cd-a.spr" : "cd-b.spr"); }},
        {"stack count", 1, [&](int k) { buffObject->SetStackCount(4 + k); }},
        {"stack display", 1, [&](int k) { buffObject->SetStackDisplay(k % 2); }},
    };
    // The counters carry on from verify mode into the counted mode. With two rounds in each, a row
    // is called with k = 0, 1 and then 2, 3, so the stack count runs 4, 5, 6, 7 and the icon keeps
    // alternating between 3001 and 3101.
    int calls[std::size(changes)] = {};
    int tick = 0;
    const bool wasVerify = CHUDChangeStamp::IsVerify();
    // Verify mode comes first and looks for changes that marked nothing. The second pass leaves
    // the ticking label alone, so the walks it counts come from the change under test.
    for (bool verify : {true, false}) {
        SCOPED_TRACE(verify ? "verify mode" : "walks counted");
        CHUDChangeStamp::SetVerify(verify);
        // In verify mode a label in another dialog changes every frame, so that every frame is walked.
        const auto frame = [&] {
            if (verify) ticking->SetCaption(L"Tick " + std::to_wstring(++tick));
            CHUDInput_Instance().Render();
        };
        for (int i = 0; i < 3; ++i) frame();
        for (int round = 0; round < 2; ++round)
            for (std::size_t i = 0; i < std::size(changes); ++i) {
                const auto& c = changes[i];
                SCOPED_TRACE(c.name);
                // Both counters are read just before the change. The first must stay as it is,
                // which shows that the change did not simply mark every dialog; the second must
                // grow by the number of dialogs that show the object.
                const std::uint64_t all = CHUDChangeStamp::GetAll();
                const std::uint32_t walks = CHUDChangeStamp::GetUnitWalks();
                c.change(calls[i]++);
                frame();
                if (!verify) {
                    EXPECT_EQ(CHUDChangeStamp::GetAll(), all) << "every dialog marked";
                    EXPECT_EQ(CHUDChangeStamp::GetUnitWalks() - walks, std::uint32_t(c.dialogs));
                }
                // A second frame with no further change; the missed marks are read after it, so
                // they cover both frames.
                frame();
                EXPECT_EQ(CHUDChangeStamp::GetMissedMarks(), 0) << CHUDChangeStamp::GetLastMiss();
                CHUDChangeStamp::ResetMissedMarks();
            }
    }
    // Taken off the bar: the bar's walk no longer draws it, and its changes walk the bag alone.
    onBar->SetObject(nullptr);
    // Emptying the slot causes a walk of the bar itself. These frames let it pass before the
    // counter is read, so the single walk afterwards is the bag's.
    CHUDInput_Instance().Render();
    CHUDInput_Instance().Render();
    const std::uint32_t walks = CHUDChangeStamp::GetUnitWalks();
    item->SetCountText(L"99");
    CHUDInput_Instance().Render();
    EXPECT_EQ(CHUDChangeStamp::GetUnitWalks() - walks, 1u);
    // Verify mode is a global setting, so the value found at the start is put back for the tests
    // that follow.
    CHUDChangeStamp::SetVerify(wasVerify);
    CHUDManager_Instance().AttachDrawPrim(nullptr);
    SetShellWidgetMarksProvider(nullptr);
}

} // namespace

