/*
 * Compares the current unit's marks on entry and on exit, moving walkedMark up only if they agreed
 * at first and the global mark stayed put.
 */
#include "hudlib/HUDDrawnChangeScope.h"

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDrawUnit.h"

HUDDrawnChangeScope::HUDDrawnChangeScope() : all_(CHUDChangeStamp::GetAll()) {
    const HUDDrawUnit* unit = CHUDChangeStamp::CurrentUnit();
    unitClean_ = unit && unit->walkedMark == unit->mark;
}

HUDDrawnChangeScope::~HUDDrawnChangeScope() {
    HUDDrawUnit* unit = CHUDChangeStamp::CurrentUnit();
    if (unit && unitClean_ && CHUDChangeStamp::GetAll() == all_) unit->walkedMark = unit->mark;
}
