// The module's answers to the host's questions about the HUD: widgets named by dialog and id or name path,
// their visibility on the active screen, texts, check marks, selected rows, gauges and the topmost dialog at
// a point.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "common/HudFixture.h"
#include "GuiInterfaces/common/MenuBase.h"
#include "GuiInterfaces/common/ShrinkToCtrlPanel.h"
#include "GuiInterfaces/maps/HUDMap.h"
#include "GuiInterfaces/maps/MapSign.h"
#include "GuiInterfaces/npc/DlgMissionTimer.h"
#include "datalayer/RewardRecord.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/RewardSlotObject.h"
#include "game/slots/SpellSlotObject.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/HUDPicture.h"
#include "game/richtext/HUDRichLabelTimer.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichIconElement.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichParagraph.h"
#include "game/richtext/RichRadioButtonElement.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDCircularBar.h"
#include "hudlib/HUDDialog.h"
#include "shell/DataLayer.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDList.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDRoller.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDTipItem.h"
#include "hudlib/HUDTreeView.h"
#include "hudlib/HUDTreeViewItem.h"
#include "hudlib/HUDTreeViewWindow.h"
#include "shelltop/HudStateQuery.h"

namespace {

class HudStateQueryTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        world = AddScreen(2, "ScreenWorld");
        login = AddScreen(1, "ScreenLogin");
        CHUDInput_Instance().SetActiveScreen(2);

        target = new CHUDDialog(nullptr, 33, HUD_RECT(100, 100, 200, 100));
        target->SetWindowName("DlgTarget");
        world->AddDialog(target);
        auto* panel = new CHUDDialog(target, 11, HUD_RECT(0, 0, 200, 60));
        panel->SetWindowName("DlgTarget_Level");
        name = new CHUDLabel(panel, 2, HUD_RECT(5, 5, 100, 20));
        name->SetWindowName("DlgTarget_Lable_Name");
        name->SetCaption(L"铁甲虫");
        sound = new CHUDCheckBox(target, 5, HUD_RECT(5, 70, 20, 20));
        sound->SetWindowName("DlgTarget_Chk");
        list = new CHUDList(target, 6, HUD_RECT(100, 60, 90, 30));
        list->SetWindowName("DlgTarget_List");
        for (const wchar_t* row : {L"青云", L"落霞", L"流云"}) list->InsertItem(row, 0);

        // A second dialog over the first one's right half.
        over = new CHUDDialog(nullptr, 34, HUD_RECT(200, 100, 200, 100));
        over->SetWindowName("DlgOver");
        world->AddDialog(over);

        auto* other = new CHUDDialog(nullptr, 40, HUD_RECT(0, 0, 50, 50));
        other->SetWindowName("DlgLoginOnly");
        login->AddDialog(other);
    }

    std::string Ask(const std::string& question, bool answered = true) {
        std::string answer;
        EXPECT_EQ(HudStateQuery::Answer(question, answer), answered) << question << " -> " << answer;
        return answer;
    }

    CHUDDesktop* world = nullptr;
    CHUDDesktop* login = nullptr;
    CHUDDialog* target = nullptr;
    CHUDDialog* over = nullptr;
    CHUDLabel* name = nullptr;
    CHUDCheckBox* sound = nullptr;
    CHUDList* list = nullptr;
};

TEST_F(HudStateQueryTest, PathsTakeIdsAndNamesAtAnyDepthUnderTheStepBefore) {
    EXPECT_EQ(Ask("text DlgTarget.2"), "铁甲虫");
    EXPECT_EQ(Ask("text DlgTarget.DlgTarget_Lable_Name"), "铁甲虫");
    EXPECT_EQ(Ask("text DlgTarget.11.2"), "铁甲虫");
    EXPECT_EQ(Ask("text DlgTarget.DlgTarget_Level.DlgTarget_Lable_Name"), "铁甲虫");
    EXPECT_EQ(Ask("text DlgNone.2", false), "no dialog DlgNone");
    EXPECT_EQ(Ask("text DlgTarget.9", false), "no widget 9 in DlgTarget");
    EXPECT_EQ(Ask("text DlgTarget.11.7", false), "no widget 7 in DlgTarget.11");
    EXPECT_NE(Ask("text DlgTarget.6", false).find("has no text"), std::string::npos);
    EXPECT_NE(Ask("glow DlgTarget", false).find("unknown question"), std::string::npos);
}

TEST_F(HudStateQueryTest, ShownNeedsTheWholeChainVisibleOnTheActiveScreen) {
    EXPECT_EQ(Ask("shown DlgTarget.2"), "1");
    EXPECT_EQ(Ask("shown DlgLoginOnly"), "0"); // its screen is not the active one
    name->GetParent()->Show(0);
    EXPECT_EQ(Ask("shown DlgTarget.2"), "0");
    EXPECT_EQ(Ask("shown DlgTarget"), "1");
    target->Show(0);
    EXPECT_EQ(Ask("shown DlgTarget"), "0");
}

