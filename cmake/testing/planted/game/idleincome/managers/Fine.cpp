// In order: the idle income reads the zones and their records.
#include "game/zone/dataobjects/ZoneData.h"
#include "game/zone/managers/ZoneManager.h"
