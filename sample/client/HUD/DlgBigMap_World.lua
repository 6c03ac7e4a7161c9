-- The world map's region buttons: each shows its region's map, on the big map while it shows the world
-- map, else in the world map window.
function DlgBigMap_World_ShowQingshi()
    SetBigMap(101)
end

function DlgBigMap_World_ShowLuoxia()
    SetBigMap(102)
end
