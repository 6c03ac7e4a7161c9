// Engine physics queries.
#pragma once

#include <cstdint>

#include "engine/IBase.h"
#include "engine/LTTypes.h"

namespace engine {

// Answer of ILTPhysics::TestObject for a solid object.
constexpr LTRESULT kPhysicsSolid = 86;

class ILTPhysics : public IBase {
public:
    // Tests a property of an object; kPhysicsSolid for solid objects.
    virtual LTRESULT TestObject(HOBJECT object, std::uint32_t test) = 0;

    // Moves the object toward the position, stopping at what blocks it.
    virtual LTRESULT MoveObject(HOBJECT object, const LTVector& position, std::uint32_t flags) {
        return LT_UNSUPPORTED;
    }

protected:
    ~ILTPhysics() = default;
};

} // namespace engine
