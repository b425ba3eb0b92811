/*
 * Holds the event names as compile-time text, grouped in nested structs, for use with
 * EventController's raise methods and in listeners' comparisons. The bus does not check names: it
 * passes any text to every active listener, so a misspelt literal is simply matched by nobody,
 * while a misspelt constant fails to compile.
 */
#pragma once
// The names of every event on the bus. Listeners compare against these by plain equality.
#include <string_view>

namespace Zorvo {

struct EventList {
    // Names outside a group carry no prefix.
    static constexpr std::string_view NONE = "NONE";
    static constexpr std::string_view SAVE_DATA = "SAVE_DATA";

    // Each value repeats its struct's name before the dot. That keeps equal member names in
    // different groups apart, because listeners see only the text and not the struct it came from.
    struct GamePlay {
        static constexpr std::string_view APPLY_AB_TEST = "GamePlay.APPLY_AB_TEST";
        static constexpr std::string_view SPAWN_ALLY = "GamePlay.SPAWN_ALLY";
        static constexpr std::string_view SPAWN_ENEMY = "GamePlay.SPAWN_ENEMY";
        static constexpr std::string_view NEW_GAME = "GamePlay.NEW_GAME";
        static constexpr std::string_view LEVEL_WIN = "GamePlay.LEVEL_WIN";
        static constexpr std::string_view LEVEL_LOSE = "GamePlay.LEVEL_LOSE";
        static constexpr std::string_view LEVEL_SKIP = "GamePlay.LEVEL_SKIP";
        static constexpr std::string_view END_LEVEL_ADS = "GamePlay.END_LEVEL_ADS";
    };

    // The views point at string literals, which live as long as the program, so they can be kept
    // without copying.
    struct Service {
        static constexpr std::string_view LOAD_SCENE = "Service.LOAD_SCENE";
        static constexpr std::string_view INIT_DONE = "Service.INIT_DONE";
        static constexpr std::string_view LOGIN_DONE = "Service.LOGIN_DONE";
        static constexpr std::string_view FIREBASE_LOADED = "Service.FIREBASE_LOADED";
        static constexpr std::string_view FACEBOOK_LOADED = "Service.FACEBOOK_LOADED";
        static constexpr std::string_view INIT_AD_DONE = "Service.INIT_AD_DONE";
        static constexpr std::string_view INIT_IAP_DONE = "Service.INIT_IAP_DONE";
        static constexpr std::string_view COUNT_ONE_SEC = "Service.COUNT_ONE_SEC";
        static constexpr std::string_view REMOTE_CONFIG_LOADED = "Service.REMOTE_CONFIG_LOADED";
        static constexpr std::string_view UPDATE_TIME_SERVER = "Service.UPDATE_TIME_SERVER";
        static constexpr std::string_view SHOW_INTER_DONE = "Service.SHOW_INTER_DONE";
        static constexpr std::string_view SHOW_REWARD = "Service.SHOW_REWARD";
        static constexpr std::string_view PUSH_SHOW_INTER = "Service.PUSH_SHOW_INTER";
    };

    // A new name must differ from every other value here, or listeners could not tell the two
    // events apart.
    struct Leaderboard {
        static constexpr std::string_view SHOW_LEADERBOARD = "Leaderboard.SHOW_LEADERBOARD";
        static constexpr std::string_view LOAD_DATA_FROM_SERVER = "Leaderboard.LOAD_DATA_FROM_SERVER";
        static constexpr std::string_view PUSH_PLAYER_DATA = "Leaderboard.PUSH_PLAYER_DATA";
    };
};

}  // namespace Zorvo
