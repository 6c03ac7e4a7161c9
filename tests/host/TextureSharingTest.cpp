#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ILTClient.h"
#include "engine/ILTDrawPrim.h"
#include "engine/ILTTexInterface.h"
#include "host/EngineHost.h"
#include "host/TexelCopyPool.h"

namespace {

TEST(TexelCopyPool, StorageLetGoOfHoldsTheNextCopyAndWhatIsKeptHasALimit) {
    auto pool = host::TexelCopyPool::Make();
    const std::vector<std::uint8_t> first(4096, 1), second(4096, 2);
    auto copy = pool->Copy(first.data(), first.size());
    EXPECT_EQ(*copy, first);
    const std::uint8_t* storage = copy->data();
    copy.reset();
    EXPECT_EQ(pool->KeptBytes(), 4096u);
    copy = pool->Copy(second.data(), second.size());
    EXPECT_EQ(copy->data(), storage) << "the storage let go of is used again";
    EXPECT_EQ(*copy, second);
    EXPECT_EQ(pool->KeptBytes(), 0u);

    // A copy that outlives its pool frees its storage (the sanitizer build sees a leak or a bad free).
    pool.reset();
    copy.reset();

    // Storage beyond the limit is freed when let go of.
    pool = host::TexelCopyPool::Make();
    const std::vector<std::uint8_t> large(host::TexelCopyPool::kMaxKeptBytes / 2 + 1, 3);
    auto a = pool->Copy(large.data(), large.size());
    auto b = pool->Copy(large.data(), large.size());
    a.reset();
    b.reset();
    EXPECT_EQ(pool->KeptBytes(), large.size());
}

// Two hosts on client folders that hold one image file (a hard link in the second): the file is decoded
// once, each host's texture reads the same texels until it writes its own, and a draw recorded before a
// write shows the texels of its moment.
class TextureSharingTest : public ::testing::Test {
protected:
    struct Host {
        std::unique_ptr<host::EngineHost> engine;
        engine::ILTTexInterface* tex = nullptr;
        engine::ILTDrawPrim* draw = nullptr;
        engine::ILTClient* client = nullptr;
    };

    void SetUp() override {
        char pattern[] = "/tmp/texshare-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ + "/a/HUD");
        std::filesystem::create_directories(root_ + "/b/HUD");
        WriteImage(root_ + "/a/HUD/Dot.tga", 0xFFFF0000);
        std::filesystem::create_hard_link(root_ + "/a/HUD/Dot.tga", root_ + "/b/HUD/Dot.tga");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // An uncompressed 32-bit TGA of one texel.
    static void WriteImage(const std::string& path, std::uint32_t argb) {
        unsigned char tga[22] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 0x28};
        std::memcpy(tga + 18, &argb, 4); // little-endian: blue, green, red, alpha
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(tga), sizeof tga);
    }
    Host Make(const std::string& folder) {
        Host h;
        host::HostOptions options;
        options.clientFolder = root_ + "/" + folder;
        options.echo = false;
        options.width = 4;
        options.height = 4;
        h.engine = std::make_unique<host::EngineHost>(options);
        h.tex = static_cast<engine::ILTTexInterface*>(h.engine->Master().Find("ILTTexInterface.Default"));
        h.draw = static_cast<engine::ILTDrawPrim*>(h.engine->Master().Find("ILTDrawPrim.Default"));
        h.client = static_cast<engine::ILTClient*>(h.engine->Master().Find("ILTClient.Default"));
        return h;
    }
    static engine::HTEXTURE Load(Host& h) {
        engine::HTEXTURE texture = 0;
        EXPECT_EQ(h.tex->LoadTextureFile("HUD\\Dot.tga", &texture), engine::LT_OK);
        return texture;
    }
    static const std::uint8_t* Texels(Host& h, engine::HTEXTURE texture) {
        const auto* t = h.engine->Textures().Get(texture);
        return t ? t->Data() : nullptr;
    }
    static std::uint32_t Texel(Host& h, engine::HTEXTURE texture) {
        std::uint32_t argb = 0;
        if (const std::uint8_t* texels = Texels(h, texture)) std::memcpy(&argb, texels, 4);
        return argb;
    }
    // A quad over the columns x .. x + 1, the texture stretched on it.
    static void Quad(Host& h, engine::HTEXTURE texture, float x) {
        engine::PrimQuad q;
        h.draw->SetPrimXYWH(&q, x, 0, 2, 4);
        h.draw->SetPrimColor(&q, 0xFFFFFFFF);
        h.draw->SetPrimUV(&q, 0, 0, 1, 1);
        for (auto& v : q.verts) v.z = 0.5f;
        h.draw->BindTexture(texture);
        h.draw->SubmitPrims(&q, 1);
    }
    static std::uint32_t Pixel(Host& h, int x) {
        const host::Rgba p = h.engine->Framebuffer().Pixel(x, 2);
        return std::uint32_t(p.a) << 24 | std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b;
    }

