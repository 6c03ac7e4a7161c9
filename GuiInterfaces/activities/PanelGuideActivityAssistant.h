// The activity assistant page of the guide book ("DlgGuide_ActivityAssistant.xml"). For now it only
// loads its layout; the activity rows come with the activities feature.
#pragma once

#include "hudlib/HUDPanel.h"

class PanelGuideActivityAssistant : public CHUDPanel {
public:
    explicit PanelGuideActivityAssistant(CHUDWindow* parent) : CHUDPanel(parent) {}
};
