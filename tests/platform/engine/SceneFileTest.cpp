/*
 * Loads scenes from fixture files and inline JSON and checks the resulting objects, transforms,
 * references and callback lists. The fixture points the content root at the fixture scenes while a
 * test runs. Two kinds of failure are kept apart: text that cannot be read or parsed fails the
 * whole load with an error string, whereas a bad entry in valid JSON is logged, skipped and leaves
 * the load successful. The last tests work on the loaded or built hierarchy itself, by copying a
 * template and by moving objects between parents.
 */
#include "EngineTestSupport.h"
#include "MathFieldsProbe.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/services/Content.h"

namespace quill::platform::testing {

namespace {
// The trailing slash matters, since file names are appended directly and the result is compared
// with paths in log lines.
const std::string kScenes = std::string(QUILL_TEST_FIXTURES) + "/scenes/";

// Mirrors the Holder of the reflection tests: a target, a component reference, a callback list.
class Wiring : public Behaviour {
public:
    Ref<GameObject> target;
    Ref<Probe> probe;
    // Lets a component refer to its own type, so the copying test can check that a reference to
    // itself follows the copy.
    Ref<Wiring> self;
    CallbackList onDone;
};
QUILL_TYPE(Wiring, Behaviour) {
    type.Field("target", &Wiring::target)
        .Field("probe", &Wiring::probe)
        .Field("self", &Wiring::self)
        .Field("onDone", &Wiring::onDone);
}
}  // namespace

// The fixture scenes stand in for the content folder, which includes may not leave.
class SceneFileTest : public EngineTest {
protected:
    // The base fixture is set up first and torn down last. The root is saved before it is
    // replaced, because it outlives the test and later tests would otherwise look for content in
    // the fixture scenes.
    void SetUp() override {
        EngineTest::SetUp();
        previousRoot_ = Content::Root();
        Content::SetRoot(kScenes);
    }
    void TearDown() override {
        Content::SetRoot(previousRoot_);
        EngineTest::TearDown();
    }

private:
    std::filesystem::path previousRoot_;
};

TEST_F(SceneFileTest, LoadsIncludesTransformsReferencesAndCallbackLists) {
    std::string error;
    ASSERT_TRUE(SceneLoader::Load(*scene, kScenes + "level.json", &error)) << error;
    GameObject* ward = scene->Find("/Gameplay/Puzzles/Ward");
    ASSERT_NE(ward, nullptr);
    EXPECT_EQ(ward->layer, 8);
    EXPECT_EQ(ward->tag, "Room");
    // In a path, #n picks a child by position instead of by name, and negative numbers count from
    // the end, so #-1 is the last child.
    GameObject* box = scene->Find("/Gameplay/Puzzles/#0/Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform()->position(), Vector3(3, 2, 3))
        << "parent scale 2 and a quarter turn";
    EXPECT_EQ(scene->Find("/Gameplay/Puzzles/Ward/#-1")->name, "Lamp");
    EXPECT_FALSE(scene->Find("/Gameplay/Puzzles/Ward/Lamp")->activeSelf());

    auto* probe = box->GetComponent<Probe>();
    EXPECT_EQ(probe->label, "box");
    EXPECT_EQ(probe->counter, 1);
    EXPECT_EQ(Calls().front(), "box.Awake");

    GameObject* manager = scene->Find("/Manager");
    // Fetched by type name and read through its registered fields, because the class is defined in
    // the source file of the reflection tests and cannot be named here.
    Component* holder = manager->GetComponent("Holder");
    ASSERT_NE(holder, nullptr);
    const TypeInfo* type = TypeRegistry::TypeOf(*holder);
    const Json diary = Json(type->FindField("diary")->read(static_cast<Object*>(holder), {}));
    EXPECT_EQ(diary["level"], 3);
    EXPECT_EQ(diary["mood"], "Scared");
    EXPECT_EQ(diary["pages"][0]["number"], 1) << "absent keys keep their defaults";
    // The alpha is held as a float, so it equals 128/255 only approximately once widened to
    // double.
    EXPECT_NEAR(diary["tint"][3].get<double>(), 128.0 / 255.0, 1e-6);
    const Json target = Json(type->FindField("target")->read(static_cast<Object*>(holder), {}));
    EXPECT_EQ(target["ref"], "/Gameplay/Puzzles/Ward/Box");
    const Json probeRef = Json(type->FindField("probe")->read(static_cast<Object*>(holder), {}));
    EXPECT_EQ(probeRef["component"], "Probe");

    const Json boxTarget = Json(TypeRegistry::Find("Holder")->FindField("target")->read(
        static_cast<Object*>(box->GetComponent("Holder")), {}));
    EXPECT_EQ(boxTarget["ref"], "/Gameplay/Puzzles/Ward/Lamp")
        << "relative references climb with ..";

    // Proves that the loaded bindings are live: the counter rises from 1 to 3 and the box ends up
    // inactive.
    manager->GetComponent<Wiring>()->onDone.Invoke();
    EXPECT_EQ(probe->counter, 3);
    EXPECT_FALSE(box->activeSelf());
}

TEST_F(SceneFileTest, BadObjectsTypesFieldsAndReferencesAreLoggedWithFileAndPathAndSkipped) {
    std::string error;
    // Load reports success although the file holds many bad entries; these show up only in the
    // log.
    ASSERT_TRUE(SceneLoader::Load(*scene, kScenes + "bad.json", &error)) << error;
    const std::string file = kScenes + "bad.json";
    EXPECT_TRUE(Logged(file + ": /Broken: unknown key colour"));
    EXPECT_TRUE(Logged(file + ": /Broken: unknown component type NoSuchType"));
    EXPECT_TRUE(Logged(file + ": /Broken: Probe.counter: expected a number"));
    EXPECT_TRUE(Logged(file + ": /Broken: Probe has no field noSuchField"));
    EXPECT_TRUE(Logged(file + ": /Broken: reference not found: /Nowhere"));
    EXPECT_TRUE(Logged("cannot read included file " + kScenes + "missing.json"));
    EXPECT_TRUE(Logged("include cycle through " + kScenes + "bad.json"));
    // The good field of a component applies even though other fields of the same component were
    // refused.
    EXPECT_EQ(scene->Find("/Broken")->GetComponent<Probe>()->label, "kept");
    EXPECT_NE(scene->Find("/After"), nullptr) << "loading goes on after bad entries";
}

TEST_F(SceneFileTest, BadEntriesFromAFileAreOneLineEachAndSkipped) {
    struct Case {
        const char* entry;
        const char* line;  // the start of the one line logged
        // 0 when the object or the include is skipped as a whole, 1 when just one of its keys is
        // dropped.
        size_t objects;    // left at the root
    };
    // The include rooms/../../scenes/level.json ends up inside the content folder again, but on
    // its way it climbs above it, and that alone gets it refused. An object whose name is unusable
    // takes its children with it, so "Inside" does not appear either.
    const Case cases[] = {
        {R"({ "name": 5, "children": [ { "name": "Inside" } ] })",
         "inline.json: /: an object's name must be a string, got 5; object skipped", 0},
        {R"({ "name": "A", "layer": 1e10, "tag": "kept" })",
         "inline.json: /A: layer: number out of range: 10000000000.0", 1},
        {R"({ "name": "A", "tag": 3 })", "inline.json: /A: tag: expected a string, got 3", 1},
        {R"({ "name": "A", "components": [ { "type": "Probe", "counter": 123456789012345678901234567890 } ] })",
         "inline.json: /A: Probe.counter: number out of range: 1.2345678901234568e+29", 1},
        {R"({ "name": "A", "components": [ { "type": "Wiring", "target": { "$ptr": 4096 } } ] })",
         R"(inline.json: /A: Wiring.target: a reference is a path, never an address: {"$ptr":4096})",
         1},
        {R"({ "name": "A", "components": [ { "type": "Wiring", "probe": { "ref": "/A", "$ptr": 4096 } } ] })",
         "inline.json: /A: Wiring.probe: a reference is a path, never an address", 1},
        {R"({ "name": "A", "components": [ { "type": "Wiring", "onDone": [ { "target": { "$ptr": 4096 }, "method": "Count" } ] } ] })",
         "inline.json: /A: Wiring.onDone: a reference is a path, never an address", 1},
        {R"({ "include": "../scenarios/every_step.json" })",
         R"(inline.json: /: include "../scenarios/every_step.json" is outside the content folder, skipped)",
         0},
        {R"({ "include": "rooms/../../scenes/level.json" })",
         R"(inline.json: /: include "rooms/../../scenes/level.json" is outside the content folder)",
         0},
        {R"({ "include": "/etc/hostname" })",
         R"(inline.json: /: include "/etc/hostname" is outside the content folder, skipped)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Each case starts with an empty log and a new scene, so the line and object counts below
        // belong to this entry alone.
        Log::Clear();
        scene = &Engine::NewScene();
        const std::string text = std::string(R"({ "objects": [ )") + c.entry + " ] }";
        std::string error;
        ASSERT_TRUE(SceneLoader::LoadText(*scene, text, "inline.json", &error)) << error;
        ASSERT_EQ(Log::Lines().size(), 1u) << Log::Lines().front();
        // rfind with position 0 can match only at the start, so this is a prefix test; the rest of
        // the line may differ.
        EXPECT_EQ(Log::Lines()[0].rfind(c.line, 0), 0u) << Log::Lines()[0];
        EXPECT_EQ(scene->roots().size(), c.objects);
        GameObject* a = scene->Find("/A");
        if (!a) continue;
        EXPECT_EQ(a->layer, 0);
        // The word in the entry's own text selects the case that carries such a tag.
        if (std::string(c.entry).find("kept") != std::string::npos) {
            EXPECT_EQ(a->tag, "kept") << "the object's other keys still apply";
        }
        if (auto* probe = a->GetComponent<Probe>()) {
            EXPECT_EQ(probe->counter, 0);
        }
        if (auto* wiring = a->GetComponent<Wiring>()) {
            EXPECT_FALSE(wiring->target || wiring->probe);
            // The binding whose target was refused must still be harmless to invoke. This comes
            // after the log was counted, so a line written here does not disturb the check.
            wiring->onDone.Invoke();
        }
    }
}

// The limit of a double decides between the two outcomes: the 30-digit counter above still parses
// and costs only its field, while 1e400 makes the text itself unparsable and nothing can be
// loaded.
TEST_F(SceneFileTest, ANumberTooLargeForADoubleFailsTheLoadWithTheFileAndTheNumber) {
    std::string error;
    EXPECT_FALSE(SceneLoader::LoadText(
        *scene, R"({ "objects": [ { "name": "A", "transform": { "position": [1e400, 0, 0] } } ] })",
        "inline.json", &error));
    EXPECT_EQ(error, "inline.json: number overflow parsing '1e400'");
}

TEST_F(SceneFileTest, MalformedJsonNamesFileLineAndColumn) {
    std::string error;
    EXPECT_FALSE(SceneLoader::Load(*scene, kScenes + "malformed.json", &error));
    EXPECT_NE(error.find("malformed.json: line 4, column 5"), std::string::npos) << error;
    EXPECT_FALSE(SceneLoader::Load(*scene, kScenes + "absent.json", &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

// MathFieldsProbe is registered in another source file, which includes just the math types and the
// type builder. Were its codecs to differ from those used elsewhere, these values would not arrive
// or an unregistered type would be logged.
TEST_F(SceneFileTest, MathFieldsLoadTheSameInAFileThatSeesOnlyTheirTypes) {
    const char* text = R"({ "format": "quillmire-scene/1", "objects": [
        { "name": "Probe", "components": [ { "type": "MathFieldsProbe",
            "tint": [0.25, 0.5, 0.75], "offset": [1, 2], "center": [3, 4, 5],
            "weights": [6, 7, 8, 9], "turn": [0, 90, 0], "area": [10, 20, 30, 40] } ] } ] })";
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadText(*scene, text, "inline.json", &error)) << error;
    auto* probe = scene->Find("/Probe")->GetComponent<MathFieldsProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(Logged("not registered")) << Log::Lines().back();
    // Three numbers are enough for a colour; the alpha then becomes 1.
    EXPECT_EQ(probe->tint, Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(probe->offset, Vector2(1, 2));
    EXPECT_EQ(probe->center, Vector3(3, 4, 5));
    EXPECT_EQ(probe->weights, Vector4(6, 7, 8, 9));
    // Three numbers for a rotation are Euler angles in degrees. The angle between the two
    // rotations is compared, which leaves room for rounding.
    EXPECT_NEAR(Quaternion::Angle(probe->turn, Quaternion::Euler(0, 90, 0)), 0.0f, 0.01f);
    EXPECT_EQ(probe->area, Rect(10, 20, 30, 40));
}

TEST_F(SceneFileTest, InstantiateCopiesFieldsAndPointsInnerReferencesAtTheCopies) {
    // The template holds each kind of reference: outward to /Outside, inward by relative path to
    // Part, and to itself by absolute path. It is inactive, so neither it nor its copy awakes
    // before being activated.
    const char* text = R"({ "format": "quillmire-scene/1", "objects": [
        { "name": "Outside" },
        { "name": "Template", "active": false, "layer": 5, "transform": { "position": [1, 0, 0] },
          "components": [ { "type": "Wiring", "target": { "ref": "/Outside" },
                            "probe": { "ref": "Part", "component": "Probe" },
                            "self": { "ref": "/Template", "component": "Wiring" },
                            "onDone": [ { "target": { "ref": "Part" }, "component": "Probe", "method": "Add", "arg": 1 } ] } ],
          "children": [ { "name": "Part", "components": [ { "type": "Probe", "label": "part", "counter": 7 } ] } ] },
        { "name": "Shelf" } ] })";
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadText(*scene, text, "inline.json", &error)) << error;
    GameObject* original = scene->Find("/Template");
    Transform* shelf = scene->Find("/Shelf")->transform();
    // Gives the shelf a child beforehand, so that index 1 shows the copy was appended and not put
    // first.
    scene->CreateGameObject("Existing", shelf);
    // Drops earlier entries, so the list checked below holds only what the copy causes.
    Calls().clear();

    GameObject* copy = Instantiate(original, shelf);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Template") << "a copy keeps its template's name";
    EXPECT_EQ(copy->transform()->GetSiblingIndex(), 1) << "placed as the last child";
    EXPECT_EQ(copy->layer, 5);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(Calls().empty()) << "an inactive copy does not awake";
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 0, 0));

    auto* wiring = copy->GetComponent<Wiring>();
    Probe* part = copy->transform()->Find("Part")->gameObject()->GetComponent<Probe>();
    EXPECT_EQ(part->counter, 7);
    EXPECT_EQ(wiring->probe.get(), part) << "inner references point at the copy";
    // The reference was written as the absolute path /Template, yet it follows the copy, since its
    // target lies within the copied tree.
    EXPECT_EQ(wiring->self.get(), wiring);
    EXPECT_EQ(wiring->target.get(), scene->Find("/Outside")) << "outer references stay";
    // The binding's target was moved to the copy too: its Part goes from 7 to 8 while the
    // template's Part stays at 7.
    wiring->onDone.Invoke();
    EXPECT_EQ(part->counter, 8);
    EXPECT_EQ(original->transform()->Find("Part")->gameObject()->GetComponent<Probe>()->counter, 7);

    copy->SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"part.Awake", "part.OnEnable"}));
}

