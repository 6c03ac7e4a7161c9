#include "GuiInterfaces/gang/DlgGangAppoint.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "services/text/TextConversion.h"

DlgGangAppoint* g_pDlgGangAppoint = nullptr;

DlgGangAppoint::DlgGangAppoint() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGangAppoint = this;
}

DlgGangAppoint::~DlgGangAppoint() {
    if (g_pDlgGangAppoint == this) g_pDlgGangAppoint = nullptr;
}

std::wstring DlgGangAppoint::GetPostName(int post) const {
    std::wstring out;
    const char* name = g_pDataTemplate ? g_pDataTemplate->GetGangPositionName(post) : nullptr;
    if (name) StringToWide(name, out, true);
    return out;
}

void DlgGangAppoint::Appoint(CHUDMenu*, void*, int post, std::uint32_t memberId) {
    lastPost_ = post;
    lastMember_ = memberId;
}
