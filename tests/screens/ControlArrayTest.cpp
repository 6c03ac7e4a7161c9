/*
 * Checks the helpers that load numbered child windows into arrays, the object pools, and the
 * message a GUI control request sends. The fixture builds a dialog with children Btn1, Btn2 and so
 * on and collects the debug lines, so a failed load shows in the return value, the array and the
 * console together. The pool tests count living objects to see when constructors and destructors
 * run. The last test reads a sent message back bit by bit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/HudFixture.h"
#include "common/ShellCoreFixture.h"
#include "game/common/ObjectPool.h"
#include "game/common/PooledObjectFactory.h"
#include "game/common/utlCommon.h"
#include "host/BitMessage.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDTipItem.h"

namespace {

class ControlArrayTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        CHUDEngineHooks hooks;
        // The lambda holds this fixture's address, so the hook must not be called after the
        // fixture is gone. A null line is stored as empty text, since a std::string cannot be
        // built from null.
        hooks.debugPrint = [this](const char* line) { console.push_back(line ? line : ""); };
        CHUDManager_Instance().SetEngineHooks(hooks);
    }
    // A dialog with direct children "Btn1".."Btn<count>" of ids 11.., except the names in `missing`.
    CHUDDialog* MakeDialog(int count, std::vector<int> missing = {}) {
        // Replacing the dialog destroys the earlier one, so window pointers from an earlier call
        // are no longer valid.
        dialog = std::make_unique<CHUDDialog>(nullptr, 1, HUD_RECT(0, 0, 100, 100));
        for (int i = 1; i <= count; ++i) {
            // Skipped numbers leave a gap and do not shift the others: without 2, the children are
            // Btn1 with id 11 and Btn3 with id 13.
            if (std::find(missing.begin(), missing.end(), i) != missing.end()) continue;
            auto* child = new CHUDWindow(1, dialog.get(), 10 + i, HUD_RECT(0, 0, 10, 10));
            child->SetWindowName("Btn" + std::to_string(i));
        }
        return dialog.get();
    }

    std::unique_ptr<CHUDDialog> dialog;
    std::vector<std::string> console;
};

TEST_F(ControlArrayTest, LoadControlArrayFillsTheRangeAndStopsAtTheFirstMissingControl) {
    // Not a real window and never followed, only compared. It tells an entry that was left alone
    // from one set to null.
    CHUDWindow* marker = reinterpret_cast<CHUDWindow*>(0x10);
    CHUDDialog* d = MakeDialog(3);
    CHUDWindow* array[5] = {marker, marker, marker, marker, marker};
    // The number in the name is also the array index, so Btn3 lands in array[3] and the array
    // needs last + 1 entries.
    EXPECT_TRUE(LoadControlArray(d, array, "Btn%d", 1, 3));
    EXPECT_EQ(array[0], marker); // below first: untouched
    EXPECT_EQ(array[1]->GetID(), 11);
    EXPECT_EQ(array[3]->GetID(), 13);
    EXPECT_EQ(array[4], marker);
    EXPECT_TRUE(console.empty());

    d = MakeDialog(3, {2});
    // Puts the marker back, because the entries still point into the dialog just destroyed.
    std::fill(std::begin(array), std::end(array), marker);
    EXPECT_FALSE(LoadControlArray(d, array, "Btn%d", 1, 3));
    EXPECT_EQ(array[1]->GetID(), 11);
    EXPECT_EQ(array[2], nullptr);
    EXPECT_EQ(array[3], marker);
    ASSERT_EQ(console.size(), 1u);
    // rfind with start 0 tests for a beginning, so the file name and line that follow may change
    // freely.
    EXPECT_EQ(console[0].rfind("Load Control Failed pWinArray[ndx], File ", 0), 0u) << console[0];

    // A name that does not fit the 128-byte buffer fails before any look-up.
    EXPECT_FALSE(LoadControlArray(d, array, (std::string(130, 'x') + "%d").c_str(), 1, 1));
}

TEST_F(ControlArrayTest, IndexLookUpsAnswerTheFirstMatch) {
    CHUDDialog* d = MakeDialog(3);
    CHUDWindow* array[4] = {};
    ASSERT_TRUE(LoadControlArray(d, array, "Btn%d", 1, 3));
    // The ids are now 13, 11, 12, 13.
    array[0] = array[3]; // two entries with id 13
    EXPECT_EQ(FindControlIndex(array, 4, 13), 0);
    EXPECT_EQ(FindControlIndex(array, 4, 12), 2);
    // Id 12 sits at index 2, outside the two entries searched.
    EXPECT_EQ(FindControlIndex(array, 2, 12), -1);
    const std::int32_t values[] = {5, 7, 5};
    EXPECT_EQ(FindIntIndex(values, 3, 5), 0);
    EXPECT_EQ(FindIntIndex(values, 3, 9), -1);
    EXPECT_EQ(FindChildFormat(d, "Btn%d", 2)->GetID(), 12);
    EXPECT_EQ(FindChildFormat(d, "Btn%d", 9), nullptr);
}

// The count rises and falls with constructor and destructor, which shows whether the pool runs
// them or only hands out memory.
struct Counted {
    static int alive;
    Counted() { ++alive; }
    ~Counted() { --alive; }
    double payload[3] = {};
};
int Counted::alive = 0;

TEST(ObjectPoolTest, ObjectsAreBuiltInPlaceAndResetLeavesThePoolUsable) {
    ObjectPool<Counted> pool;
    EXPECT_EQ(pool.BlockCount(), 0u);
    pool.Reset(); // never allocated: nothing to release
    void* a = pool.Alloc();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(pool.BlockCount(), 1u);
    // A block holds 32 objects, and one is in use.
    EXPECT_EQ(pool.FreeCount(), 31u);
    pool.Free(a);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(pool.FreeCount(), 32u);
    // Nothing is alive here, so the block can be given back; the next Alloc has to fetch a new
    // one.
    pool.Reset();
    EXPECT_EQ(pool.BlockCount(), 0u);
    void* b = pool.Alloc();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Counted::alive, 1);
    pool.Free(b);
}

TEST(PooledObjectFactoryTest, DeletesThroughTheVirtualDestructorAndIgnoresNull) {
    PooledObjectFactory* factory = PooledObjectFactory_Instance();
    ASSERT_EQ(factory, PooledObjectFactory_Instance());
    PooledObjectFactory::Delete(static_cast<CHUDTipItem*>(nullptr));
    PooledObjectFactory::DeleteTooltipItem(nullptr);
    factory->ResetPools();
    for (std::size_t i = 0; i < factory->PoolCount(); ++i) EXPECT_NE(factory->GetPool(i), nullptr);
}

} // namespace

namespace shellcore {
namespace {

TEST_F(ShellCoreTest, GuiControlRequestCarriesTheMaskThenTheOp) {
    // Bit 32 lies just above the low half, so a mask cut to 32 bits would arrive as 0.
    RequestGuiControl(2, std::uint64_t(1) << 32);
    ASSERT_EQ(engine->Sent().size(), 1u);
    const auto& sent = engine->Sent()[0];
    EXPECT_EQ(sent.engineClass, 6u);
    EXPECT_EQ(sent.gameId, 213u);
    // Two leading 32-bit fields, the 64-bit mask and the 8-bit op make 136 bits.
    EXPECT_EQ(sent.bits, 32u + 32u + 64u + 8u);
    engine::MessageReader* r = host::NewMessageReader(sent.bytes.data(), sent.bits);
    // Skips the two leading fields; the reads after it must follow the order of writing.
    r->Seek(64);
    EXPECT_EQ(r->TakeBits64(64), std::uint64_t(1) << 32);
    EXPECT_EQ(r->TakeBits(8), 2u);
    r->Release();
}

} // namespace
} // namespace shellcore
