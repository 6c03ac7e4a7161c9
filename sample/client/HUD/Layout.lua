-- Runs once the HUD has started: the screens and their dialogs exist.
LayoutLoaded = true
if DebugOut then
    DebugOut("Layout.lua loaded")
end
