#include "GuiInterfaces/DlgDirectMall.h"

DlgDirectMall::DlgDirectMall() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

DlgDirectMall::~DlgDirectMall() = default;
