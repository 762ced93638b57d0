/*
 * Looks an event's number up in a fixed table of names. The position in the table is the number,
 * so the strings must stay in the order of the enum's values: Purchased is 8 and finds the ninth
 * entry, "fb_mobile_purchase".
 */
#include "framework/analytics/FacebookEventName.h"

#include <array>

namespace Modules::Framework::Analytics {

const std::string& FacebookEventNameMapped(FacebookEventName name) {
    // One table for every tracker, built on first use.
    static const std::array<std::string, 14> kNames = {
        "fb_mobile_level_achieved",
        "fb_mobile_activate_app",
        "fb_mobile_add_payment_info",
        "fb_mobile_add_to_cart",
        "fb_mobile_add_to_wishlist",
        "fb_mobile_complete_registration",
        "fb_mobile_tutorial_completion",
        "fb_mobile_initiated_checkout",
        "fb_mobile_purchase",
        "fb_mobile_rate",
        "fb_mobile_search",
        "fb_mobile_spent_credits",
        "fb_mobile_achievement_unlocked",
        "fb_mobile_content_view",
    };
    static const std::string kNone;
    // A negative number becomes a huge unsigned one, so the one comparison below catches both
    // ends: -1 and 14 both get the empty string.
    const auto index = static_cast<std::size_t>(name);
    return index < kNames.size() ? kNames[index] : kNone;
}

}  // namespace Modules::Framework::Analytics
