/*
 * Checks the data that renderers hold: blend shape weights, material slots, mesh references and
 * visibility, without drawing anything. Meshes and materials are shared immutable objects, so the
 * tests compare pointers to tell sharing from copying, while weights belong to one renderer.
 * Assigning a mesh sizes the weight list, so it has to come before weights are set. Bad input is
 * expected to leave the state alone and write an error line, which a scoped log subscriber
 * collects for counting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SpriteRenderer.h"

using namespace engine;

namespace {

// Each call makes a distinct object, so two materials compare equal as pointers only when they are
// the same one.
MaterialPtr MakeMaterial(const std::string& name) {
    return std::make_shared<const Material>(Material{name, Color{1, 0, 0, 1}, ""});
}

MeshPtr MakeMesh(const std::string& name, int blendShapes) {
    // Filled in as a plain value first, because the shared mesh is const and can't be changed
    // afterwards.
    Mesh m;
    m.name = name;
    m.blendShapeCount = blendShapes;
    m.kind = MeshKind::Ring;
    return std::make_shared<const Mesh>(m);
}

// Collects error lines while alive.
struct ErrorLines {
    // The callback holds this object's address, so the object must stay where it was built, and
    // the destructor must unsubscribe before the list goes away.
    ErrorLines() {
        token = Log::Subscribe([this](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Error) lines.push_back(m);
        });
    }
    ~ErrorLines() { Log::Unsubscribe(token); }
    int token;
    std::vector<std::string> lines;
};

class RendererModel : public ::testing::Test {
protected:
    Runtime rt;
};

}  // namespace

TEST_F(RendererModel, BlendShapeWeightsAreClampedToZeroToHundred) {
    auto& smr = rt.activeScene().CreateRoot("side").AddComponent<SkinnedMeshRenderer>();
    smr.SetSharedMesh(MakeMesh("side", 3));
    ASSERT_EQ(smr.blendShapeCount(), 3);
    // Infinities are ordered numbers and clamp to the ends; NaN is not, and is covered by the next
    // test as an error.
    struct Case {
        float in, out;
    } cases[] = {{-5, 0},
                 {0, 0},
                 {37.5f, 37.5f},
                 {100, 100},
                 {140, 100},
                 {std::numeric_limits<float>::infinity(), 100},
                 {-std::numeric_limits<float>::infinity(), 0}};
    for (const Case& c : cases) {
        smr.SetBlendShapeWeight(1, c.in);
        EXPECT_FLOAT_EQ(smr.GetBlendShapeWeight(1), c.out) << "weight " << c.in;
    }
    // Writing slot 1 over and over must leave its neighbours at their initial 0.
    EXPECT_FLOAT_EQ(smr.GetBlendShapeWeight(0), 0);
    EXPECT_FLOAT_EQ(smr.GetBlendShapeWeight(2), 0);
}

TEST_F(RendererModel, BadBlendShapeIndexOrWeightIsLoggedAndChangesNothing) {
    GameObject& go = rt.activeScene().CreateRoot("outerSheet");
    auto& smr = go.AddComponent<SkinnedMeshRenderer>();
    smr.SetSharedMesh(MakeMesh("outer", 2));
    smr.SetBlendShapeWeight(1, 40);
    // Subscribed after the valid setup, so the list holds just what the bad calls below produce.
    ErrorLines errors;
    smr.SetBlendShapeWeight(2, 50);
    smr.SetBlendShapeWeight(-1, 50);
    EXPECT_FLOAT_EQ(smr.GetBlendShapeWeight(5), 0);
    smr.SetBlendShapeWeight(1, std::nanf(""));
    ASSERT_EQ(errors.lines.size(), 4u);
    EXPECT_NE(errors.lines[0].find("outerSheet"), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find("blend shape 2"), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[2].find("GetBlendShapeWeight"), std::string::npos) << errors.lines[2];
    EXPECT_NE(errors.lines[3].find("not a number"), std::string::npos) << errors.lines[3];
    // The earlier 40 survives, so a refused NaN neither overwrites the weight nor gets clamped to
    // an end.
    EXPECT_EQ(smr.blendShapeWeights(), (std::vector<float>{0, 40}));

    // Without a mesh there is no blend shape at all.
    auto& bare = go.AddChild("bare").AddComponent<SkinnedMeshRenderer>();
    // With no mesh the count is 0, so even index 0 is out of range and adds the fifth error.
    bare.SetBlendShapeWeight(0, 10);
    EXPECT_EQ(errors.lines.size(), 5u);
    EXPECT_EQ(bare.blendShapeCount(), 0);
}

TEST_F(RendererModel, DifferentMeshResetsWeightsToItsOwnCount) {
    auto& smr = rt.activeScene().CreateRoot("s").AddComponent<SkinnedMeshRenderer>();
    MeshPtr a = MakeMesh("a", 2);
    smr.SetSharedMesh(a);
    smr.SetBlendShapeWeight(0, 80);
    // Assigning the mesh already in place is no change and keeps the 80; a different mesh starts
    // again with one zero per shape.
    smr.SetSharedMesh(a);
    EXPECT_FLOAT_EQ(smr.GetBlendShapeWeight(0), 80);
    smr.SetSharedMesh(MakeMesh("b", 4));
    EXPECT_EQ(smr.blendShapeWeights(), (std::vector<float>{0, 0, 0, 0}));
    ErrorLines errors;
    // A negative count is treated as no shapes, and the error names the mesh so that the asset can
    // be found.
    smr.SetSharedMesh(MakeMesh("broken", -3));
    EXPECT_EQ(smr.blendShapeCount(), 0);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("broken"), std::string::npos);
}

TEST_F(RendererModel, MaterialIsSlotZeroAndSettingItKeepsOtherSlots) {
    auto& r = rt.activeScene().CreateRoot("r").AddComponent<MeshRenderer>();
    // With no slots the getter gives null instead of reading slot 0; the first SetMaterial then
    // creates that slot.
    EXPECT_EQ(r.material(), nullptr);
    auto a = MakeMaterial("a"), b = MakeMaterial("b"), c = MakeMaterial("c");
    r.SetMaterial(a);
    EXPECT_EQ(r.materialCount(), 1u);
    r.SetSharedMaterials({a, b, c});
    r.SetMaterial(c);
    // Only slot 0 changes from a to c; b and the existing c keep their places, so the list doesn't
    // shrink to one.
    EXPECT_EQ(r.sharedMaterials(), (std::vector<MaterialPtr>{c, b, c}));
    EXPECT_EQ(r.material(), c);
    EXPECT_EQ(r.sharedMaterial(), c);
}

TEST_F(RendererModel, ClonesShareMaterialsAndMeshButOwnTheirWeights) {
    auto base = MakeMaterial("base");
    auto red = MakeMaterial("red");
    auto mesh = MakeMesh("side", 3);
    // The template covers a child with a skinned mesh plus two renderers on the root, so the clone
    // has to copy the hierarchy as well as the components.
    auto tmpl = GameObject::CreateDetached("roll");
    auto& side = tmpl->AddChild("side").AddComponent<SkinnedMeshRenderer>();
    side.SetSharedMesh(mesh);
    side.SetSharedMaterials({base, red});
    side.SetBlendShapeWeight(2, 100);
    auto& carton = tmpl->AddComponent<MeshRenderer>();
    carton.SetMaterial(base);
    carton.sortingOrder = 3;
    auto& sprite = tmpl->AddComponent<SpriteRenderer>();
    sprite.sprite = "slot_bg";
    sprite.color = Color{0.5f, 0.5f, 0.5f, 1};

    GameObject& copy = rt.Instantiate(*tmpl);
    auto* side2 = copy.FindChild("side")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(side2, nullptr);
    // This must be the clone's own component; otherwise the sharing checks below would pass
    // trivially.
    EXPECT_NE(side2, &side);
    EXPECT_EQ(side2->sharedMaterials()[0].get(), base.get());
    EXPECT_EQ(side2->sharedMaterials()[1].get(), red.get());
    EXPECT_EQ(side2->sharedMesh().get(), mesh.get());
    // The weight is copied at cloning time, and changing the copy to 0 must leave the template at
    // 100, which rules out a shared list.
    EXPECT_FLOAT_EQ(side2->GetBlendShapeWeight(2), 100);
    side2->SetBlendShapeWeight(2, 0);
    EXPECT_FLOAT_EQ(side.GetBlendShapeWeight(2), 100);

    auto* carton2 = copy.GetComponent<MeshRenderer>();
    EXPECT_EQ(carton2->material().get(), base.get());
    EXPECT_EQ(carton2->sortingOrder, 3);
    auto* sprite2 = copy.GetComponent<SpriteRenderer>();
    EXPECT_EQ(sprite2->sprite, "slot_bg");
    EXPECT_EQ(sprite2->color, sprite.color);
    EXPECT_TRUE(sprite2->isVisible());
    copy.SetActive(false);
    // Visibility follows the object's active state, though the sprite component itself was not
    // touched.
    EXPECT_FALSE(sprite2->isVisible());
}

TEST(MeshKinds, NamesReadBackAndUnknownNamesAreRefused) {
    for (MeshKind k : {MeshKind::None, MeshKind::Quad, MeshKind::Box, MeshKind::Disc, MeshKind::Ring, MeshKind::Tail}) {
        // Reset on every pass, so a parser that reports success without writing the result fails
        // for the kinds other than None.
        MeshKind out = MeshKind::None;
        EXPECT_TRUE(TryParseMeshKind(MeshKindName(k), out)) << MeshKindName(k);
        EXPECT_EQ(out, k);
    }
    MeshKind out = MeshKind::Disc;
    // Names are matched by case, and a refused name leaves the output untouched: Disc is set
    // beforehand to show that.
    EXPECT_FALSE(TryParseMeshKind("ring", out));
    EXPECT_EQ(out, MeshKind::Disc);
}
