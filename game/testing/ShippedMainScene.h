#pragma once

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Content.h"
#include "engine/data/Json.h"
#include "engine/data/Scenes.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "framework/legal/LegalManager.h"
#include "framework/services/ServiceContainer.h"
#include "game/tutorial/components/TutorialComponent.h"
#include "game/tutorial/dataobjects/TutorialData.h"
#include "game/tutorial/managers/TutorialManager.h"
#include "game/zone/components/ZoneCameraComponent.h"

namespace Modules::Game::Testing {

// The game's main scene over the content folder of the source tree, with a memory store: the services the
// game makes, the game modes, the zone camera and the pointer path of the app. The content root and the
// asset caches are put back afterwards, so fixtures over other content are not disturbed. The player has
// accepted the legal documents and been through the tutorial (its story panels would take the first taps),
// so the game starts on the world map, unless `kFreshTutorial` (the start in worker zone 2) or
// `kFreshConsent` (the legal screen of a first start) is asked.
class ShippedMainScene {
public:
    enum TutorialState { kTutorialDone, kFreshTutorial };
    enum ConsentState { kConsentGiven, kFreshConsent };

    explicit ShippedMainScene(float frame, TutorialState tutorial = kTutorialDone,
                              ConsentState consent = kConsentGiven)
        : frame_(frame) {
        Engine::Content::SetRoot(APIARY_TEST_CONTENT_DIR);
        Engine::Assets::Clear();
        Engine::PreferenceStore::SetCurrent(&store_);
        if (consent == kConsentGiven) {
            store_.SetInt(Framework::Legal::LegalManager::kKeyTermsOfService, 1);
            store_.SetInt(Framework::Legal::LegalManager::kKeyPrivacy, 1);
        }
        if (tutorial == kTutorialDone)
            store_.SetString("tutorial", AllStepsDone());
        world = std::make_unique<Engine::World>();
        world->System<Engine::PointerDispatcher>();
        loaded = world->System<Engine::Scenes>().Load("main");
        world->StepFrames(2, frame);
    }
    // Quits the game as the app does (the save store saves) and starts it again over the same store.
    void Restart() {
        world->Quit();
        world.reset();
        world = std::make_unique<Engine::World>();
        world->System<Engine::PointerDispatcher>();
        loaded = world->System<Engine::Scenes>().Load("main");
        world->StepFrames(2, frame_);
    }
    ~ShippedMainScene() {
        world.reset();
        Engine::PreferenceStore::SetCurrent(nullptr);
        Engine::Content::SetRoot(previousRoot_);
        Engine::Assets::Clear();
    }
    ShippedMainScene(const ShippedMainScene&) = delete;
    ShippedMainScene& operator=(const ShippedMainScene&) = delete;

    // The player's store; it outlives restarts.
    Engine::MemoryPreferenceStore& store() { return store_; }

    // A finger's tap at a screen point: down in one frame, up in the next.
    void TapAt(Engine::Vec2 point) {
        auto& input = world->System<Engine::Input>();
        input.InjectMouseMove(point);
        input.InjectMouseButton(Engine::Input::kLeftButton, true, point);
        world->Step(frame_);
        input.InjectMouseButton(Engine::Input::kLeftButton, false, point);
        world->Step(frame_);
    }
    // A tap in the middle of a control's rectangle; false when it has none.
    bool TapControl(const Engine::Component& control) {
        const auto* rect = control.gameObject().GetComponent<Engine::RectTransform>();
        if (rect == nullptr)
            return false;
        TapAt(rect->screenRect().Center());
        return true;
    }
    // Brings the zone camera over the object and taps where it shows it; false when the camera never got
    // there.
    bool TapInZone(Zone::Components::ZoneCameraComponent& camera, const Engine::GameObject& object) {
        bool arrived = false;
        camera.MoveTo(camera.ClampPositionToArea(object.transform().position().xy()),
                      [&] { arrived = true; });
        for (int frame = 0; frame < 200 && !arrived; ++frame) world->Step(frame_);
        if (!arrived)
            return false;
        const Engine::Vec3 at =
            Engine::Camera::main(*world)->WorldToScreenPoint(object.transform().position());
        TapAt({at.x, at.y});
        return true;
    }

private:
    // The saved "tutorial" document of a player who has done every step of the shipped tutorial, read
    // from its templates as the game reads them.
    static std::string AllStepsDone() {
        Tutorial::DataObjects::TutorialDataCollection done;
        Engine::ContentReport report;
        const auto* root = Engine::Assets::GetTemplate("tutorial/tutorial");
        const auto manager =
            root != nullptr ? root->ReadRootComponent<Tutorial::Managers::TutorialManager>(report) : nullptr;
        if (manager != nullptr)
            for (const auto& prefab : manager->tutorialPrefabs)
                if (const Engine::Template* step = prefab.Get())
                    if (const auto component =
                            step->ReadRootComponent<Tutorial::Components::TutorialComponent>(report))
                        done.GetOrCreate(component->tutorialId).done = true;
        return Engine::ToJsonText(done);
    }

    // Declared first: they outlive the world.
    std::string previousRoot_ = Engine::Content::Root();
    Engine::MemoryPreferenceStore store_;
    float frame_;

public:
    Engine::LogCapture log;  // the scene's load is captured too
    std::unique_ptr<Engine::World> world;
    bool loaded = false;
};

}  // namespace Modules::Game::Testing
