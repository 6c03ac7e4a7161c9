/*
 * Joins a label's dialog to the guide system by label id: a close click or a finished fade is only
 * reported, and the entry is taken out later by the system's Update, not here.
 */
#include "GuiInterfaces/guides/GuideLabelDialog.h"

#include "GuiInterfaces/guides/GuideLabelFade.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "hudlib/HUDEventArgs.h"

GuideLabelDialog::GuideLabelDialog() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

GuideLabelDialog::~GuideLabelDialog() = default;

void GuideLabelDialog::Show(int flag) {
    CHUDDialog::Show(flag && GuideLabelSystem_Instance().GetLabelsEnabled() ? 1 : 0);
}

void GuideLabelDialog::OnShow() {
    PlayGuideLabelSound(labelId_);
}

void GuideLabelDialog::StartFade() {
    fading_ = 1;
    fadeStart_ = GuideLabelFadeClock();
}

bool GuideLabelDialog::StepFade() {
    // A dialog that is not fading answers true and keeps its alpha.
    return !fading_ || ApplyGuideLabelFade(this, GuideLabelFadeClock() - fadeStart_);
}

void GuideLabelDialog::EndFade() {
    // Makes a second call do nothing.
    if (!fading_) return;
    fading_ = 0;
    GuideLabelSystem_Instance().EndLabelFade(labelId_);
}

void GuideLabelDialog::BindCloseButton(CHUDWindow* button) {
    button->BindNativeEvent(this, HUDEvent::Click, &GuideLabelDialog::OnClose);
}

void GuideLabelDialog::OnClose(CHUDEventArgs*) {
    Show(0);
    GuideLabelSystem_Instance().CloseLabel(labelId_);
}
