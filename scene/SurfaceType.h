// One surface type of "Attributes\\Surface.txt" (a tag "Surface<n>").
#pragma once

#include <cstdint>
#include <string>

// Holds the attributes of one surface as plain data, with no checks or behaviour of its own. A new
// record has zero in its numbers and empty texts, apart from the extra values, which start at 1.
// The texts are owned strings, so copying a record copies them. Nothing here enforces the
// character limits noted below; they are up to the code that fills the record.
struct SurfaceType {
    std::int32_t id = 0;
    std::int32_t showsMark = 0;
    std::int32_t canSeeThrough = 0;
    std::int32_t canShootThrough = 0;
    std::int32_t showBreath = 0;
    std::int32_t maxShootThroughPerturb = 0;
    std::int32_t maxShootThroughThickness = 0;
    std::int32_t magnetic = 0;

    // The initialisers matter: without them a default-made record would hold indeterminate numbers
    // wherever no value was assigned.
    float deathNoiseMod = 0.0f;
    float moveNoiseMod = 0.0f;
    float impactNoiseMod = 0.0f;
    float bodyFallSndRadius = 0.0f;
    float bodyLedgeFallSndRadius = 0.0f;
    float bulletHoleMinScale = 0.0f;
    float bulletHoleMaxScale = 0.0f;
    float bulletRangeDampen = 0.0f;
    float bulletDamageDampen = 0.0f;
    float activationSndRadius = 0.0f;
    float shellSndRadius = 0.0f;
    float grenadeSndRadius = 0.0f;
    float hardness = 0.0f;
    float footPrintLifetime = 0.0f;
    float snowmobileVelMult = 0.0f;
    // Set by no key.
    float extra[3] = {1.0f, 1.0f, 1.0f};

    // 32 characters each.
    std::string name, impactFXName, uwImpactFXName, exitFXName, uwExitFXName, snowmobileImpactFXName;
    // 64 characters each.
    std::string bulletHoleSpr, rtFootPrintSpr, ltFootPrintSpr, ltFootFx, rtFootFx, bodyFallSnd, bodyLedgeFallSnd,
        activationSnd, grenadeImpactSnd, shellImpactSnd;
    // Keys with the suffixes 1 and 2, 64 characters each.
    std::string rtFootSnd[2], ltFootSnd[2], snowmobileSnd[2], bulletImpactSnd[2], projectileImpactSnd[2],
        meleeImpactSnd[2];
};
