// Lists and trees on the sample client's resources, drawn in process through the host's primitives and
// textures: a scrolled list view with hover and selection highlights, an expanded tree view and tree,
// an open combo box and a page navigator, saved as "lists-trees.png".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/PictureReferences.h"
#include "common/PictureFixture.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDList.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDListWindow.h"
#include "hudlib/HUDPageNavigator.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeItem.h"
#include "hudlib/HUDTreeView.h"
#include "hudlib/HUDTreeViewItem.h"
#include "hudlib/HUDTreeViewWindow.h"
#include "hudlib/HUDWidgetFactory.h"

namespace {

namespace fs = std::filesystem;

class ListsTreesShow : public PictureFixture {
protected:
    ListsTreesShow() : PictureFixture({"hudshow", {"HUD"}, "tests/hudshow/fixture"}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PictureFixture::SetUp());
        AddWorldScreen();
    }

    template <class T>
    T* Find(const char* name) {
        auto* w = dynamic_cast<T*>(dialog->FindWindowByName(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    CHUDDialog* dialog = nullptr;
};

TEST_F(ListsTreesShow, ListViewTreesComboAndNavigator) {
    dialog = CHUDWidgetFactory_Instance().LoadDialog("DlgListsTrees.xml", nullptr);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(screen->AddDialog(dialog), 1);
    Find<CHUDLabel>("Caption")->SetCaption(L"列表与树");

    // A list view with more rows than fit, scrolled by 20 pixels; one row hovered, another selected.
    auto* ranks = Find<CHUDListView>("Ranks");
    const wchar_t* const names[] = {L"青云子",   L"白衣剑客", L"铁拳无敌", L"小桃红",   L"风清扬",   L"夜行者",
                                    L"醉里挑灯", L"一叶知秋", L"孤舟蓑笠", L"落花有意", L"流水无情", L"长河落日",
                                    L"剑胆琴心", L"月下独酌", L"风雪夜归", L"青衫烟雨"};
    const wchar_t* const schools[] = {L"青城", L"峨眉", L"少林", L"武当"};
    for (int i = 0; i < 16; ++i) {
        ranks->InsertRow(i, 0, CHUDListView::AddCellLabel(ranks, 0, names[i], 8), 0, i);
        ranks->InsertRow(i, 1, CHUDListView::AddCellLabel(ranks, 1, std::to_wstring(90 - i * 3), 8), 0, i);
        ranks->InsertRow(i, 2, CHUDListView::AddCellLabel(ranks, 2, schools[i % 4], 8), 0, i);
    }
    CHUDScrollBar* bar = ranks->GetVScrollBar();
    ASSERT_TRUE(bar && bar->IsVisible());
    // Five rows down: the bar moves in steps of 10 pixels and a row is 16 high, so 80 shows whole rows.
    ranks->ScrollTo(HUD_POSITION(0, -80));
    EXPECT_EQ(bar->GetPos(), 80);
    ranks->SetSelectedRow(ranks->GetCell(7, 0));
    const HUD_POSITION hoverAt = ranks->GetCell(9, 0)->GetControl()->GetScreenPos() + HUD_POSITION(30, 4);
    HUDOnMouseMove(hoverAt.x, hoverAt.y);
    EXPECT_EQ(ranks->GetLVWindow()->GetHoverRow(), ranks->GetCell(9, 0));
    // The captions of the first column stand clear of the hover and selection bars' left line, which runs
    // down the rows' start; the other columns' captions start at their column.
    const int rowStart = ranks->GetLVWindow()->GetScreenPos().x;
    EXPECT_EQ(ranks->GetCell(7, 0)->GetControl()->GetScreenPos().x, rowStart + 4);
    EXPECT_EQ(ranks->GetCell(7, 1)->GetControl()->GetScreenPos().x,
              rowStart + ranks->GetCell(7, 0)->GetControl()->GetSize().width);

    // A tree view of labels, expanded, with a selected child.
    auto* guide = Find<CHUDTreeView>("Guide");
    CHUDTreeViewWindow* guideWindow = guide->GetTreeWindow();
    auto label = [guideWindow](const wchar_t* text) {
        auto* l = new CHUDLabel(guideWindow, -1, HUD_RECT(0, 0, 80, 20));
        l->SetCaption(text);
        return l;
    };
    CHUDItem* quests = guide->InsertItem(label(L"任务指引"), 0);
    guide->InsertChildItem(quests, label(L"主线任务"), 0);
    CHUDItem* daily = guide->InsertChildItem(quests, label(L"日常任务"), 1);
    guide->InsertChildItem(daily, label(L"押镖"), 0);
    guide->InsertChildItem(daily, label(L"巡逻"), 1);
    CHUDItem* skills = guide->InsertItem(label(L"武学修炼"), 1);
    guide->InsertChildItem(skills, label(L"心法"), 0);
    guide->InsertItem(label(L"帮派活动"), 2);
    guide->ExpandAll();
    guide->Collapse(skills);
    EXPECT_EQ(guide->SelectItem(guide->GetChildItem(daily, 1)), 1);

    // A tree of texts, expanded, with a selected item.
    auto* places = Find<CHUDTree>("Places");
    CHUDTreeItem* north = places->InsertItem(L"北方", 0);
    places->InsertChildItem(north, L"燕京", 0);
    places->InsertChildItem(north, L"雁门关", 1);
    CHUDTreeItem* south = places->InsertItem(L"南方", 1);
    places->InsertChildItem(south, L"临安", 0);
    CHUDTreeItem* suzhou = places->InsertChildItem(south, L"苏州", 1);
    places->InsertItem(L"西域", 2);
    places->ExpandAll();
    places->SetItemColor(suzhou, 0xFFFFD070);
    EXPECT_EQ(places->SelectItem(suzhou), 1);

    // A page navigator on its seventh page of 12 (pages count from 0: the button "7" is lit).
    auto* pages = Find<CHUDPageNavigator>("Pages");
    pages->SetPageCount(12);
    pages->SetCurPage(6);

    // A combo box with its list open.
    auto* server = Find<CHUDComboBox>("Server");
    for (const wchar_t* s : {L"一区 青龙", L"二区 白虎", L"三区 朱雀", L"四区 玄武"}) server->InsertItem(s, 0);
    server->SelectItem(1);
    ASSERT_EQ(server->DropDown(), 1);
    EXPECT_TRUE(screen->IsPopup(server->GetList()));

    engine->Framebuffer().Clear(host::Rgba{28, 36, 52, 255}, true, true);
    CHUDInput_Instance().Render();
    ASSERT_TRUE(engine->SaveScreenshot("lists-trees.png"));
    EXPECT_TRUE(fs::exists(out / "lists-trees.png"));
    ExpectPicturesMatchReferences("hudshow/lists-trees", out.string(), {"lists-trees.png"});

    // The open list's texts stand clear of their column's left edge, where the selected row's frame runs:
    // no light text pixel in the first four columns of the rows.
    CHUDListWindow* rows = server->GetList()->GetListWindow();
    const HUD_POSITION rowsAt = rows->GetScreenPos();
    int touching = 0;
    for (int y = rowsAt.y; y < rowsAt.y + 4 * 14; ++y)
        for (int x = rowsAt.x; x < rowsAt.x + 4; ++x) {
            const host::Rgba p = engine->Framebuffer().Pixel(x, y);
            if (p.r > 170 && p.g > 170 && p.b > 170) ++touching;
        }
    EXPECT_EQ(touching, 0);
}

} // namespace
