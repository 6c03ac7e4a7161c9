-- The preview controls' script: publishes the controls for the creation's script, and sends the creation
-- request from the create button.
function DlgChar_Rotate_OnCreate()
    CreateChar()
end