TEST_F(SceneFileTest, SetParentKeepsWorldOrLocalValuesAndSiblingOrderIsEditable) {
    GameObject* a = scene->CreateGameObject("A");
    a->transform()->SetPosition({10, 0, 0});
    a->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* b = scene->CreateGameObject("B");
    b->transform()->SetPosition({10, 0, 5});
    // SetParent keeps the world position by default. B lies 5 along z from A, and a quarter turn
    // about y maps local -x to world z, so its local position becomes (-5, 0, 0).
    b->transform()->SetParent(a->transform());
    EXPECT_EQ(b->transform()->position(), Vector3(10, 0, 5));
    EXPECT_EQ(b->transform()->localPosition(), Vector3(-5, 0, 0));
    GameObject* c = scene->CreateGameObject("C");
    c->transform()->SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world position changes: local (1, 0, 0) turns into
    // (0, 0, -1) and is added to A's (10, 0, 0).
    c->transform()->SetParent(a->transform(), false);
    EXPECT_EQ(c->transform()->position(), Vector3(10, 0, -1));
    // C was attached after B and now moves in front of it. The children are C and B, so index 2 is
    // past the end and gives null.
    c->transform()->SetSiblingIndex(0);
    EXPECT_EQ(a->transform()->GetChild(0), c->transform());
    EXPECT_EQ(a->transform()->GetChild(2), nullptr);
    // C is a child of A, so this would close a loop. The call is logged and refused, and the
    // checks below confirm that A stays a root with B as its last child.
    a->transform()->SetParent(c->transform());
    EXPECT_TRUE(Logged("cannot become a child of its own descendant"));
    EXPECT_EQ(scene->Find("/A/B"), b);
    EXPECT_EQ(a->transform()->Find("#-1"), b->transform());
}

}  // namespace quill::platform::testing
