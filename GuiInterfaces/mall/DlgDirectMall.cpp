#include "GuiInterfaces/mall/DlgDirectMall.h"

DlgDirectMall::DlgDirectMall() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

DlgDirectMall::~DlgDirectMall() = default;
