#pragma once

#include <cstdint>
#include <string>

namespace Modules::Framework::Analytics {

// The social network's standard app events, by the numbers authored in the trackers.
enum class FacebookEventName : std::int32_t {
    AchievedLevel = 0,
    ActivatedApp = 1,
    AddedPaymentInfo = 2,
    AddedToCart = 3,
    AddedToWishlist = 4,
    CompletedRegistration = 5,
    CompletedTutorial = 6,
    InitiatedCheckout = 7,
    Purchased = 8,
    Rated = 9,
    Searched = 10,
    SpentCredits = 11,
    UnlockedAchievement = 12,
    ViewedContent = 13,
};

// The standard name an event is sent as ("fb_mobile_level_achieved" …); empty for a number outside the
// table.
const std::string& FacebookEventNameMapped(FacebookEventName name);

}  // namespace Modules::Framework::Analytics
