// EffectShaderMgr::SetShaderParams: the parameters and technique of an effect shader by its id.
#include <cmath>
#include <cstdint>

#include "engine/EffectShader.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "scene/EffectShaderMgr.h"
#include "scene/HighlightAmbient.h"
#include "shell/EngineInterfaces.h"

namespace {

// A texture loaded once by name on first use; a failed load is not retried.
struct LazyTexture {
    const char* name;
    bool tried = false;
    engine::HTEXTURE texture = 0;

    engine::HTEXTURE Get() {
        if (!tried) {
            tried = true;
            if (g_pLTTexInterface && g_pLTTexInterface->LoadTextureFile(name, &texture) != engine::LT_OK) texture = 0;
        }
        return texture;
    }
};

LazyTexture g_bbTexture{"../Textures/bb_1.dtx"};
LazyTexture g_equipTexture{"Textures/EquipEvn.dtx"};
LazyTexture g_bloodTexture{"hud/Texture/Blood.dtx"};
LazyTexture g_miniMapMask{"hud/Texture/mini_map_mask.dtx"};

// Start times of the animated parameters, each taken on first use (0: not yet).
struct StartTime {
    bool set = false;
    std::uint32_t ticks = 0;

    // Seconds since the start; the start moves to now once more than 20000 ms have passed.
    float WaterSeconds() {
        const std::uint32_t now = platform::GetTickCountMs();
        if (!set) {
            set = true;
            ticks = now;
        }
        if (now - ticks > 20000) ticks = now;
        return float(now - ticks) * 0.001f;
    }
};

StartTime g_waterStart;
StartTime g_staticWaterStart;

engine::LTMatrix Multiply(const engine::LTMatrix& a, const engine::LTMatrix& b) {
    engine::LTMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

// The inverse transpose of an affine world matrix (rotation/scale part inverted, translation dropped).
engine::LTMatrix InverseTranspose(const engine::LTMatrix& w) {
    const float(*m)[4] = w.m;
    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                      m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    engine::LTMatrix r;
    if (det == 0.0f) return r;
    const float inv = 1.0f / det;
    // The cofactor matrix divided by the determinant is the inverse transpose.
    r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
    r.m[0][1] = -(m[1][0] * m[2][2] - m[1][2] * m[2][0]) * inv;
    r.m[0][2] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
    r.m[1][0] = -(m[0][1] * m[2][2] - m[0][2] * m[2][1]) * inv;
    r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
    r.m[1][2] = -(m[0][0] * m[2][1] - m[0][1] * m[2][0]) * inv;
    r.m[2][0] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
    r.m[2][1] = -(m[0][0] * m[1][2] - m[0][2] * m[1][0]) * inv;
    r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
    return r;
}

class ParamWriter {
public:
    ParamWriter(EffectShaderMgr& mgr, engine::EffectShader* shader, engine::HOBJECT object,
                engine::EffectRenderContext* context)
        : mgr_(mgr), shader_(*shader), object_(object), context_(context) {}

    engine::LTMatrix Matrix(std::uint32_t kind, std::uint32_t flag = 0) {
        engine::LTMatrix m;
        if (context_) context_->GetMatrix(kind, flag, &m);
        return m;
    }
    void ViewProj() { shader_.SetMatrixA("mViewProj", Matrix(engine::kMatrixViewProj)); }
    void ViewAmbient() {
        shader_.SetMatrixA("mView", Matrix(engine::kMatrixView));
        HighlightAmbientIfHighlighted();
    }
    void HighlightAmbientIfHighlighted() {
        if (g_pLTModelClient && g_pLTModelClient->IsHighlighted(object_))
            shader_.SetVector("MaterialAmbient", engine::LTVector4{g_highlightAmbient[0], g_highlightAmbient[1],
                                                                   g_highlightAmbient[2], g_highlightAmbient[3]});
    }
    void WorldViewProj() {
        shader_.SetMatrixB("g_matWorldViewProj",
                           Multiply(Matrix(engine::kMatrixWorld), Matrix(engine::kMatrixViewProj)));
    }
    bool EyePosition(engine::LTVector& position) {
        const engine::HOBJECT eye = mgr_.GetEyeObject();
        return eye != engine::kNullObject && g_pLTClient &&
               g_pLTClient->QueryObjectPosition(eye, &position) == engine::LT_OK;
    }
    void Eye() {
        engine::LTVector p;
        if (EyePosition(p)) shader_.SetVector("g_vEyePos", engine::LTVector4{p.x, p.y, p.z, 1.0f});
    }
    void Fade() {
        std::uint32_t flags = 0;
        if (g_pLTCommon && g_pLTCommon->QueryObjectFlags(object_, 2, &flags) == engine::LT_OK && (flags & 0x100)) {
            shader_.SetFloat("fadein", mgr_.FadeInFactor(object_));
            return;
        }
        shader_.SetFloat("fadein", 1.0f);
    }
    void Texture(const char* name, LazyTexture& texture) {
        if (const engine::HTEXTURE t = texture.Get()) shader_.SetTexture(name, t);
    }
    void WorldAndViewProjFlag1() {
        shader_.SetMatrixA("worldMatrix", Matrix(engine::kMatrixWorld, 1));
        shader_.SetMatrixA("viewProjMatrix", Matrix(engine::kMatrixViewProj, 1));
        shader_.SetSourceTexture("g_txSrcTexture", 1);
    }
    float ObjectDistanceToEye() {
        engine::LTVector eye, position;
        if (!EyePosition(eye) || !g_pLTClient || g_pLTClient->QueryObjectPosition(object_, &position) != engine::LT_OK)
            return 0.0f;
        const float dx = position.x - eye.x, dy = position.y - eye.y, dz = position.z - eye.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }

    EffectShaderMgr& mgr_;
    engine::EffectShader& shader_;
    engine::HOBJECT object_;
    engine::EffectRenderContext* context_;
};

} // namespace

bool EffectShaderMgr::Reflect(engine::EffectShader& s, const char* withReflection, const char* without) {
    const engine::HRENDERTARGET target = ReflectionTexture();
    if (!target || !reflectionOn_) {
        s.SetTechnique(without);
        return false;
    }
    s.SetTechnique(withReflection);
    s.SetRenderTarget("reflect", target);
    return true;
}

void EffectShaderMgr::WaterNormals(engine::EffectShader& s, float seconds) {
    s.SetTexture("normalmap", normalMap_);
    s.SetFloat("time", seconds);
}

void EffectShaderMgr::SetShaderParams(engine::EffectShader* shader, engine::HOBJECT object,
                                      engine::EffectRenderContext* context) {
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
            w.ViewAmbient();
            w.Texture("texture1", g_bbTexture);
            w.Fade();
            break;
        case 3:
            s.SetMatrixA("mView", w.Matrix(engine::kMatrixView));
            w.ViewProj();
            w.Texture("texture1", g_equipTexture);
            break;
        case 4:
            s.SetFloat("OutlineWidth", (w.ObjectDistanceToEye() - 88.0f) * 0.001285347f + 0.15f);
            w.ViewProj();
            break;
        case 9:
        case 10:
            w.ViewProj();
            w.HighlightAmbientIfHighlighted();
            break;
        case 11:
            w.ViewProj();
            w.ViewAmbient();
            w.Fade();
            break;
        case 34: {
            w.WorldViewProj();
            float factor = 0.0f;
            if (g_pLTClient) g_pLTClient->GetShaderFactor(object, &factor);
            s.SetFloat("g_fFactor", factor);
            if (g_pLTRenderMgr) {
                if (!prepared_) {
                    prepared_ = true;
                    g_pLTRenderMgr->PrepareBackBuffer();
                }
                g_pLTRenderMgr->BindBackBuffer(shader, "backbuffer");
            }
            engine::HTEXTURE reflection = 0;
            if (!g_pLTClient || g_pLTClient->GetObjectReflectionTexture(object, &reflection) != engine::LT_OK) {
                s.SetTechnique("MultiplyBlend");
            } else if (!reflection) {
                s.SetTechnique("Refr");
            } else {
                s.SetTechnique("Refl_Refr");
                s.SetTexture("reflect", reflection);
                w.Eye();
            }
            break;
        }
        case 35: {
            const engine::LTMatrix world = w.Matrix(engine::kMatrixWorld);
            s.SetMatrixB("g_matWorld", world);
            s.SetMatrixB("g_matWorldIT", InverseTranspose(world));
            w.WorldViewProj();
            w.Eye();
            engine::LTVector light;
            if (g_pLTClient && g_pLTClient->GetLightDirection(&light) == engine::LT_OK)
                s.SetVector("ldir", engine::LTVector4{-light.x, -light.y, -light.z, 0.0f});
            if (Reflect(s, "Fake_Water_Ref", "Fake_Water")) {
                WaterNormals(s, g_waterStart.WaterSeconds());
                w.Eye();
            }
            break;
        }
        case 37: {
            w.WorldViewProj();
            if (Reflect(s, "Static_Fake_Water_Ref", "Static_Fake_Water"))
                WaterNormals(s, g_staticWaterStart.WaterSeconds());
            break;
        }
        case 38:
            break;
        case 39: {
            w.WorldViewProj();
            Reflect(s, "Floor_Reflect", "Floor");
            break;
        }
        case 60:
        case 61:
            w.WorldAndViewProjFlag1();
            break;
        case 62: {
            w.WorldAndViewProjFlag1();
            w.Texture("g_txBloodTexture", g_bloodTexture);
            const float factor = float(std::fabs(std::sin(double(platform::GetTickCountMs()) * 0.005)));
            s.SetFloat("factor", factor);
            const std::uint32_t alpha = std::uint32_t(factor * 255.0f) & 0xFF;
            s.SetColour("factor1", (alpha << 24) | 0x00FFFFFFu);
            break;
        }
        case 70:
            w.Texture("g_txMaskTexture", g_miniMapMask);
            break;
        case 80: {
            s.SetMatrixB("g_matWorld", w.Matrix(engine::kMatrixWorld));
            w.WorldViewProj();
            engine::LTVector eye;
            if (w.EyePosition(eye)) s.SetVector("camera_world_pos", engine::LTVector4{eye.x, eye.y, eye.z, 1.0f});
            s.SetMatrixA("g_matView", w.Matrix(engine::kMatrixView));
            break;
        }
        default:
            if (g_pLTClient)
                g_pLTClient->DebugPrint(platform::FormatNarrow("Unsupported EffectShaderID %d.", int(id)).c_str());
            break;
    }
}
