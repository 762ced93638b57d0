#pragma once
// Planted: the engine reaching up into the framework.
#include "framework/services/ServiceContainer.h"
