/*
 * Checks which set engine::Held finds a service in and when that service is destroyed. The current
 * Runtime's set is used, or a process-wide one when there is no Runtime; a Runtime releases its
 * services after its scenes, newest first. Noted services write their names to a Journal as they
 * go, so a test closes the Runtime's block and then reads the order. The journal must be declared
 * outside that block, since it is written during the release.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceSet.h"

namespace {

using Journal = std::vector<std::string>;

// Writes its name to the journal when it goes.
struct Noted {
    // Null until a test sets it; a service without a journal goes silently.
    Journal* journal = nullptr;
    std::string name;
    ~Noted() {
        if (journal) journal->push_back(name);
    }
};
struct First : Noted {};
struct Second : Noted {};
struct Counter {
    int value = 0;
};
// Asks for a service that went before it, from its destructor.
struct LateAsker {
    Journal* journal = nullptr;
    ~LateAsker() {
        if (!journal) return;
        // First was released just before, so this makes a new one, whose journal is still null.
        First& again = engine::Held<First>();
        journal->push_back(again.journal ? "old first" : "fresh first");
        // Gives the new service a journal so that its own release shows up as well.
        again.journal = journal;
        again.name = "first made while releasing";
    }
};

// Notes when its scene object goes, to compare with the services.
class SceneWitness : public engine::Component {
public:
    Journal* journal = nullptr;
    void OnDestroy() override {
        if (journal) journal->push_back("scene object");
    }
};

TEST(ServiceSet, ServicesGoAfterTheScenesNewestFirst) {
    Journal journal;
    {
        engine::Runtime rt;
        rt.activeScene().CreateRoot("w").AddComponent<SceneWitness>().journal = &journal;
        First& first = engine::Held<First>();
        first.journal = &journal;
        first.name = "first";
        Second& second = engine::Held<Second>();
        second.journal = &journal;
        second.name = "second";
        // One service per holder type: asking again finds the same object.
        EXPECT_EQ(&engine::Held<First>(), &first);
        EXPECT_EQ(rt.services().size(), 2u);
    }
    EXPECT_EQ(journal, (Journal{"scene object", "second", "first"}));
}

TEST(ServiceSet, AServiceAskedForWhileReleasingIsMadeAgainAndReleasedToo) {
    Journal journal;
    {
        engine::Runtime rt;
        // Must be made before First: newest goes first, so First is already gone when this
        // destructor asks for it.
        engine::Held<LateAsker>().journal = &journal;
        engine::Held<First>().journal = &journal;
        engine::Held<First>().name = "first";
    }
    EXPECT_EQ(journal, (Journal{"first", "fresh first", "first made while releasing"}));
}

TEST(ServiceSet, EachRuntimeHasItsOwnAndTheOuterOneComesBack) {
    engine::Runtime outer;
    engine::Held<Counter>().value = 3;
    {
        engine::Runtime inner;
        // The inner runtime makes its own Counter, so the outer 3 is not seen here.
        EXPECT_EQ(engine::Held<Counter>().value, 0);
        engine::Held<Counter>().value = 9;
    }
    EXPECT_EQ(engine::Held<Counter>().value, 3);
}

TEST(ServiceSet, WithoutARuntimeTheProcessSetServesAndOutlivesRuntimes) {
    ASSERT_EQ(engine::Runtime::TryCurrent(), nullptr);
    // Kept across the runtime's life, so that the address can show it is still the same object,
    // not an equal one.
    int& process = engine::Held<Counter>().value;
    process = 5;
    {
        engine::Runtime rt;
        EXPECT_EQ(engine::Held<Counter>().value, 0);
    }
    EXPECT_EQ(&engine::Held<Counter>().value, &process);
    EXPECT_EQ(engine::Held<Counter>().value, 5);
}

}  // namespace
