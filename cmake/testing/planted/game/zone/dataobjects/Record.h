#pragma once
// Planted: a record that includes another feature's manager.
#include "game/resources/managers/ResourceManager.h"
#include "game/zone/managers/ZoneManager.h"
