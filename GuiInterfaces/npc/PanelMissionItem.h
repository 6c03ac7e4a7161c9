// One taken mission in the mission log's tree ("DlgMissionItem.xml"): its tracking check box, its caption
// and the button that finds team mates for it.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"
#include "hudlib/HUDString.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDLabel;

class PanelMissionItem : public CHUDPanel {
public:
    explicit PanelMissionItem(CHUDWindow* parent);

    bool OnLayoutLoaded() override;
    // A release goes to the enabled child under the pointer; over nothing else (or a disabled child) the
    // panel takes it itself, so that the tree's row stays clickable around its controls.
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;

    // Sets the caption and widens the panel to the label's end.
    void SetCaption(const CHUDString& text);
    const CHUDString& GetCaption() const;

    void SetMissionId(std::int32_t id) { missionId_ = id; }
    std::int32_t GetMissionId() const { return missionId_; }

    CHUDCheckBox* m_pChk = nullptr;
    CHUDLabel* m_pLbl = nullptr;
    CHUDButton* m_pBtnJoinRecruit = nullptr;

private:
    std::int32_t missionId_ = 0;
};
