// Engine message class 15: the layers composed over an object's texture into a 512x512 texture that
// becomes its model texture, checked texel by texel on the host's software textures.
#include <FreeImage.h>

#include <array>
#include <cstring>

#include "datalayer/GameMessageIds.h"
#include "common/ShellCoreFixture.h"

namespace shellcore {
namespace {

using Layer = std::array<std::uint8_t, engine::kComposeLayerBytes>;

// Lays out one layer record: the image name from byte 0, then x, y, width, height and colour as
// little-endian 32-bit values from byte 128. The colour therefore sits at bytes 144 to 147. The
// name is copied without its terminator and relies on the zero-filled array to end it, so it must
// be shorter than 128 characters.
Layer MakeLayer(const char* image, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t argb) {
    Layer layer{};
    std::memcpy(layer.data(), image, std::strlen(image));
    const std::uint32_t fields[] = {std::uint32_t(x), std::uint32_t(y), std::uint32_t(w), std::uint32_t(h), argb};
    for (int f = 0; f < 5; ++f) {
        for (int b = 0; b < 4; ++b) layer[128 + 4 * f + b] = std::uint8_t(fields[f] >> (8 * b));
    }
    return layer;
}

class ModelTextureTest : public ShellCoreTest {
protected:
    void SetUp() override {
        // The layer image, written before the host first looks for images.
        FIBITMAP* bitmap = FreeImage_Allocate(2, 2, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
        // All four pixels are the same opaque red, so neither the row order of the bitmap nor the
        // scaling of the image can change the expected texels.
        for (unsigned y = 0; y < 2; ++y) {
            BYTE* row = FreeImage_GetScanLine(bitmap, y);
            for (unsigned x = 0; x < 2; ++x) {
                row[x * 4 + FI_RGBA_RED] = 255;
                row[x * 4 + FI_RGBA_GREEN] = 0;
                row[x * 4 + FI_RGBA_BLUE] = 0;
                row[x * 4 + FI_RGBA_ALPHA] = 255;
            }
        }
        std::filesystem::create_directories(folder.File("Skin"));
        // The file is a PNG although the layers ask for Skin\red.dds, so the composition test also
        // depends on the image lookup getting from that name to this file.
        ASSERT_TRUE(FreeImage_Save(FIF_PNG, bitmap, folder.File("Skin/red.png").c_str(), 0));
        FreeImage_Unload(bitmap);

        ShellCoreTest::SetUp();
        g_pLTTexInterface = static_cast<engine::ILTTexInterface*>(engine->Master().Find("ILTTexInterface.Default"));
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder.Path()));
        // Character 42 is known to the data layer: its model texture may be composed.
        DeliverGame(datalayer::msg::kWorldObjectAdd, [](engine::MessageWriter& w) {
            // The fields must be written in the order and widths the message is read with. The id
            // 42 is the one the tests pass to Compose when the id is meant to be accepted.
            w.PutBits64(42, 64);
            w.PutObject(0);
            w.PutBits(2, 32);
            w.PutBits(2, 8);  // a character record
            w.PutBits(0, 16); // no attributes
            for (int i = 0; i < 4; ++i) w.PutText("");
        });
        Frame();
    }
    void TearDown() override {
        // The pointer is global and was taken from this test's engine, so it is cleared before the
        // fixture goes down and does not carry over into the next test.
        g_pLTTexInterface = nullptr;
        ShellCoreTest::TearDown();
    }

    // An object whose model texture is a 4x4 opaque green texture (0 for no texture).
    engine::HOBJECT TexturedObject(bool withTexture) {
        engine::ObjectCreateRecord record;
        const engine::HOBJECT object = engine->CreateObject(record);
        if (withTexture) {
            std::array<std::uint32_t, 16> green;
            green.fill(0xFF00FF00u);
            engine::HTEXTURE texture = 0;
            g_pLTTexInterface->MakeTexture(4, 4, engine::kTexARGB8888, 0, green.data(), 0, &texture);
            g_pLTModelClient->SetTexture(object, 0, texture);
        }
        return object;
    }

    // Sends one class 15 message and runs a frame, so callers can look at the result straight
    // away. The layer count travels in 8 bits, which limits a message to 255 layers.
    void Compose(const std::vector<Layer>& layers, engine::HOBJECT object, std::uint64_t id) {
        Deliver([&](engine::MessageWriter& w) {
            w.PutBits(15, 32);
            w.PutBits(std::uint32_t(layers.size()), 8);
            // PutData counts in bits, hence the factor of 8.
            for (const Layer& layer : layers) w.PutData(layer.data(), layer.size() * 8);
            w.PutObject(object);
            w.PutBits64(id, 64);
        });
        Frame();
    }

