/*
 * Writes and parses the lines of a recorded run, one compact JSON object to a line. ReadReplayFile
 * loads the text and hands it to ParseReplayText, which takes the first non-blank line through
 * ReadHeader and later ones through ReadEntry. The readers return false with a reason in `why`;
 * the parse loop adds the name and line number and stops. The Line functions build the same shapes
 * from values, so a key or range changed on one side has to change on the other.
 */
#include "app/ReplayFile.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/data/storage/Base64.h"
#include "platform/engine/FileText.h"

namespace Zorvo::App {

namespace {

using Json = nlohmann::ordered_json;

// A long window session is many frames of differing length, one clock line each.
constexpr size_t MAX_REPLAY_BYTES = size_t{256} << 20;
// The message in ReadEntry spells this limit out as 3600, so the two change together.
constexpr double MAX_FRAME_SECONDS = 3600.0;
constexpr float MAX_SCREEN_COORDINATE = 100000.0f;
// A day at 60 frames a second: a larger run in one line is damage, and would only spin.
constexpr int64_t MAX_CLOCK_FRAMES = int64_t{60} * 60 * 60 * 24;

// TapLine writes whatever name it is given; a name missing from this list is refused on reading,
// and the message in ReadEntry repeats the list.
const char* const TARGETS[] = {"ad", "ui", "roll", "slot"};

// Reads one member; a missing member or one of another type says so in `why`.
bool GetInt(const Json& j, const char* key, int64_t low, int64_t high, int64_t& out, std::string& why) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) {
        why = std::string("\"") + key + "\" must be a whole number";
        return false;
    }
    // An unsigned value above INT64_MAX turns negative here, 18446744073709551615 into -1, and the
    // range check then refuses it because the callers pass a low of 0 or 1. `out` is set even when
    // the check fails.
    out = it->get<int64_t>();
    if (out < low || out > high) {
        why = std::string("\"") + key + "\" " + std::to_string(out) + " is out of range " + std::to_string(low) + ".." +
              std::to_string(high);
        return false;
    }
    return true;
}