TEST_F(HudStateQueryTest, AllTextGathersTheVisibleTextsBelow) {
    EXPECT_NE(Ask("alltext DlgTarget").find("铁甲虫"), std::string::npos);
    EXPECT_NE(Ask("alltext DlgTarget").find("落霞"), std::string::npos); // a list's rows
    name->Show(0);
    EXPECT_EQ(Ask("alltext DlgTarget").find("铁甲虫"), std::string::npos);
}

TEST_F(HudStateQueryTest, ScreenListsTheShownWindowsOfTheActiveScreenWithTheirTexts) {
    // The list's rows come in the order the list keeps them; the login screen's dialog is not on the active one.
    const std::string both = Ask("screen");
    EXPECT_EQ(both.find("DlgLoginOnly"), std::string::npos) << both;
    EXPECT_EQ(both.find("DlgTarget\t铁甲虫 | "), 0u) << both;
    EXPECT_NE(both.find(" | 落霞"), std::string::npos) << both;
    EXPECT_NE(both.find("\nDlgOver\t\n"), std::string::npos) << both;
    target->Show(0);
    EXPECT_EQ(Ask("screen"), "DlgOver\t\n");
    EXPECT_EQ(Ask("screen now", false), "screen takes no words");
}

// Every shown widget of the active screen, a line each with what it shows, under a digest of them all: two
// answers tell apart what the sweeps compare.
TEST_F(HudStateQueryTest, WidgetsListEveryShownWidgetWithWhatItShows) {
    struct Widgets {
        std::string head;
        std::vector<std::string> lines;
    };
    const auto widgets = [this](const std::string& from = "0") {
        std::istringstream answer(Ask("widgets " + from));
        Widgets w;
        std::getline(answer, w.head);
        for (std::string line; std::getline(answer, line);) w.lines.push_back(line);
        return w;
    };
    const auto line = [](const Widgets& w, const std::string& path) {
        for (const std::string& l : w.lines)
            if (l.rfind(path + "\t", 0) == 0) return l.substr(path.size() + 1);
        return std::string("(none)");
    };
    const Widgets first = widgets();
    ASSERT_EQ(first.head.size(), std::to_string(first.lines.size()).size() + 17) << first.head;
    EXPECT_EQ(line(first, "DlgTarget.DlgTarget_Level.DlgTarget_Lable_Name"), "105,105,100,20 text=铁甲虫");
    EXPECT_EQ(line(first, "DlgTarget.DlgTarget_Chk"), "105,170,20,20");
    EXPECT_NE(line(first, "DlgTarget.DlgTarget_List").find("selected=-1 rows=青云|"), std::string::npos);
    EXPECT_EQ(line(first, "DlgOver"), "200,100,200,100");
    EXPECT_EQ(line(first, "DlgLoginOnly"), "(none)"); // its screen is not the active one
    // Past the lines asked for: the head alone, the same digest.
    EXPECT_EQ(widgets("99").head, first.head);
    EXPECT_EQ(widgets("99").lines.size(), 0u);
    EXPECT_EQ(widgets("1").lines.size(), first.lines.size() - 1);

    sound->SetCheck(1);
    sound->Enable(0);
    const Widgets checked = widgets();
    EXPECT_NE(checked.head, first.head);
    EXPECT_EQ(line(checked, "DlgTarget.DlgTarget_Chk"), "105,170,20,20 off checked");
    name->GetParent()->Show(0);
    const Widgets hidden = widgets();
    EXPECT_EQ(line(hidden, "DlgTarget.DlgTarget_Level.DlgTarget_Lable_Name"), "(none)");
    EXPECT_EQ(hidden.lines.size(), first.lines.size() - 2);
    EXPECT_EQ(Ask("widgets", false), "widgets needs FROM");
}

// The message bus's ids with a handler, ascending.
struct QuietSubscriber {
    int OnMessage(std::uint32_t, engine::MessageReader*) { return 1; }
};

TEST_F(HudStateQueryTest, SubscriptionsNameTheIdsTheBusHasAHandlerFor) {
    QuietSubscriber subscriber;
    for (std::uint32_t id : {4000000002u, 4000000001u})
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(&subscriber, &QuietSubscriber::OnMessage));
    std::istringstream answer(Ask("subscriptions"));
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id; answer >> id;) ids.push_back(id);
    ASSERT_GE(ids.size(), 2u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(std::vector<std::uint32_t>(ids.end() - 2, ids.end()), (std::vector<std::uint32_t>{4000000001u, 4000000002u}));
    EXPECT_EQ(Ask("subscriptions now", false), "subscriptions takes no words");
    for (std::uint32_t id : {4000000001u, 4000000002u}) DataLayer_Instance().Unsubscribe(id, &subscriber);
    EXPECT_EQ(Ask("subscriptions").find("4000000001"), std::string::npos);
}

TEST_F(HudStateQueryTest, CheckedEnabledAndSelectedRows) {
    EXPECT_EQ(Ask("checked DlgTarget.5"), "0");
    sound->SetCheck(1);
    EXPECT_EQ(Ask("checked DlgTarget.5"), "1");
    EXPECT_NE(Ask("checked DlgTarget.2", false).find("cannot be checked"), std::string::npos);
    EXPECT_EQ(Ask("enabled DlgTarget.5"), "1");
    target->Enable(0);
    EXPECT_EQ(Ask("enabled DlgTarget.5"), "0");
    EXPECT_EQ(Ask("selected DlgTarget.6"), "-1");
    list->SelectItemAt(2);
    EXPECT_EQ(Ask("selected DlgTarget.6"), "2");
    EXPECT_NE(Ask("selected DlgTarget.2", false).find("has no rows"), std::string::npos);
}

