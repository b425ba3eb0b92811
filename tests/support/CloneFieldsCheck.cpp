// Linked into every test binary: each cloneable type that describes what its copies take over
// (CloneFields) and is linked into the binary is checked here, so a type described later is covered
// without a line more.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/CloneFields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace {

using namespace engine;

// Every member a description lists, with the references among them.
struct Members final : CloneFieldVisitor {
    struct Link {
        std::string name;
        ReferenceSlot slot;
    };
    std::vector<std::pair<std::string, const void*>> all;  // name, address
    std::vector<Link> references;
    std::vector<ReferenceList> lists;

    void Value(const char* name, const void* member) override { all.emplace_back(name, member); }
    void Reference(const char* name, ReferenceSlot slot) override {
        all.emplace_back(name, slot.address());
        references.push_back({name, slot});
    }
    void References(const char* name, ReferenceList list) override {
        all.emplace_back(name, list.address());
        lists.push_back(list);
        for (size_t i = 0; i < list.size(); ++i) references.push_back({name, list.at(i)});
    }
};

Members MembersOf(Component& c) {
    Members m;
    c.VisitCloneFields(m);
    return m;
}

// Where an object sits in a tree: child indices from the root, then '#' and the component index.
// Empty when it is not in the tree.
std::string PathIn(const GameObject& go, const Object* target, const std::string& here = "/") {
    if (&go == target) return here;
    for (size_t i = 0; i < go.components().size(); ++i)
        if (go.components()[i].get() == target) return here + "#" + std::to_string(i);
    for (size_t i = 0; i < go.childCount(); ++i)
        if (std::string p = PathIn(*go.child(i), target, here + std::to_string(i) + "/"); !p.empty()) return p;
    return "";
}

// A new part under `root` that a reference to `kind` may point at: an object, or a component of a
// cloneable type of that kind. False when this binary has no such type.
bool PointAtNewPart(GameObject& root, ReferenceSlot slot) {
    GameObject& part = root.AddChild("part " + std::to_string(root.childCount()));
    if (slot.targetKind() == KindOf<GameObject>()) {
        slot.Retarget(&part, static_cast<void*>(&part));
        return true;
    }
    for (const CloneableType& type : CloneableTypes()) {
        if (!type.create) continue;
        for (const CloneableType::Kind& kind : type.kinds) {
            if (kind.kind != slot.targetKind()) continue;
            Component& c = part.Attach(type.create());
            slot.Retarget(&c, kind.as(c));
            return true;
        }
    }
    return false;
}

class CloneFields : public ::testing::Test {
protected:
    void SetUp() override {
        for (const CloneableType& type : CloneableTypes())
            if (type.described() && type.create) described.push_back(&type);
        if (described.empty()) GTEST_SKIP() << "no cloneable type of this binary describes its copies";
    }
    Runtime rt;
    std::vector<const CloneableType*> described;
};

std::string Readable(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string readable = status == 0 && name ? name : type.name();
    std::free(name);
    return readable;
}

// Every described class that some description lists the members of, once.
std::vector<const CloneableType::Kind*> DescribedClasses() {
    std::vector<const CloneableType::Kind*> out;
    for (const CloneableType& type : CloneableTypes())
        for (const CloneableType::Kind& kind : type.kinds)
            if (kind.visitFields &&
                std::none_of(out.begin(), out.end(), [&](const auto* k) { return k->kind == kind.kind; }))
                out.push_back(&kind);
    return out;
}

}  // namespace

// A template whose references all point at its own parts: every reference of its copy points at the
// copy of that part, none at the template or anywhere else.
TEST_F(CloneFields, EveryReferenceOfACopyPointsAtTheCopysOwnPart) {
    for (const CloneableType* type : described) {
        SCOPED_TRACE(type->name);
        auto tmpl = GameObject::CreateDetached("template");
        Component& original = tmpl->Attach(type->create());
        for (const ReferenceList& list : MembersOf(original).lists) list.Resize(2);
        Members before = MembersOf(original);
        for (const Members::Link& r : before.references)
            ASSERT_TRUE(PointAtNewPart(*tmpl, r.slot))
                << type->name << "." << r.name << ": no object or cloneable type of this binary fits it";

        auto holder = GameObject::CreateDetached("copies");
        GameObject& copy = rt.Instantiate(*tmpl, holder.get());
        ASSERT_FALSE(copy.components().empty());
        Members after = MembersOf(*copy.components()[0]);
        ASSERT_EQ(after.references.size(), before.references.size()) << "lists keep their length in a copy";
        for (size_t i = 0; i < after.references.size(); ++i) {
            const std::string& name = after.references[i].name;
            const Object* target = after.references[i].slot.target();
            const std::string wanted = PathIn(*tmpl, before.references[i].slot.target());
            ASSERT_FALSE(wanted.empty()) << name << ": the template's own reference moved";
            EXPECT_NE(target, nullptr) << type->name << "." << name << " is empty in the copy";
            EXPECT_TRUE(PathIn(*tmpl, target).empty()) << type->name << "." << name << " points into the template";
            EXPECT_EQ(PathIn(copy, target), wanted) << type->name << "." << name << " misses the copy of its part";
        }
    }
}

// A description lists each member once, and all of its described bases' members: a copy of a
// subclass takes over what a copy of its base would.
TEST_F(CloneFields, ADescriptionCoversItsDescribedBasesOnce) {
    for (const CloneableType* type : described) {
        SCOPED_TRACE(type->name);
        std::unique_ptr<Component> object = type->create();
        const Members own = MembersOf(*object);
        std::vector<const void*> addresses;
        for (const auto& [name, address] : own.all) {
            EXPECT_EQ(std::count(addresses.begin(), addresses.end(), address), 0) << name << " is listed twice";
            addresses.push_back(address);
        }
        for (const CloneableType::Kind* base : DescribedClasses()) {
            if (base->kind == type->kinds.front().kind || !base->isA(*object)) continue;
            Members inherited;
            base->visitFields(*object, inherited);
            for (const auto& [name, address] : inherited.all)
                EXPECT_NE(std::find(addresses.begin(), addresses.end(), address), addresses.end())
                    << type->name << " leaves out " << Readable(*base->type) << "::" << name;
        }
    }
}
