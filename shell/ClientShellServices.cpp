/*
 * Holds the one registered services pointer without owning it. Setting null unregisters, after
 * which ReplayLastMouseMove does nothing.
 */
#include "shell/ClientShellServices.h"

namespace {
IClientShellServices* g_services = nullptr;
}

IClientShellServices* GetClientShellServices() {
    return g_services;
}

void SetClientShellServices(IClientShellServices* services) {
    g_services = services;
}

void ReplayLastMouseMove() {
    if (g_services) g_services->ReplayLastMouseMove();
}