// Widgets made at run time carry no layout name or id of their own: "#N" names a child by its place, "#R,C"
// the widget in a list view's cell.
TEST_F(HudStateQueryTest, PlacesNameWidgetsMadeAtRunTime) {
    auto* tree = new CHUDPanel(target, 20, HUD_RECT(0, 0, 100, 40));
    tree->SetWindowName("DlgTarget_Tree");
    for (const wchar_t* caption : {L"聚义厅", L"铁匠铺", L"药铺"})
        (new CHUDLabel(tree, -1, HUD_RECT(0, 0, 40, 10)))->SetCaption(caption);
    auto* view = new CHUDListView(target, 21, HUD_RECT(0, 0, 200, 80));
    view->SetWindowName("DlgTarget_View");
    view->SetColumnCount(2);
    view->SetColumnInfo(0, 100, L"名字", L"");
    view->SetColumnInfo(1, 60, L"等级", L"");
    for (int row = 0; row < 2; ++row) {
        view->InsertRow(row, 0, CHUDListView::AddCellLabel(view, 0, row ? L"唐钰" : L"林月如", 8), 0, row);
        view->InsertRow(row, 1, CHUDListView::AddCellLabel(view, 1, row ? L"41" : L"38", 8), 0, row);
    }
    EXPECT_EQ(Ask("text DlgTarget.DlgTarget_Tree.#1"), "铁匠铺");
    EXPECT_EQ(Ask("text DlgTarget.20.#2"), "药铺");
    EXPECT_EQ(Ask("text DlgTarget.DlgTarget_View.#1,0"), "唐钰");
    EXPECT_EQ(Ask("text DlgTarget.DlgTarget_View.#0,1"), "38");
    EXPECT_EQ(Ask("text DlgTarget.DlgTarget_Tree.#3", false), "no child 3 in DlgTarget.DlgTarget_Tree (it holds 3)");
    EXPECT_EQ(Ask("text DlgTarget.2.#0", false), "no child 0 in DlgTarget.2 (it holds 0)");
    EXPECT_EQ(Ask("text DlgTarget.21.#2,0", false), "no row 2 column 0 in DlgTarget.21 (2 rows, 2 columns)");
    EXPECT_EQ(Ask("text DlgTarget.21.#0,2", false), "no row 0 column 2 in DlgTarget.21 (2 rows, 2 columns)");
    EXPECT_NE(Ask("text DlgTarget.20.#0,0", false).find("is no list view"), std::string::npos);
}

// A tree view's items are named by their place in the tree as it shows them, not by the order its window
// holds their controls: "#N" the N-th top item, "#N/M" that item's M-th child.
TEST_F(HudStateQueryTest, TreePlacesFollowTheTreeNotTheWindow) {
    auto* tree = new CHUDTreeView(target, 24, HUD_RECT(0, 0, 200, 90));
    tree->SetWindowName("DlgTarget_Trev");
    const auto label = [tree](const wchar_t* caption) {
        auto* made = new CHUDLabel(tree->GetTreeWindow(), -1, HUD_RECT(0, 0, 100, 12));
        made->SetCaption(caption);
        return made;
    };
    CHUDTreeViewItem* escort = tree->InsertItem(label(L"限时护送"), 0);
    tree->InsertChildItem(escort, label(L"采集灵芝(2/5)"), 0);
    tree->InsertChildItem(escort, label(L"护送商队"), 0); // before the herbs
    CHUDTreeViewItem* foxes = tree->InsertItem(label(L"斩妖除魔"), 0); // before the escort
    tree->InsertChildItem(foxes, nullptr, 0);
    EXPECT_EQ(Ask("text DlgTarget.DlgTarget_Trev.#0"), "斩妖除魔");
    EXPECT_EQ(Ask("text DlgTarget.24.#1"), "限时护送");
    EXPECT_EQ(Ask("text DlgTarget.24.#1/0"), "护送商队");
    EXPECT_EQ(Ask("text DlgTarget.24.#1/1"), "采集灵芝(2/5)");
    EXPECT_EQ(Ask("text DlgTarget.24.#2", false), "no item 2 in DlgTarget.24 (2 there)");
    EXPECT_EQ(Ask("text DlgTarget.24.#1/2", false), "no item 2 under item 1 in DlgTarget.24 (2 there)");
    EXPECT_EQ(Ask("text DlgTarget.24.#1/0/0", false), "no item 0 under item 1/0 in DlgTarget.24 (0 there)");
    EXPECT_EQ(Ask("text DlgTarget.24.#0/0", false), "item 0/0 of DlgTarget.24 holds no widget");
    EXPECT_NE(Ask("text DlgTarget.2.#0/0", false).find("is no tree view"), std::string::npos);
    EXPECT_NE(Ask("text DlgTarget.24.#0,0", false).find("is no list view"), std::string::npos);
}

