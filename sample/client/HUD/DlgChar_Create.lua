-- The character creation's script: steps the four choices. Each choice label keeps its choice as its
-- window value (which the creation request and the preview requests read) and shows its name.
local Choices = {
    [10] = {label = "DlgCreate_NewChar_LabelProfession", count = 3, first = 1, text = "IDS_PROFESSION_NAME_"},
    [14] = {label = "DlgCreate_NewChar_LabelFaceStyle", count = 6, first = 0, text = "IDS_DLG_CHARCREATE_CHOICE_"},
    [18] = {label = "DlgCreate_NewChar_LabelHairStyle", count = 6, first = 0, text = "IDS_DLG_CHARCREATE_CHOICE_"},
    [22] = {label = "DlgCreate_NewChar_LabelHairColor", count = 4, first = 0, text = "IDS_DLG_CHARCREATE_CHOICE_"},
}

local function ShowChoice(choice, value)
    local label = _G[choice.label]
    if not label then
        return
    end
    label:SetWindowData(value)
    if choice.first == 1 then
        label:SetCaption(GetHUDString(choice.text .. value))
    else
        label:SetCaption(GetHUDString(choice.text .. (value + 1)))
    end
end

-- The buttons' ids: base + 1 steps back, base + 3 forward.
function StepChoice(senderId)
    local base = senderId - 1
    local step = -1
    if Choices[base] == nil then
        base = senderId - 3
        step = 1
    end
    local choice = Choices[base]
    if choice == nil then
        return
    end
    local label = _G[choice.label]
    if not label then
        return
    end
    local value = label:GetWindowData() - choice.first + step
    value = (value % choice.count) + choice.first
    ShowChoice(choice, value)
    ResetPlayerStyle()
end

function DlgChar_Create_OnShow()
    -- Under the preview: the name and the create button instead of the enter-world button.
    if DlgChar_Rotate then
        DlgChar_Rotate_EnterWorld:Show(0)
        DlgChar_Rotate_EdtCharName:Show(1)
        DlgChar_Rotate_CreateChar:Show(1)
        DlgChar_Rotate:Show(1)
    end
    for _, choice in pairs(Choices) do
        ShowChoice(choice, choice.first)
    end
    ResetProvinceAndCity()
    ResetPlayerStyle()
end
