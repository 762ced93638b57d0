// Planted: the zones reaching up into the idle income.
#include "game/idleincome/managers/IdleIncomeManager.h"
#include "game/zone/managers/ZoneManager.h"
