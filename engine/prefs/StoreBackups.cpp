/*
 * Makes, finds and prunes timestamped copies of a store file, with the file names as the only
 * record of what exists. MakeDaily asks List whether a copy is due and hands over to Make, which
 * picks a free name, has the store copy itself and asks List again for what lies beyond kKept.
 * List must be able to read back the names Make writes, so the prefix and the stamp format have to
 * change in both together.
 */
#include "engine/prefs/StoreBackups.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <tuple>

#include "engine/core/UnixClock.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace Engine {

namespace {

std::string Prefix(const std::filesystem::path& store) {
    return store.filename().string() + ".backup-";
}

// The number must fill the whole text: "12x" stops at the x and fails, as do an empty text, a
// negative number and one too large for 64 bits.
bool ReadNumber(std::string_view text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end && out >= 0;
}

// "<unix seconds>" or "<unix seconds>-<n>", n from 2.
bool ReadStamp(std::string_view stamp, std::int64_t& time, std::int64_t& n) {
    n = 1;
    const auto dash = stamp.find('-');
    if (dash == std::string_view::npos)
        return ReadNumber(stamp, time);
    return ReadNumber(stamp.substr(0, dash), time) && ReadNumber(stamp.substr(dash + 1), n) && n >= 2;
}

}  // namespace

std::vector<StoreBackup> StoreBackups::List(const std::filesystem::path& store) {
    struct Found {
        StoreBackup backup;
        std::int64_t n;
    };
    std::vector<Found> found;
    const std::string prefix = Prefix(store);
    std::error_code ec;
    // A bare file name has an empty parent, which cannot be iterated, so the current folder is
    // read instead. Results still get the empty parent and so match the path Make builds.
    const std::filesystem::path dir = store.parent_path().empty() ? "." : store.parent_path();
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::int64_t time = 0;
        std::int64_t n = 1;
        if (name.starts_with(prefix) && it->is_regular_file(ec) &&
            ReadStamp(std::string_view(name).substr(prefix.size()), time, n)) {
            found.push_back({{store.parent_path() / name, time}, n});
        }
    }
    // Ties within a second go by n as a number, so "-10" is newer than "-9", which comparing names
    // would get wrong.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.backup.unixTime, a.n) > std::tie(b.backup.unixTime, b.n);
    });
    std::vector<StoreBackup> out;
    for (auto& f : found) out.push_back(std::move(f.backup));
    return out;
}

std::optional<StoreBackup> StoreBackups::Make(const SqlitePreferenceStore& store, std::string& error) {
    const std::int64_t now = UnixClock::Now();
    const std::string stem = store.Path().string() + ".backup-" + std::to_string(now);
    std::filesystem::path target = stem;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n) target = stem + "-" + std::to_string(n);
    if (!store.CopyTo(target, error))
        return std::nullopt;
    // Pruning waits for a successful copy, so a failed one costs no older backup. With six listed,
    // index 5 goes.
    const auto all = List(store.Path());
    for (std::size_t i = kKept; i < all.size(); ++i) std::filesystem::remove(all[i].file, ec);
    return StoreBackup{target, now};
}

std::optional<StoreBackup> StoreBackups::MakeDaily(const SqlitePreferenceStore& store, std::string& error) {
    if (store.AllEntries().empty() || !store.IsPersistent())
        return std::nullopt;
    // A backup stamped later than now (the clock was set back) does not count as the day's.
    const std::int64_t now = UnixClock::Now();
    const auto all = List(store.Path());
    if (std::any_of(all.begin(), all.end(),
                    [&](const StoreBackup& b) { return b.unixTime <= now && now - b.unixTime < kInterval; }))
        return std::nullopt;
    return Make(store, error);
}

}  // namespace Engine