// A tree's selection is told by the selected item's place, as the tree shows it.
TEST_F(HudStateQueryTest, TreeSelectionIsTheSelectedItemsPlace) {
    auto* tree = new CHUDTreeView(target, 24, HUD_RECT(0, 0, 200, 90));
    const auto label = [tree] { return new CHUDLabel(tree->GetTreeWindow(), -1, HUD_RECT(0, 0, 100, 12)); };
    CHUDTreeViewItem* first = tree->InsertItem(label(), 0);
    CHUDTreeViewItem* second = tree->InsertItem(label(), 1);
    tree->InsertChildItem(second, label(), 0);
    CHUDTreeViewItem* deep = tree->InsertChildItem(second, label(), 1);
    tree->InsertChildItem(first, label(), 0);
    EXPECT_EQ(Ask("selected DlgTarget.24"), "-1");
    ASSERT_TRUE(tree->SelectItem(deep));
    EXPECT_EQ(Ask("selected DlgTarget.24"), "#1/1");
    ASSERT_TRUE(tree->SelectItem(first));
    EXPECT_EQ(Ask("selected DlgTarget.24"), "#0");
}

// What a slot holds, by kind and id; an empty slot answers nothing.
TEST_F(HudStateQueryTest, SlotObjectsAnswerTheirKindAndId) {
    auto* slot = new HUDSlot(target, 26, HUD_RECT(0, 0, 32, 32));
    EXPECT_EQ(Ask("slotobject DlgTarget.26"), "");
    auto* spell = new SpellSlotObject;
    spell->InitKind(SlotObject::kSpell);
    spell->SetSpell(1203, 2, SpellSlotObject::kLearned);
    slot->SetObject(spell);
    EXPECT_EQ(Ask("slotobject DlgTarget.26"), "spell 1203");
    auto* item = new ItemSlotObject;
    item->InitKind(SlotObject::kItem);
    item->SetTemplateId(30012);
    slot->SetObject(item);
    EXPECT_EQ(Ask("slotobject DlgTarget.26"), "item 30012");
    // A reward names its item, and 0 when it gives no item.
    RewardRecord record;
    record.rewardKind = 1;
    record.itemTemplateId = 40001;
    auto* reward = new RewardSlotObject;
    reward->InitKind(SlotObject::kReward);
    reward->Init(RewardSlotObject::kReward);
    reward->SetReward(&record);
    slot->SetObject(reward);
    EXPECT_EQ(Ask("slotobject DlgTarget.26"), "reward 40001");
    record.rewardKind = 2;
    EXPECT_EQ(Ask("slotobject DlgTarget.26"), "reward 0");
    slot->SetObject(nullptr);
    EXPECT_EQ(Ask("slotobject DlgTarget.26"), "");
    EXPECT_NE(Ask("slotobject DlgTarget.2", false).find("is no slot"), std::string::npos);
}

// A popup menu's item draws its text beside its icon, not as a caption: the item reads that text.
TEST_F(HudStateQueryTest, AMenuItemReadsTheTextItDraws) {
    auto* menu = new MenuBase;
    menu->SetWindowName("DlgMenu_Test");
    world->AddDialog(menu);
    menu->AddItem(L"传送", 9);
    menu->AddItem(L"功能NPC", 3);
    EXPECT_EQ(Ask("text DlgMenu_Test.9"), "传送");
    EXPECT_EQ(Ask("text DlgMenu_Test.3"), "功能NPC");
}

// A slot is checked while its object shows its mark, as the chosen one of a talk's optional awards does.
TEST_F(HudStateQueryTest, ASlotIsCheckedWhileItsObjectShowsItsMark) {
    auto* slot = new HUDSlot(target, 26, HUD_RECT(0, 0, 32, 32));
    EXPECT_EQ(Ask("checked DlgTarget.26"), "0");
    auto* item = new ItemSlotObject;
    item->InitKind(SlotObject::kItem);
    item->SetEffectSprite("HUD\\Sprite\\Choose.spr");
    slot->SetObject(item);
    ASSERT_TRUE(item->GetEffectSprite());
    item->GetEffectSprite()->Show(0);
    EXPECT_EQ(Ask("checked DlgTarget.26"), "0");
    item->GetEffectSprite()->Show(1);
    EXPECT_EQ(Ask("checked DlgTarget.26"), "1");
}

// The text colour is the colour style's first block, normal or, under a disabled parent, disabled.
TEST_F(HudStateQueryTest, ColourIsTheStylesColourForTheDrawnState) {
    CHUDColorStyle style;
    for (std::uint32_t& colour : style.colors[0]) colour = 0xFF40E060;
    style.colors[0][kHUDStateDisable] = 0xFF808080;
    EXPECT_NE(Ask("colour DlgTarget.2", false).find("has no colour style"), std::string::npos);
    name->SetColorStyle(&style);
    EXPECT_EQ(Ask("colour DlgTarget.2"), "40E060");
    target->Enable(0);
    EXPECT_EQ(Ask("colour DlgTarget.2"), "808080");
    target->Enable(1);
    name->SetColorStyle(nullptr);
}

