// Side windows of configured world-screen dialogs: placed at the dialog's left edge, one per name,
// hidden with their dialog, chosen by the first configured visible child, following drags.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "GuiInterfaces/mall/DlgDirectMall.h"
#include "common/HudFixture.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "GuiInterfaces/screens/SideWindowRegistry.h"
#include "GuiInterfaces/slots/HUDSlotReader.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDWidgetFactory.h"

namespace {

// The sample's layout of a dialog.
std::string SampleLayout(const char* name) {
    std::ifstream in(std::string(ZOR_SOURCE_DIR) + "/sample/client/HUD/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SideWindowTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        CopyFixture(); // the styles the layout names
        ownsRes_ = !CHUDRes_Instance().IsInitialised();
        if (ownsRes_) {
            ASSERT_TRUE(CHUDRes_Instance().LoadResFile("HUD\\HUDRes.xml"));
            ASSERT_EQ(CHUDRes_Instance().InitRes(), 1);
        }
        // The goods cells' item slots.
        static const bool kSlotReader = CHUDWidgetFactory_Instance().AddReader(new HUDSlotReader()) != 0;
        (void)kSlotReader;
        WriteFile("HUD/DlgDirectMall.xml", SampleLayout("DlgDirectMall.xml"));
        WriteFile("Data/DialogConfig.xds", R"(<xds kind="DialogConfig"><row name="DlgBag"/><row name="PageB"/>
<row name="PageA"/><row name="DlgBag"/></xds>)");
        CHUDManager_Instance().SetHUDFolder("HUD\\");
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder_.Path()));
        world_ = AddScreen(2);
        bag_ = new CHUDDialog(nullptr, 1, HUD_RECT(300, 100, 200, 150));
        bag_->SetWindowName("DlgBag");
        world_->AddDialog(bag_);
        frame_ = new CHUDDialog(nullptr, 2, HUD_RECT(500, 60, 300, 300));
        frame_->SetWindowName("DlgFrame");
        world_->AddDialog(frame_);
        pageA_ = new CHUDPanel(frame_, 10, HUD_RECT(20, 30, 100, 100));
        pageA_->SetWindowName("PageA");
        pageB_ = new CHUDPanel(frame_, 11, HUD_RECT(20, 30, 100, 100));
        pageB_->SetWindowName("PageB");
        frame_->AddChild(pageA_, 10);
        frame_->AddChild(pageB_, 11);
    }
    void TearDown() override {
        FreeDataTemplate();
        HudFixture::TearDown();
        // This fixture's styles are not for the tests that follow (the shell's start keeps loaded ones).
        if (ownsRes_) CHUDRes_Instance().TakeDown();
    }
    bool ownsRes_ = false;

    SideWindowRegistry registry_;
    CHUDDesktop* world_ = nullptr;
    CHUDDialog* bag_ = nullptr;
    CHUDDialog* frame_ = nullptr;
    CHUDPanel* pageA_ = nullptr;
    CHUDPanel* pageB_ = nullptr;
};

TEST_F(SideWindowTest, ShownDialogGetsOneSideWindowAtItsLeftThatFollowsDrags) {
    EXPECT_EQ(g_pDataTemplate->GetDialogConfigNames(), (std::vector<std::string>{"DlgBag", "PageB", "PageA"}));
    registry_.ShowFor(bag_);
    DlgDirectMall* side = registry_.Find("DlgBag");
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->GetGroupName(), "DlgBag");
    EXPECT_EQ(side->GetPos(), HUD_POSITION(300 - side->GetSize().width, 100));
    EXPECT_EQ(side->GetRequestCount(), 1);
    registry_.ShowFor(bag_);
    EXPECT_EQ(registry_.GetSideWindows().size(), 1u); // reused
    EXPECT_EQ(side->GetRequestCount(), 2);

    bag_->SetPos(10, 20); // a drag; the side window may stand left of the screen edge
    registry_.PlaceLeftOf(bag_);
    EXPECT_EQ(side->GetPos(), HUD_POSITION(10 - side->GetSize().width, 20));

    side->Show(true);
    registry_.HideFor(bag_);
    EXPECT_FALSE(side->IsVisible());

    // Hiding a configured dialog whose side window was never made makes it, hidden.
    registry_.HideFor(pageA_);
    ASSERT_NE(registry_.Find("PageA"), nullptr);
    EXPECT_FALSE(registry_.Find("PageA")->IsVisible());
    EXPECT_EQ(registry_.Find("PageA")->GetRequestCount(), 0);
}

TEST_F(SideWindowTest, PagesDecideForDialogsThatAreNotConfigured) {
    registry_.PlaceLeftOf(frame_); // nothing configured shown yet: no side window made
    EXPECT_TRUE(registry_.GetSideWindows().empty());

    // A configured page inside a dialog that is not: its side window stands left of the whole dialog.
    registry_.ShowFor(pageA_);
    DlgDirectMall* sideA = registry_.Find("PageA");
    ASSERT_NE(sideA, nullptr);
    EXPECT_EQ(sideA->GetPos(), HUD_POSITION(500 - 160, 60));

    // The dialog with both pages visible: the first configured name in data order (PageB) wins.
    registry_.ShowFor(frame_);
    DlgDirectMall* sideB = registry_.Find("PageB");
    ASSERT_NE(sideB, nullptr);
    EXPECT_EQ(sideB->GetPos(), HUD_POSITION(500 - 160, 60));
    EXPECT_EQ(registry_.FindByVisibleChild(frame_), sideB);
    frame_->SetPos(600, 80);
    registry_.PlaceLeftOf(frame_);
    EXPECT_EQ(sideB->GetPos(), HUD_POSITION(600 - 160, 80));
    EXPECT_EQ(sideA->GetPos(), HUD_POSITION(500 - 160, 60));

    pageB_->Show(false);
    EXPECT_EQ(registry_.GetOwnerKey(frame_), std::string("PageA"));
    // Hiding the dialog hides the side windows of all configured children, visible or not.
    sideA->Show(true);
    sideB->Show(true);
    registry_.HideFor(frame_);
    EXPECT_EQ(registry_.GetSideWindows().size(), 2u);
    EXPECT_FALSE(sideA->IsVisible());
    EXPECT_FALSE(sideB->IsVisible());

    CHUDDialog unnamed(nullptr, 3, HUD_RECT(0, 0, 10, 10));
    EXPECT_EQ(registry_.GetOwnerKey(&unnamed), nullptr);
}

} // namespace
