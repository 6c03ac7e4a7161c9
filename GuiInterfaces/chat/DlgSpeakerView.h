// The speaker view read from "DlgChat_SpeakerView.xml" on the world screen. For now it only holds the
// interface effects manager that the HUD's start-up hands it.
#pragma once

#include "hudlib/HUDDialog.h"

class InterfaceFXMgr;

class DlgSpeakerView : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgSpeakerView();
    ~DlgSpeakerView() override;
    DlgSpeakerView(const DlgSpeakerView&) = delete;
    DlgSpeakerView& operator=(const DlgSpeakerView&) = delete;

    void SetInterfaceFXMgr(InterfaceFXMgr* effects) { effects_ = effects; }
    InterfaceFXMgr* GetInterfaceFXMgr() const { return effects_; }
    // Sits on the highest visible chat view (left edges aligned); stays put without one.
    void Relayout();

private:
    InterfaceFXMgr* effects_ = nullptr;
};

// Null until the dialog is created.
extern DlgSpeakerView* g_pDlgSpeakerView;
