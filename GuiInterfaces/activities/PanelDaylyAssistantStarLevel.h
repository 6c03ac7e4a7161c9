// The first cell of a daily assistant row ("DlgGuideDaily_Level.xml"): the experience and item ratings as
// two rows of up to five stars, or a medal in place of the two captions for the top rows.
#pragma once

#include "hudlib/HUDPanel.h"

class CHUDLabel;
class CHUDPicture;

class PanelDaylyAssistantStarLevel : public CHUDPanel {
public:
    static constexpr int kStars = 5;
    static constexpr int kFirstStarId = 30003;  // 30003..30007 the first row, 30008..30012 the second
    static constexpr const char* kStarSprite = "hud\\Sprite\\ItemLevelSpr\\ItemLevelSpr_1.spr";
    static constexpr const char* kMedalSprite = "hud\\Sprite\\MiniMap\\NewMail.spr";

    explicit PanelDaylyAssistantStarLevel(CHUDWindow* parent);
    bool OnLayoutLoaded() override;

    // n clamped to 0..5; the first n stars of the row show.
    void SetExpStars(int n);
    void SetItemStars(int n);
    // A background style id: non-zero shows the medal instead of the captions; 0 brings the captions back.
    void SetMedal(int styleId);

    int GetExpStars() const { return expStars_; }
    int GetItemStars() const { return itemStars_; }
    CHUDPicture* GetStar(int row, int i) const { return stars_[row][i]; }
    CHUDPicture* GetMedal() const { return medal_; }
    CHUDLabel* GetExpLabel() const { return lblExp_; }
    CHUDLabel* GetItemLabel() const { return lblItem_; }

private:
    static int ShowStars(CHUDPicture* const (&row)[kStars], int n);

    CHUDPicture* stars_[2][kStars] = {};
    CHUDPicture* medal_ = nullptr;
    CHUDLabel* lblExp_ = nullptr;
    CHUDLabel* lblItem_ = nullptr;
    int expStars_ = 0;
    int itemStars_ = 0;
};
