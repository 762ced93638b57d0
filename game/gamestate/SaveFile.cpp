/*
 * Converts between the entries of a preference store and a single JSON save file that holds the
 * game's documents and a fixed list of settings. In both directions a document is read into its
 * record type and written again, so what comes out is the record's own text and not a copy of the
 * input. Export is lenient: it skips what it cannot use and names it in a list for the caller.
 * Import is strict: it stops at the first problem, describes it in `error` and returns no entries
 * at all. Neither touches a store itself; they work on entries passed in or returned.
 */
#include "game/gamestate/SaveFile.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "game/gamestate/GameStateManager.h"

namespace Modules::Game::GameState {

namespace {

using Engine::Json;
using Entries = Engine::PreferenceStore::Entries;

// The eleven records in their save order; only their types and keys are used.
template <class F>
void ForEachDocument(F&& f) {
    // A new manager is built for each call, only to be visited. It is not added to a world, so it
    // never wakes or loads, and its records are defaults that must not be taken for the player's
    // state.
    Managers::GameStateManager records;
    records.ForEachDocument(f);
}

// Gives the keys in save order, separated by commas, for the message about an unknown document.
std::string DocumentNames() {
    std::string names;
    ForEachDocument([&](const char* key, auto&) { names += (names.empty() ? "" : ", ") + std::string(key); });
    return names;
}

bool IsDocument(const std::string& key) {
    bool found = false;
    // The visit cannot be ended early, so a match is collected with |= and a later key cannot
    // reset it. The comparison is by content, because `key` is a std::string.
    ForEachDocument([&](const char* name, auto&) { found |= key == name; });
    return found;
}

// The reader ignores members a record does not have (so that an older build reads a newer document); an
// import must not, or a mistyped member would be dropped without a word. Every member of `given` has to
// come back in `written`, the record as read and written again.
std::string FirstUnknownMember(const Json& given, const Json& written, const std::string& path) {
    // Returns the path of the first stray member, or an empty string. For {"items":[{"lvl":1}]}
    // the path grows from "items" to "items[0]" and ends as "items[0].lvl". Only names are
    // compared: members that `written` has in addition are defaults filled in, and are no problem.
    if (given.is_object() && written.is_object()) {
        for (auto it = given.begin(); it != given.end(); ++it) {
            const std::string where = path.empty() ? it.key() : path + "." + it.key();
            const auto match = written.find(it.key());
            if (match == written.end())
                return where;
            if (std::string inner = FirstUnknownMember(it.value(), *match, where); !inner.empty())
                return inner;
        }
    } else if (given.is_array() && written.is_array()) {
        // Stops at the shorter list, so an index is valid in both.
        for (std::size_t i = 0; i < given.size() && i < written.size(); ++i) {
            if (std::string inner =
                    FirstUnknownMember(given[i], written[i], path + "[" + std::to_string(i) + "]");
                !inner.empty())
                return inner;
        }
    }
    return {};
}

// Reads `value` as the record `T` strictly; the record's JSON text, or nothing with the problem in `error`.
template <class T>
std::optional<std::string> ReadDocument(const std::string& key, const Json& value, std::string& error) {
    if (!value.is_object()) {
        error = "the document \"" + key + "\" is not a JSON object but " + Engine::DescribeJson(value);
        return std::nullopt;
    }
    // Starts from the defaults, so members missing from the text are accepted and keep them.
    T record{};
    Engine::ContentReport report;
    if (!Engine::FromJson(value, record, report, key)) {
        // front() needs at least one error in the report, so this relies on a failed read having
        // recorded why it failed.
        error = "the document \"" + key + "\" does not read: " + report.Errors().front().ToString();
        return std::nullopt;
    }
    // Serves twice: as the list of known members for the check, and as the result. A tracking
    // document of {} therefore comes back as {"numVideosWatched":0}.
    const Json written = Engine::ToJson(record);
    if (const std::string unknown = FirstUnknownMember(value, written, ""); !unknown.empty()) {
        error = "the document \"" + key + "\" has a member the game does not know: " + unknown;
        return std::nullopt;
    }
    return written.dump();
}

// Accepts the two kinds a store entry can have here, string and int. Fractions, booleans, null,
// lists and objects end in the error, and so does 1.0, which is not an integer in JSON terms.
std::optional<Engine::PreferenceStore::Value> ReadSetting(const std::string& key, const Json& value,
                                                          std::string& error) {
    if (value.is_string())
        return Engine::PreferenceStore::Value(value.get<std::string>());
    if (value.is_number_integer()) {
        // Unsigned numbers are tested as unsigned first: 18446744073709551615 read as a signed
        // 64-bit number would become -1 and seem to fit. 2147483647 passes and 2147483648 is
        // refused.
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                              : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (fits)
            return Engine::PreferenceStore::Value(value.get<int>());
    }
    error = "the setting \"" + key + "\" must be a string or a 32-bit integer, not " +
            Engine::DescribeJson(value);
    return std::nullopt;
}

}  // namespace

// Both directions use this list: Export copies only these settings and Import refuses others, so a
// setting has to be added here to travel with a save. It is built on the first call and lives
// until the program ends, so the reference may be kept.
const std::vector<std::string>& SaveFile::SettingKeys() {
    static const std::vector<std::string> keys = {"settings_sound",
                                                  "settings_music",
                                                  "settings_language",
                                                  "settings_optout_facebook",
                                                  "settings_optout_gameanalytics",
                                                  "settings_optout_ironsource",
                                                  "legal.tos",
                                                  "legal.privacy",
                                                  "loginNotificationIds"};
    return keys;
}

// Matches whole keys only. Text set aside under a name such as missions.broken-1700000000 does not
// belong and is reported by Export as left out.
bool SaveFile::BelongsToSave(const std::string& key) {
    const auto& settings = SettingKeys();
    return IsDocument(key) || std::find(settings.begin(), settings.end(), key) != settings.end();
}

// Does not fail as a whole: each entry is either copied or named in `leftOut`, except for an empty
// document text, which is passed over. Names are appended, so whatever the caller already had in
// the list stays.
Json SaveFile::Export(const Entries& entries, std::int64_t exportedAt, std::vector<std::string>& leftOut) {
    Json documents = Json::object();
    ForEachDocument([&](const char* key, auto& record) {
        using T = std::remove_reference_t<decltype(record)>;
        const auto it = entries.find(key);
        if (it == entries.end())
            return;
        // Null if the entry is an integer, which cannot be a document; it then goes to `leftOut`
        // below.
        const auto* text = std::get_if<std::string>(&it->second);
        std::string error;
        std::optional<std::string> read;
        if (text != nullptr && !text->empty()) {
            // parse throws on broken text. Catching it for each document lets the remaining ones
            // still be exported.
            try {
                read = ReadDocument<T>(key, Json::parse(*text), error);
            } catch (const Json::exception& e) {
                error = e.what();
            }
        }
        if (read) {
            // Parsed again so that the document is nested in the file as JSON and not as a quoted
            // string.
            documents[key] = Json::parse(*read);
        } else if (text == nullptr || !text->empty()) {
            leftOut.push_back(std::string(key) + " (it does not read; the game starts it fresh)");
        }
    });
    Json settings = Json::object();
    for (const auto& key : SettingKeys()) {
        const auto it = entries.find(key);
        if (it == entries.end())
            continue;
        if (const auto* text = std::get_if<std::string>(&it->second)) {
            settings[key] = *text;
        } else {
            // An entry that is not a string is taken to be an int; std::get would throw for a
            // third kind.
            settings[key] = std::get<int>(it->second);
        }
    }
    // A second pass over all entries, because the loops above look up known keys only and would
    // not notice the others.
    for (const auto& [key, value] : entries) {
        if (!BelongsToSave(key))
            leftOut.push_back(key + " (neither a saved document nor a setting)");
    }
    // Each inner pair begins with a string, so the list becomes a JSON object and not an array.
    return Json{{"format", kFormat},
                {"version", kVersion},
                {"exportedAt", exportedAt},
                {"documents", std::move(documents)},
                {"settings", std::move(settings)}};
}

// Checks from the outside in: syntax, format, version, member names, then the contents. The result
// holds only what the file contains; documents it lacks are neither filled in nor reported, so the
// caller decides what happens to them.
std::optional<Entries> SaveFile::Import(const std::string& text, std::string& error) {
    Json file;
    try {
        file = Json::parse(text);
    } catch (const Json::exception& e) {
        // parse_error for broken text; out_of_range for a number beyond a double (1e400).
        error = std::string("the file is not JSON the game can read: ") + e.what();
        return std::nullopt;
    }
    // The object test has to come first, because value() throws on anything else. A missing format
    // reads as null, which does not equal kFormat.
    if (!file.is_object() || file.value("format", Json()) != kFormat) {
        error = std::string("the file is not an Apiary save: it has no \"format\": \"") + kFormat + "\"";
        return std::nullopt;
    }
    if (file.value("version", Json()) != kVersion) {
        error = "the file is a save of version " + Engine::DescribeJson(file.value("version", Json())) +
                "; this build reads version " + std::to_string(kVersion);
        return std::nullopt;
    }
    // Refuses stray top-level members, so a misspelt "settings" is reported instead of ignored.
    // exportedAt is allowed but not read.
    for (auto it = file.begin(); it != file.end(); ++it) {
        static const std::vector<std::string> members = {"format", "version", "exportedAt", "documents",
                                                         "settings"};
        if (std::find(members.begin(), members.end(), it.key()) == members.end()) {
            error = "the file has a member the game does not know: \"" + it.key() + "\"";
            return std::nullopt;
        }
    }
    const Json documents = file.value("documents", Json());
    if (!documents.is_object()) {
        error = "the file has no \"documents\" object";
        return std::nullopt;
    }
    // Settings may be missing and then count as empty, whereas missing documents read as null and
    // are refused above.
    const Json settings = file.value("settings", Json::object());
    if (!settings.is_object()) {
        error = "\"settings\" must be an object";
        return std::nullopt;
    }

    Entries entries;
    // Names are checked before the contents, because the visit below looks up known keys only and
    // would skip an unknown one without a word.
    for (auto it = documents.begin(); it != documents.end(); ++it) {
        if (!IsDocument(it.key())) {
            error = "unknown document \"" + it.key() + "\"; the documents are " + DocumentNames();
            return std::nullopt;
        }
    }
    // The visit cannot be stopped from inside, so after a failure `ok` makes the remaining calls
    // return at once. That also keeps the first problem in `error` from being overwritten.
    bool ok = true;
    ForEachDocument([&](const char* key, auto& record) {
        using T = std::remove_reference_t<decltype(record)>;
        const auto it = documents.find(key);
        if (!ok || it == documents.end())
            return;
        if (auto written = ReadDocument<T>(key, *it, error)) {
            entries.insert_or_assign(key, Engine::PreferenceStore::Value(std::move(*written)));
        } else {
            ok = false;
        }
    });
    if (!ok)
        return std::nullopt;
    const auto& known = SettingKeys();
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            error = "unknown setting \"" + it.key() + "\"";
            return std::nullopt;
        }
        auto value = ReadSetting(it.key(), it.value(), error);
        if (!value)
            return std::nullopt;
        entries.insert_or_assign(it.key(), std::move(*value));
    }
    // A file with empty documents and no settings gives an empty set of entries, which is a
    // success and differs from nullopt.
    return entries;
}

}  // namespace Modules::Game::GameState
