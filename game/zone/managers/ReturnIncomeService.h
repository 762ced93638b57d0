#pragma once

#include "framework/services/ServiceBehaviour.h"

namespace Modules::Game::Zone::Managers {

// The service that offers the player what the time away earned. The zone modes ask it on every resume;
// the idle income, which sits above the zones, implements it, so the zones never include the idle income.
class ReturnIncomeService : public Framework::Services::ServiceBehaviour {
public:
    // Announces the income of the time away if there is any to collect.
    virtual void CheckReturn() = 0;
};

}  // namespace Modules::Game::Zone::Managers
