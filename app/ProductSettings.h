// Product texts and addresses of this build: where it is sold, where players rate it, what the rating prompt
// says.
#pragma once

namespace product {

inline constexpr const char* kStoreName = "mivel-store";
inline constexpr const char* kStoreAddress = "https://store.example/apps/mivel";
// No comma: the rating request separates its fields with commas.
inline constexpr const char* kRatingMessage =
    "If you like this game please rate it to keep free updates coming. Thanks!";
inline constexpr const char* kWindowTitle = "Mivel Game";

}  // namespace product
