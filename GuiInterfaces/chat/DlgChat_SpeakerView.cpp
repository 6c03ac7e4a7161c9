/*
 * Constructs the dialog over a default rectangle and adds no other behaviour.
 */
#include "GuiInterfaces/chat/DlgChat_SpeakerView.h"

DlgChat_SpeakerView::DlgChat_SpeakerView() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