    // Starts from 0, the value the tests read as no texture.
    engine::HTEXTURE ModelTexture(engine::HOBJECT object) {
        engine::HTEXTURE texture = 0;
        g_pLTModelClient->GetTexture(object, 0, &texture);
        return texture;
    }
};

// The second layer covers x 128 to 383 and y 256 to 511, so it overlaps the red half up to x 255
// and the green base from x 256. Its alpha is 0x80, or 128 of 255: over red, 127 parts of red
// remain (0x7F) and 128 parts of blue are added (0x80), giving FF7F0080 with full alpha.
TEST_F(ModelTextureTest, TwoLayersAreComposedOverTheCurrentTexture) {
    const engine::HOBJECT object = TexturedObject(true);
    const engine::HTEXTURE before = ModelTexture(object);
    // A red image over the left half, then half-transparent blue straddling red and green.
    Compose({MakeLayer("Skin\\red.dds", 0, 0, 256, 512, 0xFFFFFFFFu), MakeLayer("", 128, 256, 256, 256, 0x800000FFu)},
            object, 42);

    const engine::HTEXTURE composed = ModelTexture(object);
    // The result is a new texture put in place of the old one, not the old texture painted over.
    ASSERT_NE(composed, before);
    engine::TextureInfo info;
    ASSERT_EQ(g_pLTTexInterface->QueryTextureInfo(composed, &info), engine::LT_OK);
    EXPECT_EQ(info.width, 512u);
    EXPECT_EQ(info.height, 512u);
    EXPECT_EQ(info.format, engine::kTexARGB8888);
    void* texels = nullptr;
    std::uint32_t pitch = 0;
    ASSERT_EQ(g_pLTTexInterface->MapTexture(composed, &texels, &pitch), engine::LT_OK);
    auto texel = [&](int x, int y) {
        std::uint32_t argb;
        // The pitch is in bytes per row and need not equal 512 * 4, so rows are stepped by pitch
        // and only columns by 4.
        std::memcpy(&argb, static_cast<const std::uint8_t*>(texels) + y * pitch + x * 4, 4);
        return argb;
    };
    const struct {
        int x, y;
        std::uint32_t argb;
    } expected[] = {
        {0, 0, 0xFFFF0000u},     {255, 255, 0xFFFF0000u}, {127, 511, 0xFFFF0000u}, // red layer
        {256, 0, 0xFF00FF00u},   {511, 511, 0xFF00FF00u},                          // the base, stretched
        {200, 300, 0xFF7F0080u},                                                   // blue over red
        {300, 300, 0xFF007F80u},                                                   // blue over green
        {384, 300, 0xFF00FF00u}, {300, 255, 0xFF00FF00u},                          // just outside the blue layer
    };
    for (const auto& e : expected) EXPECT_EQ(texel(e.x, e.y), e.argb) << e.x << "," << e.y;
    // The texel lambda reads through the mapped pointer, so unmapping has to come after the last
    // comparison.
    g_pLTTexInterface->UnmapTexture(composed);
}

// Each row breaks one condition of an otherwise working request. The missing image comes second,
// after a valid layer, to show that one bad layer drops the whole composition rather than leaving
// a partly composed texture.
TEST_F(ModelTextureTest, NothingIsComposedUnlessEveryConditionHolds) {
    const Layer red = MakeLayer("Skin\\red.dds", 0, 0, 512, 512, 0xFFFFFFFFu);
    const struct {
        const char* name;
        bool textured;
        bool nullObject;
        std::uint64_t id;
        std::vector<Layer> layers;
    } rows[] = {
        {"id the data layer does not accept", true, false, 43, {red}},
        {"null object", true, true, 42, {red}},
        {"object without a texture", false, false, 42, {red}},
        {"layer image missing", true, false, 42, {red, MakeLayer("Skin\\missing.dds", 0, 0, 8, 8, 0xFFFFFFFFu)}},
        {"no layers", true, false, 42, {}},
    };
    for (const auto& row : rows) {
        const engine::HOBJECT object = TexturedObject(row.textured);
        const engine::HTEXTURE before = ModelTexture(object);
        // Counted after the object has received its own green texture, so a rise can only come
        // from the composition, including a target texture created and then abandoned.
        const std::size_t textures = engine->Textures().Count();
        // In the null-object row only the message carries the null handle; the textured object
        // still exists and must keep its texture.
        Compose(row.layers, row.nullObject ? engine::kNullObject : object, row.id);
        EXPECT_EQ(ModelTexture(object), before) << row.name;
        EXPECT_EQ(engine->Textures().Count(), textures) << row.name;
    }
}

} // namespace
} // namespace shellcore
