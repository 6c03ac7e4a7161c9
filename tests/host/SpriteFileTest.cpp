/*
 * Checks the text format of sprite files and the sprite objects a host makes from them. The first
 * test calls the parser alone on good and bad texts. The others go through HostSpriteTest, which
 * writes a small client folder to disk, starts a host on it and spawns objects by file name; the
 * sprite control of such an object then hands out textures whose references the test drops by
 * hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ILTClient.h"
#include "engine/ILTDrawPrim.h"
#include "engine/ObjectCreateRecord.h"
#include "host/EngineHost.h"
#include "host/HostSpriteFile.h"

namespace {

// The refusal of a length out of range says what the length is.
const char* const kBadLength = "line 2: length must be 0 to 3600000 (a pass of n frames lasts n * n / length seconds)";

TEST(HostSpriteFile, ReadsLengthAndFramesAndRefusesAnythingElse) {
    const struct {
        const char* text;
        bool ok;
        std::uint32_t length;
        std::vector<std::string> frames;
        const char* error;
    } cases[] = {
        {"ZORSPRITE 1\nlength 800\nframe A0\nframe A1\n", true, 800, {"A0", "A1"}, ""},
        {"# star\r\n\r\nZORSPRITE 1\r\n  length\t0\r\n", true, 0, {}, ""},
        {"ZORSPRITE 1\nframe B\nlength 3600000", true, 3600000, {"B"}, ""},
        {"", false, 0, {}, "line 1: expected \"ZORSPRITE 1\""},
        {"ZORSPRITE 2\nlength 1\n", false, 0, {}, "line 1: expected \"ZORSPRITE 1\""},
        {"ZORSPRITE 1\nframe A\n", false, 0, {}, "line 3: no length"},
        {"ZORSPRITE 1\nlength 3600001\n", false, 0, {}, kBadLength},
        {"ZORSPRITE 1\nlength -1\n", false, 0, {}, kBadLength},
        {"ZORSPRITE 1\nlength 99999999999999\n", false, 0, {}, kBadLength},
        {"ZORSPRITE 1\nlength 1\nlength 2\n", false, 0, {}, "line 3: second length"},
        {"ZORSPRITE 1\nlength 1\nframe a b\n", false, 0, {}, "line 3: frame takes one image name of at most 127 bytes"},
        {"ZORSPRITE 1\nlength 1\nframes x\n", false, 0, {}, "line 3: unknown word \"frames\""},
        {"ZORSPRITE 1\nlength 1\nframe a", false, 0, {}, "line 3: control character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        host::HostSpriteFile file;
        std::string error;
        std::string text = c.text;
        // A C string ends at its first zero byte, so that byte cannot stand in the table. This
        // case is picked out by its expected error and gets the byte here, in the middle of the
        // frame name.
        if (std::string(c.error) == "line 3: control character") text += std::string(1, '\0') + "b\n";
        EXPECT_EQ(host::HostSpriteFile::Parse(text, file, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(file.length, c.length);
            EXPECT_EQ(file.frames, c.frames);
        } else {
            EXPECT_EQ(error, c.error);
            // A refused file must leave no partial result: in the case without a length, frame A
            // was read before the error was found.
            EXPECT_TRUE(file.frames.empty());
        }
    }

    std::string many = "ZORSPRITE 1\nlength 5\n";
    for (int i = 0; i < 257; ++i) many += "frame f" + std::to_string(i) + "\n";
    host::HostSpriteFile file;
    std::string error;
    EXPECT_FALSE(host::HostSpriteFile::Parse(many, file, error));
    EXPECT_EQ(error, "line 259: more than 256 frames");
    EXPECT_FALSE(host::HostSpriteFile::Parse(std::string(70000, '#'), file, error));
    // One byte over the limit of 127 for an image name.
    EXPECT_FALSE(host::HostSpriteFile::Parse("ZORSPRITE 1\nlength 1\nframe " + std::string(128, 'x'), file, error));
}

// A client folder with one 2 x 1 frame image and sprite files, under a host.
class HostSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/hostsprite-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        std::filesystem::create_directories(folder_ + "/HUD/Sprite");
        // An uncompressed 32-bit TGA, top-left origin: a red and a green texel.
        const unsigned char tga[] = {0, 0, 2, 0,  0,    0, 0, 0,   0,   0, 0,   0, 2,
                                     0, 1, 0, 32, 0x28, 0, 0, 255, 255, 0, 255, 0, 255};
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the host looks for it.
        std::ofstream(folder_ + "/HUD/Sprite/Dot.tga", std::ios::binary)
            .write(reinterpret_cast<const char*>(tga), sizeof tga);
        // The second frame names an image that does not exist, and the third is the first one in
        // another case, so it is found only if the lookup ignores case.
        std::ofstream(folder_ + "/HUD/Sprite/Dot.spr")
            << "ZORSPRITE 1\nlength 40\nframe Dot\nframe Nowhere\nframe dot\n";
        std::ofstream(folder_ + "/HUD/Sprite/Bad.spr") << "ZORSPRITE 1\nlength x\n";
        host::HostOptions options;
        options.clientFolder = folder_;
        options.echo = false;
        engine_ = std::make_unique<host::EngineHost>(options);
        client_ = static_cast<engine::ILTClient*>(engine_->Master().Find("ILTClient.Default"));
    }
    // The host goes first, while its folder still exists. Passing an error code keeps a failed
    // removal from throwing out of the teardown.
    void TearDown() override {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // Goes through the same client call for good and bad files; a refused one comes back as
    // kNullObject. Type 3 makes sprites, and the test passes 1 for a model.
    engine::HOBJECT Spawn(const char* file, std::uint16_t type = 3) {
        engine::ObjectCreateRecord record;
        record.objectType = type;
        engine::ObjectCreateRecord::SetName(record.fileNames[0], file);
        return client_->SpawnClientObject(record);
    }
    // Compares whole lines, so the wording and the file name must match exactly.
    bool Logged(const std::string& line) const {
        for (const auto& l : engine_->LogLines())
            if (l == line) return true;
        return false;
    }

    std::string folder_;
    std::unique_ptr<host::EngineHost> engine_;
    engine::ILTClient* client_ = nullptr;
};

TEST_F(HostSpriteTest, SpriteObjectsAnswerTheirFramesAndBadFilesMakeNoObject) {
    // The name uses backslashes although the folder was made with forward slashes, so the host has
    // to translate it.
    const engine::HOBJECT sprite = Spawn("HUD\\Sprite\\Dot.spr");
    ASSERT_NE(sprite, engine::kNullObject);
    engine::ILTSpriteControl* control = client_->GetSpriteControl(sprite);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->FrameCount(0), 3u);
    EXPECT_EQ(control->FrameCount(1), 0u);
    EXPECT_EQ(control->AnimationLength(0), 40u);
    const engine::HTEXTURE first = control->FrameTexture(0, 0);
    const engine::HTEXTURE third = control->FrameTexture(0, 2);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(third, first); // both frames name one image: one texture, with a reference per load
    // A frame whose image is missing and an index past the end both answer 0. The missing image
    // does not make the sprite itself fail.
    EXPECT_EQ(control->FrameTexture(0, 1), 0u);
    EXPECT_EQ(control->FrameTexture(0, 3), 0u);
    std::uint32_t w = 0, h = 0;
    EXPECT_EQ(client_->QueryTextureSize(first, &w, &h), engine::LT_OK);
    EXPECT_EQ(w, 2u);
    EXPECT_EQ(h, 1u);

    // Frames 0 and 2 took one reference each, so the first drop leaves the texture alive and the
    // second frees it.
    EXPECT_TRUE(engine_->Textures().Drop(first));
    EXPECT_NE(engine_->Textures().Get(first), nullptr) << "the other load still holds it";
    EXPECT_TRUE(engine_->Textures().Drop(third));
    EXPECT_EQ(engine_->Textures().Get(first), nullptr);
    // The control must not hand back the old handle after the texture is gone, so asking again has
    // to load the image anew.
    const engine::HTEXTURE again = control->FrameTexture(0, 0);
    EXPECT_NE(engine_->Textures().Get(again), nullptr) << "a dropped file loads afresh";
    EXPECT_TRUE(engine_->Textures().Drop(again));

    EXPECT_EQ(client_->GetSpriteControl(Spawn("model.ltb", 1)), nullptr);
    // Control is not used after this point. The deleted handle must then answer null instead of an
    // old control.
    EXPECT_EQ(client_->DeleteClientObject(sprite), engine::LT_OK);
    EXPECT_EQ(client_->GetSpriteControl(sprite), nullptr);

    EXPECT_EQ(Spawn("HUD\\Sprite\\Bad.spr"), engine::kNullObject);
    // The log joins the name as it was asked for with the parser's own message. A length that is
    // no number gets the same message as one out of range.
    EXPECT_TRUE(Logged(std::string("Sprite file HUD\\Sprite\\Bad.spr refused: ") + kBadLength));
    EXPECT_EQ(Spawn("HUD\\Sprite\\None.spr"), engine::kNullObject);
    EXPECT_TRUE(Logged("Sprite file not found: HUD\\Sprite\\None.spr"));
}

} // namespace