// A button in a rich text is drawn by the text, not a widget of it: the text reads its caption while it shows.
TEST_F(HudStateQueryTest, RichTextReadsItsButtonsWhileTheyShow) {
    auto* document = new RichDocument(target, 25, HUD_RECT(0, 0, 200, 20));
    std::string radio, name;
    RichMarkup_RadioBtn(radio, 0, 1, 0, 0, 16, 16, std::string(), std::string());
    RichMarkup_String(name, 0, "护送商队", 0xFFFFFFFF, 10000);
    ASSERT_EQ(document->AppendMarkup("<Content><Paragraph>" + radio + name + "</Paragraph></Content>"), 1);
    RichRadioButtonElement* button = nullptr;
    for (RichParagraph* paragraph : document->GetParagraphs())
        for (RichElement* element : paragraph->GetElements())
            if (element->GetTypeId() == RichElement::kRadioButton)
                button = static_cast<RichRadioButtonElement*>(element);
    ASSERT_TRUE(button && button->GetButton());
    button->SetCaption(L"参加");
    EXPECT_EQ(Ask("text DlgTarget.25"), "参加护送商队");
    button->GetButton()->Show(0);
    EXPECT_EQ(Ask("text DlgTarget.25"), "护送商队");
}

// A picture that tells a state by its style answers the style's id, a widget without one 0.
TEST_F(HudStateQueryTest, BackgroundIsTheStylesId) {
    CHUDBGStyle coin;
    coin.id = 2183;
    auto* picture = new CHUDPicture(target, 29, HUD_RECT(0, 0, 16, 16));
    EXPECT_EQ(Ask("background DlgTarget.29"), "0");
    picture->SetBGStyle(&coin);
    EXPECT_EQ(Ask("background DlgTarget.29"), "2183");
    picture->SetBGStyle(nullptr);
    EXPECT_EQ(Ask("background DlgTarget.99", false), "no widget 99 in DlgTarget");
}

// A shown widget tells where it stands on the screen and the screen's size; a hidden one that it is hidden.
TEST_F(HudStateQueryTest, RectIsWhereAShownWidgetStands) {
    const HUD_SIZE& screen = CHUDManager_Instance().GetScreenSize();
    const std::string size = " " + std::to_string(screen.width) + " " + std::to_string(screen.height);
    EXPECT_EQ(Ask("rect DlgTarget"), "100 100 200 100" + size);
    EXPECT_EQ(Ask("rect DlgTarget.5"), "105 170 20 20" + size);
    target->Show(0);
    EXPECT_EQ(Ask("rect DlgTarget"), "hidden");
    target->Show(1);
}

// A widget's sprite answers its file while it shows, "none" before it is set and once it is hidden.
TEST_F(HudStateQueryTest, SpriteIsTheShownSpritesFile) {
    auto* frame = new CHUDPicture(target, 30, HUD_RECT(0, 0, 16, 16));
    EXPECT_EQ(Ask("sprite DlgTarget.30"), "none");
    ASSERT_EQ(frame->SetSprite("hud\\Sprite\\GuideSpr\\mingmen00.spr"), 1);
    frame->ShowSprite(0);
    EXPECT_EQ(Ask("sprite DlgTarget.30"), "none");
    frame->ShowSprite(1);
    EXPECT_EQ(Ask("sprite DlgTarget.30"), "hud\\Sprite\\GuideSpr\\mingmen00.spr");
}

// A rich text tells the colours it draws a text of it in, a run over two colours both; its item icons are
// named by their place among the icons.
TEST_F(HudStateQueryTest, RichTextTellsTheColoursOfATextAndNamesItsIcons) {
    auto* document = new RichDocument(target, 27, HUD_RECT(0, 0, 200, 60));
    std::string title, silver, first, second;
    RichMarkup_String(title, 0, "春节活动奖励", 0xFFFFD040, 10000);
    RichMarkup_String(silver, 0, "银币：5两", 0xFFFFFFFF, 10000);
    RichMarkup_Icon(first, 0, 1, 2, 30001, 1);
    RichMarkup_Icon(second, 0, 2, 2, 21101, 1);
    ASSERT_EQ(document->AppendMarkup("<Content><Paragraph>" + title + "</Paragraph><Paragraph>" + silver + first +
                                     second + "</Paragraph></Content>"),
              1);
    EXPECT_EQ(Ask("colour DlgTarget.27 活动"), "FFD040");
    EXPECT_EQ(Ask("colour DlgTarget.27 奖励\n银币"), "FFD040 none FFFFFF"); // the paragraphs' break has none
    EXPECT_EQ(Ask("colour DlgTarget.27 元宵", false), "DlgTarget.27 holds no \"元宵\"");
    EXPECT_NE(Ask("colour DlgTarget.2 铁甲", false).find("is no rich text"), std::string::npos);

    std::vector<RichIconElement*> icons;
    for (RichParagraph* paragraph : document->GetParagraphs())
        for (RichElement* element : paragraph->GetElements())
            if (element->GetTypeId() == RichElement::kIcon) icons.push_back(static_cast<RichIconElement*>(element));
    ASSERT_EQ(icons.size(), 2u);
    auto* item = new ItemSlotObject;
    item->InitKind(SlotObject::kItem);
    item->SetTemplateId(21101);
    icons[1]->GetSlot()->SetObject(item);
    EXPECT_EQ(Ask("slotobject DlgTarget.27.icon#1"), "item 21101");
    EXPECT_EQ(Ask("slotobject DlgTarget.27.icon#2", false), "no icon 2 in DlgTarget.27 (it holds 2)");
    EXPECT_NE(Ask("slotobject DlgTarget.2.icon#0", false).find("is no rich text"), std::string::npos);
}

