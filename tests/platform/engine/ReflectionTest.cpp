/*
 * Exercises access to C++ objects by name: records, enumerations and behaviours are registered
 * first, then read, written and called through that registration. The tests start with records
 * going to and from JSON, go on to single fields and methods, and end with what builds on them:
 * messages, callback lists whose bindings name a component and a method, and signals. Conversion
 * failures are checked mostly through the log, so tests that expect exact log contents clear it
 * just before the step they examine.
 */
#include "EngineTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <variant>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Signal.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/services/Content.h"
#include "platform/services/JsonRecord.h"

namespace quill::platform::testing {

enum class Mood { Calm, Scared, Panicked };

struct Page {
    std::string title;
    int number = 1;
};

// Has one field for each kind of value the codecs handle here: number, list of records,
// enumeration, vector, colour, float and flag. The tests rely on the defaults, which must survive
// when a key is absent or its value is refused.
struct Diary {
    int level = 1;
    std::vector<Page> pages;
    Mood mood = Mood::Calm;
    Vector3 spot{0, 0, 0};
    Color tint = Color::white;
    float volume = 0.5f;
    bool locked = true;
};

// Carries both kinds of callback list: onDone passes nothing, while onCount hands an int to
// bindings that have no argument of their own.
class Holder : public Behaviour {
public:
    Diary diary;
    Ref<GameObject> target;
    Ref<Probe> probe;
    CallbackList onDone;
    BasicCallbackList<int> onCount;
};

// Takes the structured values a binding's argument may carry.
class Mailbox : public Behaviour {
public:
    std::vector<std::string> got;
    void Keep(const Diary& diary) {
        got.push_back("diary " + std::to_string(diary.level) + " " +
                      (diary.pages.empty() ? "" : diary.pages[0].title));
    }
    void Aim(Vector3 spot) { got.push_back("spot " + std::to_string(spot.z)); }
    void Tint(Color tint) { got.push_back("tint " + std::to_string(tint.g)); }
    // Records which alternative the decoder chose, so a test can tell the number 2 from the text
    // "2".
    void Pick(const std::variant<int, std::string>& choice) {
        got.push_back(choice.index() == 0 ? "index " + std::to_string(std::get<0>(choice))
                                          : "name " + std::get<1>(choice));
    }
};

}  // namespace quill::platform::testing

// Stands at global scope, hence the qualified name. JSON may give a member by name or by number,
// so the numbering matters: 2 reads as Panicked.
QUILL_ENUM(quill::platform::testing::Mood, Calm, Scared, Panicked);

namespace quill::platform::testing {

QUILL_RECORD(Page) {
    type.Field("title", &Page::title).Field("number", &Page::number);
}
// The order of the Field calls is the order of the keys in the written JSON, which a test compares
// character by character.
QUILL_RECORD(Diary) {
    type.Field("level", &Diary::level)
        .Field("pages", &Diary::pages)
        .Field("mood", &Diary::mood)
        .Field("spot", &Diary::spot)
        .Field("tint", &Diary::tint)
        .Field("volume", &Diary::volume)
        .Field("locked", &Diary::locked);
}
QUILL_TYPE(Holder, Behaviour) {
    type.Field("diary", &Holder::diary)
        .Field("target", &Holder::target)
        .Field("probe", &Holder::probe)
        .Field("onDone", &Holder::onDone)
        .Field("onCount", &Holder::onCount);
}

QUILL_TYPE(Mailbox, Behaviour) {
    type.Method("Keep", &Mailbox::Keep)
        .Method("Aim", &Mailbox::Aim)
        .Method("Tint", &Mailbox::Tint)
        .Method("Pick", &Mailbox::Pick);
}

using ReflectionTest = EngineTest;

TEST_F(ReflectionTest, RecordsWriteCompactlyInDeclarationOrderAndReadBack) {
    Diary diary;
    diary.level = 4;
    diary.pages = {{"Ward 3", 2}, {"", 7}};
    diary.mood = Mood::Scared;
    diary.spot = {1, 2.5f, -3};
    diary.volume = 0.1f;
    const std::string text = JsonRecord::Write(diary);
    // Whole floats keep their ".0", and 0.1f is written as 0.1 rather than with the digits it
    // would show as a double.
    EXPECT_EQ(
        text,
        R"({"level":4,"pages":[{"title":"Ward 3","number":2},{"title":"","number":7}],)"
        R"("mood":"Scared","spot":[1.0,2.5,-3.0],"tint":[1.0,1.0,1.0,1.0],"volume":0.1,"locked":true})");
    const auto back = JsonRecord::Read<Diary>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 4);
    ASSERT_EQ(back->pages.size(), 2u);
    EXPECT_EQ(back->pages[1].number, 7);
    EXPECT_EQ(back->mood, Mood::Scared);
    EXPECT_EQ(back->spot, diary.spot);
    EXPECT_FLOAT_EQ(back->volume, 0.1f);
}

