-- Runs once the HUD has started: the screens and their dialogs exist.
LayoutLoaded = true
if DebugOut then
    DebugOut("Layout.lua loaded")
end

-- The system menu (Escape on the world screen) shows the activity tip.
if DlgSystem then
    DlgSystem_LblTipActivity:SetCaption(GetHUDString("IDS_DLG_SYSTEM_TIP_LAYOUT"))
end
