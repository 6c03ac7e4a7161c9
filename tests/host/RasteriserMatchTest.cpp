// The span rasteriser of the host's framebuffer against the pixel-by-pixel one it replaced
// (common/ReferenceRasteriser.h): the same triangles give the same colours, depths and pixel counts, bit
// for bit, so no screenshot of a scenario can change; drawn at once or recorded and rasterised when read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/ReferenceRasteriser.h"
#include "common/TempFolder.h"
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
                host::SoftwareFramebuffer now(kWidth, kHeight, host::SoftwareFramebuffer::Drawing::Immediate);
                host::SoftwareFramebuffer later(kWidth, kHeight, host::SoftwareFramebuffer::Drawing::Deferred);
                reference::Rasteriser ref(kWidth, kHeight);
                now.Clear(host::Rgba{10, 20, 30, 255}, true, true);
                later.Clear(host::Rgba{10, 20, 30, 255}, true, true);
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
                        now.DrawTriangle(v[i], v[i + 1], v[i + 2], view, states);
                        later.DrawTriangle(v[i], v[i + 1], v[i + 2], view, states);
                        ref.DrawTriangle(v[i], v[i + 1], v[i + 2], texture < 0 ? nullptr : &sampler, refStates);
                    }
                }
                EXPECT_GT(later.Recorded(), 0u);
                for (const host::SoftwareFramebuffer* fb : {&now, &later}) {
                    ASSERT_EQ(fb->PixelsDrawn(), ref.PixelsDrawn());
                    int wrong = 0;
                    for (int y = 0; y < kHeight; ++y) {
                        for (int x = 0; x < kWidth; ++x) {
                            const host::Rgba p = fb->Pixel(x, y);
                            const reference::Pixel& q = ref.Colors()[std::size_t(y) * kWidth + x];
                            const float d = ref.Depths()[std::size_t(y) * kWidth + x];
                            if (!(reference::Pixel{p.r, p.g, p.b, p.a} == q) || !(fb->Depth(x, y) == d)) ++wrong;
                        }
                    }
                    EXPECT_EQ(wrong, 0) << (fb == &now ? "drawn at once" : "recorded");
                }
                EXPECT_EQ(later.Recorded(), 0u);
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