TEST_F(ReflectionTest, ReadingKeepsDefaultsIgnoresUnknownKeysAndReportsMalformedText) {
    const auto partial = JsonRecord::Read<Diary>(R"({"level":9,"extra":{"x":1},"mood":2})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->level, 9);
    EXPECT_EQ(partial->mood, Mood::Panicked) << "enumerations accept numbers too";
    EXPECT_FLOAT_EQ(partial->volume, 0.5f);
    EXPECT_TRUE(partial->locked);

    // Starts with a marker text to prove that Read clears the string even when there is nothing to
    // report.
    std::string error = "unchanged";
    EXPECT_FALSE(JsonRecord::Read<Diary>("  \n", &error));
    EXPECT_EQ(error, "") << "empty text is no record, not an error";

    // The second line is "  4,,}", so the offending second comma stands at column 5.
    EXPECT_FALSE(JsonRecord::Read<Diary>("{\"level\":\n  4,,}", &error));
    EXPECT_NE(error.find("line 2, column 5"), std::string::npos) << error;
}

// A refused value does not fail the read: the record still arrives, the field keeps its default
// and exactly one line is logged. That line names the record that owns the field, so a bad number
// inside pages is reported as Page.number, not as Diary.pages.
TEST_F(ReflectionTest, ANumberAFieldCannotHoldIsOneLineAndKeepsTheDefault) {
    // The 30-digit integer does not fit 64 bits and is parsed as a double, which is why its
    // message shows 1.2345678901234568e+29. For mood, the float 1e10 and the integer 99999999999
    // give different messages.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"level":1e10})", "Diary.level: number out of range: 10000000000.0"},
        {R"({"level":-1e10})", "Diary.level: number out of range: -10000000000.0"},
        {R"({"level":3000000000})", "Diary.level: number out of range: 3000000000"},
        {R"({"level":123456789012345678901234567890})",
         "Diary.level: number out of range: 1.2345678901234568e+29"},
        {R"({"volume":1e300})", "Diary.volume: number out of range: 1e+300"},
        {R"({"pages":[{"number":-3e9}]})", "Page.number: number out of range: -3000000000.0"},
        {R"({"mood":7})", "Diary.mood: no such enumeration member: 7"},
        {R"({"mood":-1})", "Diary.mood: no such enumeration member: -1"},
        {R"({"mood":1e10})", "Diary.mood: no such enumeration member: 10000000000.0"},
        {R"({"mood":99999999999})", "Diary.mood: number out of range: 99999999999"},
    };
    for (auto& [text, line] : cases) {
        Log::Clear();
        const auto diary = JsonRecord::Read<Diary>(text, nullptr, "diary.json");
        ASSERT_TRUE(diary) << text;
        EXPECT_EQ(diary->level, 1) << text;
        EXPECT_FLOAT_EQ(diary->volume, 0.5f) << text;
        EXPECT_EQ(Log::Lines(), std::vector<std::string>{std::string("diary.json: /: ") + line});
    }
    // Values at the edge are accepted: -2147483648 is the smallest int, -3.4e38 lies just inside
    // the float range, and 2.9 is cut to 2 rather than rounded.
    const auto edges = JsonRecord::Read<Diary>(
        R"({"level":-2147483648,"volume":-3.4e38,"pages":[{"number":2.9}]})");
    EXPECT_EQ(edges->level, -2147483648);
    EXPECT_FLOAT_EQ(edges->volume, -3.4e38f);
    EXPECT_EQ(edges->pages[0].number, 2);

    // 1e400 exceeds even a double, so the parser itself fails and there is no record at all,
    // unlike the cases above.
    std::string error;
    EXPECT_FALSE(JsonRecord::Read<Diary>(R"({"level":1e400})", &error));
    EXPECT_EQ(error, "number overflow parsing '1e400'");
}

