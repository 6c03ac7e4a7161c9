/*
 * Draws a number from 0 to 999 with three digit pictures and can count up to it over time.
 * SetTarget stores the goal, shows 0 and notes the start time; Update then works out which value
 * is due, and ShowDigits draws it. Counting goes on while shown_ differs from target_, so
 * ShowValue, which makes them equal, also ends a running count.
 */
#include "GuiInterfaces/items/PnlRollerPicture.h"

#include <algorithm>
#include <cmath>

#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "engine/ILTClient.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDPicture.h"
#include "shell/EngineInterfaces.h"

namespace {

float EngineTime() {
    return g_pLTClient ? g_pLTClient->GetEngineTime() : 0.0f;
}

} // namespace

PnlRollerPicture::PnlRollerPicture(CHUDWindow* parent) : CHUDPanel(parent) {}

bool PnlRollerPicture::OnLayoutLoaded() {
    m_ui.m_pPicSprShowBoxHundred = dynamic_cast<CHUDPicture*>(FindChildByName("DlgItemSplit_SprPoint_PicHundred"));
    m_ui.m_pPicSprShowBoxTen = dynamic_cast<CHUDPicture*>(FindChildByName("DlgItemSplit_SprPoint_PicTen"));
    m_ui.m_pPicSprShowBoxUnit = dynamic_cast<CHUDPicture*>(FindChildByName("DlgItemSplit_SprPoint_PicUnit"));
    if (!m_ui.m_pPicSprShowBoxHundred || !m_ui.m_pPicSprShowBoxTen || !m_ui.m_pPicSprShowBoxUnit) return false;
    // ShowDigits moves the pictures, so their layout places are kept here; each shift is measured
    // from these and shifts never add up.
    for (int position = 0; position < 3; ++position) homeX_[position] = GetPicture(position)->GetPos().x;
    ShowDigits(shown_);
    return true;
}

CHUDPicture* PnlRollerPicture::GetPicture(int position) const {
    switch (position) {
        case 0:
            return m_ui.m_pPicSprShowBoxHundred;
        case 1:
            return m_ui.m_pPicSprShowBoxTen;
        case 2:
            return m_ui.m_pPicSprShowBoxUnit;
        default:
            return nullptr;
    }
}

void PnlRollerPicture::ShowValue(std::int32_t value) {
    // Shown to stay: the count-up of the drawing has nothing left to do.
    target_ = std::clamp(value, 0, kMaxValue);
    ShowDigits(target_);
}

void PnlRollerPicture::ShowDigits(std::int32_t value) {
    value = std::clamp(value, 0, kMaxValue);
    shown_ = value;
    CHUDRes& res = CHUDRes_Instance();
    static const int kPowers[3] = {100, 10, 1};
    bool leading = true;
    int hidden = 0;
    for (int position = 0; position < 3; ++position) {
        CHUDPicture* picture = GetPicture(position);
        const int digit = value / kPowers[position];
        value %= kPowers[position];
        if (!picture) continue;
        // 7 hides hundreds and tens; 105 keeps its middle zero, since leading is already off
        // there; 0 keeps the units picture so that something is shown.
        if (leading && digit == 0 && !(position == 2 && shown_ == 0)) {
            picture->Show(0);
            ++hidden;
            continue;
        }
        const bool first = leading && digit != 0;
        leading = false;
        picture->SetBGStyle(res.GetBGStyle((first ? kLeadingDigitStyle : kDigitStyle) + digit));
        picture->Show(1);
    }
    // The hidden leading digits leave their room: the shown ones move left by half of it.
    const int pitch = homeX_[1] - homeX_[0];
    // With places 0, 20 and 40, the value 7 hides two digits and moves the units from 40 to 20,
    // the middle; 42 hides one and moves by 10.
    for (int position = 0; position < 3; ++position)
        if (CHUDPicture* picture = GetPicture(position))
            picture->SetPos(HUD_POSITION(homeX_[position] - hidden * pitch / 2, picture->GetPos().y));
}

void PnlRollerPicture::SetTarget(std::int32_t value) {
    target_ = std::clamp(value, 0, kMaxValue);
    ShowDigits(0);
    startTime_ = EngineTime();
}

void PnlRollerPicture::Advance(float now) {
    if (shown_ == target_) return;
    // The small addition keeps a quotient that rounding left just under a whole number, such as
    // 2.99999, from losing a step.
    const float steps = std::floor((now - startTime_) / stepTime_ + 1e-4f);
    // The limit is tested as a float before the cast, so a very long wait cannot overflow the
    // integer.
    const std::int32_t reached = steps <= 0 ? 0 : steps >= static_cast<float>(target_) ? target_ : static_cast<std::int32_t>(steps);
    if (reached != shown_) ShowDigits(std::min(target_, reached));
}

void PnlRollerPicture::Update() {
    if (!IsReachedByHUDWalk(this)) return;
    Advance(EngineTime());
}
