// The gang technology window: the figures with and without a gang, and the tree request sent once until
// it is armed again.
#include <gtest/gtest.h>

#include "GuiInterfaces/gang/DlgGangTechnology.h"
#include "gang/GangFixture.h"
#include "hudlib/HUDLabel.h"

namespace {

using gangtest::GangFixture;
using gangtest::ToServer;

class GangTechnologyTest : public GangFixture {
protected:
    void SetUp() override {
        GangFixture::SetUp();
        ASSERT_NE(g_pDlgGangTechnology, nullptr);
    }
    DlgGangTechnology* Dlg() const { return g_pDlgGangTechnology; }
    std::vector<std::wstring> Figures() const {
        std::vector<std::wstring> out;
        for (int i = 0; i < 6; ++i) out.push_back(Dlg()->GetFigure(i)->GetCaption());
        return out;
    }
};

TEST_F(GangTechnologyTest, FiguresAndTheTreeRequestNeedAGang) {
    EXPECT_EQ(Figures(), std::vector<std::wstring>(6));
    std::size_t before = SentSize();
    Dlg()->RequestTree();
    EXPECT_TRUE(SentFrom(before).empty());

    SendGang(1u << 1);
    Deliver(566, [](engine::MessageWriter& w) {
        w.PutBits(42, 32), w.PutBits(0, 16), w.PutBits(1500, 32), w.PutBits(7, 32);
    });
    const std::vector<std::wstring> figures = Figures();
    EXPECT_EQ(figures[0], L"科技点：42");
    EXPECT_EQ(figures[1], L"帮会等级：2");
    EXPECT_EQ(figures[4], L"繁荣度：50");
    EXPECT_EQ(figures[5], L"繁荣度日耗：7");
    EXPECT_NE(figures[2], L"资金：");
    EXPECT_NE(figures[3], L"资金日耗：");

    // Once until armed again (the gang page asked already when the gang arrived).
    const auto request = ToServer(571, [](engine::MessageWriter& w) { w.PutBits(gangtest::kGangId, 32); });
    before = SentSize();
    Dlg()->RequestTree();
    EXPECT_TRUE(SentFrom(before).empty());
    Dlg()->ArmTreeRequest();
    Dlg()->RequestTree();
    Dlg()->RequestTree();
    EXPECT_EQ(SentBytes(before), (std::vector<std::vector<std::uint8_t>>{request}));
    // A login arms it again (or the request went out on the way).
    before = SentSize();
    Login();
    EXPECT_TRUE(Dlg()->IsTreeRequestArmed() || SentBytes(before) == std::vector<std::vector<std::uint8_t>>{request});

    Deliver(554);
    Deliver(552, [](engine::MessageWriter& w) { w.PutBits(0, 8); });
    EXPECT_EQ(Figures(), std::vector<std::wstring>(6));
}

TEST_F(GangTechnologyTest, Picture) {
    SendGang(1u << 1);
    Deliver(566, [](engine::MessageWriter& w) {
        w.PutBits(42, 32), w.PutBits(0, 16), w.PutBits(1500, 32), w.PutBits(7, 32);
    });
    Dlg()->Show(1);
    ExpectPicture("gang/technology", "gang-technology.png");
}

} // namespace
