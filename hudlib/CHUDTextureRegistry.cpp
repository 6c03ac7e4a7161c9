/*
 * Keeps one record per texture name with its size, memory and reference count, and turns the
 * records into a text report when the registry is destroyed. Additions ask the bound device for
 * the texture's size and add to the running totals; the last release subtracts the same stored
 * size again, so the totals match the records left. File textures are keyed by their lower-case
 * name, textures made in memory by a running number.
 */
#include "hudlib/CHUDTextureRegistry.h"

#include <sstream>

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDTextureService.h"
#include "platform/AsciiCase.h"
#include "platform/PathResolver.h"

namespace {

// "总内存为：" (total memory) in the system code page.
const char kTotalMemoryGbk[] = "\xD7\xDC\xC4\xDA\xB4\xE6\xCE\xAA\xA3\xBA";

} // namespace

CHUDTextureRegistry& CHUDTextureRegistry_Instance() {
    static CHUDTextureRegistry registry;
    return registry;
}

// The report is written at exit through the path resolver, so it must outlive the registry.
CHUDTextureRegistry::CHUDTextureRegistry() {
    platform::PathResolver::Instance();
}

CHUDTextureRegistry::~CHUDTextureRegistry() {
    WriteReport();
}

void CHUDTextureRegistry::AddNamed(const std::string& name, HUDTexture texture) {
    const std::string key = platform::LowerAscii(name);
    auto it = records_.find(key);
    // A name already known gains a reference only: the device is not asked and the totals stay, so
    // memory counts once however often the file is loaded.
    if (it != records_.end()) {
        ++it->second.references;
        return;
    }
    HUDTextureInfo info;
    HUDTextureService::Device().QueryTextureInfo(texture, info);
    ++textureCount_;
    totalBytes_ += info.memorySize;
    records_[key] = Record{key, info.memorySize, info.width, info.height, 1};
}

void CHUDTextureRegistry::AddInner(HUDTexture texture) {
    const std::string name = "hud_inner_tex_" + std::to_string(innerNumber_++);
    HUDTextureInfo info;
    HUDTextureService::Device().QueryTextureInfo(texture, info);
    records_[name] = Record{name, info.memorySize, info.width, info.height, 1};
    ++textureCount_;
    totalBytes_ += info.memorySize;
}

void CHUDTextureRegistry::Release(HUDTexture texture) {
    std::string file;
    if (!HUDTextureService::Device().QueryTextureFileName(texture, file)) return;
    auto it = records_.find(platform::LowerAscii(file));
    if (it == records_.end()) return;
    // The old count is compared, so the record goes when its last reference is dropped: 2 becomes
    // 1 and stays, 1 is erased.
    if (it->second.references-- == 1) {
        totalBytes_ -= it->second.memorySize;
        --textureCount_;
        records_.erase(it);
    }
}

const CHUDTextureRegistry::Record* CHUDTextureRegistry::Find(const std::string& name) const {
    auto it = records_.find(platform::LowerAscii(name));
    return it == records_.end() ? nullptr : &it->second;
}

void CHUDTextureRegistry::Reset() {
    HUDMarkChanged();
    records_.clear();
    textureCount_ = 0;
    totalBytes_ = 0;
    innerNumber_ = 0;
}

void CHUDTextureRegistry::WriteReport() const {
    std::ostringstream out;
    float total = 0.0f;
    // The map iterates in key order, so the report is sorted by name; 262144 bytes print as 0.25M.
    for (const auto& entry : records_) {
        const Record& r = entry.second;
        const float megabytes = static_cast<float>(r.memorySize) / 1048576.0f;
        out << r.name << "  "
            << "width:" << r.width << "   "
            << "height:" << r.height << "   " << megabytes << "M\n";
        total += megabytes;
    }
    out << kTotalMemoryGbk << total;
    platform::WriteFileAtomic(platform::PathResolver::Instance().Resolve("HUDTextureMemery.Log"), out.str());
}
