/*
 * Turns a JSON list into ABTestConfig objects and reports problems to the reader instead of
 * stopping at the first. ReadAbTestConfigs reads each element with ReadTest, then compares the
 * tests with one another in CheckUnique. A test with bad fields stays in the result, so the
 * reader's error list, not the result, tells whether the load succeeded. Within a test the order
 * of reads matters: the key comes before the variants, whose messages quote it, and the variants
 * before the forced index, which is checked against their count.
 */
#include "services/abtest/ABTestConfigReader.h"

#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/AssetReader.h"
#include "services/abtest/ABTestConfig.h"
#include "services/abtest/ABTestNames.h"
#include "services/abtest/ABTestValidation.h"

namespace Zorvo {

namespace {

using Json = nlohmann::json;
using R = engine::AssetReader;
using engine::Limits;

void CheckKeyName(R& r, const std::string& at, const std::string& keyName) {
    if (ABTestNames::IsBlank(keyName)) return;  // the assignment checks name this one
    // Zero is refused along with a missing date, because ABTestConfig::Date() returns 0 when there
    // is none and the two could not be told apart.
    std::optional<int32_t> date = ABTestNames::DateOfKey(keyName);
    if (!date || *date <= 0)
        r.Error(R::Child(at, "KeyName"),
                "must end in \"_\" and the test's date, like \"AB_20220414\", got \"" + keyName + "\"");
}

void CheckVariantName(R& r, const std::string& at, const std::string& keyName, const std::string& name) {
    if (ABTestNames::IsBlank(name)) return;  // the assignment checks name this one
    // Two rules apply in turn: a name without a readable version is an error, while one that has a
    // version but fails the stricter reporting rule only gets a warning and still loads.
    if (!ABTestNames::VersionOfVariant(name)) {
        r.Error(at, "must end in \"v\" and the variant's version, like \"" + ABTestNames::VariantName(keyName, 1) +
                        "\", got \"" + name + "\"");
    } else if (!ABTestNames::ReportedVersionOfVariant(name)) {
        r.Warning(at, "\"" + name + "\" is reported to analytics as version 1; name it like \"" +
                          ABTestNames::VariantName(keyName, 1) + "\"");
    }
}

void ReadVariants(R& r, const Json& test, const std::string& at, ABTestConfig& out) {
    const Json* list = r.Member(test, at, "ListEventsAB", true);
    const std::string listAt = R::Child(at, "ListEventsAB");
    if (!list || !r.ExpectArray(*list, listAt)) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        const std::string eAt = R::Element(listAt, i);
        if (!e.is_string()) {
            r.Error(eAt, std::string("expected a text, got ") + e.type_name());
            // Skipping moves later variants down one index. The error just added keeps ReadTest
            // from validating the shortened list.
            continue;
        }
        out.ListEventsAB.push_back(e.get<std::string>());
        CheckVariantName(r, eAt, out.KeyName, out.ListEventsAB.back());
    }
}

void ReadWeights(R& r, const Json& test, const std::string& at, ABTestConfig& out) {
    const Json* list = r.Member(test, at, "ListRandomRatio", true);
    const std::string listAt = R::Child(at, "ListRandomRatio");
    if (!list || !r.ExpectArray(*list, listAt)) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        // The type test must come first, since get would throw on a text or an object. A number
        // such as 1.0 is refused too, being no JSON integer. An unsigned value too large for
        // int64_t turns negative in the conversion and fails the next test; the upper bound keeps
        // the later cast to int32_t exact.
        const bool whole =
            e.is_number_integer() && e.get<int64_t>() >= 0 && e.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!whole) {
            r.Error(R::Element(listAt, i), "expected a whole number that is not negative, got " + e.dump());
            continue;
        }
        out.ListRandomRatio.push_back(static_cast<int32_t>(e.get<int64_t>()));
    }
}