TEST_F(ReflectionTest, FieldsAndMethodsAreReachableByName) {
    Probe* probe = Make<Probe>("P");
    const TypeInfo* type = TypeRegistry::TypeOf(*probe);
    ASSERT_EQ(type->name, "Probe");
    EXPECT_EQ(type->Base()->name, "Behaviour");
    ReadContext context;
    type->FindField("counter")->write(static_cast<Object*>(probe), 5, context);
    EXPECT_EQ(probe->counter, 5);
    EXPECT_EQ(Json(type->FindField("enabled")->read(static_cast<Object*>(probe), {})), true);

    struct Case {
        const char* method;
        Json arg;
        bool accepted;
        int counter;
    };
    // The cases share one counter, so their order matters. It starts at 5 from the write above:
    // Count gives 6, 3 gives 9, "4" gives 13, 1.9 is cut to 1 and gives 14, the three refused
    // arguments leave it at 14, and true counts as 1 and gives 15.
    const Case cases[] = {
        {"Count", nullptr, true, 6},      {"Add", 3, true, 9},        {"Add", "4", true, 13},
        {"Add", 1.9, true, 14},           {"Add", "four", false, 14}, {"Add", 1e10, false, 14},
        {"Add", "3000000000", false, 14}, {"Add", true, true, 15},
    };
    for (const Case& c : cases) {
        const bool accepted =
            type->FindMethod(c.method)->invoke(static_cast<Object*>(probe), {c.arg, {}});
        EXPECT_EQ(accepted, c.accepted) << c.method << " " << c.arg.dump();
        EXPECT_EQ(probe->counter, c.counter) << c.method << " " << c.arg.dump();
    }
    // The other direction converts too: a number given to a method that takes text arrives as its
    // digits.
    type->FindMethod("Name")->invoke(static_cast<Object*>(probe), {42, {}});
    EXPECT_EQ(probe->label, "42");
}

TEST_F(ReflectionTest, NamedMessagesReachActiveObjectsOnlyAndNeedNoReceiver) {
    GameObject* object = scene->CreateGameObject("Target");
    Probe* first = object->AddComponent<Probe>();
    Probe* second = object->AddComponent<Probe>();
    // A component without the method, placed beside two that have it: the message must pass it by
    // without a log line. Each Probe adds 2, hence the sum of 4.
    object->AddComponent<Holder>();
    object->SendMessage("Add", MethodArg{2, {}});
    EXPECT_EQ(first->counter + second->counter, 4);
    Log::Clear();
    object->SendMessage("NobodyHasThis");
    EXPECT_TRUE(Log::Lines().empty());
    object->SetActive(false);
    object->SendMessage("Add", MethodArg{2, {}});
    EXPECT_EQ(first->counter, 2);
}

// Bindings run in list order, before the listeners. The first adds 5 to a probe that is still
// inactive, the second activates its object, and only then does the first listener record the
// counter, so it sees 5.
TEST_F(ReflectionTest, CallbackListsCallBindingsEvenOnInactiveTargetsThenListeners) {
    Probe* probe = Make<Probe>("Probe");
    probe->gameObject()->SetActive(false);
    Holder* holder = Make<Holder>("Holder");
    // The last member tells whether the binding has its own argument. When it is false, the value
    // given to Invoke is passed instead, as the onCount part below shows.
    holder->onDone.bindings.push_back(
        {Ref<GameObject>(probe->gameObject()), "Probe", "Add", {5, {}}, true});
    holder->onDone.bindings.push_back(
        {Ref<GameObject>(probe->gameObject()), "GameObject", "SetActive", {true, {}}, true});
    std::vector<int> order;
    holder->onDone.AddListener([&] { order.push_back(probe->counter); });
    Probe* owner = Make<Probe>("Owner");
    // The second argument ties the listener to an object's life: once owner is destroyed, the next
    // Invoke skips it. That Invoke also runs the bindings again, so the counter goes from 5 to 10.
    holder->onDone.AddListener([&] { order.push_back(-1); }, owner);
    holder->onDone.Invoke();
    EXPECT_EQ(order, (std::vector<int>{5, -1}));
    EXPECT_TRUE(probe->gameObject()->activeSelf());

    scene->DestroyImmediate(owner->gameObject());
    holder->onDone.Invoke();
    EXPECT_EQ(order, (std::vector<int>{5, -1, 10})) << "a listener whose owner died is dropped";

    holder->onCount.bindings.push_back(
        {Ref<GameObject>(probe->gameObject()), "Probe", "Add", {}, false});
    holder->onCount.Invoke(7);
    EXPECT_EQ(probe->counter, 17) << "a binding without an argument takes the list's value";

    holder->onDone.bindings = {
        {Ref<GameObject>(probe->gameObject()), "Probe", "Missing", {}, false}};
    holder->onDone.Invoke();
    EXPECT_TRUE(Logged("Callback: /Probe Probe has no method Missing"));
}

