// Data files for the fuzz targets: the sample client's data files, read once and served from memory, with
// one file's bytes replaceable by the fuzz input. Messages cannot be made or sent.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "datalayer/DataHost.h"

namespace fuzz {

class SampleDataHost : public datalayer::DataHost {
public:
    SampleDataHost() {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(ZOR_SOURCE_DIR) + "/sample/client/Data")) {
            std::ifstream in(entry.path(), std::ios::binary);
            files_["Data\\" + entry.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }

    // The names of the sample's files ("Data\\Item.xds" ...), in name order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, text] : files_) names.push_back(name);
        return names;
    }

    // Serves `bytes` for that file until Restore.
    void Replace(const std::string& name, std::string bytes) { replaced_ = {name, std::move(bytes)}; }
    void Restore() { replaced_ = {}; }

    bool ReadDataFile(const std::string& name, std::string& out) override {
        if (!replaced_.first.empty() && name == replaced_.first) {
            out = replaced_.second;
            return true;
        }
        const auto it = files_.find(name);
        if (it == files_.end()) return false;
        out = it->second;
        return true;
    }
    engine::MessageWriter* NewMessageWriter() override { return nullptr; }
    bool SendToServer(engine::MessageWriter*) override { return false; }

private:
    std::map<std::string, std::string> files_;
    std::pair<std::string, std::string> replaced_;
};

} // namespace fuzz