// Dialogs of one name are told apart by their place on the screen, the topmost first; a mission timer reads
// the countdown it draws.
TEST_F(HudStateQueryTest, NamesakeDialogsAreCountedFromTheTopAndTimersReadTheirCountdown) {
    HUDRichLabelTimer older, newer;
    older.Init(nullptr, 600, nullptr, L"[15]限时护送%s", std::wstring());
    newer.Init(nullptr, 300, nullptr, L"[18]紧急军情%s", std::wstring());
    DlgMissionTimer* timers[3] = {};
    for (int i = 0; i < 3; ++i) {
        timers[i] = new DlgMissionTimer;
        timers[i]->SetWindowName("DlgMissionTimer");
        world->AddDialog(timers[i]);
    }
    timers[0]->SetPos(HUD_POSITION(400, 60)); // made first, shown lower
    timers[0]->SetTimer(&older, 7004);
    timers[1]->SetPos(HUD_POSITION(400, 30));
    timers[1]->SetTimer(&newer, 7005);
    timers[2]->SetPos(HUD_POSITION(400, 0));
    timers[2]->Show(0); // a hidden namesake is not counted
    EXPECT_EQ(Ask("text DlgMissionTimer@0").rfind("[18]紧急军情", 0), 0u);
    EXPECT_EQ(Ask("text DlgMissionTimer@1").rfind("[15]限时护送", 0), 0u);
    EXPECT_EQ(Ask("text DlgMissionTimer@2", false), "no shown dialog 2 of DlgMissionTimer (2 shown)");
    timers[1]->SetTimer(nullptr, 0);
    EXPECT_EQ(Ask("text DlgMissionTimer@0"), "");
    timers[0]->SetTimer(nullptr, 0);
}

TEST_F(HudStateQueryTest, GaugesAnswerTheirFillOrCursorAndRange) {
    auto* bar = new CHUDProgressBar(target, 22, HUD_RECT(0, 80, 100, 10));
    bar->SetProgressRange(0, 3000);
    bar->SetProgress(1995);
    auto* ring = new CHUDCircularBar(target, 23, HUD_RECT(0, 0, 48, 48));
    ring->SetRange(100, 1100, 1);
    ring->SetProgress(434);
    EXPECT_EQ(Ask("gauge DlgTarget.22"), "1995 0 3000");
    EXPECT_EQ(Ask("gauge DlgTarget.23"), "434 100 1100");
    EXPECT_NE(Ask("gauge DlgTarget.2", false).find("is no gauge"), std::string::npos);
    // A slider's value is its cursor, apart from the fill.
    EXPECT_NE(Ask("slider DlgTarget.22", false).find("shows no cursor"), std::string::npos);
    bar->SetCursorRange(0, 100);
    bar->SetCursorProgess(80);
    bar->ShowCursor(1);
    EXPECT_EQ(Ask("slider DlgTarget.22"), "80 0 100");
    EXPECT_EQ(Ask("gauge DlgTarget.22"), "1995 0 3000");
}

// A button drawn in a rich text is named by its place among the text's buttons; of widgets made twice from one
// layout, "NAME@N" names the N-th.
TEST_F(HudStateQueryTest, TextButtonsAndNamesakeWidgetsAreNamedByTheirPlace) {
    auto* document = new RichDocument(target, 25, HUD_RECT(0, 0, 200, 20));
    std::string first, second, name;
    RichMarkup_RadioBtn(first, 0, 1, 0, 0, 16, 16, std::string(), std::string());
    RichMarkup_RadioBtn(second, 0, 2, 0, 0, 16, 16, std::string(), std::string());
    RichMarkup_String(name, 0, "拜见铁匠", 0xFFFFFFFF, 10000);
    ASSERT_EQ(document->AppendMarkup("<Content><Paragraph>" + first + name + "</Paragraph><Paragraph>" + second +
                                     "</Paragraph></Content>"),
              1);
    std::vector<CHUDRadioButton*> buttons;
    for (RichParagraph* paragraph : document->GetParagraphs())
        for (RichElement* element : paragraph->GetElements())
            if (element->GetTypeId() == RichElement::kRadioButton)
                buttons.push_back(static_cast<RichRadioButtonElement*>(element)->GetButton());
    ASSERT_EQ(buttons.size(), 2u);
    buttons[1]->SetCheck(1);
    EXPECT_EQ(Ask("checked DlgTarget.25.radio#0"), "0");
    EXPECT_EQ(Ask("checked DlgTarget.25.radio#1"), "1");
    EXPECT_EQ(Ask("checked DlgTarget.25.radio#2", false), "no button 2 in DlgTarget.25 (it holds 2)");
    EXPECT_NE(Ask("checked DlgTarget.2.radio#0", false).find("is no rich text"), std::string::npos);

    // Two areas of one layout: the left made first, then the right, each with its title.
    for (const wchar_t* title : {L"药品", L"装备"}) {
        auto* area = new CHUDPanel(target, -1, HUD_RECT(0, 0, 80, 80)); // made at run time: no id
        area->SetWindowName("DlgTarget_Piece");
        auto* label = new CHUDLabel(area, 2, HUD_RECT(0, 0, 80, 12));
        label->SetWindowName("DlgTarget_Piece_LblTitle");
        label->SetCaption(title);
    }
    EXPECT_EQ(Ask("text DlgTarget.DlgTarget_Piece.DlgTarget_Piece_LblTitle"), "药品");
    EXPECT_EQ(Ask("text DlgTarget.DlgTarget_Piece@0.DlgTarget_Piece_LblTitle"), "药品");
    EXPECT_EQ(Ask("text DlgTarget.DlgTarget_Piece@1.DlgTarget_Piece_LblTitle"), "装备");
    EXPECT_EQ(Ask("text DlgTarget.DlgTarget_Piece_LblTitle@1"), "装备"); // found below each area in turn
    EXPECT_EQ(Ask("text DlgTarget.DlgTarget_Piece@2.DlgTarget_Piece_LblTitle", false),
              "no widget 2 of DlgTarget_Piece in DlgTarget (2 there)");
}

