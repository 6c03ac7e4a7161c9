// A screen the host shows its frames on and takes a person's input from. The headless host has none.
#pragma once

namespace host {

class HostDisplay {
public:
    virtual ~HostDisplay() = default;
    // At each frame pass, after the scenario's actions: hands what the person did to the module.
    virtual void PumpInput() = 0;
    // At the end of each frame pass: shows the framebuffer, then waits for the display's next frame.
    virtual void Present() = 0;
};

} // namespace host