std::shared_ptr<ABTestConfig> ReadTest(R& r, const Json& test, const std::string& at) {
    if (!r.ExpectObject(test, at)) return nullptr;
    auto t = std::make_shared<ABTestConfig>();
    // The reader's errors also include those of earlier tests, so this test's own failures show
    // only as growth of the list.
    const size_t errorsBefore = r.errors().size();
    if (r.ReadString(test, at, "KeyName", t->KeyName)) CheckKeyName(r, at, t->KeyName);
    r.ReadBool(test, at, "IsActive", t->IsActive);
    r.ReadBool(test, at, "IsOnlyNewInstall", t->IsOnlyNewInstall, false);
    r.ReadBool(test, at, "IsOverride", t->IsOverride, false);
    ReadVariants(r, test, at, *t);
    ReadWeights(r, test, at, *t);
    r.ReadInt(test, at, "DefaultValue", t->DefaultValue, false, Limits::AtLeast(0));
    r.ReadBool(test, at, "IsForceValue", t->IsForceValue, false);
    // The lower limit alone is not enough: with two variants the valid indexes are 0 and 1, so a
    // forced 2 passes AtLeast(0) and is caught here. An index that is not in force is not compared
    // with the variants.
    if (r.ReadInt(test, at, "ForceValue", t->ForceValue, false, Limits::AtLeast(0)) && t->IsForceValue &&
        !t->HasVariant(t->ForceValue))
        r.Error(R::Child(at, "ForceValue"), "must be the index of one of the test's " +
                                                std::to_string(t->VariantCount()) + " variants, got " +
                                                std::to_string(t->ForceValue));
    r.ReadString(test, at, "platform", t->platform, false);
    r.ReadString(test, at, "customResultAction", t->customResultAction, false);
    r.ReadString(test, at, "customUpdateAction", t->customUpdateAction, false);
    r.ReadBool(test, at, "isSemiOverride", t->isSemiOverride, false);
    r.ReadFloat(test, at, "percentOverride", t->percentOverride, false, Limits::Between(0, 100));

    // A test already refused for a field is not checked further: a list that lost an entry would only
    // add a line about its length.
    if (r.errors().size() != errorsBefore) return t;
    // These checks look at the test as a whole, so their messages are placed at the test and not
    // at one field.
    const ABTestValidation check = ValidateAbTest(*t);
    for (const std::string& e : check.errors) r.Error(at, e);
    for (const std::string& w : check.warnings) r.Warning(at, w);
    return t;
}

// Tests are found by key and ordered by date, so neither may repeat.
void CheckUnique(R& r, std::string_view key, const std::vector<std::shared_ptr<ABTestConfig>>& tests,
                 const std::vector<size_t>& positions) {
    // Each test is compared with those before it, so a clash is reported at the later one. tests
    // leaves out elements that were not objects, and positions gives the index in the JSON: if
    // element 1 was dropped, tests[1] is reported as element 2.
    for (size_t j = 0; j < tests.size(); ++j) {
        if (ABTestNames::IsBlank(tests[j]->KeyName)) continue;
        const std::string at = R::Child(R::Element(key, positions[j]), "KeyName");
        for (size_t i = 0; i < j; ++i) {
            const std::string earlier = R::Element(key, positions[i]);
            if (tests[i]->KeyName == tests[j]->KeyName) {
                r.Error(at, "\"" + tests[j]->KeyName + "\" is the key of " + earlier + " too; keys must be unique");
                // One clash per test is enough; without the break, a key used three times would be
                // reported twice at its third place.
                break;
            }
            // Different keys can share a date, as "AB_20220414" and "X_20220414" do. Dates of 0
            // are left out, or all keys without a readable date would count as duplicates of each
            // other.
            if (tests[i]->Date() == tests[j]->Date() && tests[j]->Date() > 0) {
                r.Error(at, "date " + std::to_string(tests[j]->Date()) + " is the date of " + earlier +
                                " too; test dates must be unique");
                break;
            }
        }
    }
}

}  // namespace

void ReadAbTestConfigs(R& r, const Json& root, std::string_view key, std::vector<std::shared_ptr<ABTestConfig>>& out) {
    const Json* list = r.Member(root, "", key, false);
    // These early returns leave out as it was; it is replaced only after the whole list has been
    // read.
    if (!list || list->is_null() || !r.ExpectArray(*list, key)) return;
    std::vector<std::shared_ptr<ABTestConfig>> tests;
    std::vector<size_t> positions;
    for (size_t i = 0; i < list->size(); ++i) {
        if (auto test = ReadTest(r, (*list)[i], R::Element(key, i))) {
            tests.push_back(std::move(test));
            positions.push_back(i);
        }
    }
    CheckUnique(r, key, tests, positions);
    out = std::move(tests);
}

}  // namespace Zorvo
