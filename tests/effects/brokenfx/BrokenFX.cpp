// An effects module without "fxSetDetail": the shell must refuse it.
#include <cstdint>

#include "engine/ClientFX.h"

// C linkage keeps the exported names unmangled, so they can be looked up as plain text; default
// visibility exports them even in a build that hides symbols.
#define FX_EXPORT extern "C" __attribute__((visibility("default")))

FX_EXPORT std::uint32_t fxGetNum() {
    return 0;
}
// fxGetNum reports no effects, so an empty reference is enough here.
FX_EXPORT engine::FxReference fxGetRef(std::uint32_t) {
    return {};
}
FX_EXPORT void fxSetPlayer(engine::HOBJECT) {}
FX_EXPORT void fxSetAppFocus(bool) {}
FX_EXPORT void fxDelete(engine::FxBaseObject* object) {
    delete object;
}
FX_EXPORT std::intptr_t fxSetCreateFunction(engine::FxCreateCallback, void*) {
    return 0;
}
FX_EXPORT engine::FxPropertyList* fxCreatePropList(std::int32_t) {
    return nullptr;
}
FX_EXPORT void fxFreePropList(engine::FxPropertyList*) {}
