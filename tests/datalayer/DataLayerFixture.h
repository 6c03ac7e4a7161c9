// Shared set-up of the data layer tests: a loaded fixture data folder, captured log lines and
// messages built with the host's message writer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/DataMessage.h"
#include "platform/Log.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "host/BitMessage.h"

namespace dltest {

// A float as the 32 bits the messages carry.
inline void PutFloat(engine::MessageWriter& w, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    w.PutBits(bits, 32);
}

inline std::string FixtureFolder() {
    return std::string(ZOR_SOURCE_DIR) + "/tests/datalayer/fixture";
}

class DataLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        FreeDataTemplate();
        platform::SetLogSink({});
    }

    void LoadFolder(const std::string& folder, const char* ext = ".xds") {
        InitDataTemplateWithHost(
            ext, std::make_shared<datalayer::FolderDataHost>(folder, [] { return host::NewMessageWriter(); }));
    }
    void LoadFixture() { LoadFolder(FixtureFolder()); }

    // Builds a payload with `fill` and hands it to the intake as message `id`.
    void Apply(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& fill = {}) {
        ApplyMessage(id, fill);
    }

    bool Logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> log;
};

} // namespace dltest
