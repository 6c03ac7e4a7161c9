// The rich-text pictures' set-up: the picture set-up on a copy of the sample client's HUD, data and effect
// folders, and the data layer on it. Pictures land in <build>/richtextshow.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "common/DataMessage.h"
#include "common/PictureFixture.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "host/BitMessage.h"
#include "hudlib/HUDInput.h"

class ShowFixture : public PictureFixture {
protected:
    ShowFixture() : PictureFixture({"richtextshow", {"HUD", "Data", "fx"}, ""}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PictureFixture::SetUp());
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(
                                             client.string(), [] { return host::NewMessageWriter(); }));
    }
    void TearDown() override {
        CHUDInput_Instance().DeleteScreens();
        FreeDataTemplate();
        PictureFixture::TearDown();
    }

    // Hands the data layer one message of the id, as the server would send it.
    static void Apply(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& fill) {
        ApplyMessage(id, fill);
    }
};
