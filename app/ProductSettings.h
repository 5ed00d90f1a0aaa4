// Product texts and addresses of this build: where it is sold, where players rate it, what the rating prompt
// says, where feedback and photos go.
//
// None of the texts may contain "|" or ",": the platform requests that carry them join their fields with
// those.
#pragma once

namespace product {

inline constexpr const char* kStoreName = "mivel-store";
inline constexpr const char* kStoreAddress = "https://store.example/apps/mivel";
inline constexpr const char* kRatingMessage =
    "If you like this game please rate it to keep free updates coming. Thanks!";
inline constexpr const char* kWindowTitle = "Mivel Game";
inline constexpr const char* kGameName = "Mivel";

// Feedback goes to the maker; the subject gets " V" and the app version appended.
inline constexpr const char* kSupportAddress = "support@mivel.example";
// The photo e-mail the player sends to friends.
inline constexpr const char* kRecommendSubject = "Look what I made in Mivel";
inline constexpr const char* kRecommendBody =
    "I took this photo while sailing in Mivel. Get the game here: https://store.example/apps/mivel";
// The sharing service's identifier of this app.
inline constexpr const char* kFacebookAppId = "100000000000001";
// The page for parents and the app's identifier for the maker's services.
inline constexpr const char* kServicesAppId = "mivel-android";
inline constexpr const char* kParentsPageAddress = "https://mivel.example/parents";
// Where photos land in the device's album.
inline constexpr const char* kAlbumName = "Driftling";

}  // namespace product
