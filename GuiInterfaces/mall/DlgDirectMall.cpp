#include "GuiInterfaces/mall/DlgDirectMall.h"

DlgDirectMall::DlgDirectMall() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

DlgDirectMall::~DlgDirectMall() = default;

bool DlgDirectMall::HighlightItem(std::int32_t itemTemplateId) {
    highlighted_ = itemTemplateId;
    return false;
}
