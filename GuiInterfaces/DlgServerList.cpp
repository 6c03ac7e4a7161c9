#include "GuiInterfaces/DlgServerList.h"

DlgServerList* g_pDlgServerList = nullptr;

DlgServerList::DlgServerList()
{
    g_pDlgServerList = this;
}

DlgServerList::~DlgServerList()
{
    if (g_pDlgServerList == this)
        g_pDlgServerList = nullptr;
}