// A recorded frame against the same calls drawn at once, through everything that can happen to a frame
// before it is read: textures written or freed (their storage copied or handed over) while draws still read
// them, partial clears, presents, pixel
// reads and saves mid-frame, resizes, draws after a present, sampler draws, lines and quads. Every read, the presented
// frame and the last pixels and depths are the same.
TEST(RasteriserMatch, ARecordedFrameReadsLikeOneDrawnAtOnceWhateverHappensBeforeTheRead) {
    using FB = host::SoftwareFramebuffer;
    TempFolder folder;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        FB now(kWidth, kHeight, FB::Drawing::Immediate), later(kWidth, kHeight, FB::Drawing::Deferred);
        // Two textures the script rewrites and frees; the views the draws see are the textures' own.
        std::vector<std::vector<std::uint8_t>> texels(2);
        FB::Texels views[2];
        enum class Remake { kRewritten, kFreed, kFreedHandingOverItsStorage };
        auto remake = [&](int i, Remake how) {
            if (how == Remake::kFreedHandingOverItsStorage) {
                // The storage goes to the framebuffer and is poisoned when its last holder lets go: a draw
                // reading it after that would show it.
                const std::shared_ptr<std::vector<std::uint8_t>> storage(
                    new std::vector<std::uint8_t>(std::move(texels[i])), [](std::vector<std::uint8_t>* bytes) {
                        std::fill(bytes->begin(), bytes->end(), 0xCD);
                        delete bytes;
                    });
                texels[i] = {};
                later.TexelsFreed(storage->data(), storage);
            } else {
                later.TexelsChanging(texels[i].data());
            }
            if (how == Remake::kFreed) { // poisoned, then freed: a draw still reading them would show it
                std::fill(texels[i].begin(), texels[i].end(), 0xCD);
                std::vector<std::uint8_t>().swap(texels[i]);
            }
            views[i].argb8888 = rng() % 2 == 0;
            views[i].width = 1 + rng() % 16;
            views[i].height = 1 + rng() % 16;
            views[i].pitch = views[i].width * (views[i].argb8888 ? 4 : 2);
            texels[i].resize(std::size_t(views[i].pitch) * views[i].height);
            for (auto& byte : texels[i]) byte = std::uint8_t(rng());
            views[i].data = texels[i].data();
        };
        remake(0, Remake::kFreed);
        remake(1, Remake::kFreed);
        auto same = [&](const char* when) {
            EXPECT_EQ(std::memcmp(now.Pixels(), later.Pixels(), sizeof(host::Rgba) * kWidth * kHeight), 0) << when;
            int depths = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) depths += now.Depth(x, y) != later.Depth(x, y);
            EXPECT_EQ(depths, 0) << when;
        };
        auto samePresented = [&] {
            ASSERT_TRUE(now.SavePresentedPng(folder.File("now.png")));
            ASSERT_TRUE(later.SavePresentedPng(folder.File("later.png")));
            ASSERT_EQ(folder.Read("now.png"), folder.Read("later.png"));
        };
        auto sameSaved = [&] {
            ASSERT_TRUE(now.SavePng(folder.File("now.png")));
            ASSERT_TRUE(later.SavePng(folder.File("later.png")));
            ASSERT_EQ(folder.Read("now.png"), folder.Read("later.png"));
        };
        for (int step = 0; step < 120; ++step) {
            const unsigned op = rng() % 100;
            FB::States states;
            states.depth = rng() % 2;
            states.blend = rng() % 3 != 0;
            states.modulate = rng() % 4 != 0;
            states.wire = rng() % 16 == 0;
            const int texture = int(rng() % 3) - 1;
            const FB::Texels* view = texture < 0 ? nullptr : &views[texture];
            if (op < 55) {
                const std::vector<engine::PrimVertex> v = kShapes[rng() % 7].make(rng);
                for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
                    now.DrawTriangle(v[i], v[i + 1], v[i + 2], view, states);
                    later.DrawTriangle(v[i], v[i + 1], v[i + 2], view, states);
                }
            } else if (op < 65) {
                const std::vector<engine::PrimVertex> v = kShapes[rng() % 2].make(rng);
                const engine::PrimQuad quad{{v[0], v[1], v[2], v[5]}};
                now.DrawQuad(quad, view, states);
                later.DrawQuad(quad, view, states);
            } else if (op < 68) {
                const std::vector<engine::PrimVertex> v = kShapes[3].make(rng);
                now.DrawLine(v[0], v[1], states);
                later.DrawLine(v[0], v[1], states);
            } else if (op < 70) {
                const FB::Sampler sampler = [&views](float u, float v) { return FB::Sample(views[0], u, v); };
                const std::vector<engine::PrimVertex> v = kShapes[3].make(rng);
                now.DrawTriangle(v[0], v[1], v[2], &sampler, states);
                later.DrawTriangle(v[0], v[1], v[2], &sampler, states);
            } else if (op < 78) {
                remake(int(rng() % 2), Remake(rng() % 3));
            } else if (op < 84) {
                const bool colour = rng() % 4 != 0, depth = rng() % 4 != 0;
                const host::Rgba c{std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng()), 255};
                now.Clear(c, colour, depth);
                later.Clear(c, colour, depth);
            } else if (op < 91) {
                now.Present();
                later.Present();
            } else if (op < 94) {
                const int x = int(rng() % kWidth), y = int(rng() % kHeight);
                const host::Rgba a = now.Pixel(x, y), b = later.Pixel(x, y);
                ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "a pixel read mid-frame";
            } else if (op < 97) {
                // The framebuffer saved first (a presented recorded frame is saved as the presented frame,
                // its recording kept for later reads), then the presented frame.
                sameSaved();
                samePresented();
            } else {
                same("mid-frame");
                if (op == 99) { // both screens start again, never cleared, their buffers made on first use
                    now.Resize(kWidth, kHeight);
                    later.Resize(kWidth, kHeight);
                }
            }
        }
        now.Present();
        later.Present();
        samePresented();
        same("at the end");
    }
}