bool GetText(const Json& j, const char* key, std::string& out, std::string& why) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) {
        why = std::string("\"") + key + "\" must be text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// An absent member succeeds and leaves `out` as it was, while one that is present but not Base64
// text fails.
bool GetStore(const Json& j, const char* key, std::string& out, std::string& why) {
    auto it = j.find(key);
    if (it == j.end()) return true;  // none: a fresh install, or no log beside the store
    std::string text;
    if (!GetText(j, key, text, why)) return false;
    std::optional<std::string> bytes = Base64::Decode(text);
    if (!bytes) {
        why = std::string("\"") + key + "\" is not Base64";
        return false;
    }
    out = std::move(*bytes);
    return true;
}

bool ReadHeader(const Json& j, ReplayHeader& h, std::string& why) {
    int64_t format = 0, seed = 0, level = 0, ticks = 0;
    // Checked ahead of the other members, so a file in another format is reported as such rather
    // than by whichever member it lacks.
    if (!GetInt(j, "replay", 0, INT32_MAX, format, why)) return false;
    if (format != REPLAY_FORMAT) {
        why = "recorded in replay format " + std::to_string(format) + ", this build reads " +
              std::to_string(REPLAY_FORMAT);
        return false;
    }
    if (!GetText(j, "version", h.version, why) || !GetText(j, "source", h.source, why)) return false;
    if (!GetInt(j, "seed", 0, INT32_MAX, seed, why) || !GetInt(j, "level", 1, 1'000'000, level, why) ||
        !GetInt(j, "startTicks", 0, INT64_MAX, ticks, why))
        return false;
    auto offline = j.find("offline");
    if (offline == j.end() || !offline->is_boolean()) {
        why = "\"offline\" must be true or false";
        return false;
    }
    h.seed = static_cast<int>(seed);
    h.level = static_cast<int>(level);
    h.startTicks = ticks;
    h.offline = offline->get<bool>();
    auto consent = j.find("consent");
    if (consent != j.end() && !consent->is_boolean()) {
        why = "\"consent\" must be true or false";
        return false;
    }
    // HeaderLine writes this member when it is true and omits it otherwise, so absence reads as
    // false; `offline` is always written and therefore required.
    h.consent = consent != j.end() && consent->get<bool>();
    return GetStore(j, "store", h.store, why) && GetStore(j, "storeWal", h.storeWal, why);
}

bool ReadPoint(const Json& j, const char* key, engine::Vec2& out, std::string& why) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        why = std::string("\"") + key + "\" must be a point [x, y]";
        return false;
    }
    // Compared as double before the narrowing to float, so a huge number is refused rather than
    // converted out of float's range.
    const double x = (*it)[0].get<double>(), y = (*it)[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > MAX_SCREEN_COORDINATE ||
        std::abs(y) > MAX_SCREEN_COORDINATE) {
        why = std::string("\"") + key + "\" lies far off any screen";
        return false;
    }
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// The key that is present picks the kind, tested in the order clock, tap, down or up, result, end;
// an object holding two of them is read as the earlier. On failure `e` may be half filled, and the
// caller discards it.
bool ReadEntry(const Json& j, ReplayEntry& e, std::string& why) {
    int64_t n = 0;
    if (j.contains("clock")) {
        e.kind = ReplayEntry::Kind::Clock;
        const Json& s = j["clock"];
        if (!s.is_number() || !std::isfinite(s.get<double>()) || s.get<double>() < 0 ||
            s.get<double>() > MAX_FRAME_SECONDS) {
            why = "\"clock\" must be the seconds of a frame, 0 to 3600";
            return false;
        }
        e.seconds = s.get<double>();
        return GetInt(j, "frames", 1, MAX_CLOCK_FRAMES, e.frames, why);
    }
    if (j.contains("tap")) {
        e.kind = ReplayEntry::Kind::Tap;
        // Frame 0 is allowed because a tap falls between frames and can come before the first; a
        // press below happens inside a frame and counts from 1.
        if (!GetInt(j, "frame", 0, INT64_MAX, e.frames, why) || !ReadPoint(j, "tap", e.point, why) ||
            !GetText(j, "on", e.target, why))
            return false;
        for (const char* t : TARGETS)
            if (e.target == t) return true;
        why = "\"on\" must be ad, ui, roll or slot, not \"" + e.target + "\"";
        return false;
    }
    if (j.contains("down") || j.contains("up")) {
        e.kind = ReplayEntry::Kind::Press;
        e.down = j.contains("down");
        auto screen = j.find("screen");
        if (screen == j.end() || !screen->is_array() || screen->size() != 2 || !(*screen)[0].is_number_integer() ||
            !(*screen)[1].is_number_integer() || (*screen)[0] < 1 || (*screen)[1] < 1 || (*screen)[0] > 16384 ||
            (*screen)[1] > 16384) {
            why = "\"screen\" must be a size [width, height] in pixels";
            return false;
        }
        e.screenWidth = (*screen)[0].get<int>();
        e.screenHeight = (*screen)[1].get<int>();
        return GetInt(j, "frame", 1, INT64_MAX, e.frames, why) && ReadPoint(j, e.down ? "down" : "up", e.point, why);
    }
    if (j.contains("result")) {
        e.kind = ReplayEntry::Kind::LevelEnd;
        std::string result;
        if (!GetInt(j, "level", 1, 1'000'000, n, why)) return false;
        e.level = static_cast<int>(n);
        if (!GetInt(j, "moves", 0, INT32_MAX, n, why)) return false;
        e.moves = static_cast<int>(n);
        if (!GetText(j, "result", result, why)) return false;
        if (result != "win" && result != "loss") {
            why = "\"result\" must be win or loss, not \"" + result + "\"";
            return false;
        }
        e.win = result == "win";
        return true;
    }
    if (j.contains("end")) {
        e.kind = ReplayEntry::Kind::End;
        return GetInt(j, "end", 0, INT64_MAX, e.frames, why);
    }
    why = "not a clock, tap, level result or end line";
    return false;
}

}  // namespace