TEST_F(ReflectionTest, BindingsPassRecordsVectorsAndChoicesDecodedByTheEngine) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("quill-args-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "diaries");
    std::ofstream(folder / "diaries" / "old.json")
        << R"({ "level": 4, "pages": [ { "title": "Ink" } ] })";
    std::ofstream(folder / "diaries" / "torn.json") << "{ torn";
    // The content root is shared by the whole process, so it must be put back at the end. The
    // checks in this test are all EXPECT, which lets a failed one still reach the cleanup.
    const auto previousRoot = Content::Root();
    Content::SetRoot(folder);

    Mailbox* box = Make<Mailbox>("Box");
    // Sends one argument through a real binding, so decoding happens just as it does for a
    // callback list loaded from a scene.
    auto call = [&](const char* method, const Json& arg) {
        CallbackList list;
        list.bindings.push_back(
            {Ref<GameObject>(box->gameObject()), "Mailbox", method, {arg, {}}, true});
        list.Invoke();
    };
    call("Keep",
         Json::parse(R"({ "level": 3, "pages": [ { "title": "Moss" } ], "mood": "Scared" })"));
    // Where a record is expected, a string is taken as the path of a JSON file below the content
    // root.
    call("Keep", "diaries/old.json");
    call("Aim", Json::parse("[1, 2, 3]"));
    call("Tint", Json::parse("[0.1, 0.5, 0.2, 1]"));
    call("Tint", "#00FF00");
    call("Pick", 2);
    call("Pick", "Zoom");
    // A string is not turned into the int alternative even when it holds digits, so "2" arrives as
    // a name.
    call("Pick", "2");
    EXPECT_EQ(box->got, (std::vector<std::string>{"diary 3 Moss", "diary 4 Ink", "spot 3.000000",
                                                  "tint 0.500000", "tint 1.000000", "index 2",
                                                  "name Zoom", "name 2"}));

    box->got.clear();
    // A missing file, a file that does not parse and a plain number: none can become a Diary, so
    // the method is not called at all, rather than called with a default record.
    for (const Json& unusable : {Json("diaries/none.json"), Json("diaries/torn.json"), Json(5)})
        call("Keep", unusable);
    call("Aim", "north");
    call("Tint", "not a colour");
    EXPECT_TRUE(box->got.empty());
    EXPECT_TRUE(Logged("Keep: cannot pass \"diaries/none.json\" as Diary"));
    EXPECT_TRUE(Logged("Keep: cannot pass 5 as Diary"));
    Content::SetRoot(previousRoot);
    std::filesystem::remove_all(folder);
}

TEST_F(ReflectionTest, SignalsDispatchOnASnapshotAndDropDeadSubscribers) {
    Signal<int> signal;
    std::vector<std::string> heard;
    Probe* a = Make<Probe>("A");
    Probe* b = Make<Probe>("B");
    // Captured by reference because the id exists only after the third Subscribe, while the first
    // callback already needs it.
    int lateId = 0;
    signal.Subscribe(a, [&](int v) {
        heard.push_back("a" + std::to_string(v));
        signal.Subscribe(a, [&](int w) { heard.push_back("new" + std::to_string(w)); });
        signal.Unsubscribe(lateId);
    });
    signal.Subscribe(b, [&](int v) { heard.push_back("b" + std::to_string(v)); });
    lateId = signal.Subscribe(nullptr, [&](int v) { heard.push_back("late" + std::to_string(v)); });
    // The callback of a changes the list during dispatch. The subscriber it adds must wait for the
    // next Invoke, while the one it removes is already silent in this one, although its turn had
    // not come yet.
    signal.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1"}));

    heard.clear();
    scene->DestroyImmediate(a->gameObject());
    // Destroying a's object silences both subscriptions that a owns, the original and the one
    // added during the first dispatch. Only b is left, hence the count of 1.
    signal.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"b2"}));
    EXPECT_EQ(signal.Count(), 1u);
    signal.Unsubscribe(b);
    EXPECT_EQ(signal.Count(), 0u);
}

}  // namespace quill::platform::testing
