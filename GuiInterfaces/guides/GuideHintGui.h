// The hint buttons of the world screen: five small buttons at the bottom right, one per guide that
// wants the player's attention, and a sixth, draggable one for the current online surprise. Each is a
// dialog of its own; the guide dialog keeps them in its hint list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;

class GuideHintGui : public CHUDDialog {
public:
    static constexpr int kGuideButtons = 5;
    static constexpr int kSurpriseIndex = 5;
    static constexpr std::uint32_t kMsgShowLevel = 362; // INLMSG_GUIDE_SHOW_LEVEL

    GuideHintGui(int index, const std::string& buttonName, const std::string& spriteName);
    ~GuideHintGui() override;

    int OnInitDialog() override;

    // Shows the button's sprite and restarts it.
    void Flash();

    int GetIndex() const { return index_; }
    std::uint32_t GetGuideId() const { return guideId_; }
    void SetGuideId(std::uint32_t id) { guideId_ = id; }
    CHUDButton* GetHintButton() const { return m_pHintButton; }
    CHUDWindow* GetSpriteBox() const { return m_pPicSprShowBox; }

private:
    void OnClick(CHUDEventArgs*);
    void OnDragStart(CHUDEventArgs*);
    void OnDrag(CHUDEventArgs* args);

    int index_ = 0;
    std::uint32_t guideId_ = 0;
    CHUDButton* m_pHintButton = nullptr;
    CHUDWindow* m_pPicSprShowBox = nullptr;
    std::string buttonName_;
    std::string spriteName_;
    HUD_POSITION dragBase_;
};

// The six buttons in index order (one whose layout did not load is left out).
using GuideHintList = std::vector<GuideHintGui*>;

// Once, by the guide dialog: the buttons on the world screen; none without it.
void GuideHint_CreateButtons(GuideHintList& list);
// The five guide buttons anew from the guides in progress; with flash, the first one flashes when it
// stands for another guide than before.
void GuideHint_Rebuild(GuideHintList& list, int flash);
// The surprise button for the surprise of that day (or a finished one whose prize waits).
void GuideHint_UpdateSurprise(GuideHintList& list, std::int32_t surpriseDay);
// Buttons 1 to 4 in a row right of button 0.
void GuideHint_LayOut(GuideHintList& list);
