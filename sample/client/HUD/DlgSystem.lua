-- The system menu's script: runs in the menu's own thread before its controls exist.

-- Back to the game: the menu closes.
function DlgSystem_OnReturn(id)
    DlgSystem:Show(0)
end

-- Quit: the HUD asks, and only Yes stops the game.
function DlgSystem_OnQuit(id)
    ShutDown()
end
