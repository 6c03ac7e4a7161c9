// Reports the HUD writes at process exit (font and texture reports) go to a scratch client folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/PathResolver.h"

namespace {

class ScratchClientFolder : public ::testing::Environment {
public:
    void SetUp() override {
        const std::filesystem::path folder = std::filesystem::path(ZOR_BINARY_DIR) / "hudcore-client";
        std::filesystem::create_directories(folder);
        platform::PathResolver::Instance().SetClientFolder(folder.string());
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ScratchClientFolder);

} // namespace
