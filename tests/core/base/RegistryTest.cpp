/*
 * Pins down the rules of the game's shared registries and caches: what they are keyed by, when
 * they make a default object, what a null does, and what is left after a clear. The tests register
 * records and scene components, destroy or replace them, and compare the pointers that come back,
 * since identity shows whether an entry was kept or made anew. Destroyed scene objects must read
 * back as empty. Refused calls are checked through the captured error log. The later tests cover
 * the id map with its record pool, the two-key dictionary and the helpers that switch objects on
 * and off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/ComponentMap.h"
#include "core/base/Controllers.h"
#include "core/base/IDataExt.h"
#include "core/base/MultiKeyDictionary.h"
#include "core/base/Pool.h"
#include "core/base/_BaseBehaviour.h"
#include "core/templates/Empty.h"
#include "core/templates/_EmptyConfig.h"
#include "core/templates/_EmptyController.h"
#include "core/templates/_EmptyGroup.h"
#include "platform/engine/Runtime.h"
#include "support/LogCapture.h"

using namespace Zorvo;
using engine::LogType;

namespace {

// The default of 7 lets the tests tell a freshly made record from one they have changed.
struct Record : IData {
    int level = 7;
};
// Adds no members. It exists to have a type key of its own while its pointer still converts to
// Record.
struct DerivedRecord : Record {};
// Declaring a constructor with an argument removes the implicit default one, so the pool has no
// way to make this type by itself.
struct NoDefault {
    explicit NoDefault(int v) : value(v) {}
    int value;
};

// Gives the inherited lookup and cache helpers short names with fixed types, so the tests can call
// them from outside.
class Finder : public _BaseBehaviour {
public:
    struct Marker : engine::Component {};
    Marker* Find() { return SingleFind<Marker>(); }
    Marker* Get() { return SingleGet<Marker>(); }
    Marker* GetChild(bool inactive) { return SingleGetChild<Marker>(inactive); }
    // An empty name files the list under its type name. This factory makes {1, 2} and the one in
    // ListNamedFirst makes {3}, so the content tells which of them ran.
    std::vector<int>* List(const std::string& name) {
        return SingleCreateIfNotExist<std::vector<int>>([] { return std::vector<int>{1, 2}; }, name);
    }
    std::vector<int>* ListNamedFirst(const std::string& name) {
        return SingleCreateIfNotExist<std::vector<int>>(name, [] { return std::vector<int>{3}; });
    }
    void ClearList() { SingleClear<std::vector<int>>(); }
    void ClearMarker() { SingleClear<Marker>(); }
    Record* Rec() { return Game<Record>(); }
};

// A fresh runtime is a clean slate: every registry below is its own.
class Registries : public ::testing::Test {
protected:
    engine::Runtime rt;
    support::LogCapture log;
};

}  // namespace

TEST_F(Registries, ControllersAreKeyedByExactTypeAndNullOverwrites) {
    engine::GameObject& go = rt.activeScene().CreateRoot("c");
    auto& c = go.AddComponent<_EmptyController>();
    c.LocateController();
    EXPECT_EQ(Controllers::Get<_EmptyController>(), &c);
    EXPECT_EQ(Controllers::Get<_BaseBehaviour>(), nullptr);  // no look-up under a base type

    // Adding null is logged as an error and still takes effect: the controller registered before
    // is gone afterwards.
    Controllers::Add<_EmptyController>(nullptr);
    EXPECT_EQ(log.Count(LogType::Error, "add null controller"), 1);
    EXPECT_EQ(Controllers::Get<_EmptyController>(), nullptr);

    // A destroyed controller reads back as empty instead of dangling.
    c.LocateController();
    rt.DestroyImmediate(&go);
    EXPECT_EQ(Controllers::Get<_EmptyController>(), nullptr);
}

TEST_F(Registries, PoolGetMakesOneDefaultRecordAndGetCreateMakesFreshOnes) {
    Record* first = Pool::Get<Record>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->level, 7);
    EXPECT_EQ(Pool::Get<Record>(), first);
    EXPECT_EQ(Pool::GetShared<Record>().get(), first);
    // The derived type gets an entry of its own, although its pointer converts to Record.
    EXPECT_NE(static_cast<Record*>(Pool::Get<DerivedRecord>()), first);

    auto a = Pool::GetCreate<Record>();
    auto b = Pool::GetCreate<Record>();
    EXPECT_NE(a, b);
    EXPECT_NE(a.get(), first);

    auto cached = std::make_shared<Record>();
    cached->level = 3;
    // This factory hands out the same object each time, so equality below shows that GetCreate
    // returns the factory's result as it is.
    Pool::SetCreate<Record>([cached] { return cached; });
    EXPECT_EQ(Pool::GetCreate<Record>(), cached);
    EXPECT_EQ(Pool::Get<Record>(), first);  // factories never touch the stored entry

    // Types that cannot be made default read back empty.
    EXPECT_EQ(Pool::Get<NoDefault>(), nullptr);
    EXPECT_EQ(Pool::GetCreate<NoDefault>(), nullptr);
}

TEST_F(Registries, PoolSetRulesForNullAndUntypedEntries) {
    auto rec = std::make_shared<Record>();
    Pool::Set(rec);
    // A typed null is refused with an error and the stored record stays, unlike in Controllers,
    // where null overwrites.
    Pool::Set(std::shared_ptr<Record>());
    EXPECT_EQ(log.Count(LogType::Error, "Cannot set null object to Pool"), 1);
    EXPECT_EQ(Pool::Get<Record>(), rec.get());

    // Here the type key is the null, and the object is valid. It is refused with the same message,
    // so the count rises to 2.
    Pool::Set(nullptr, ObjectHolder::Owned(std::make_shared<Record>()));
    EXPECT_EQ(log.Count(LogType::Error, "Cannot set null object to Pool"), 2);
    EXPECT_EQ(Pool::Get<Record>(), rec.get());

    // An empty object is stored under a type and then reads back as empty, without a default.
    Pool::Set(TypeKey<Record>(), ObjectHolder());
    EXPECT_EQ(Pool::Get<Record>(), nullptr);
    // An object stored under another type is not viewed as a Record.
    Pool::Set(TypeKey<Record>(), ObjectHolder::Owned(std::make_shared<Empty>()));
    EXPECT_EQ(Pool::Get<Record>(), nullptr);

    // After the clear there is no entry at all, so Get makes a default again. An empty entry, as
    // above, prevents that.
    Pool::ClearAllSingle();
    EXPECT_NE(Pool::Get<Record>(), nullptr);
}

TEST_F(Registries, PoolViewsAnEntryAsTheTypeItIsStoredUnder) {
    auto derived = std::make_shared<DerivedRecord>();
    derived->level = 11;
    Pool::Set(TypeKey<Record>(), ObjectHolder::Owned(derived));
    // The entry was filed under Record but holds a derived object, so the pointer must be the
    // Record part of that same object, not a new default.
    EXPECT_EQ(Pool::Get<Record>(), static_cast<Record*>(derived.get()));
    EXPECT_EQ(Pool::Get<Record>(), static_cast<Record*>(derived.get()));  // kept as a Record from now on
    EXPECT_EQ(Pool::GetShared<Record>().get(), static_cast<Record*>(derived.get()));

    Finder& scene = rt.activeScene().CreateRoot("f").AddComponent<Finder>();
    // The scene owns this component, so the pool is given only its address to watch, not shared
    // ownership.
    Pool::Set(TypeKey<_BaseBehaviour>(), ObjectHolder::Watch(&scene));
    EXPECT_EQ(Pool::Get<_BaseBehaviour>(), static_cast<_BaseBehaviour*>(&scene));
    EXPECT_EQ(Pool::Get<engine::Component>(), nullptr);  // another key: no entry there
}

TEST_F(Registries, PoolClearAllDropsEntriesAndFactories) {
    auto cached = std::make_shared<Record>();
    Pool::SetCreate<Record>([cached] { return cached; });
    Pool::ClearAllSingle();
    EXPECT_EQ(Pool::GetCreate<Record>(), cached);  // factories stay
    // Marks the stored record with a value other than the default, so the checks below can tell
    // whether it was kept.
    Pool::Get<Record>()->level = 2;
    Pool::ClearAllCreate();
    EXPECT_EQ(Pool::Get<Record>()->level, 2);  // entries stay

    Pool::SetCreate<Record>([cached] { return cached; });
    Pool::ClearAll();
    auto made = Pool::GetCreate<Record>();
    EXPECT_NE(made, cached);
    EXPECT_EQ(made->level, 7);
    // The stored record had level 2, so reading 7 proves that the entry was dropped and made anew.
    EXPECT_EQ(Pool::Get<Record>()->level, 7);
}

TEST_F(Registries, SceneGroupsAreWatchedAndNeverMadeDetached) {
    // A scene group is not created on demand as a plain record is: with no group in the scene, the
    // answer is null.
    EXPECT_EQ(Pool::Get<_EmptyGroup>(), nullptr);
    engine::GameObject& go = rt.activeScene().CreateRoot("g");
    auto& g = go.AddComponent<_EmptyGroup>();
    g.LocateGroup();
    EXPECT_EQ(Pool::Get<_EmptyGroup>(), &g);
    rt.Destroy(&go);
    // Destroy is given a step before the entry is expected to be empty, while tests that use
    // DestroyImmediate check at once.
    rt.Step(0.02f);
    EXPECT_EQ(Pool::Get<_EmptyGroup>(), nullptr);
}

TEST_F(Registries, RecordAndComponentAccessorsReachTheSameObjects) {
    Empty record;
    // A record is not a component and has no inherited accessor here, so it goes through IDataExt.
    // Both ways must end at the same pool entry.
    Record* viaRecord = IDataExt::Game<Record>(record);
    Finder& f = rt.activeScene().CreateRoot("f").AddComponent<Finder>();
    EXPECT_EQ(f.Rec(), viaRecord);
    EXPECT_EQ(viaRecord, Pool::Get<Record>());
    // The default types are only declared in core; their keys exist all the same.
    EXPECT_EQ(IDataExt::Services(record), nullptr);
    EXPECT_NE(TypeKey<Zorvo::Game>(), TypeKey<Zorvo::PlayerSecret>());
}

TEST_F(Registries, SingleFindRemembersEvenNothingUntilCleared) {
    Finder& f = rt.activeScene().CreateRoot("f").AddComponent<Finder>();
    EXPECT_EQ(f.Find(), nullptr);
    auto& marker = rt.activeScene().CreateRoot("m").AddComponent<Finder::Marker>();
    // The marker exists by now, but the earlier search cached its empty result, and that is still
    // the answer until the cache is cleared.
    EXPECT_EQ(f.Find(), nullptr);
    f.ClearMarker();
    EXPECT_EQ(f.Find(), &marker);
    // Shared by every component.
    Finder& other = rt.activeScene().CreateRoot("o").AddComponent<Finder>();
    rt.DestroyImmediate(marker.gameObject());
    EXPECT_EQ(other.Find(), nullptr);  // the cached result is gone, not dangling
    BaseBehaviour::SingleClearFind();
    EXPECT_EQ(other.Find(), nullptr);
}

TEST_F(Registries, SameObjectAndChildLookupsAreCachedPerComponent) {
    engine::GameObject& root = rt.activeScene().CreateRoot("r");
    Finder& f = root.AddComponent<Finder>();
    engine::GameObject& child = root.AddChild("c");
    // The child is switched off so that only a search which includes inactive objects can find its
    // marker.
    child.SetActive(false);
    auto& deep = child.AddComponent<Finder::Marker>();
    EXPECT_EQ(f.Get(), nullptr);
    EXPECT_EQ(f.GetChild(true), &deep);
    auto& own = root.AddComponent<Finder::Marker>();
    EXPECT_EQ(f.Get(), nullptr);          // cached
    EXPECT_EQ(f.GetChild(false), &deep);  // cached, whatever the flag now
    f.ClearMarker();                      // leaves these caches alone
    EXPECT_EQ(f.Get(), nullptr);
    // A second Finder on the same object starts with empty caches, so it sees the marker that the
    // first one still misses.
    Finder& fresh = root.AddComponent<Finder>();
    EXPECT_EQ(fresh.Get(), &own);
}

TEST_F(Registries, NamedCacheKeysAreTypeNameOrCustomName) {
    Finder& f = rt.activeScene().CreateRoot("f").AddComponent<Finder>();
    EXPECT_EQ(TypeName<ComponentMap<int>>(), "Zorvo::ComponentMap<int>");

    std::vector<int>* byType = f.List("");
    std::vector<int>* screens = f.ListNamedFirst("ListScreen");
    ASSERT_NE(byType, nullptr);
    ASSERT_NE(screens, nullptr);
    EXPECT_NE(byType, screens);
    EXPECT_EQ(*screens, (std::vector<int>{3}));
    // The key already exists, so the factory for {1, 2} does not run and the list holding {3}
    // comes back.
    EXPECT_EQ(f.List("ListScreen"), screens);  // made once per key
    EXPECT_EQ(f.GetSingleCreate<std::vector<int>>(), byType);
    EXPECT_EQ(f.GetSingleCreate<int>("ListToast"), nullptr);   // never creates
    EXPECT_EQ(f.GetSingleCreate<int>("ListScreen"), nullptr);  // stored as another type

    f.ClearList();  // the type-name entry only
    EXPECT_EQ(f.GetSingleCreate<std::vector<int>>(), nullptr);
    EXPECT_EQ(f.GetSingleCreate<std::vector<int>>("ListScreen"), screens);

    // Despite its name this replaces the existing value, {3} by {9}. The list is fetched again
    // afterwards, as the old pointer may no longer be valid.
    f.SetSingleCreateIfNotExist(std::vector<int>{9}, "ListScreen");
    EXPECT_EQ(*f.GetSingleCreate<std::vector<int>>("ListScreen"), (std::vector<int>{9}));

    _EmptyConfig config;
    int* made = config.SingleCreateIfNotExist<int>([] { return 5; });
    EXPECT_EQ(*made, 5);
    // The key exists, so the factory returning 6 is ignored and the stored 5 stays. Only after the
    // clear below does a factory run again and give 6.
    EXPECT_EQ(config.SingleCreateIfNotExist<int>("", [] { return 6; }), made);
    config.SingleClear<int>();
    EXPECT_EQ(*config.SingleCreateIfNotExist<int>([] { return 6; }), 6);
}

TEST_F(Registries, ComponentMapCachesIdsAndRecyclesRecords) {
    struct Rec {
        int hp = 0;
    };
    ComponentMap<Rec> map;
    Rec* a = map.AddNew(5);
    map.AddNew(2)->hp = 4;
    auto arr = map.GetArrayObjID();
    // The ids were added as 5 and then 2 but come out in ascending order.
    EXPECT_EQ(*arr, (std::vector<int>{2, 5}));
    EXPECT_EQ(map.GetArrayObjID(), arr);  // same array until the map changes
    // A second record for a used id is refused with null and an error, and the first one stays.
    // The refused record goes to the pool, which matters for the count at the end.
    EXPECT_EQ(map.Add(5, std::make_unique<Rec>()), nullptr);
    EXPECT_EQ(log.Count(LogType::Error, "ComponentMap: object 5 already has a component"), 1);
    EXPECT_EQ(map.Get(9), nullptr);

    map.Remove(5);
    // Removing an id that is already gone does nothing.
    map.Remove(5);
    EXPECT_FALSE(map.IsContain(5));
    auto after = map.GetArrayObjID();
    EXPECT_NE(after, arr);
    EXPECT_EQ(*arr, (std::vector<int>{2, 5}));  // an old holder keeps its own copy
    EXPECT_EQ(*after, (std::vector<int>{2}));
    // The removed record (or the refused duplicate) comes back from the pool.
    Rec* reused = map.AddNew(8);
    // The pool holds two records here, the refused duplicate and then a. The one that went in last
    // comes out first.
    EXPECT_EQ(reused, a);

    map.RemoveAll();
    EXPECT_TRUE(map.GetListObjID().empty());
    // Three records were made in all: a, the one for id 2 and the refused duplicate. Reusing a for
    // id 8 left one in the pool, and RemoveAll returned the other two.
    EXPECT_EQ(map.pool().freeCount(), 3u);
}

TEST_F(Registries, MultiKeyDictionaryContainsKeyNeverCreates) {
    MultiKeyDictionary<std::string, int, float> d;
    EXPECT_FALSE(d.ContainsKey("a", 1));
    EXPECT_TRUE(d.empty());
    d["a"][1] = 2.5f;
    EXPECT_TRUE(d.ContainsKey("a", 1));
    EXPECT_FALSE(d.ContainsKey("a", 2));
    // Unlike ContainsKey, indexing creates the outer entry, so this read alone brings the size
    // from 1 to 2.
    EXPECT_TRUE(d["b"].empty());
    EXPECT_EQ(d.size(), 2u);
}

TEST_F(Registries, BaseBehaviourSetActiveHelpers) {
    engine::GameObject& a = rt.activeScene().CreateRoot("a");
    engine::GameObject& b = rt.activeScene().CreateRoot("b");
    auto& ctrl = a.AddComponent<_EmptyController>();
    auto& other = b.AddComponent<_EmptyGroup>();
    // Given a component, the helper switches the game object that it sits on, here b.
    ctrl.SetActive(&other, false);
    EXPECT_FALSE(b.activeSelf());
    // The casts pick the overload, since a bare nullptr would fit both pointer types. A null
    // target is accepted and changes nothing.
    ctrl.SetActive(static_cast<engine::GameObject*>(nullptr), false);
    ctrl.SetActive(static_cast<engine::Component*>(nullptr), false);
    ctrl.SetActive(&b, true);
    EXPECT_TRUE(b.activeSelf());
    // The form without a target acts on the caller's own game object.
    ctrl.SetActive(false);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(ctrl.IsActive());
}
