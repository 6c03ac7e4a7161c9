/*
 * Constructs the dialog over a default rectangle and adds no other behaviour.
 */
#include "GuiInterfaces/chat/DlgChat_Face.h"

DlgChat_Face::DlgChat_Face() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
