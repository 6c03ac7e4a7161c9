/*
 * Reads numbered surface tags into a vector and answers lookups by surface id. Init walks the tags
 * in order and has ReadSurface copy each one into a new element. GetSurface searches that vector
 * and falls back to the surface with id 0. The pointers it hands out lead into the vector, so they
 * hold until the next Init or Term.
 */
#include "scene/CSurfaceAttributeMgr.h"

#include <cstdio>
#include <new>
#include <string>

#include "services/attributes/ButeEngineAccess.h"

namespace {

CSurfaceAttributeMgr* g_surfaceAttributeMgr = nullptr;

// The length includes room for a terminator, as in a fixed character buffer: 32 keeps at most 31
// characters. Null text becomes an empty string.
std::string Cut(const char* text, std::size_t length) {
    std::string s = text ? text : "";
    if (s.size() > length - 1) s.resize(length - 1);
    return s;
}

} // namespace

CSurfaceAttributeMgr::~CSurfaceAttributeMgr() {
    Term();
}

CSurfaceAttributeMgr* CSurfaceAttributeMgr::Instance() {
    return g_surfaceAttributeMgr;
}

bool CSurfaceAttributeMgr::Init(const char* fileName) {
    surfaces_.clear();
    // Set before the load and kept if it fails, so Instance() may answer a manager without
    // surfaces.
    g_surfaceAttributeMgr = this;
    if (!CGameButeMgr::Init(fileName)) return false;
    for (int n = 0;; ++n) {
        char tag[32];
        std::snprintf(tag, sizeof tag, "%s%d", "Surface", n);
        // The normal end of the loop: with Surface0, Surface1 and Surface3 in the file, two
        // surfaces are kept and Surface3 is not reached. A file without Surface0 still counts as
        // success, with an empty list.
        if (!buteMgr_.Exist(tag)) return true;
        try {
            surfaces_.emplace_back();
        } catch (const std::bad_alloc&) {
            // A failed emplace_back leaves the vector as it was, so the surfaces read so far stay
            // available.
            return false;
        }
        // The reference is taken after the vector has grown, because growing may move the
        // elements.
        ReadSurface(tag, surfaces_.back());
    }
}

