#include "scene/InterfaceFXMgr.h"

void InterfaceFXMgr::LoadSection(const char* section) {
    if (section) sections_.emplace_back(section);
}

InterfaceFXMgr& InterfaceFXMgr_Instance() {
    static InterfaceFXMgr manager;
    return manager;
}
