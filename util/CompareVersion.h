#pragma once
// Comparison of dotted version texts ("major.minor[.build[.revision]]"). A missing build or revision
// counts as lower than any present value, so "1.2" < "1.2.0" and "1.10" > "1.9".
#include <optional>
#include <string_view>

namespace Zorvo {

class CompareVersion {
public:
    struct Version {
        int major = 0, minor = 0, build = -1, revision = -1;  // -1: missing
    };

    // Two to four dot-separated non-negative decimal integers, each within 32 bits; none otherwise.
    static std::optional<Version> TryParse(std::string_view text);
    // < 0, 0 or > 0 as version is lower than, equal to or higher than compareVersion. Throws
    // std::invalid_argument naming the text when either is not a valid version.
    static int Compare(std::string_view version, std::string_view compareVersion);

    static bool IsHigher(std::string_view version, std::string_view compareVersion) {
        return Compare(version, compareVersion) > 0;
    }
    static bool IsLower(std::string_view version, std::string_view compareVersion) {
        return Compare(version, compareVersion) < 0;
    }
    static bool IsEqual(std::string_view version, std::string_view compareVersion) {
        return Compare(version, compareVersion) == 0;
    }
    static bool IsHigherOrEqual(std::string_view version, std::string_view compareVersion) {
        return Compare(version, compareVersion) >= 0;
    }
    static bool IsLowerOrEqual(std::string_view version, std::string_view compareVersion) {
        return Compare(version, compareVersion) <= 0;
    }
};

}  // namespace Zorvo
