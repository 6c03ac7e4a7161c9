// The dialog read from "DlgRankReward.xml" on the world screen.
#pragma once

#include <string>

#include "hudlib/HUDDialog.h"

class DlgRankReward : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgRankReward();
    ~DlgRankReward() override;
    DlgRankReward(const DlgRankReward&) = delete;
    DlgRankReward& operator=(const DlgRankReward&) = delete;

    // A reward page the NPC talk sent (rich-text markup); kept until the page is built.
    void ShowPage(const std::string& markup) { pageMarkup_ = markup; }
    const std::string& GetPageMarkup() const { return pageMarkup_; }

private:
    std::string pageMarkup_;
};

// Null while the dialog does not exist.
extern DlgRankReward* g_pDlgRankReward;
