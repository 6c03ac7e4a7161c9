// A temporary client folder for the HUD resource tests: the path resolver points at it, the HUD's
// textures go to an in-memory device, and files can be written into it or copied from the fixture tree.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "hudlib/CHUDTextureRegistry.h"
#include "hudlib/HUDMemoryTextureDevice.h"
#include "hudlib/HUDTextureService.h"
#include "platform/PathResolver.h"

class HUDResTestEnv : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hudres-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        previousFolder_ = platform::PathResolver::Instance().ClientFolder();
        platform::PathResolver::Instance().SetClientFolder(folder_);
        HUDTextureService::SetDevice(&device_);
        CHUDTextureRegistry_Instance().Reset();
    }

    void TearDown() override {
        CHUDTextureRegistry_Instance().Reset();
        HUDTextureService::SetDevice(nullptr);
        platform::PathResolver::Instance().SetClientFolder(previousFolder_);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    std::string PathOf(const std::string& relative) const { return folder_ + "/" + relative; }

    void WriteFile(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path path = PathOf(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }

    std::string ReadFile(const std::string& relative) const {
        std::ifstream in(PathOf(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Copies tests/hudres/fixture into the client folder.
    void CopyFixture() const {
        std::filesystem::copy(
            std::string(ZOR_SOURCE_DIR) + "/tests/hudres/fixture", folder_,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    std::string folder_;
    std::string previousFolder_;
    HUDMemoryTextureDevice device_;
};
