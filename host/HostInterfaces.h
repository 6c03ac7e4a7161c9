// Every engine interface of the host, registered in the master database under the names and
// versions the module's holders ask for.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "host/EngineHost.h"
#include "host/HostClient.h"
#include "host/HostCommon.h"
#include "host/HostDrawPrim.h"
#include "host/HostMinorInterfaces.h"
#include "host/HostRenderMgr.h"
#include "host/HostServer.h"
#include "host/HostTexInterface.h"
#include "host/HostWindow.h"

namespace host {

class HostInterfaces {
public:
    explicit HostInterfaces(EngineHost& host);
    // Registers every interface except the names in omit (e.g. "ILTPhysics.Client").
    void Register(HostInterfaceDatabase& master, const std::set<std::string>& omit);
    void Withdraw(HostInterfaceDatabase& master);

    HostClient client;
    HostCommon common;
    HostPhysics physics;
    HostModelClient model;
    HostDrawPrim drawPrim;
    HostSoundMgr sound;
    HostWidgetManager widgets;
    HostRenderMgr render;
    HostServer server;
    HostVideoMgr video;
    HostFontManager fonts;
    HostTexInterface textures;
    HostWindow window;

private:
    struct Registration {
        engine::IBase* object;
        const char* name;
        std::uint32_t version;
    };
    std::vector<Registration> registered_;
};

} // namespace host
