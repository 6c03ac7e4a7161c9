/*
 * Creates two rollers on demand and feeds each one a formatted amount. Both are made together on
 * the first call with a page, even when only one amount is non-zero, and are reused afterwards.
 */
#include "GuiInterfaces/partner/PartnerGrowthTexts.h"

#include "hudlib/CHUDRes.h"
#include "hudlib/HUDRoller.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"

namespace {

constexpr int kExistMs = 2000;
constexpr int kFadeMs = 2000;
constexpr int kFont = 10000;
constexpr int kColourStyle = 1304;
constexpr int kTextColour = 1200;

} // namespace

void PartnerGrowthTexts::Show(CHUDWindow* page, const HUD_POSITION& anchor, std::int64_t experience,
                              std::int32_t naza) {
    if (!page) return;
    CHUDRes& res = CHUDRes_Instance();
    for (int i = 0; i < 2; ++i) {
        if (lines_[i]) continue;
        // An anchor at y 100 puts the lines at 100 and 125. Place and parent are set only here,
        // when a line is created.
        const int y = anchor.y + i * kLineGap;
        auto* line = new CHUDRoller(page, -1, HUD_RECT(anchor.x, y, kWidth, kHeight));
        line->SetMaxMessage(1);
        line->SetExistTime(kExistMs);
        line->SetFadeTime(kFadeMs);
        line->SetThroughOver(1);
        line->SetFontStyle(res.GetFontStyle(kFont));
        line->SetColorStyle(res.GetColorStyle(kColourStyle));
        lines_[i] = line;
    }
    const std::uint32_t colour = res.GetColor(kTextColour);
    // Only zero is silent; the two amounts are tested independently, so one call can start both
    // lines.
    if (experience != 0) {
        lines_[0]->AddMessage(platform::FormatWide(GetHUDString("IDS_PARTNER_EXP_GROW_FMT"), experience), colour);
        lines_[0]->Show(1);
    }
    if (naza != 0) {
        lines_[1]->AddMessage(platform::FormatWide(GetHUDString("IDS_PARTNER_NAZ_GROW_FMT"), naza), colour);
        lines_[1]->Show(1);
    }
}