// A slot reads its label while it is drawn; a roller reads the lines it draws, and tells the colour of a line.
TEST_F(HudStateQueryTest, SlotLabelsAndRollerLinesReadAsTheyAreDrawn) {
    auto* slot = new HUDSlot(target, 26, HUD_RECT(0, 0, 32, 32));
    EXPECT_EQ(Ask("text DlgTarget.26"), "");
    slot->SetLabel(L"2/3", 10000, 0xFFFFFFFF);
    EXPECT_EQ(Ask("text DlgTarget.26"), "2/3");
    slot->SetLabelOnlyWithObject(1); // and the slot holds nothing
    EXPECT_EQ(Ask("text DlgTarget.26"), "");

    auto* roller = new CHUDRoller(target, 28, HUD_RECT(0, 0, 200, 60));
    roller->SetMaxMessage(3);
    roller->AddMessage(L"你获得了 [回春丹] x 3", 0xFFFFFFFF);
    roller->AddMessage(L"城主争夺战将于 20:00 开始", 0xFF00FFFF);
    EXPECT_EQ(Ask("text DlgTarget.28"), "你获得了 [回春丹] x 3\n城主争夺战将于 20:00 开始");
    EXPECT_NE(Ask("alltext DlgTarget").find("城主争夺战"), std::string::npos);
    EXPECT_EQ(Ask("colour DlgTarget.28 城主争夺战"), "00FFFF");
    EXPECT_EQ(Ask("colour DlgTarget.28 回春丹"), "FFFFFF");
    EXPECT_EQ(Ask("colour DlgTarget.28 宝箱", false), "DlgTarget.28 holds no \"宝箱\"");
    roller->SetFixedMessage(L"自动寻路中……", 0xFFFFD040); // drawn alone while set
    EXPECT_EQ(Ask("text DlgTarget.28"), "自动寻路中……");
    EXPECT_EQ(Ask("colour DlgTarget.28 寻路"), "FFD040");
    EXPECT_EQ(Ask("colour DlgTarget.28 回春丹", false), "DlgTarget.28 holds no \"回春丹\"");
}

// The tooltip under the pointer is the one the hovered widget draws, with its place and text.
TEST_F(HudStateQueryTest, TheTooltipIsTheHoveredWidgetsWhileItShows) {
    EXPECT_EQ(Ask("tooltip"), "");
    ASSERT_EQ(name->SetTips(L"体力：64/120"), 1);
    EXPECT_EQ(Ask("tooltip"), ""); // not hovered
    CHUDMouseMsg msg;
    name->OnMouseEnter(msg);
    ASSERT_TRUE(name->IsHovered());
    ASSERT_TRUE(name->GetTipsText()->ShowAt(HUD_POSITION(120, 110)));
    const std::string answer = Ask("tooltip");
    EXPECT_NE(answer.find("\n体力：64/120"), std::string::npos) << answer;
    const HUD_POSITION at = name->GetTipsText()->GetPos();
    EXPECT_EQ(answer.rfind(std::to_string(at.x) + " " + std::to_string(at.y) + " ", 0), 0u) << answer;
    name->EnableTips(0);
    EXPECT_EQ(Ask("tooltip"), "");
    name->EnableTips(1);
    target->Show(0);
    EXPECT_EQ(Ask("tooltip"), "");
    EXPECT_EQ(Ask("tooltip now", false), "tooltip takes no words");
}

