#pragma once
// The recorded-play file: JSON lines, one idea a line, written by ReplayRecorder and read back by
// `unwind replay`.
//
//   {"replay":1,"version":"0.4.0","source":"autoplay","seed":1,"level":3,"startTicks":...,
//    "offline":false,"store":"<base64>","storeWal":"<base64>"}      the header, always the first line
//   {"clock":0.016666666977107525,"frames":120}   that many frames of that length (seconds) ran
//   {"frame":311,"tap":[270,120],"on":"roll"}     a press at a screen point between frames
//   {"frame":90,"down":[270,120],"screen":[1080,1920]}  the window's pointer went down (or "up") in
//                                                 that frame's input stage, on a screen of that size
//   {"level":3,"result":"win","moves":14}         a level ended
//   {"end":2400}                                  the run stopped after that many frames
//
// The store is a copy of the player's preferences file taken before the run started, so a replay
// starts from the same saved progress, A/B draw and counters. Frames are counted from the first.
//
// Failure: a line that is not one of these shapes, or holds a value out of range, is reported as
// "FILE:LINE: what" and reading stops there; what came before it is kept, so a replay can run up to
// the damage. Nothing here throws.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Zorvo::App {

constexpr int REPLAY_FORMAT = 1;

struct ReplayHeader {
    std::string version;  // the build that recorded it
    std::string source;   // window, headless or autoplay
    int seed = 0;
    int level = 1;           // the level the run started on
    int64_t startTicks = 0;  // the calendar at the start (DateTime ticks)
    bool offline = false;
    bool consent = false;  // --offline
    std::string store;     // the preferences file's bytes; empty: a fresh install
    std::string storeWal;  // its write-ahead log, when one was beside it
};

struct ReplayEntry {
    enum class Kind { Clock, Tap, Press, LevelEnd, End };
    Kind kind = Kind::Clock;
    int line = 0;          // where it stands in the file, from 1
    double seconds = 0;    // Clock: length of each frame
    int64_t frames = 0;    // Clock: how many; Tap: the frame count when pressed; End: total frames
    engine::Vec2 point{};  // Tap
    std::string target;    // Tap: ad, ui, roll, slot
    bool down = false;     // Press: down, else up
    int screenWidth = 0;   // Press: the screen the point lies on
    int screenHeight = 0;
    int level = 0;     // LevelEnd
    bool win = false;  // LevelEnd
    int moves = 0;     // LevelEnd
};

struct ReplayScript {
    std::optional<ReplayHeader> header;  // absent when the first line is unusable
    std::vector<ReplayEntry> entries;    // every good line after the header, up to the first bad one
    std::string error;                   // "FILE:LINE: what", empty when the whole file was good
};

ReplayScript ReadReplayFile(const std::string& path);
// The same, from text already read; `name` stands for the file in messages.
ReplayScript ParseReplayText(std::string_view text, std::string_view name);

// One line each, without the newline.
std::string HeaderLine(const ReplayHeader& header);
std::string ClockLine(double seconds, int64_t frames);
std::string TapLine(int64_t frame, engine::Vec2 point, std::string_view target);
std::string PressLine(int64_t frame, engine::Vec2 point, bool down, int screenWidth, int screenHeight);
std::string LevelEndLine(int level, bool win, int moves);
std::string EndLine(int64_t frames);

}  // namespace Zorvo::App