// A frame a full clear replaces before anyone reads it is never rasterised: only the last frame's pixels
// are drawn when it is read. The depth clear the shell makes between the scene and the HUD keeps the frame
// recorded.
TEST(RasteriserMatch, AFrameNobodyReadsIsNeverRasterised) {
    using FB = host::SoftwareFramebuffer;
    FB now(kWidth, kHeight, FB::Drawing::Immediate), later(kWidth, kHeight);
    auto frame = [&](FB& fb, std::mt19937 script) {
        fb.Clear(host::Rgba{0, 0, 0, 255}, true, true);
        for (int draw = 0; draw < 30; ++draw) {
            if (draw == 15) fb.Clear(host::Rgba{}, false, true);
            const std::vector<engine::PrimVertex> v = kShapes[0].make(script);
            for (std::size_t i = 0; i + 2 < v.size(); i += 3) fb.DrawTriangle(v[i], v[i + 1], v[i + 2], nullptr, {});
        }
        fb.Present();
    };
    const std::mt19937 first(1), second(2);
    frame(later, first);
    EXPECT_GT(later.Recorded(), 0u);
    frame(later, second);
    frame(now, second);
    EXPECT_EQ(later.PixelsDrawn(), now.PixelsDrawn());
    EXPECT_EQ(std::memcmp(now.Pixels(), later.Pixels(), sizeof(host::Rgba) * kWidth * kHeight), 0);
}