// The picture flying from a closing dialog is found by the dialog it left, while it flies.
TEST_F(HudStateQueryTest, AFlyingPictureIsFoundByItsDialog) {
    EXPECT_EQ(Ask("fly DlgTarget"), "hidden");
    auto* fly = new ShrinkToCtrlPanel;
    world->AddOverlay(fly);
    fly->SetSource(name); // a widget of the dialog: the dialog counts
    fly->SetPos(HUD_POSITION(300, 200));
    fly->SetSize(HUD_SIZE(120, 80));
    fly->Show(1);
    EXPECT_EQ(Ask("fly DlgTarget"), "300 200 120 80");
    EXPECT_EQ(Ask("fly DlgOver"), "hidden");
    fly->Show(0);
    EXPECT_EQ(Ask("fly DlgTarget"), "hidden");
    EXPECT_EQ(Ask("fly", false), "fly needs a dialog's name");
}

// A map tells its signs, its path's dots and end and its numbered points, where they are drawn inside it.
TEST_F(HudStateQueryTest, AMapTellsTheMarksItDrawsInsideItself) {
    auto* map = new HUDMap(target, 41, HUD_RECT(0, 0, 100, 100));
    map->SetWindowName("DlgTarget_Map");
    EXPECT_EQ(Ask("mapmarks DlgTarget.DlgTarget_Map"), "");
    MapSign* self = map->AddSign(HUD_POSITION(5, 5), 1);
    ASSERT_TRUE(self && self->picture);
    map->AddSign(HUD_POSITION(500, 500), 1); // outside the map
    map->SetPath({HUD_POSITION(0, 0), HUD_POSITION(60, 0)});
    auto* point = new CHUDCheckBox(map, -1, HUD_RECT(40, 40, 10, 10));
    point->SetCaption(L"1");
    const HUD_RECT r = self->picture->GetScreenRect();
    const std::string arrow = "sign:1 " + std::to_string(r.pos.x + r.size.width / 2) + " " +
                              std::to_string(r.pos.y + r.size.height / 2) + "\n";
    std::string marks = Ask("mapmarks DlgTarget.41");
    EXPECT_EQ(marks.find(arrow), 0u) << marks;
    EXPECT_EQ(marks.find("sign:1", arrow.size()), std::string::npos) << marks;
    std::size_t dots = 0;
    for (std::size_t at = marks.find("dot "); at != std::string::npos; at = marks.find("dot ", at + 1)) ++dots;
    EXPECT_EQ(dots, map->GetDots().size() - 1) << marks;
    EXPECT_NE(marks.find("end "), std::string::npos) << marks;
    EXPECT_NE(marks.find("point:1 145 145\n"), std::string::npos) << marks;
    point->SetCheck(1);
    EXPECT_NE(Ask("mapmarks DlgTarget.41").find("point:1:checked 145 145\n"), std::string::npos);
    target->Show(0);
    EXPECT_EQ(Ask("mapmarks DlgTarget.41"), "");
    EXPECT_NE(Ask("mapmarks DlgOver", false).find("is no map"), std::string::npos);
}

// A slot's sweep (a wait's clock, a cool-down) tells how far through its pass it is, until it ends.
TEST_F(HudStateQueryTest, ASweepTellsItsPlayedTimeUntilItEnds) {
    // The HUD's time stands still, so that what the sweep tells is its offset alone.
    const CHUDEngineHooks running = CHUDManager_Instance().GetEngineHooks();
    CHUDEngineHooks still = running;
    still.engineTime = [] { return 100.0f; };
    CHUDManager_Instance().SetEngineHooks(still);
    struct Restore {
        const CHUDEngineHooks& hooks;
        ~Restore() { CHUDManager_Instance().SetEngineHooks(hooks); }
    } restore{running};
    auto* slot = new HUDSlot(target, 26, HUD_RECT(0, 0, 32, 32));
    EXPECT_EQ(Ask("sweep DlgTarget.26"), "none");
    auto* item = new ItemSlotObject;
    item->InitKind(SlotObject::kItem);
    item->SetOverlaySprite("HUD\\Sprite\\Clock.spr");
    slot->SetObject(item);
    CHUDSprite* clock = item->GetOverlaySprite();
    ASSERT_TRUE(clock);
    clock->SetLoop(0);
    clock->SetPlayTime(600);
    clock->SetTimeOffset(450);
    clock->ResetTime();
    clock->Show(1);
    EXPECT_EQ(Ask("sweep DlgTarget.26"), "450000 600000");
    clock->SetTimeOffset(601); // past its end: no longer drawn
    EXPECT_EQ(Ask("sweep DlgTarget.26"), "none");
    clock->SetTimeOffset(450);
    clock->Show(0);
    EXPECT_EQ(Ask("sweep DlgTarget.26"), "none");
    EXPECT_NE(Ask("sweep DlgTarget.2", false).find("is no slot"), std::string::npos);
}

TEST_F(HudStateQueryTest, TopNamesTheDialogThatTakesTheMouseThere) {
    EXPECT_EQ(Ask("top 150 150"), "DlgTarget");
    EXPECT_EQ(Ask("top 250 150"), "DlgOver");
    EXPECT_EQ(Ask("top 900 700"), "");
    over->Show(0);
    EXPECT_EQ(Ask("top 250 150"), "DlgTarget");
    EXPECT_EQ(Ask("top 1 x", false), "top needs X Y");
}

} // namespace
