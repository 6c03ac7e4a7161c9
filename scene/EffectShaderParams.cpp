// EffectShaderMgr::SetShaderParams: the parameters and technique of an effect shader by its id.
#include <cmath>
#include <cstdint>

#include "engine/EffectShader.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "scene/CameraMgr.h"
#include "scene/EffectShaderMgr.h"
#include "scene/HighlightAmbient.h"
#include "scene/MatrixMath.h"
#include "shell/EngineInterfaces.h"

namespace {

// A picture loaded once by name on first use; a failed load is not retried and the picture not set.
struct LazyTexture {
    const char* name;
    bool tried = false;
    engine::HTEXTURE texture = 0;

    // "tried" is set before the load and also when the texture interface is missing, so the first
    // use has to come after the interface exists; otherwise the picture stays unset for the rest
    // of the process.
    engine::HTEXTURE Get() {
        if (!tried) {
            tried = true;
            // The handle is reset on failure so that nothing the failed call may have written is
            // taken for a texture.
            if (g_pLTTexInterface && g_pLTTexInterface->LoadTextureFile(name, &texture) != engine::LT_OK) texture = 0;
        }
        return texture;
    }
};

// Shared by all draws and not tied to a manager: a manager built anew reuses the handles already
// loaded.
LazyTexture g_bbTexture{"../Textures/bb_1.dtx"};
LazyTexture g_equipTexture{"Textures/EquipEvn.dtx"};
LazyTexture g_bloodTexture{"hud/Texture/Blood.dtx"};
LazyTexture g_miniMapMask{"hud/Texture/mini_map_mask.dtx"};

// Lives for one SetShaderParams call and bundles the steps several shader ids share. It holds
// references and raw pointers and owns nothing, so it must not be kept beyond that call.
class ParamWriter {
public:
    // Dereferences the shader at once, so the caller has to rule out null first.
    ParamWriter(EffectShaderMgr& mgr, engine::EffectShader* shader, engine::HOBJECT object,
                engine::EffectRenderContext* context)
        : mgr_(mgr), shader_(*shader), object_(object), context_(context) {}

    // Without a context the result is a default-constructed LTMatrix. The full-screen passes use
    // variant 1, the other shaders variant 0.
    engine::LTMatrix Matrix(std::uint32_t kind, std::uint32_t variant = 0) {
        engine::LTMatrix m;
        if (context_) context_->GetMatrix(kind, variant, &m);
        return m;
    }
    void ViewProj() { shader_.SetMatrixA("mViewProj", Matrix(engine::kMatrixViewProj)); }
    void View() { shader_.SetMatrixA("mView", Matrix(engine::kMatrixView)); }
    void MaterialAmbient() {
        // For an object without the ambient flag, or without the model client, the parameter is
        // not written at all.
        if (g_pLTModelClient && g_pLTModelClient->QueryAmbientFlag(object_))
            shader_.SetVector("MaterialAmbient", engine::LTVector4{g_highlightAmbient[0], g_highlightAmbient[1],
                                                                   g_highlightAmbient[2], g_highlightAmbient[3]});
    }
    void WorldViewProj() {
        engine::LTMatrix product;
        // The world matrix comes first and the view-projection second; the order matters because
        // matrix products do not commute.
        Matrix4x4Multiply(product, Matrix(engine::kMatrixWorld), Matrix(engine::kMatrixViewProj));
        shader_.SetMatrixB("g_matWorldViewProj", product);
    }
    // The position may be used only when this returns true. It needs an eye object given through
    // SetEyeObject.
    bool EyePosition(engine::LTVector& position) {
        const engine::HOBJECT eye = mgr_.GetEyeObject();
        return eye != engine::kNullObject && g_pLTClient &&
               g_pLTClient->QueryObjectPosition(eye, &position) == engine::LT_OK;
    }
    void EyeVector(const char* name) {
        engine::LTVector p;
        if (EyePosition(p)) shader_.SetVector(name, engine::LTVector4{p.x, p.y, p.z, 1.0f});
    }
    // Both paths write "fadein", so an object that is not fading never draws with the factor left
    // by another object using the same shader.
    void Fade() {
        std::uint32_t flags = 0;
        if (g_pLTCommon && g_pLTCommon->QueryObjectFlags(object_, 2, &flags) == engine::LT_OK && (flags & 0x100)) {
            // FadeInFactor clears bit 0x100 once the time is over, so later draws of the object
            // take the path below.
            shader_.SetFloat("fadein", mgr_.FadeInFactor(object_));
            return;
        }
        shader_.SetFloat("fadein", 1.0f);
    }
    void Texture(const char* name, LazyTexture& texture) {
        // A picture that failed to load gives 0, and the parameter is then left alone.
        if (const engine::HTEXTURE t = texture.Get()) shader_.SetTexture(name, t);
    }
    void FullScreenPass() {
        shader_.SetMatrixA("worldMatrix", Matrix(engine::kMatrixWorld, 1));
        shader_.SetMatrixA("viewProjMatrix", Matrix(engine::kMatrixViewProj, 1));
        shader_.SetSourceTexture("g_txSrcTexture", 1);
    }
    float DistanceToCamera() {
        const engine::LTVector camera = CameraMgr_Instance().GetActiveCameraPosition();
        // Without the client the object counts as standing at the origin.
        engine::LTVector position{};
        if (g_pLTClient) g_pLTClient->QueryObjectPosition(object_, &position);
        const float dx = position.x - camera.x, dy = position.y - camera.y, dz = position.z - camera.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }

    EffectShaderMgr& mgr_;
    engine::EffectShader& shader_;
    engine::HOBJECT object_;
    engine::EffectRenderContext* context_;
};

} // namespace

float EffectShaderMgr::WaterSeconds(WaterClock& clock) {
    const std::uint32_t now = platform::GetTickCountMs();
    if (!clock.started) {
        clock.started = true;
        clock.start = now;
    }
    // Taken before the restart, so the draw that passes the limit still gets its full time: 20016
    // ms returns 20.016, and a draw 16 ms later returns 0.016.
    const std::uint32_t elapsed = now - clock.start;
    if (elapsed > 20000) clock.start = now; // for the next use
    return float(elapsed) * 0.001f;
}

bool EffectShaderMgr::Reflect(engine::EffectShader& s, const char* withReflection, const char* without) {
    // Asked for before the enabled flag is looked at, so a capable device gets the texture made
    // even while reflection is off.
    const engine::HTEXTURE reflection = ReflectionTexture();
    if (!reflection || !reflectionEnabled_) {
        s.SetTechnique(without);
        return false;
    }
    s.SetTechnique(withReflection);
    s.SetTexture("reflect", reflection);
    return true;
}

void EffectShaderMgr::SetShaderParams(engine::EffectShader* shader, engine::HOBJECT object,
                                      engine::EffectRenderContext* context) {
    // Must stay ahead of the ParamWriter, whose constructor dereferences the shader.
    if (!shader) return;
    ParamWriter w(*this, shader, object, context);
    engine::EffectShader& s = *shader;
    const std::uint32_t id = shader->effectShaderId;
    switch (id) {
        case 1:
        case 2:
        case 5:
        case 6:
        case 7:
        case 8:
            w.ViewProj();
            w.View();
            w.MaterialAmbient();
            w.Texture("texture1", g_bbTexture);
            w.Fade();
            break;
        case 3:
            w.View();
            w.ViewProj();
            w.Texture("texture1", g_equipTexture);
            break;
        case 4:
            // The width grows in a straight line with distance: 0.15 at 88 units, about 0.66 at
            // 488. Even at distance 0 it stays positive, about 0.037.
            s.SetFloat("OutlineWidth", (w.DistanceToCamera() - 88.0f) * 0.001285347f + 0.15f);
            w.ViewProj();
            break;
        case 9:
        case 10:
            w.ViewProj();
            w.MaterialAmbient();
            break;
        case 11:
            w.ViewProj();
            w.View();
            w.MaterialAmbient();
            w.Fade();
            break;
        case 34: {
            w.WorldViewProj();
            // The query fills six values, of which only the fifth is used. Without the client it
            // stays 0.
            float texturing[6] = {};
            if (g_pLTClient)
                g_pLTClient->QueryHeightGridTexturing(object, &texturing[0], &texturing[1], &texturing[2],
                                                      &texturing[3], &texturing[4], &texturing[5]);
            s.SetFloat("g_fFactor", texturing[4]);
            if (g_pLTRenderMgr) {
                // Every water surface of a frame refracts the same copy.
                if (!backBufferCopied_) {
                    g_pLTRenderMgr->CopyBackBuffer();
                    // EndFrame clears this flag. If it were not called once per frame, the water
                    // would go on refracting an old picture.
                    backBufferCopied_ = true;
                }
                g_pLTRenderMgr->SetBackBufferTexture(shader, "backbuffer");
            }
            engine::HTEXTURE reflection = 0;
            float scale = 0.0f;
            // Three outcomes: a failed query falls back to "MultiplyBlend", a surface with a
            // reflection texture gets "Refl_Refr", and one without gets "Refr". Only the
            // reflecting technique is given the eye position here.
            if (!g_pLTClient || g_pLTClient->QueryHeightGridReflection(object, &reflection, &scale) != engine::LT_OK) {
                s.SetTechnique("MultiplyBlend");
            } else if (reflection) {
                s.SetTechnique("Refl_Refr");
                s.SetTexture("reflect", reflection);
                w.EyeVector("g_vEyePos");
            } else {
                s.SetTechnique("Refr");
            }
            break;
        }
        case 35: {
            // The fake-water shaders were built against the world matrix in "g_matWorldIT" too.
            const engine::LTMatrix world = w.Matrix(engine::kMatrixWorld);
            s.SetMatrixB("g_matWorld", world);
            s.SetMatrixB("g_matWorldIT", world);
            w.WorldViewProj();
            w.EyeVector("g_vEyePos");
            engine::LTVector light;
            if (g_pLTClient && g_pLTClient->QueryLightDirection(&light) == engine::LT_OK)
                s.SetVector("ldir", engine::LTVector4{-light.x, -light.y, -light.z, 0.0f});
            // Normal map and time are set only with the reflecting technique; on the plain path
            // neither the texture is loaded nor the clock started.
            if (Reflect(s, "Fake_Water_Ref", "Fake_Water")) {
                s.SetTexture("normalmap", WaterNormalTexture());
                s.SetFloat("time", WaterSeconds(waterClock_));
                w.EyeVector("g_vEyePos");
            }
            break;
        }
        case 37:
            w.WorldViewProj();
            if (Reflect(s, "Static_Fake_Water_Ref", "Static_Fake_Water")) {
                s.SetTexture("normalmap", WaterNormalTexture());
                // This shader has its own clock, so its restarts do not make the water of id 35
                // jump.
                s.SetFloat("time", WaterSeconds(staticWaterClock_));
            }
            break;
        // Needs no parameters; the empty case keeps the id from reaching the default branch and
        // printing a message at every draw.
        case 38:
            break;
        case 39:
            w.WorldViewProj();
            Reflect(s, "Floor_Reflect", "Floor");
            break;
        case 60:
        case 61:
            w.FullScreenPass();
            break;
        case 62: {
            w.FullScreenPass();
            w.Texture("g_txBloodTexture", g_bloodTexture);
            // The absolute sine runs from 0 to 1 and back about every 628 ms (pi / 0.005), with
            // its peak near 314 ms.
            const float factor = float(std::fabs(std::sin(double(platform::GetTickCountMs()) * 0.005)));
            s.SetFloat("factor", factor);
            // The same pulse as a colour's top byte over white: a factor of 0.5 gives 127, so the
            // colour is 0x7FFFFFFF.
            const std::uint32_t alpha = std::uint32_t(factor * 255.0f) & 0xFF;
            s.SetColour("factor1", (alpha << 24) | 0x00FFFFFFu);
            break;
        }
        case 70:
            w.Texture("g_txMaskTexture", g_miniMapMask);
            break;
        case 80:
            s.SetMatrixB("g_matWorld", w.Matrix(engine::kMatrixWorld));
            w.WorldViewProj();
            w.EyeVector("camera_world_pos");
            s.SetMatrixA("g_matView", w.Matrix(engine::kMatrixView));
            break;
        // An id loaded without a case above ends here, and the message is printed for each of its
        // draws.
        default:
            if (g_pLTClient)
                g_pLTClient->DebugPrint(platform::FormatNarrow("Unsupported EffectShaderID %d.", int(id)).c_str());
            break;
    }
}