    std::string root_;
};

TEST_F(TextureSharingTest, AFileIsDecodedOnceAndEachTextureWritesItsOwnTexels) {
    Host a = Make("a"), b = Make("b");
    const engine::HTEXTURE ta = Load(a), tb = Load(b);
    ASSERT_NE(Texels(a, ta), nullptr);
    EXPECT_EQ(Texels(a, ta), Texels(b, tb)) << "the second host reads the texels decoded for the first";
    EXPECT_EQ(Texel(b, tb), 0xFFFF0000u);

    // Reading the texels in place leaves them shared.
    const void* read = nullptr;
    std::uint32_t pitch = 0;
    ASSERT_EQ(b.tex->MapTextureForReading(tb, &read, &pitch), engine::LT_OK);
    EXPECT_EQ(read, Texels(a, ta));
    EXPECT_EQ(b.tex->UnmapTexture(tb), engine::LT_OK);
    EXPECT_EQ(Texels(b, tb), Texels(a, ta));

    // A draw recorded, then the texture written: the draw shows the file's texel, a later one the new, and
    // the other host's texture keeps the file's.
    engine::LTRGBColor black{0, 0, 0, 255};
    b.client->ClearFrame(nullptr, engine::kClearScreen | engine::kClearDepth, &black);
    Quad(b, tb, 0);
    void* texels = nullptr;
    ASSERT_EQ(b.tex->MapTexture(tb, &texels, &pitch), engine::LT_OK);
    const std::uint32_t blue = 0xFF0000FF;
    std::memcpy(texels, &blue, 4);
    EXPECT_EQ(b.tex->UnmapTexture(tb), engine::LT_OK);
    Quad(b, tb, 2);
    EXPECT_EQ(Pixel(b, 1), 0xFFFF0000u);
    EXPECT_EQ(Pixel(b, 3), 0xFF0000FFu);
    EXPECT_NE(Texels(b, tb), Texels(a, ta));
    EXPECT_EQ(Texel(a, ta), 0xFFFF0000u);

    // Dropped while a recorded draw still reads the shared texels: the draw goes on reading them.
    a.client->ClearFrame(nullptr, engine::kClearScreen | engine::kClearDepth, &black);
    Quad(a, ta, 0);
    EXPECT_EQ(a.tex->DropTexture(ta), engine::LT_OK);
    EXPECT_EQ(Pixel(a, 1), 0xFFFF0000u);
}

TEST_F(TextureSharingTest, AFileWrittenAgainIsDecodedAnew) {
    Host a = Make("a");
    const engine::HTEXTURE first = Load(a);
    EXPECT_EQ(Texel(a, first), 0xFFFF0000u);
    // Written over in place (both names see it), with another modification time.
    WriteImage(root_ + "/a/HUD/Dot.tga", 0xFF00FF00);
    std::filesystem::last_write_time(root_ + "/a/HUD/Dot.tga",
                                     std::filesystem::last_write_time(root_ + "/a/HUD/Dot.tga") + std::chrono::seconds(5));
    Host b = Make("b");
    EXPECT_EQ(Texel(b, Load(b)), 0xFF00FF00u);
    EXPECT_EQ(Texel(a, first), 0xFFFF0000u) << "a texture loaded before keeps what it read";
}

} // namespace
