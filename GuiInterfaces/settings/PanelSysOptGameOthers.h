// The other switches of the options' game tab ("DlgSystOpt_Game_Others.xml"): portrait values, the
// shortcut bar lock, guide prompts, the new-equipment comparison and the trump bar's automatic XP skill.
#pragma once

#include "hudlib/HUDPanel.h"

class CHUDCheckBox;

class PanelSysOptGameOthers : public CHUDPanel {
public:
    // Becomes the module-wide page.
    explicit PanelSysOptGameOthers(CHUDWindow* parent);
    ~PanelSysOptGameOthers() override;
    PanelSysOptGameOthers(const PanelSysOptGameOthers&) = delete;
    PanelSysOptGameOthers& operator=(const PanelSysOptGameOthers&) = delete;

    bool OnLayoutLoaded() override;

    // The four boxes from the defaults record, the guide box from its default.
    void ReadDefaults();
    // The four boxes from the current record (the guide box stays).
    void ReadCurrent();
    // The four boxes into the current record, the guide box into the guide options.
    void Write();
    void Apply();
    // The guide box from the character's stored switch.
    void ShowStoredGuide();

    struct Controls {
        CHUDCheckBox* m_pChkShowHMValue = nullptr;
        CHUDCheckBox* m_pChkScBarLookOn = nullptr;
        CHUDCheckBox* m_pChkPromptGuide = nullptr;
        CHUDCheckBox* m_pChkShowNewEquip = nullptr;
        CHUDCheckBox* m_pChkAutoActiveXP = nullptr;
    };
    const Controls& GetControls() const { return m_ui; }

private:
    void ReadRecord(bool defaults);

    Controls m_ui;
};

// Null while the page does not exist.
extern PanelSysOptGameOthers* g_pPanelSysOptGameOthers;
