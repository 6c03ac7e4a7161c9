/*
 * Constructs the dialog over a default rectangle and adds no other behaviour.
 */
#include "GuiInterfaces/chat/DlgChat_Channel.h"

DlgChat_Channel::DlgChat_Channel() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
