// The span rasteriser of the host's framebuffer against the pixel-by-pixel one it replaced
// (common/ReferenceRasteriser.h): the same triangles give the same colours, depths and pixel counts, bit
// for bit, so no screenshot of a scenario can change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/ReferenceRasteriser.h"
#include "host/SoftwareFramebuffer.h"

namespace {

constexpr int kWidth = 61, kHeight = 47;

struct Shape {
    const char* name;
    // Makes the triangles of one draw (three vertices each) from the generator.
    std::vector<engine::PrimVertex> (*make)(std::mt19937& rng);
};

float Uniform(std::mt19937& rng, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}

engine::PrimVertex Vertex(float x, float y, float z, std::uint32_t argb, float u, float v) {
    engine::PrimVertex p{};
    p.x = x;
    p.y = y;
    p.z = z;
    p.a = std::uint8_t(argb >> 24);
    p.r = std::uint8_t(argb >> 16);
    p.g = std::uint8_t(argb >> 8);
    p.b = std::uint8_t(argb);
    p.u = u;
    p.v = v;
    return p;
}

// A quad as the HUD submits it: corners in order, split into (0, 1, 2) and (0, 2, 3).
std::vector<engine::PrimVertex> Quad(float x, float y, float w, float h, float z, std::uint32_t argb, float u0,
                                     float v0, float u1, float v1) {
    const engine::PrimVertex q[4] = {Vertex(x, y, z, argb, u0, v0), Vertex(x + w, y, z, argb, u1, v0),
                                     Vertex(x + w, y + h, z, argb, u1, v1), Vertex(x, y + h, z, argb, u0, v1)};
    return {q[0], q[1], q[2], q[0], q[2], q[3]};
}

std::uint32_t Colour(std::mt19937& rng) {
    const std::uint32_t alphas[] = {0x00, 0x40, 0xFF, 0xFF, 0x80};
    return (alphas[rng() % 5] << 24) | (rng() & 0xFFFFFF);
}

const Shape kShapes[] = {
    {"whole-pixel quads", [](std::mt19937& rng) {
         const float x = float(int(rng() % 70) - 5), y = float(int(rng() % 55) - 5);
         return Quad(x, y, float(rng() % 30), float(rng() % 30), Uniform(rng, 0, 1), Colour(rng), 0, 0, 1, 1);
     }},
    {"fractional quads (glyphs)", [](std::mt19937& rng) {
         const float x = Uniform(rng, -4, 64), y = Uniform(rng, -4, 50);
         const float u0 = Uniform(rng, 0, 0.9f), v0 = Uniform(rng, 0, 0.9f);
         return Quad(x, y, Uniform(rng, 0.5f, 14), Uniform(rng, 0.5f, 16), 0.25f, Colour(rng), u0, v0,
                     u0 + Uniform(rng, 0.01f, 0.1f), v0 + Uniform(rng, 0.01f, 0.1f));
     }},
    {"texel-centred quads", [](std::mt19937& rng) {
         const float x = float(rng() % 50), y = float(rng() % 40);
         return Quad(x, y, 8, 8, 0.5f, 0xFFFFFFFF, 0.5f / 16, 0.5f / 16, 8.5f / 16, 8.5f / 16);
     }},
    {"any triangles, every value varying", [](std::mt19937& rng) {
         std::vector<engine::PrimVertex> t;
         for (int i = 0; i < 3; ++i)
             t.push_back(Vertex(Uniform(rng, -10, 70), Uniform(rng, -10, 57), Uniform(rng, 0, 1), Colour(rng),
                                Uniform(rng, -0.2f, 1.2f), Uniform(rng, -0.2f, 1.2f)));
         return t;
     }},
    {"slivers and level edges", [](std::mt19937& rng) {
         const float y = float(rng() % 47), x = Uniform(rng, 0, 60);
         return std::vector<engine::PrimVertex>{Vertex(x, y, 0.5f, Colour(rng), 0, 0),
                                                Vertex(x + Uniform(rng, -40, 40), y + 0.001f, 0.5f, Colour(rng), 1, 0),
                                                Vertex(x + Uniform(rng, -3, 3), y + Uniform(rng, 1, 40), 0.5f,
                                                       Colour(rng), 0, 1)};
     }},
    {"corners far off the screen", [](std::mt19937& rng) {
         const float far = rng() % 2 ? 3e6f : 2e5f;
         return std::vector<engine::PrimVertex>{Vertex(-far, Uniform(rng, 0, 47), 0.3f, Colour(rng), 0, 0),
                                                Vertex(far, Uniform(rng, 0, 47), 0.3f, Colour(rng), 1, 0),
                                                Vertex(Uniform(rng, 0, 60), far, 0.6f, Colour(rng), 0.5f, 1)};
     }},
    {"texture coordinates out of range", [](std::mt19937& rng) {
         const float big = rng() % 2 ? 1e12f : INFINITY;
         return Quad(Uniform(rng, 0, 40), Uniform(rng, 0, 30), 12, 9, 0.5f, Colour(rng), -big, 0, big, 1);
     }},
};

struct Texture {
    reference::Texture ref;
    host::SoftwareFramebuffer::Texels view;
};

Texture MakeTexture(std::mt19937& rng, bool argb8888) {
    Texture t;
    t.ref.width = 16;
    t.ref.height = 16;
    t.ref.argb8888 = argb8888;
    t.ref.pitch = t.ref.width * (argb8888 ? 4 : 2) + 4; // rows padded
    t.ref.texels.resize(std::size_t(t.ref.pitch) * t.ref.height);
    for (auto& byte : t.ref.texels) byte = std::uint8_t(rng());
    t.view.data = t.ref.texels.data();
    t.view.width = t.ref.width;
    t.view.height = t.ref.height;
    t.view.pitch = t.ref.pitch;
    t.view.argb8888 = argb8888;
    return t;
}

TEST(RasteriserMatch, EveryShapeStateAndTextureGivesThePixelsOfThePixelByPixelRasteriser) {
    std::mt19937 rng(20261214);
    const Texture textures[] = {MakeTexture(rng, true), MakeTexture(rng, false)};
    for (const Shape& shape : kShapes) {
        for (int texture = -1; texture < 2; ++texture) {
            for (int bits = 0; bits < 8; ++bits) {
                const bool depth = bits & 1, blend = bits & 2, modulate = bits & 4;
                SCOPED_TRACE(std::string(shape.name) + ", texture " + std::to_string(texture) + ", depth " +
                             std::to_string(depth) + ", blend " + std::to_string(blend) + ", modulate " +
                             std::to_string(modulate));
                host::SoftwareFramebuffer fb(kWidth, kHeight);
                reference::Rasteriser ref(kWidth, kHeight);
                fb.Clear(host::Rgba{10, 20, 30, 255}, true, true);
                ref.Clear(reference::Pixel{10, 20, 30, 255});
                host::SoftwareFramebuffer::States states;
                states.depth = depth;
                states.blend = blend;
                states.modulate = modulate;
                const reference::Rasteriser::States refStates{depth, blend, modulate};
                const host::SoftwareFramebuffer::Texels* view = texture < 0 ? nullptr : &textures[texture].view;
                const reference::Texture* refTexture = texture < 0 ? nullptr : &textures[texture].ref;
                const reference::Rasteriser::Sampler sampler = [refTexture](float u, float v) {
                    return reference::SampleTexture(refTexture, u, v);
                };
                for (int draw = 0; draw < 40; ++draw) {
                    const std::vector<engine::PrimVertex> v = shape.make(rng);
                    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
                        fb.DrawTriangle(v[i], v[i + 1], v[i + 2], view, states);
                        ref.DrawTriangle(v[i], v[i + 1], v[i + 2], texture < 0 ? nullptr : &sampler, refStates);
                    }
                }
                ASSERT_EQ(fb.PixelsDrawn(), ref.PixelsDrawn());
                int wrong = 0;
                for (int y = 0; y < kHeight; ++y) {
                    for (int x = 0; x < kWidth; ++x) {
                        const host::Rgba p = fb.Pixel(x, y);
                        const reference::Pixel& q = ref.Colors()[std::size_t(y) * kWidth + x];
                        const float d = ref.Depths()[std::size_t(y) * kWidth + x];
                        if (!(reference::Pixel{p.r, p.g, p.b, p.a} == q) || !(fb.Depth(x, y) == d)) ++wrong;
                    }
                }
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

// The sampler form (a function per texel, as the effects and the scene use) fills the same pixels as the
// in-place texels.
TEST(RasteriserMatch, ASamplerFunctionDrawsLikeTheTexelsItReads) {
    std::mt19937 rng(7);
    const Texture texture = MakeTexture(rng, true);
    host::SoftwareFramebuffer a(kWidth, kHeight), b(kWidth, kHeight);
    a.Clear(host::Rgba{}, true, true);
    b.Clear(host::Rgba{}, true, true);
    const host::SoftwareFramebuffer::Sampler sampler = [&](float u, float v) {
        return host::SoftwareFramebuffer::Sample(texture.view, u, v);
    };
    for (int draw = 0; draw < 200; ++draw) {
        const std::vector<engine::PrimVertex> v = kShapes[3].make(rng);
        a.DrawTriangle(v[0], v[1], v[2], &texture.view, host::SoftwareFramebuffer::States{});
        b.DrawTriangle(v[0], v[1], v[2], &sampler, host::SoftwareFramebuffer::States{});
    }
    EXPECT_EQ(std::memcmp(a.Pixels(), b.Pixels(), sizeof(host::Rgba) * kWidth * kHeight), 0);
    EXPECT_EQ(a.PixelsDrawn(), b.PixelsDrawn());
}

} // namespace
