-- Runs once the HUD has started: the screens exist with the login screen's dialogs; the world screen's
-- dialogs are made when the world first needs them, each filled from its own layout.
LayoutLoaded = true
if DebugOut then
    DebugOut("Layout.lua loaded")
end