// Copies one tag into s. The key is the link to the file and the member is the link to the code,
// so a renamed key must be changed here as well.
void CSurfaceAttributeMgr::ReadSurface(const char* tag, SurfaceType& s) {
    ButeMgr& b = buteMgr_;
    s.id = b.GetInt(tag, "Id");
    s.showsMark = b.GetInt(tag, "ShowsMark");
    s.canSeeThrough = b.GetInt(tag, "CanSeeThrough");
    s.canShootThrough = b.GetInt(tag, "CanShootThrough");
    s.showBreath = b.GetInt(tag, "ShowBreath");
    s.maxShootThroughPerturb = b.GetInt(tag, "MaxShootThroughPerturb");
    s.maxShootThroughThickness = b.GetInt(tag, "MaxShootThroughThickness");
    s.magnetic = b.GetInt(tag, "Magnetic");

    s.deathNoiseMod = b.GetFloat(tag, "DeathNoiseMod");
    s.moveNoiseMod = b.GetFloat(tag, "MoveNoiseMod");
    s.impactNoiseMod = b.GetFloat(tag, "ImpactNoiseMod");
    s.bodyFallSndRadius = b.GetFloat(tag, "BodyFallSndRadius");
    s.bodyLedgeFallSndRadius = b.GetFloat(tag, "BodyLedgeFallSndRadius");
    s.bulletHoleMinScale = b.GetFloat(tag, "BulletHoleMinScale");
    s.bulletHoleMaxScale = b.GetFloat(tag, "BulletHoleMaxScale");
    s.bulletRangeDampen = b.GetFloat(tag, "BulletRangeDampen");
    s.bulletDamageDampen = b.GetFloat(tag, "BulletDamageDampen");
    s.activationSndRadius = b.GetFloat(tag, "ActivationSndRadius");
    s.shellSndRadius = b.GetFloat(tag, "ShellSndRadius");
    s.grenadeSndRadius = b.GetFloat(tag, "GrenadeSndRadius");
    s.hardness = b.GetFloat(tag, "Hardness");
    s.footPrintLifetime = b.GetFloat(tag, "FootPrintLifetime");
    s.snowmobileVelMult = b.GetFloat(tag, "SnowmobileVelMult");

    // These two set the text limits, 31 and 63 characters; longer text is cut without a message.
    auto text32 = [&](const char* key) { return Cut(b.GetString(tag, key), 32); };
    auto text64 = [&](const char* key) { return Cut(b.GetString(tag, key), 64); };
    s.name = text32("Name");
    s.impactFXName = text32("ImpactFXName");
    s.uwImpactFXName = text32("UWImpactFXName");
    s.exitFXName = text32("ExitFXName");
    s.uwExitFXName = text32("UWExitFXName");
    s.snowmobileImpactFXName = text32("SnowmobileImpactFXName");
    s.bulletHoleSpr = text64("BulletHoleSpr");
    s.rtFootPrintSpr = text64("RtFootPrintSpr");
    s.ltFootPrintSpr = text64("LtFootPrintSpr");
    s.ltFootFx = text64("LtFootFx");
    s.rtFootFx = text64("RtFootFx");
    s.bodyFallSnd = text64("BodyFallSnd");
    s.bodyLedgeFallSnd = text64("BodyLedgeFallSnd");
    s.activationSnd = text64("ActivationSnd");
    s.grenadeImpactSnd = text64("GrenadeImpactSnd");
    // The key ends in 1, yet this sound has a single string and no second key is read.
    s.shellImpactSnd = text64("ShellImpactSnd1");

    struct Pair {
        const char* key;
        std::string* out;
    };
    // Each entry points at the first of two neighbouring strings, so a member listed here must
    // have room for both.
    const Pair pairs[] = {{"RtFootSnd", s.rtFootSnd},
                          {"LtFootSnd", s.ltFootSnd},
                          {"SnowmobileSnd", s.snowmobileSnd},
                          {"BulletImpactSnd", s.bulletImpactSnd},
                          {"ProjectileImpactSnd", s.projectileImpactSnd},
                          {"MeleeImpactSnd", s.meleeImpactSnd}};
    for (const Pair& p : pairs) {
        for (int k = 0; k < 2; ++k) {
            // Keys count from 1 and the strings from 0: "RtFootSnd1" goes to rtFootSnd[0] and
            // "RtFootSnd2" to rtFootSnd[1].
            const std::string key = std::string(p.key) + std::to_string(k + 1);
            p.out[k] = text64(key.c_str());
        }
    }
}

// The result may carry another id than the one asked for, and it is null when the list has no
// surface 0 either, so callers must check it. Each miss is logged again.
const SurfaceType* CSurfaceAttributeMgr::GetSurface(int id) {
    for (const SurfaceType& s : surfaces_)
        if (s.id == id) return &s;
    char line[64];
    // The fixed text takes 29 characters and a 32-bit id at most 11, so the line fits the buffer.
    std::snprintf(line, sizeof line, "Could not find Surface Type: %i", id);
    ButeMgrDebugLog(line);
    return GetDefaultSurface();
}

const SurfaceType* CSurfaceAttributeMgr::GetDefaultSurface() const {
    for (const SurfaceType& s : surfaces_)
        if (s.id == 0) return &s;
    return nullptr;
}

void CSurfaceAttributeMgr::Term() {
    surfaces_.clear();
    // Leaves the pointer alone if another manager has taken it over since.
    if (g_surfaceAttributeMgr == this) g_surfaceAttributeMgr = nullptr;
    buteMgr_.Term();
    loaded_ = false;
}
