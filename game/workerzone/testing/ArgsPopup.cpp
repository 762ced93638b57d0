/*
 * Records what a building popup was opened with by testing the argument pointer against four
 * argument types in turn and storing the name of the first match with the generator or storage id
 * it carries.
 */
#include "game/workerzone/testing/ArgsPopup.h"

#include "engine/data/ComponentRegistry.h"
#include "game/workerzone/dataobjects/GeneratorPopupArgs.h"
#include "game/workerzone/dataobjects/StoragePopupArgs.h"

namespace Modules::Game::WorkerZone::Testing {

void ArgsPopup::Init(const Framework::UI::Popups::PopupArgs* args) {
    using namespace DataObjects;
    // A dynamic_cast of a null pointer gives null, so without arguments, or with some other kind,
    // both fields keep their earlier values.
    if (const auto* a = dynamic_cast<const UnlockGeneratorPopupArgs*>(args)) {
        argsKind = "UnlockGeneratorPopupArgs";
        argsId = a->generatorId;
    } else if (const auto* b = dynamic_cast<const UpgradeGeneratorPopupArgs*>(args)) {
        argsKind = "UpgradeGeneratorPopupArgs";
        argsId = b->generatorId;
    } else if (const auto* c = dynamic_cast<const UnlockStoragePopupArgs*>(args)) {
        argsKind = "UnlockStoragePopupArgs";
        argsId = c->storageId;
    } else if (const auto* d = dynamic_cast<const UpgradeStoragePopupArgs*>(args)) {
        argsKind = "UpgradeStoragePopupArgs";
        argsId = d->storageId;
    }
}

APIARY_REGISTER_COMPONENT(ArgsPopup);

}  // namespace Modules::Game::WorkerZone::Testing