ReplayScript ParseReplayText(std::string_view text, std::string_view name) {
    ReplayScript script;
    int lineNumber = 0;
    size_t start = 0;
    // Returns a copy of the script as read so far, so entries before the damage survive.
    // lineNumber is captured by reference and names the line being read.
    auto fail = [&](const std::string& why) {
        script.error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + why;
        return script;
    };
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline ends where the text ends; `start` then becomes size + 1
        // and the loop stops. For two one-letter lines, three characters in all, it goes 0, 2, 4.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines are skipped after being counted, so reported numbers match the file.
        if (line.empty()) continue;
        Json j = Json::parse(line, nullptr, /*allow_exceptions=*/false);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        std::string why;
        if (!script.header) {
            // Filled aside and moved in when whole, so a bad header leaves script.header empty.
            ReplayHeader header;
            if (!ReadHeader(j, header, why)) return fail("header: " + why);
            script.header = std::move(header);
            continue;
        }
        ReplayEntry entry;
        entry.line = lineNumber;
        if (!ReadEntry(j, entry, why)) return fail(why);
        script.entries.push_back(std::move(entry));
    }
    if (!script.header) {
        lineNumber = 1;
        return fail("empty: no header line");
    }
    return script;
}

ReplayScript ReadReplayFile(const std::string& path) {
    engine::FileText file = engine::ReadFileText(path, MAX_REPLAY_BYTES);
    if (!file.error.empty()) {
        ReplayScript script;
        script.error = path + ": " + file.error;
        return script;
    }
    return ParseReplayText(file.text, path);
}

std::string HeaderLine(const ReplayHeader& h) {
    Json j;
    j["replay"] = REPLAY_FORMAT;
    j["version"] = h.version;
    j["source"] = h.source;
    j["seed"] = h.seed;
    j["level"] = h.level;
    j["startTicks"] = h.startTicks;
    j["offline"] = h.offline;
    // Members left out here read back as their defaults: no consent, and empty bytes for either
    // store.
    if (h.consent) j["consent"] = true;
    if (!h.store.empty()) j["store"] = Base64::Encode(h.store);
    if (!h.storeWal.empty()) j["storeWal"] = Base64::Encode(h.storeWal);
    return j.dump();
}

// dump prints enough digits for the same double to be read back, so replayed frame lengths match
// the recorded ones. `frames` must be at least 1, or GetInt refuses the line.
std::string ClockLine(double seconds, int64_t frames) {
    Json j;
    j["clock"] = seconds;
    j["frames"] = frames;
    return j.dump();
}

std::string TapLine(int64_t frame, engine::Vec2 point, std::string_view target) {
    Json j;
    j["frame"] = frame;
    // The floats widen to double for the text and narrow back to the same floats in ReadPoint.
    j["tap"] = Json::array({point.x, point.y});
    j["on"] = target;
    return j.dump();
}

std::string PressLine(int64_t frame, engine::Vec2 point, bool down, int screenWidth, int screenHeight) {
    Json j;
    j["frame"] = frame;
    j[down ? "down" : "up"] = Json::array({point.x, point.y});
    j["screen"] = Json::array({screenWidth, screenHeight});
    return j.dump();
}

// Carries no frame number; its place among the clock lines says when the level ended.
std::string LevelEndLine(int level, bool win, int moves) {
    Json j;
    j["level"] = level;
    j["result"] = win ? "win" : "loss";
    j["moves"] = moves;
    return j.dump();
}

std::string EndLine(int64_t frames) {
    Json j;
    j["end"] = frames;
    return j.dump();
}

}  // namespace Zorvo::App
