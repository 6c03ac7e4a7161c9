// The honour page: the layout's texts until the first glory message, then every counter; a cut message
// changes nothing; the rank key shows rank 0 as it always has.
#include <gtest/gtest.h>

#include "GuiInterfaces/character/DlgProperty_PnlHonor.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "property/PropertyFixture.h"

namespace {

class HonorPageTest : public proptest::PropertyFixture {
protected:
    void Glory(const std::vector<std::uint32_t>& counters) {
        Deliver(463, [&](engine::MessageWriter& w) {
            for (std::uint32_t v : counters) w.PutBits(v, 32);
        });
    }
    std::vector<std::wstring> Shown() const {
        std::vector<std::wstring> out;
        for (int i = 0; i < DlgProperty_PnlHonor::kCounterLabels; ++i) out.push_back(page->GetLabel(i)->GetCaption());
        return out;
    }
    void SetUp() override {
        PropertyFixture::SetUp();
        page = g_pDlgProperty->GetHonorPage();
        ASSERT_NE(page, nullptr);
    }
    DlgProperty_PnlHonor* page = nullptr;
};

TEST_F(HonorPageTest, CountersInTheirLabelsAndTheRankKey) {
    const std::vector<std::wstring> layout = Shown();
    Glory({3, 40, 5, 60, 20, 300, 18}); // cut short: refused
    EXPECT_EQ(Shown(), layout);

    Glory({3, 40, 5, 60, 20, 300, 18, 250, 0, 1234, 880});
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"3", L"40", L"5", L"60", L"20", L"300", L"18", L"250",
                                                  L"上周排名：第0名", L"1234", L"880"}));
    Glory({3, 40, 5, 60, 20, 300, 18, 250, 7, 1234, 880});
    EXPECT_EQ(page->GetLabel(DlgProperty_PnlHonor::kLastWeekRank)->GetCaption(), L"上周排名：第7名");

    // Key releases on the page leave last week's rank as the record gives it (D, 68, once set it to 0).
    for (const std::int32_t code : {67, 68}) {
        CHUDKeyMsg key;
        key.virtualKey = code;
        page->OnKeyUp(key);
        EXPECT_EQ(page->GetLabel(DlgProperty_PnlHonor::kLastWeekRank)->GetCaption(), L"上周排名：第7名") << code;
    }
}

} // namespace
