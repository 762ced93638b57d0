/*
 * Refreshes idle income before Quit, so that the save made there holds it; without the manager it
 * just quits.
 */
#include "app/QuitGame.h"

#include "engine/core/World.h"
#include "game/idleincome/managers/IdleIncomeManager.h"

void QuitGame(Engine::World& world) {
    if (world.quitRequested())
        return;
    if (auto* idleIncome = world.FindObjectOfType<Modules::Game::IdleIncome::Managers::IdleIncomeManager>())
        idleIncome->UpdateIdleIncomeProduction();
    world.Quit();
}
