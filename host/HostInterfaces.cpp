/*
 * Builds the host's engine interfaces and enters them in the master database through one table of
 * object, name and version. Register remembers the rows it entered, and Withdraw takes back
 * exactly those, in reverse order.
 */
#include "host/HostInterfaces.h"

namespace host {

HostInterfaces::HostInterfaces(EngineHost& host)
    : client(host),
      common(host),
      physics(host),
      model(host),
      drawPrim(host),
      render(host),
      server(host),
      textures(host),
      window(host) {
    // The log callback keeps a reference to the host, which must therefore outlive any logging by
    // the sound manager.
    sound.SetLog([&host](const std::string& line) { host.Log(line); });
    sound.providers = host.Options().soundProviders;
}

void HostInterfaces::Register(HostInterfaceDatabase& master, const std::set<std::string>& omit) {
    // Each object is converted to IBase through the interface it is registered as. The stored
    // pointer is reused by Withdraw, since the database finds implementations by address.
    const Registration all[] = {
        {static_cast<engine::ILTCommon*>(&common), "ILTCommon.Client", 4},
        {static_cast<engine::ILTPhysics*>(&physics), "ILTPhysics.Client", 0},
        {static_cast<engine::ILTModelClient*>(&model), "ILTModelClient.Default", 0},
        {static_cast<engine::ILTDrawPrim*>(&drawPrim), "ILTDrawPrim.Default", 0},
        {static_cast<engine::ILTClientSoundMgr*>(&sound), "ILTClientSoundMgr.Default", 0},
        {static_cast<engine::ILTWidgetManager*>(&widgets), "ILTWidgetManager.Default", 0},
        {static_cast<engine::ILTRenderMgr*>(&render), "ILTRenderMgr.Default", 0},
        {static_cast<engine::ILTServer*>(&server), "ILTServer.Default", 404},
        {static_cast<engine::ILTVideoMgr*>(&video), "ILTVideoMgr.Default", 0},
        {static_cast<engine::ILTFontManager*>(&fonts), "ILTFontManager.Default", 0},
        {static_cast<engine::ILTTexInterface*>(&textures), "ILTTexInterface.Default", 0},
        {static_cast<engine::ILTClient*>(&client), "ILTClient.Default", 404},
    };
    for (const auto& r : all) {
        // Omitted names must match in full, suffix included, and are not remembered for
        // withdrawal.
        if (omit.count(r.name)) continue;
        master.AddImplementation(r.object, r.name, r.version);
        registered_.push_back(r);
    }
}

void HostInterfaces::Withdraw(HostInterfaceDatabase& master) {
    for (auto it = registered_.rbegin(); it != registered_.rend(); ++it)
        master.RemoveImplementation(it->object, it->name);
    registered_.clear();
}

} // namespace host
