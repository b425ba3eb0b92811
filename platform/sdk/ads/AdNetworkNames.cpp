/*
 * Maps the SDK's enumeration values to their names as string literals, which callers need not free
 * and may keep.
 */
#include "platform/sdk/ads/AdNetworkSdk.h"

namespace sdk::ads {

const char* ConsentDialogStateName(ConsentDialogState state) {
    switch (state) {
        case ConsentDialogState::Unknown: return "Unknown";
        case ConsentDialogState::Applies: return "Applies";
        case ConsentDialogState::DoesNotApply: return "DoesNotApply";
    }
    // Reached only by a value that matches no enumerator.
    return "Unknown";
}

// The enumeration is backed by int32_t and can hold a number without an enumerator; 500, for
// example, passes every case and comes out as "Unspecified".
const char* ErrorCodeName(ErrorCode code) {
    switch (code) {
        case ErrorCode::Unspecified: return "Unspecified";
        case ErrorCode::NoFill: return "NoFill";
        case ErrorCode::AdLoadFailed: return "AdLoadFailed";
        case ErrorCode::AdDisplayFailed: return "AdDisplayFailed";
        case ErrorCode::NetworkError: return "NetworkError";
        case ErrorCode::NetworkTimeout: return "NetworkTimeout";
        case ErrorCode::NoNetwork: return "NoNetwork";
        case ErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case ErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
    }
    return "Unspecified";
}

}  // namespace sdk::ads
