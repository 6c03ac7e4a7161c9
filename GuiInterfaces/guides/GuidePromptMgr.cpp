/*
 * Turns guide events into prompt windows stacked on the world screen. AddPrompt filters the
 * request, has the windows made if there are none, takes one and fills it. The windows belong to
 * the screen once added, so prompts_ holds plain pointers that Forget must drop before a window
 * dies.
 */
#include "GuiInterfaces/guides/GuidePromptMgr.h"

#include <algorithm>

#include "GuiInterfaces/guides/GuideInfoGui.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/GameData.h"
#include "datalayer/GuideTemplate.h"
#include "game/guides/GuideRules.h"
#include "game/hints/HintText.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDWidgetFactory.h"

namespace {
constexpr int kWorldScreen = 2;
constexpr const char* kLayout = "DlgGuide_Prompt.xml";
constexpr std::int32_t kKindLabel = 3;
constexpr std::int32_t kKindSurprise = 4;
} // namespace

GuidePromptMgr& GuidePromptMgr_Instance() {
    static GuidePromptMgr manager;
    return manager;
}

// A window that fails to load or to be added is deleted and skipped, so the stack may be shorter
// than kPrompts. If it stays empty, the next GetPrompts tries again.
void GuidePromptMgr::CreatePrompts() {
    CHUDDesktop* screen = CHUDInput_Instance().FindScreen(kWorldScreen);
    if (!screen) return;
    for (int i = 0; i < kPrompts; ++i) {
        auto* prompt = new GuideInfoGui();
        if (!CHUDWidgetFactory_Instance().LoadUi(prompt, kLayout)) {
            delete prompt;
            continue;
        }
        if (!screen->AddDialog(prompt)) {
            delete prompt;
            continue;
        }
        prompt->Show(0);
        prompts_.push_back(prompt);
    }
    if (prompts_.empty()) return;
    width_ = prompts_.front()->GetSize().width;
    height_ = prompts_.front()->GetSize().height;
    const HUD_SIZE& size = CHUDManager_Instance().GetScreenSize();
    // On a 1024 x 768 screen, prompts 300 wide get the base point (362, 568).
    base_ = HUD_POSITION(size.width / 2 - width_ / 2, size.height - kBaseAboveBottom);
    LayOut();
}

const std::vector<GuideInfoGui*>& GuidePromptMgr::GetPrompts() {
    if (prompts_.empty()) CreatePrompts();
    return prompts_;
}

void GuidePromptMgr::Forget(GuideInfoGui* prompt) {
    prompts_.erase(std::remove(prompts_.begin(), prompts_.end(), prompt), prompts_.end());
}

// With base y 568 and height 80, the prompts go to y 568, 488 and 408.
void GuidePromptMgr::LayOut() {
    for (std::size_t i = 0; i < prompts_.size(); ++i)
        prompts_[i]->SetPos(HUD_POSITION(base_.x, base_.y - static_cast<int>(i) * height_));
}

bool GuidePromptMgr::IsShowing(std::int32_t guideId) const {
    for (const GuideInfoGui* prompt : prompts_)
        if (prompt->IsVisible() && prompt->GetGuideId() == guideId) return true;
    return false;
}

GuideInfoGui* GuidePromptMgr::TakeFreePrompt() {
    const std::size_t at = TakeFreePromptSlot(prompts_, [](const GuideInfoGui* p) { return p->IsVisible(); });
    if (at >= prompts_.size()) return nullptr;
    // The slot choice may reorder the stack, so positions are set again from the new order.
    LayOut();
    return prompts_[at];
}

void GuidePromptMgr::Compact() {
    CompactPromptSlots(prompts_, [](const GuideInfoGui* p) { return p->IsVisible(); });
    LayOut();
}

void GuidePromptMgr::AddPrompt(std::int32_t guideId, std::int32_t mode) {
    if (mode != 0 && mode != 1) return;
    const GuideProgressEntry* entry =
        g_pGuideManage ? g_pGuideManage->GetGuideProgress(static_cast<std::uint32_t>(guideId)) : nullptr;
    if (!entry) return;
    const GuideTemplate* t = FindGuideTemplate(entry->guideId);
    if (!t) return;
    if (mode == 0 && entry->operated == 1) return;
    if (t->kind == kKindLabel || t->kind == kKindSurprise) return;
    // Called for its side effect: the windows must exist before one can be taken.
    GetPrompts();
    // The mode is not compared, so a guide still on show gets no second prompt when it finishes.
    if (IsShowing(guideId)) return;
    GuideInfoGui* prompt = TakeFreePrompt();
    if (prompt) prompt->ShowPrompt(guideId, mode, hints::Wide(t->name), hints::Wide(t->promptText), t->iconStyle);
}
