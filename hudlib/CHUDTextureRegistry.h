// Counts every texture the HUD loads or makes and, when the module unloads, writes them with their sizes
// and memory to "HUDTextureMemery.Log" in the client folder.
#pragma once

#include <map>
#include <string>

#include "hudlib/IHUDTextureDevice.h"

class CHUDTextureRegistry {
public:
    struct Record {
        std::string name;
        int memorySize = 0;
        int width = 0;
        int height = 0;
        int references = 0;
    };

    CHUDTextureRegistry();
    ~CHUDTextureRegistry(); // writes the report
    CHUDTextureRegistry(const CHUDTextureRegistry&) = delete;
    CHUDTextureRegistry& operator=(const CHUDTextureRegistry&) = delete;

    // A texture loaded from a file; the name is compared without ASCII case.
    void AddNamed(const std::string& name, HUDTexture texture);
    // A texture made in memory: registered as "hud_inner_tex_<n>".
    void AddInner(HUDTexture texture);
    // Drops one reference of a texture loaded from a file (found by the file name the device gives);
    // textures made in memory stay counted until the report.
    void Release(HUDTexture texture);
    void WriteReport() const;

    int TextureCount() const { return textureCount_; }
    int TotalBytes() const { return totalBytes_; }
    const Record* Find(const std::string& name) const;
    // Forgets every record and restarts the inner numbering (tests).
    void Reset();

private:
    int textureCount_ = 0;
    int totalBytes_ = 0;
    std::map<std::string, Record> records_;
    int innerNumber_ = 0;
};

CHUDTextureRegistry& CHUDTextureRegistry_Instance();
