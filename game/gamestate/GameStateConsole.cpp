// Console commands for the saved state and the preference store, so testers and scripts can read a save,
// change it, and write it out without opening the database.

#include <optional>
#include <string>
#include <variant>

#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/services/RequireService.h"
#include "game/gamestate/GameStateManager.h"

using Engine::Console;
using Engine::ConsoleError;
using Engine::Json;
using Engine::World;
using Modules::Game::GameState::Managers::GameStateManager;

namespace {

// Looks the store up afresh through the service container's world on each call. A missing
// container and a missing store end in the same ConsoleError, so callers can use the reference
// without a check.
GameStateManager& SaveStore() {
    auto* container = Modules::Framework::Services::ServiceContainer::instance();
    auto* store = container != nullptr ? container->world().FindObjectOfType<GameStateManager>() : nullptr;
    if (store == nullptr)
        throw ConsoleError(Modules::Framework::Services::MissingService("save store"));
    return *store;
}

std::string DocumentNames(GameStateManager& store) {
    std::string names;
    // The lambda is generic because each document has its own record type; only the key is used
    // here. The separator goes in once names is non-empty, which gives "currencies, resources,
    // explorations" and so on in save order.
    store.ForEachDocument(
        [&](const char* key, auto&) { names += (names.empty() ? "" : ", ") + std::string(key); });
    return names;
}

struct DocumentArgs {
    std::string document;
    // Optional so that one struct serves both commands: state ignores it, while state.set refuses
    // to run without it.
    std::optional<Json> value;
    template <class V>
    void Visit(V& v) {
        v("document", document);
        v("value", value);
    }
};

Json State(const Json& args, World&) {
    const auto a = Console::ReadArgs<DocumentArgs>(args);
    GameStateManager& store = SaveStore();
    Json answer;
    // The visitor cannot stop early, so the remaining keys are still compared after a match. A
    // match makes answer an object, so a null answer afterwards can only mean that no key matched.
    store.ForEachDocument([&](const char* key, auto& record) {
        if (a.document == key)
            answer = Json{{"document", key}, {"value", Engine::ToJson(record)}};
    });
    if (answer.is_null()) {
        throw ConsoleError("unknown document \"" + a.document + "\"; the documents are " +
                           DocumentNames(store));
    }
    return answer;
}

// Replaces one live document with the given JSON, read as the game reads a save: all or nothing.
Json SetState(const Json& args, World&) {
    const auto a = Console::ReadArgs<DocumentArgs>(args);
    if (!a.value)
        throw ConsoleError("\"value\" is missing: the new document as JSON");
    GameStateManager& store = SaveStore();
    bool found = false;
    store.ForEachDocument([&](const char* key, auto& record) {
        if (a.document != key)
            return;
        found = true;
        // record is a reference, so its type is stripped to build a separate value. Parsing into
        // that value leaves the live record untouched when the throw below ends the visit.
        std::remove_reference_t<decltype(record)> replacement{};
        Engine::ContentReport report;
        if (!Engine::FromJson(*a.value, replacement, report, key)) {
            throw ConsoleError("the value is not a \"" + a.document +
                               "\" document: " + report.Errors().front().ToString());
        }
        // Assigns into the existing object, so references that managers hold to the top-level
        // record stay valid, but references to anything inside it do not.
        record = std::move(replacement);
    });
    if (!found)
        throw ConsoleError("unknown document \"" + a.document + "\"; the documents are " +
                           DocumentNames(store));
    return Json{{"document", a.document}};
}

// A store that never loaded or a failed flush is answered as "saved": false, not thrown as an
// error.
Json Save(const Json&, World&) {
    return Json{{"saved", SaveStore().Save()}};
}

struct PrefsArgs {
    std::string key;
    std::optional<Json> value;
    template <class V>
    void Visit(V& v) {
        v("key", key);
        v("value", value);
    }
};

Engine::PreferenceStore& Prefs() {
    if (!Engine::PreferenceStore::HasCurrent())
        throw ConsoleError("there is no preference store");
    return Engine::PreferenceStore::Current();
}

Json PrefsGet(const Json& args, World&) {
    const auto a = Console::ReadArgs<PrefsArgs>(args);
    if (a.key.empty())
        throw ConsoleError("\"key\" is missing");
    Engine::PreferenceStore& prefs = Prefs();
    // The kind is asked first because it decides which getter fits. An absent key is no error: it
    // leaves the switch and is answered with kind "none" and a null value.
    switch (prefs.Kind(a.key)) {
        case Engine::PreferenceKind::String:
            return Json{{"key", a.key}, {"kind", "string"}, {"value", prefs.GetString(a.key)}};
        case Engine::PreferenceKind::Int:
            return Json{{"key", a.key}, {"kind", "int"}, {"value", prefs.GetInt(a.key)}};
        case Engine::PreferenceKind::None:
            break;
    }
    return Json{{"key", a.key}, {"kind", "none"}, {"value", nullptr}};
}

// Writes one entry (a string or a 32-bit integer) and flushes it at once.
Json PrefsSet(const Json& args, World&) {
    // Writing under a document's key, such as "zones", changes only the stored text. The live
    // record stays as it was, and the next successful state save writes over the entry.
    const auto a = Console::ReadArgs<PrefsArgs>(args);
    if (a.key.empty())
        throw ConsoleError("\"key\" is missing");
    Engine::PreferenceStore& prefs = Prefs();
    // The number is read as 64 bits before the range check, so 2147483647 is stored while
    // 2147483648 is refused instead of being cut to an int. A fraction or a boolean ends in the
    // error too.
    if (a.value && a.value->is_string()) {
        prefs.SetString(a.key, a.value->get<std::string>());
    } else if (a.value && a.value->is_number_integer() && a.value->get<std::int64_t>() >= INT32_MIN &&
               a.value->get<std::int64_t>() <= INT32_MAX) {
        prefs.SetInt(a.key, a.value->get<int>());
    } else {
        throw ConsoleError("\"value\" must be a string or a 32-bit integer");
    }
    // The entry is already set in the store when the flush runs, so "flushed": false means the new
    // value is held but did not reach the disk.
    return Json{{"key", a.key}, {"flushed", prefs.Flush()}};
}

bool RegisterAll() {
    // With &= each Register call runs even after an earlier one returned false; a chain of &&
    // would skip the rest.
    bool ok = true;
    ok &= Console::Register(
        "state", "One saved document as the game holds it: {\"cmd\":\"state\",\"document\":\"zones\"}.",
        State);
    ok &= Console::Register("state.set",
                            "Replaces a live document (saved at the next save): "
                            "{\"cmd\":\"state.set\",\"document\":\"zones\",\"value\":{\"items\":[]}}.",
                            SetState);
    ok &= Console::Register("state.save",
                            "Writes every document now, as pausing would: {\"cmd\":\"state.save\"}.", Save);
    ok &= Console::Register(
        "prefs.get", "One preference entry: {\"cmd\":\"prefs.get\",\"key\":\"settings_sound\"}.", PrefsGet);
    ok &= Console::Register("prefs.set",
                            "Writes and flushes a preference entry: "
                            "{\"cmd\":\"prefs.set\",\"key\":\"settings_music\",\"value\":0}.",
                            PrefsSet);
    return ok;
}

// Initialising this constant is what registers the commands, during static initialisation and
// without a call from elsewhere. Nothing reads the value, hence the attribute.
[[maybe_unused]] const bool registered = RegisterAll();

}  // namespace
