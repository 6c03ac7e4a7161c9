// The dialog state keeper: a dialog's rectangle kept per character and resolution index across a
// logout and the next login.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/HudFixture.h"
#include "datalayer/GameMessageIds.h"
#include "game/screens/DialogPPIHelper.h"
#include "game/screens/UIProfiles.h"
#include "game/settings/UIStateStore.h"
#include "host/BitMessage.h"
#include "hudlib/HUDDialog.h"
#include "shell/DataLayer.h"

namespace {

class DialogStateTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The PPI setting in this profile selects the index under which rectangles are kept. The
        // global pointer is only borrowed and is put back in TearDown.
        ASSERT_TRUE(system_.Create(PathOf("SystemSetting.xml")));
        system_.SetSetting("PPI", 1);
        previousSystem_ = g_ProfileSystem;
        g_ProfileSystem = &system_;
        ASSERT_TRUE(character_.Create(PathOf("char.xml")));
        UIStateStore::Instance().Bind(&character_);
        dialog_ = std::make_unique<CHUDDialog>(nullptr, 5, HUD_RECT(100, 50, 200, 120));
        dialog_->SetWindowName("DlgBag");
        // Once attached, the keeper belongs to the dialog and is deleted with it; keeper_ is just
        // a way to look at it.
        keeper_ = new DialogPPIHelper(dialog_.get());
        dialog_->AttachStateStore(keeper_);
    }
    // The dialog goes first, so that its keeper leaves while the store and the system profile are
    // still in place. Both are released before the profiles they point to are destroyed.
    void TearDown() override {
        dialog_.reset();
        UIStateStore::Instance().Bind(nullptr);
        g_ProfileSystem = previousSystem_;
        HudFixture::TearDown();
    }
    // Sends an empty login message straight to the subscribers, which makes the keepers read their
    // stored state without any server.
    static void Login() {
        engine::MessageWriter* writer = host::NewMessageWriter();
        engine::MessageReader* reader = writer->ToReader();
        DataLayer_Instance().Dispatch(datalayer::msg::kPlayerLogin, reader);
        reader->Release();
        writer->Release();
    }
    // Loads the file afresh instead of asking character_, so it proves what reached the disk. A
    // missing file or entry gives empty text.
    std::string Stored(int ppi) {
        UIProfile reread;
        std::string value;
        if (reread.Load(PathOf("char.xml"))) reread.GetUIState(ppi, "DlgBag", value);
        return value;
    }

    UIProfile system_;
    UIProfile character_;
    UIProfile* previousSystem_ = nullptr;
    std::unique_ptr<CHUDDialog> dialog_;
    DialogPPIHelper* keeper_ = nullptr;
};

TEST_F(DialogStateTest, RectangleReturnsUnderTheSameIndexOnly) {
    Login();
    EXPECT_EQ(keeper_->GetResolutionIndex(), 1);
    dialog_->SetPos(300, 40);
    dialog_->SetSize(220, 130);
    SaveAllDialogStates(); // logout
    EXPECT_EQ(Stored(1), "300,40,220,130,");
    // Moves the dialog away after saving, so the rectangle found after the login can only come
    // from the stored state.
    dialog_->SetPos(0, 0);
    Login();
    EXPECT_EQ(dialog_->GetRect(), HUD_RECT(300, 40, 220, 130));

    // Another resolution: the layout's rectangle; the old index's state stays.
    system_.SetSetting("PPI", 2);
    // The keeper still has index 1 from the last login, so this saves under 1. Saved under 2, the
    // rectangle 300,40 would come back at the next login instead of the layout's.
    SaveAllDialogStates();
    Login();
    EXPECT_EQ(dialog_->GetRect(), HUD_RECT(100, 50, 200, 120));
    EXPECT_EQ(Stored(1), "300,40,220,130,");
}

TEST_F(DialogStateTest, TwoValuesWithoutTrailingCommaKeepTheLayoutPosition) {
    // Stored before the login, because that is when the keeper reads it. A full state has four
    // values, each ended by a comma.
    character_.SetUIState(1, "DlgBag", "10,20");
    Login();
    EXPECT_EQ(keeper_->GetValues().size(), 0u); // "10" was popped; "20" had no comma
    EXPECT_EQ(dialog_->GetRect(), HUD_RECT(100, 50, 200, 120));
}

TEST_F(DialogStateTest, TwoLogoutsWriteOnceAndADestroyedKeeperLeaves) {
    Login();
    SaveAllDialogStates();
    // With the file gone, a second write would show as a new file.
    ASSERT_TRUE(std::filesystem::remove(PathOf("char.xml")));
    SaveAllDialogStates(); // no login in between: nothing written
    EXPECT_FALSE(std::filesystem::exists(PathOf("char.xml")));

    const std::size_t before = DialogPPIHelper::All().size();
    dialog_.reset(); // deletes its keeper
    EXPECT_EQ(DialogPPIHelper::All().size(), before - 1);
    // The keeper is already deleted, so its pointer serves only as an address to search for. Both
    // lists are checked, since a subscription may still be waiting to be added.
    EXPECT_FALSE(DataLayer_Instance().IsSubscribed(DataLayer::List::Active, datalayer::msg::kPlayerLogin, keeper_));
    EXPECT_FALSE(DataLayer_Instance().IsSubscribed(DataLayer::List::PendingAdd, datalayer::msg::kPlayerLogin, keeper_));
    Login(); // no keeper of the gone dialog runs
}

} // namespace
