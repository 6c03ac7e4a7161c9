// The guide prompts' manager: three prompt windows on the world screen, stacked upward from above the
// bottom centre; a fourth prompt reuses the oldest. It lives for the process and makes its prompts anew
// for each world screen (a prompt that goes with its screen is forgotten).
#pragma once

#include <cstdint>
#include <vector>

#include "hudlib/HUDGeometry.h"

class GuideInfoGui;

class GuidePromptMgr {
public:
    static constexpr int kPrompts = 3;
    static constexpr int kBaseAboveBottom = 200;

    // Mode 0 a new guide, 1 a guide finished. Nothing for a viewed guide in mode 0, label guides and
    // surprises, or a guide a shown prompt already shows.
    void AddPrompt(std::int32_t guideId, std::int32_t mode);
    // Hidden prompts move up past the shown ones, which close the gap; then all are laid out.
    void Compact();
    // Prompt i of the stack goes i prompt heights above the base point.
    void LayOut();
    bool IsShowing(std::int32_t guideId) const;
    // The stack, lowest first (made on first use while the world screen exists).
    const std::vector<GuideInfoGui*>& GetPrompts();
    // A prompt that goes away is forgotten.
    void Forget(GuideInfoGui* prompt);

private:
    void CreatePrompts();
    GuideInfoGui* TakeFreePrompt();

    std::vector<GuideInfoGui*> prompts_;
    HUD_POSITION base_;
    int width_ = 0;
    int height_ = 0;
};

GuidePromptMgr& GuidePromptMgr_Instance();
