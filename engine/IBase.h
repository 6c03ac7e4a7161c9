// Root of every implementation registered in an interface database: its first virtual operation
// answers the implementation's class name (implementations of one interface are ordered by it).
#pragma once

namespace engine {

class IBase {
public:
    virtual const char* GetClassName() = 0;

protected:
    ~IBase() = default;
};

} // namespace engine
