/*
 * Pins down where a Material keeps its properties and how a MeshRenderer shares or copies one. The
 * Material tests set values by shader name, then read them back through the getters and, where a
 * public field lies behind the name, from that field too. The RendererMaterials tests load a
 * material from scene text and follow a shared one through SetSharedMaterial and material(), where
 * the first call to material() swaps the shared object for a private copy.
 */
#include <functional>
#include <string>

#include "platform/engine/SceneLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTestSupport.h"

namespace quill::platform::testing {

namespace {

// SetColor and GetColor could agree and still both use the wrong place, so each case also reads
// the storage directly. "_Color" and "_EmissionColor" lead to fields, while "_Emissive" goes into
// the colors table under its own name.
TEST(Material, ColoursGoToTheirFieldOrToTheNamedTable) {
    struct Case {
        std::string name;
        std::function<Color(const Material&)> stored;
    };
    const Case cases[] = {
        {"_Color", [](const Material& m) { return m.color; }},
        {"_EmissionColor", [](const Material& m) { return m.emission; }},
        {"_Emissive", [](const Material& m) { return m.colors.at("_Emissive"); }},
    };
    for (const Case& c : cases) {
        Material material;
        // Red, green and blue differ, so swapped channels would show up.
        const Color value(0.25f, 0.5f, 0.75f, 0.5f);
        material.SetColor(c.name, value);
        EXPECT_EQ(material.GetColor(c.name), value) << c.name;
        EXPECT_EQ(c.stored(material), value) << c.name;
        EXPECT_TRUE(material.HasProperty(c.name));
    }
}

TEST(Material, TextureOffsetAndScaleRoundTripWithoutDisturbingEachOther) {
    // "_MainTex" is stored in fields and "_DetailTex" in the property tables, so the same steps
    // run over both kinds of storage.
    for (const std::string name : {"_MainTex", "_DetailTex"}) {
        Material material;
        // With nothing set the scale must be one, since a zero scale would collapse the texture to
        // a single point.
        EXPECT_EQ(material.GetTextureScale(name), Vector2(1, 1)) << name;
        material.SetTextureScale(name, {2, 3});
        // The offset is set after the scale and the texture after both, so a setter that resets
        // its neighbours fails the checks below.
        material.SetTextureOffset(name, {0.5f, -1});
        material.SetTexture(name, "sprites/wall.png");
        EXPECT_EQ(material.GetTextureScale(name), Vector2(2, 3)) << name;
        EXPECT_EQ(material.GetTextureOffset(name), Vector2(0.5f, -1)) << name;
        EXPECT_EQ(material.GetTexture(name), "sprites/wall.png") << name;
    }
    Material material;
    material.SetTextureOffset("_MainTex", {0.25f, 0});
    EXPECT_EQ(material.offset, Vector2(0.25f, 0)) << "the main texture has fields of its own";
    material.SetTextureOffset("_DetailTex", {1, 2});
    // Scale and offset share one vector: scale in x and y, offset in z and w. Setting just the
    // offset (1, 2) must fill in the default scale, which gives (1, 1, 1, 2) and not (0, 0, 1, 2).
    EXPECT_EQ(material.GetVector("_DetailTex_ST"), Vector4(1, 1, 1, 2));
}

TEST(Material, FloatsVectorsAndKeywords) {
    Material material;
    EXPECT_EQ(material.GetFloat("_Cutoff"), 0.0f) << "unset reads as zero";
    // An unset colour reads as clear, so a getter alone cannot tell unset from a stored clear;
    // HasProperty can.
    EXPECT_EQ(material.GetColor("_Tint"), Color::clear);
    EXPECT_FALSE(material.HasProperty("_Cutoff"));
    material.SetFloat("_Cutoff", 0.4f);
    material.SetInt("_DoorIsOpen", 1);
    material.SetVector("_Plane", {0, 1, 0, -2});
    EXPECT_EQ(material.GetFloat("_Cutoff"), 0.4f);
    EXPECT_EQ(material.GetInt("_DoorIsOpen"), 1);
    // A value set as an int is also readable as a float.
    EXPECT_EQ(material.GetFloat("_DoorIsOpen"), 1.0f);
    EXPECT_EQ(material.GetVector("_Plane"), Vector4(0, 1, 0, -2));

    material.EnableKeyword("_EMISSION");
    // Enabling twice must leave one entry, or the single DisableKeyword below would leave the
    // keyword on.
    material.EnableKeyword("_EMISSION");
    EXPECT_EQ(material.keywords, std::vector<std::string>{"_EMISSION"});
    EXPECT_TRUE(material.IsKeywordEnabled("_EMISSION"));
    material.DisableKeyword("_EMISSION");
    EXPECT_FALSE(material.IsKeywordEnabled("_EMISSION"));
}

using RendererMaterials = RenderTest;

// A shell piece as the room tools write it: tiled texture, its normal map beside it.
TEST_F(RendererMaterials, NormalMapIsReadFromSceneDataBesideTheTiledMainTexture) {
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadText(*scene, R"({ "format": "quillmire-scene/1", "objects": [
        { "name": "Floor", "components": [ { "type": "MeshRenderer", "mesh": "cube",
          "material": { "texture": "textures/tiles_cracked.png", "tiling": [5, 2.5],
                        "textures": { "_BumpMap": "textures/tiles_cracked_normal.png" } } } ] } ] })",
                                      "floor.json", &error))
        << error;
    auto* floor = scene->Find("/Floor")->GetComponent<MeshRenderer>();
    const Material& material = *floor->sharedMaterial();
    EXPECT_EQ(material.GetTexture(Material::kBumpMap), "textures/tiles_cracked_normal.png");
    EXPECT_TRUE(material.HasProperty(Material::kBumpMap));
    EXPECT_EQ(material.GetTexture(Material::kMainTexture), "textures/tiles_cracked.png");
    // The tiling given beside "texture" belongs to the main texture.
    EXPECT_EQ(material.GetTextureScale(Material::kMainTexture), Vector2(5, 2.5f));
    // A clone, as a tween or script makes, keeps the normal map.
    EXPECT_EQ(material.Clone()->GetTexture(Material::kBumpMap),
              "textures/tiles_cracked_normal.png");
}

TEST_F(RendererMaterials, MaterialIsThisRenderersOwnCopyOfASharedOne) {
    auto shared = std::make_shared<Material>();
    shared->color = Color::red;
    shared->SetFloat("_Glow", 2);
    auto* a = Make<MeshRenderer>("A");
    auto* b = Make<MeshRenderer>("B");
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // From here a holds a copy and b still holds the shared object, so the colour written through
    // own must not reach b.
    Material* own = a->material();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->color, Color::red) << "the copy starts with the shared properties";
    EXPECT_EQ(own->GetFloat("_Glow"), 2.0f);
    own->color = Color::green;
    EXPECT_EQ(shared->color, Color::red) << "other renderers keep the shared material";
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->sharedMaterial().get(), own) << "from now on the copy is this renderer's";
    // A second call returns the same pointer; a fresh copy per call would lose the green written
    // above.
    EXPECT_EQ(a->material(), own) << "made once";

    auto* bare = Make<MeshRenderer>("Bare");
    EXPECT_EQ(bare->sharedMaterial(), nullptr);
    EXPECT_EQ(bare->material()->color, Color::white) << "a default material when there is none";

    // Both slots hold the same pointer, so copying per distinct material instead of per slot would
    // make the two results equal.
    b->SetSharedMaterials({shared, shared});
    const std::vector<Material*> copies = b->materials();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0], copies[1]) << "each slot gets its own copy";
}

}  // namespace

}  // namespace quill::platform::testing