// A recorded frame rasterised in bands on several threads: every colour and depth byte, the pixel count
// and the presented frame's picture are those of one thread, of drawing at once and of the pixel-by-pixel
// rasteriser. The screen's height is no multiple of the bands, so bands differ in height; the draws spread
// over the whole screen, across band edges and off it.
TEST(RasteriserMatch, AFrameRasterisedInBandsOnSeveralThreadsHasTheBytesOfOneThread) {
    using FB = host::SoftwareFramebuffer;
    constexpr int kW = 150, kH = 101;
    TempFolder folder;
    std::mt19937 textureRng(99);
    const Texture textures[] = {MakeTexture(textureRng, true), MakeTexture(textureRng, false)};
    // Depth bits as they are (a -0 and a +0 differ here).
    auto depthBits = [](const FB& fb) {
        std::vector<std::uint32_t> bits(std::size_t(kW) * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const float d = fb.Depth(x, y);
                std::memcpy(&bits[std::size_t(y) * kW + x], &d, 4);
            }
        return bits;
    };
    // with reference: triangles only (what the pixel-by-pixel rasteriser draws); else lines, wire edges
    // and partial clears too.
    for (const bool withReference : {true, false}) {
        SCOPED_TRACE(withReference ? "triangles" : "triangles, lines, wire and partial clears");
        FB now(kW, kH, FB::Drawing::Immediate);
        std::vector<std::unique_ptr<FB>> banded;
        for (const int threads : {1, 2, 3, 8}) {
            banded.push_back(std::make_unique<FB>(kW, kH));
            banded.back()->SetThreads(threads);
            ASSERT_EQ(banded.back()->Threads(), threads);
        }
        reference::Rasteriser ref(kW, kH);
        now.Clear(host::Rgba{10, 20, 30, 255}, true, true);
        for (auto& fb : banded) fb->Clear(host::Rgba{10, 20, 30, 255}, true, true);
        ref.Clear(reference::Pixel{10, 20, 30, 255});
        std::mt19937 rng(withReference ? 5 : 6);
        for (int draw = 0; draw < 700; ++draw) {
            FB::States states;
            states.depth = rng() % 4 != 0;
            states.blend = rng() % 3 != 0;
            states.modulate = rng() % 4 != 0;
            states.wire = !withReference && rng() % 20 == 0;
            const int texture = int(rng() % 3) - 1;
            const FB::Texels* view = texture < 0 ? nullptr : &textures[texture].view;
            const reference::Texture* refTexture = texture < 0 ? nullptr : &textures[texture].ref;
            const reference::Rasteriser::Sampler sampler = [refTexture](float u, float v) {
                return reference::SampleTexture(refTexture, u, v);
            };
            const unsigned op = rng() % 50;
            if (!withReference && op == 0) {
                // Colour or depth alone (a full clear starts a new frame, dropping the draws before it unread).
                const bool colour = rng() % 2 != 0, depth = !colour;
                const host::Rgba c{std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng()), 255};
                now.Clear(c, colour, depth);
                for (auto& fb : banded) fb->Clear(c, colour, depth);
                continue;
            }
            std::vector<engine::PrimVertex> v = kShapes[rng() % 7].make(rng);
            const float dx = Uniform(rng, -20, float(kW - 40)), dy = Uniform(rng, -20, float(kH - 30));
            for (engine::PrimVertex& p : v) {
                p.x += dx;
                p.y += dy;
            }
            if (!withReference && op < 3) {
                now.DrawLine(v[0], v[1], states);
                for (auto& fb : banded) fb->DrawLine(v[0], v[1], states);
                continue;
            }
            for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
                now.DrawTriangle(v[i], v[i + 1], v[i + 2], view, states);
                for (auto& fb : banded) fb->DrawTriangle(v[i], v[i + 1], v[i + 2], view, states);
                ref.DrawTriangle(v[i], v[i + 1], v[i + 2], texture < 0 ? nullptr : &sampler,
                                 reference::Rasteriser::States{states.depth, states.blend, states.modulate});
            }
        }
        now.Present();
        ASSERT_TRUE(now.SavePresentedPng(folder.File("now.png")));
        const std::vector<std::uint32_t> nowDepths = depthBits(now);
        std::vector<std::uint32_t> refDepths(std::size_t(kW) * kH);
        std::memcpy(refDepths.data(), ref.Depths().data(), refDepths.size() * 4);
        for (std::size_t k = 0; k < banded.size(); ++k) {
            FB& fb = *banded[k];
            SCOPED_TRACE(std::to_string(fb.Threads()) + " threads");
            EXPECT_GT(fb.Recorded(), 64u);
            // Saved while the screen shows it, the recorded frame is rasterised a slice of rows at a time
            // (more than one slice of these rows on fewer than eight threads); then the presented frame
            // on its own, then the framebuffer's.
            fb.Present();
            ASSERT_TRUE(fb.SavePng(folder.File("saved.png")));
            EXPECT_EQ(folder.Read("saved.png"), folder.Read("now.png"));
            ASSERT_TRUE(fb.SavePresentedPng(folder.File("banded.png")));
            EXPECT_EQ(folder.Read("banded.png"), folder.Read("now.png"));
            EXPECT_EQ(fb.PixelsDrawn(), now.PixelsDrawn());
            EXPECT_EQ(fb.Recorded(), 0u);
            EXPECT_EQ(std::memcmp(fb.Pixels(), now.Pixels(), sizeof(host::Rgba) * kW * kH), 0);
            EXPECT_EQ(std::memcmp(fb.Pixels(), banded[0]->Pixels(), sizeof(host::Rgba) * kW * kH), 0);
            EXPECT_TRUE(depthBits(fb) == nowDepths);
            EXPECT_TRUE(depthBits(fb) == depthBits(*banded[0]));
            if (withReference) {
                EXPECT_EQ(fb.PixelsDrawn(), ref.PixelsDrawn());
                EXPECT_EQ(std::memcmp(fb.Pixels(), ref.Colors().data(), sizeof(host::Rgba) * kW * kH), 0);
                EXPECT_TRUE(depthBits(fb) == refDepths);
            }
        }
    }
}

} // namespace
