/*
 * Loads a scene with its behaviours held asleep, turns its data back into JSON and looks in it for
 * names that lead nowhere. Check switches the content root and hands the work to a Pass, which
 * first gathers strings, calls and record names, each with its Site, and then compares them with
 * the messenger, notes, media, subtitle and translation data. The steps in Pass::Run feed one
 * another through the member lists, so their order matters. Problems pile up as finished lines in
 * problems_, and a scene that cannot be loaded ends the pass early.
 */
#include "core/ContentChecker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <set>

#include "core/Puzzle.h"
#include "phone/AppHints.h"
#include "phone/AppMessenger.h"
#include "phone/AppNotes.h"
#include "phone/PhoneOS.h"
#include "phone/apps/AppMedia.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/services/Content.h"
#include "presentation/AudioManager.h"
#include "presentation/LocalizationManager.h"
#include "presentation/TranslationFile.h"

namespace quill {

using namespace platform;

namespace {

constexpr const char* kLevelsPath = "/Gameplay/Puzzles";

// "/key" or "/key/suffix" in lower case: how content names a translated text. Object paths
// start with a capital ("/UI/Canvas") and so never read as keys.
std::optional<std::string> KeyOf(const std::string& text) {
    // Only the part before a second slash is the key, so "/ui_calling/2" gives "ui_calling". The
    // leading slash is dropped because the translation tables are searched without it.
    if (text.size() < 2 || text[0] != '/' || !(text[1] >= 'a' && text[1] <= 'z')) return {};
    const size_t end = text.find('/', 1);
    const std::string key = text.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    // One space, capital or dot in the key rules the text out, so "/see below" is not taken for a
    // key.
    const bool plain = std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain) return {};
    return key;
}

bool IsAssetPath(const std::string& text) {
    static const char* const extensions[] = {".png",  ".jpg", ".jpeg", ".wav", ".ogg",
                                             ".json", ".csv", ".ogv",  ".mp4"};
    const std::string lower = [&] {
        std::string out = text;
        // The cast to unsigned char matters: std::tolower is undefined for the negative values
        // that a plain char can hold for non-ASCII bytes.
        std::transform(out.begin(), out.end(), out.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return out;
    }();
    return std::any_of(std::begin(extensions), std::end(extensions),
                       [&](const char* extension) { return lower.ends_with(extension); });
}

// Record fields and call arguments that name a picture the media app shows, not a file.
bool NamesMediaFile(const std::string& key, const std::string& method) {
    // A name such as "photo.jpg" in these places ends like a file but stands for a media record,
    // so Text must not look for it in the content folder.
    return key == "fileName" || key == "mediaFileName" || method == "SendMediaFile" ||
           method == "ViewMediaFile";
}

// HasWayOut accepts only calls to these methods as finishing a level; a new method that ends one
// has to be added here.
bool IsSuccessMethod(const std::string& method) {
    return method == "EndPuzzle" || method == "PuzzleSolved" || method == "NextLevel";
}

// Climbs the parents from the object, so the root counts as inside itself and a null object is
// inside nothing.
bool Inside(const GameObject* object, const GameObject* root) {
    for (const Transform* at = object ? object->transform() : nullptr; at; at = at->parent()) {
        if (at->gameObject() == root) return true;
    }
    return false;
}

// Searches depth first and returns the first match, or null; the starting object's own name is not
// tested.
GameObject* FindNamed(GameObject* object, const std::string& name) {
    for (Transform* child : object->transform()->children()) {
        if (child->gameObject()->name == name) return child->gameObject();
        if (GameObject* found = FindNamed(child->gameObject(), name)) return found;
    }
    return nullptr;
}

// Where a string or a call sits: at the top of a component, or inside one puzzle event,
// which runs only once something fires it.
struct Site {
    std::string file;
    std::string path;
    const GameObject* holder = nullptr;
    const Puzzle* puzzle = nullptr;  // with `event`: inside that puzzle's event
    std::string event;
};

// A call bound in the data. The target is null when the binding holds no object reference or the
// reference finds nothing.
struct Call {
    Site site;
    const GameObject* target = nullptr;
    std::string method;
};

// In mentions_ the text is the string as written; in keys_ it is the bare key, without slash or
// suffix.
struct Mention {
    Site site;
    std::string text;
};

class Pass {
public:
    explicit Pass(std::string sceneFile) : sceneFile_(std::move(sceneFile)) {}

    // The walks fill the name lists and the record copies that CheckRecords compares.
    // LoadTranslations comes before CheckLevels, which needs the languages for the hints, and
    // CheckTranslations comes last because CheckLevels still adds hint keys to keys_.
    std::vector<std::string> Run() {
        LoadScene();
        if (!loaded_) return problems_;
        WalkScene();
        WalkAssets();
        CheckRecords();
        const bool translated = LoadTranslations();
        CheckLevels();
        if (translated) CheckTranslations();
        return problems_;
    }

private:
    void Problem(const std::string& file, const std::string& path, const std::string& what) {
        problems_.push_back(fmt::format("{}: {}: {}", file, path.empty() ? "/" : path, what));
    }
    void Problem(const Site& site, const std::string& what) { Problem(site.file, site.path, what); }

    // The loader names the file and object of every unreadable include, reference and field;
    // lines of its own loaders (clips, assets) are checked below with their object instead.
    void LoadScene() {
        // The log may already hold older lines; only those from this index on belong to this load.
        const size_t before = Log::Lines().size();
        Scene* previous = Scene::active();
        // The pass's own scene is active only during the load. The previous one is put back before
        // the result is looked at, so a failed load restores it too.
        Scene::SetActive(&scene_);
        // Held for good: nothing wakes, so loading reads the data and runs no game code.
        scene_.HoldActivation();
        std::string error;
        loaded_ = SceneLoader::Load(scene_, sceneFile_, &error, &origins_);
        Scene::SetActive(previous);
        if (!loaded_) {
            problems_.push_back(error);
            return;
        }
        const auto& lines = Log::Lines();
        for (size_t i = before; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const size_t colon = line.find(": ");
            if (colon == std::string::npos) continue;
            // Lines whose part before the first ": " ends in .json or .csv already read like a
            // problem and are taken over unchanged; other log lines are ignored.
            const std::string file = line.substr(0, colon);
            if (file.ends_with(".json") || file.ends_with(".csv")) problems_.push_back(line);
        }
    }

    // Climbs to the nearest object with a recorded origin, so the children of an included object
    // are reported under its file. Without one, the scene's own file is named.
    std::string FileOf(const GameObject* object) const {
        for (const Transform* at = object->transform(); at; at = at->parent()) {
            auto it = origins_.find(at->gameObject());
            if (it != origins_.end()) return it->second;
        }
        return sceneFile_;
    }

    void WalkScene() {
        for (Transform* root : scene_.roots()) WalkObject(root->gameObject());
    }

    // Reads the fields through the type registry as they would be written to a file, so a new
    // registered component is covered without code of its own. A component without a registered
    // type is passed over.
    void WalkObject(GameObject* object) {
        const std::string path = Scene::PathOf(object);
        const std::string file = FileOf(object);
        for (const auto& component : object->components()) {
            const TypeInfo* type = TypeRegistry::TypeOf(*component);
            if (!type) continue;
            const auto* puzzle = dynamic_cast<const Puzzle*>(component.get());
            type->ForEachField([&](const FieldInfo& field) {
                if (field.derived) return;
                const OrderedJson value = field.read(component.get(), WriteContext{});
                Site site{file, path, object, nullptr, {}};
                // Each event is walked with its puzzle and name in the Site, and the return keeps
                // the array from being walked again as plain data. Otherwise the strings in an
                // event would count as reachable, and events that nothing fires would seem to run.
                if (puzzle && field.name == "puzzleEvents" && value.is_array()) {
                    for (const OrderedJson& event : value) WalkPuzzleEvent(event, site, puzzle);
                    return;
                }
                Walk(value, site, field.name, {});
            });
        }
        for (Transform* child : object->transform()->children()) WalkObject(child->gameObject());
    }

    // The Site is taken by value because this event's puzzle and name are written into it; the
    // caller's copy stays plain for the next event.
    void WalkPuzzleEvent(const OrderedJson& event, Site site, const Puzzle* puzzle) {
        if (!event.is_object()) return;
        site.puzzle = puzzle;
        site.event = event.value("eventName", "");
        for (auto& [key, value] : event.items()) {
            // The eventName is left out because it says what the event is called and is no mention
            // that fires it.
            if (key != "eventName") Walk(value, site, key, {});
        }
    }

    // Every string of a field's value, and every call bound in it.
    void Walk(const OrderedJson& value, const Site& site, const std::string& key,
              const std::string& method) {
        if (value.is_string()) {
            Text(value.get<std::string>(), site, key, method);
        } else if (value.is_array()) {
            // Elements keep the array's key, so a problem with one of them names the field that
            // holds the array.
            for (const OrderedJson& element : value) Walk(element, site, key, method);
        } else if (value.is_object()) {
            // An object with both fields is a bound call. Binding walks its argument but not its
            // method or target, so those two never enter mentions_.
            if (value.contains("method") && value.contains("target")) {
                Binding(value, site);
                return;
            }
            if (value.contains("ref")) return;  // a reference: the loader resolved it
            for (auto& [name, element] : value.items()) Walk(element, site, name, method);
            // The record's strings have just been walked; these lines add the names that must also
            // exist in the messenger or media data. A media name counts only when sendMedia is
            // true.
            if (value.contains("dialogID")) NamedDialog(value, site);
            if (value.contains("userID")) NamedContact(value["userID"], site);
            if (value.contains("mediaFileName") && value.value("sendMedia", false))
                NamedMedia(value["mediaFileName"], site);
        }
    }

    void Binding(const OrderedJson& binding, const Site& site) {
        const std::string method = binding.value("method", "");
        const GameObject* target = nullptr;
        if (binding["target"].is_object() && binding["target"].contains("ref"))
            target = scene_.Find(binding["target"]["ref"].get<std::string>());
        // Recorded before the argument is looked at, because a call without one, such as
        // EndPuzzle, still matters to HasWayOut.
        calls_.push_back({site, target, method});
        if (!binding.contains("arg")) return;
        const OrderedJson& arg = binding["arg"];
        // The method goes along so that Text can tell a media name from a file path.
        Walk(arg, site, "arg", method);
        if (!arg.is_string()) return;
        const std::string name = arg.get<std::string>();
        // These four methods take the name of a record. The name is only queued here, since the
        // records are not gathered until WalkAssets.
        if (method == "LoadDialog") dialogs_.push_back({site, name});
        if (method == "SendNote") notes_.push_back({site, name});
        if (method == "SendMediaFile") media_.push_back({site, name});
        if (method == "LoadSubtitlteSet") subtitles_.push_back({site, name});
    }

    void NamedDialog(const OrderedJson& record, const Site& site) {
        const OrderedJson& id = record["dialogID"];
        if (!id.is_string() || id.get<std::string>().empty()) return;
        // A record with startDialog set to false opens nothing, so its dialog is not required; a
        // record without the field counts as opening it.
        if (record.contains("startDialog") && !record.value("startDialog", false)) return;
        dialogs_.push_back({site, id.get<std::string>()});
    }

    void NamedContact(const OrderedJson& id, const Site& site) {
        if (!id.is_string()) return;
        const std::string user = id.get<std::string>();
        // Empty, "player" and "user ID" are accepted without a search among the messenger's users.
        if (user.empty() || user == "player" || user == "user ID") return;
        contacts_.push_back({site, user});
    }

    void NamedMedia(const OrderedJson& name, const Site& site) {
        if (name.is_string() && !name.get<std::string>().empty())
            media_.push_back({site, name.get<std::string>()});
    }

    void Text(const std::string& text, const Site& site, const std::string& key,
              const std::string& method) {
        if (text.empty()) return;
        // Kept whatever its field, because any string may be the name that fires a puzzle event;
        // FiredEvents compares them with the event names.
        mentions_.push_back({site, text});
        if (auto translation = KeyOf(text)) keys_.push_back({site, *translation});
        if (!IsAssetPath(text) || NamesMediaFile(key, method)) return;
        // The path must resolve and also lead to a regular file: a folder named like a picture is
        // still a problem.
        const auto resolved = Content::Resolve(text);
        if (!resolved || !std::filesystem::is_regular_file(*resolved))
            Problem(site,
                    fmt::format("{} names {}, which is not in the content folder", key, text));
    }

    // The messenger's, notes' and media records as their apps will have them: the scene's, or
    // the bundled asset the app falls back to when the scene sets none.
    void WalkAssets() {
        // The pass works on its own copy of the records, so the fallback changes nothing in the
        // scene. Without the app the optional stays empty, and CheckNames reports that for each
        // name that needs it.
        if (auto* app = scene_.FindObjectOfType<AppMessenger>(true)) {
            messenger_ = app->data;
            if (messenger_->IsEmpty())
                messenger_ = MessagesAppData::LoadAsset(MessagesAppData::assetName);
            // Written back to JSON so that the same Walk can read it. Records can name further
            // dialogs, contacts, media and events, so this has to happen before CheckRecords and
            // CheckLevels.
            WalkAsset(FieldCodec<MessagesAppData>::WriteRecord(
                          &*messenger_, TypeRegistry::Get<MessagesAppData>(), WriteContext{}),
                      messenger_->path, app->gameObject());
        }
        if (auto* app = scene_.FindObjectOfType<AppNotes>(true)) {
            notesData_ = app->notesData;
            if (notesData_->IsEmpty())
                notesData_ = NotesAppData::Load(std::string(NotesAppData::assetFile));
            WalkAsset(FieldCodec<NotesAppData>::WriteRecord(
                          &*notesData_, TypeRegistry::Get<NotesAppData>(), WriteContext{}),
                      notesData_->path, app->gameObject());
        }
        if (auto* app = scene_.FindObjectOfType<AppMedia>(true)) {
            mediaData_ = app->mediaData;
            if (mediaData_->IsEmpty())
                mediaData_ = MediaAppData::Load(std::string(MediaAppData::assetFile));
            WalkAsset(FieldCodec<MediaAppData>::WriteRecord(
                          &*mediaData_, TypeRegistry::Get<MediaAppData>(), WriteContext{}),
                      mediaData_->path, app->gameObject());
        }
        if (auto* manager = scene_.FindObjectOfType<AudioManager>(true)) {
            subtitlesData_ = manager->subtitlesData;
            WalkAsset(FieldCodec<std::vector<SubtitlesSet>>::Write(subtitlesData_->subtitleSets,
                                                                   WriteContext{}),
                      subtitlesData_->path, manager->gameObject());
        }
    }

    void WalkAsset(const OrderedJson& records, const std::string& file, const GameObject* owner) {
        // Problems name the file the records came from; records with an empty path take their
        // owner's file.
        Site site{file.empty() ? FileOf(owner) : file, Scene::PathOf(owner), owner, nullptr, {}};
        Walk(records, site, "", {});
    }

    // The found test runs only when the records exist. Each mention gets its own line, so a
    // missing dialog started in three places is reported three times.
    template <class Records, class Found>
    void CheckNames(const std::vector<Mention>& names, const std::optional<Records>& records,
                    const char* what, const char* app, Found found) {
        for (const Mention& name : names) {
            if (!records) {
                Problem(name.site, fmt::format("{} \"{}\" is named, but the scene has no {}", what,
                                               name.text, app));
            } else if (!found(*records, name.text)) {
                Problem(name.site, fmt::format("no {} \"{}\"", what, name.text));
            }
        }
    }

    void CheckRecords() {
        CheckNames(dialogs_, messenger_, "dialog", "AppMessenger",
                   [](const MessagesAppData& data, const std::string& id) {
                       return data.GetDialog(id) != nullptr;
                   });
        CheckNames(contacts_, messenger_, "contact", "AppMessenger",
                   [](const MessagesAppData& data, const std::string& id) {
                       return std::any_of(data.users.begin(), data.users.end(),
                                          [&](const User& user) { return user.userId == id; });
                   });
        CheckNames(notes_, notesData_, "note", "AppNotes",
                   [](const NotesAppData& data, const std::string& name) {
                       return data.Find(name) != nullptr;
                   });
        CheckNames(media_, mediaData_, "media file", "AppMedia",
                   [](const MediaAppData& data, const std::string& name) {
                       return data.Find(name) != nullptr;
                   });
        CheckNames(subtitles_, subtitlesData_, "subtitle set", "AudioManager",
                   [](const SubtitlesData& data, const std::string& id) {
                       return data.Find(id) != nullptr;
                   });
    }

    // A puzzle event runs once something names it: a call, a record's event field, a dialog's
    // end. Names that only events nobody fires mention do not count.
    std::set<std::pair<const Puzzle*, std::string>> FiredEvents() const {
        std::set<std::pair<const Puzzle*, std::string>> fired;
        std::set<std::string> named;
        bool grew = true;
        // Repeats until a round adds neither a name nor an event. If a plain field holds "open"
        // and only the event "open" holds "win", the first round fires "open" and the second names
        // and fires "win". Two events that only name each other never start. Both sets can only
        // grow, up to what the scene holds, so the loop ends.
        while (grew) {
            grew = false;
            for (const Mention& mention : mentions_) {
                const bool runs = !mention.site.puzzle ||
                                  fired.contains({mention.site.puzzle, mention.site.event});
                if (runs && named.insert(mention.text).second) grew = true;
            }
            for (const Puzzle* puzzle : puzzles_) {
                for (const PuzzleEvent& event : puzzle->puzzleEvents) {
                    // Names are compared across all levels: one mention fires the event of that
                    // name in each puzzle that has it.
                    if (named.contains(event.eventName) &&
                        fired.insert({puzzle, event.eventName}).second)
                        grew = true;
                }
            }
        }
        return fired;
    }

    bool HasWayOut(const GameObject* level, const Puzzle* puzzle,
                   const std::set<std::pair<const Puzzle*, std::string>>& fired) const {
        // A type derived from Puzzle may end the level in its own code, which the data cannot
        // show, so only a plain Puzzle is held to a bound call.
        if (TypeRegistry::TypeOf(*puzzle)->name != "Puzzle") return true;  // a level script
        return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
            if (!IsSuccessMethod(call.method)) return false;
            // Either end is enough: a button outside the level that calls EndPuzzle on an object
            // within it counts too.
            if (!Inside(call.site.holder, level) && !Inside(call.target, level)) return false;
            // A call inside a puzzle event helps only if that event can fire.
            return !call.site.puzzle || fired.contains({call.site.puzzle, call.site.event});
        });
    }

    void CheckLevels() {
        GameObject* levels = scene_.Find(kLevelsPath);
        if (!levels) {
            Problem(sceneFile_, kLevelsPath, "no levels");
            return;
        }
        // The puzzles are gathered before the levels are checked, because a name mentioned in one
        // level can fire an event in another.
        for (Transform* child : levels->transform()->children()) {
            if (auto* puzzle = child->gameObject()->GetComponent<Puzzle>())
                puzzles_.push_back(puzzle);
        }
        const auto fired = FiredEvents();
        int index = 0;
        // The index counts every child, even one without a Puzzle, and goes into the hint keys.
        // Skipping a child without counting it would shift the hints of the levels after it.
        for (Transform* child : levels->transform()->children()) {
            GameObject* level = child->gameObject();
            const std::string file = FileOf(level);
            const std::string path = Scene::PathOf(level);
            const auto* puzzle = level->GetComponent<Puzzle>();
            if (!puzzle) Problem(file, path, fmt::format("level {} has no Puzzle", index));
            if (!FindNamed(level, "Player Start"))
                Problem(file, path, fmt::format("level {} has no \"Player Start\"", index));
            // Without languages no text can be found and every level would be reported for its
            // hints, so this check needs a readable translation file.
            if (!languages_.empty()) CheckHints(index, Site{file, path, level, nullptr, {}});
            if (puzzle && !HasWayOut(level, puzzle, fired))
                Problem(file, path,
                        fmt::format("level {} has no way out: nothing that runs calls "
                                    "EndPuzzle or PuzzleSolved",
                                    index));
            ++index;
        }
    }

    bool LoadTranslations() {
        // Without a manager the default file name stays in use, so the translations are still
        // checked.
        if (auto* manager = scene_.FindObjectOfType<LocalizationManager>(true))
            translationFile_ = manager->localizationFile;
        else
            Problem(sceneFile_, "/", "no LocalizationManager: every text shows as its key");
        const auto text = Content::ReadText(translationFile_);
        if (!text) {
            Problem(sceneFile_, "/", "cannot read the translation file " + translationFile_);
            return false;
        }
        const std::string header = text->substr(0, text->find('\n'));
        // The first column is skipped: "key,en,de" gives "en" and "de", and a header without a
        // comma gives no language.
        for (size_t at = header.find(','); at != std::string::npos;) {
            const size_t next = header.find(',', at + 1);
            std::string code =
                header.substr(at + 1, next == std::string::npos ? next : next - at - 1);
            // The header was cut at the newline, so Windows line endings leave a carriage return
            // on the last code.
            if (!code.empty() && code.back() == '\r') code.pop_back();
            languages_.push_back({code, {}, {}});
            at = next;
        }
        TranslationFile::Load(*text, translationFile_, languages_);
        return true;
    }

    // A text in one language is enough here; CheckTranslations reports the languages that lack it.
    bool HasText(const std::string& key) const {
        return std::any_of(languages_.begin(), languages_.end(), [&](const TranslationData& l) {
            auto it = l.translationsTable.find(key);
            return it != l.translationsTable.end() && !it->second.empty();
        });
    }

    // The hints app asks for index 00 first and stops at the first index without a text.
    void CheckHints(int level, const Site& site) {
        // HintKey begins with a slash, while the tables are keyed without it, hence the substr(1)
        // before each lookup.
        const std::string first = AppHints::HintKey(level, 0);
        if (HasText(first.substr(1))) {
            // Queued only when some language has it, so a level without hints gets the single line
            // below and not a further one for each language.
            keys_.push_back({site, first.substr(1)});
            return;
        }
        const std::string second = AppHints::HintKey(level, 1);
        if (HasText(second.substr(1)))
            Problem(site, fmt::format("level {}'s hints start at {}: the hints app asks for {} "
                                      "first and shows none",
                                      level, second, first));
        else
            Problem(site, fmt::format("level {} has no hints: {} has no text in {}", level, first,
                                      translationFile_));
    }

    void CheckTranslations() {
        // The code's own keys have no place in the scene, so "(code)" and the key stand in for
        // file and path. They go in last, so a key that the content also names is reported at its
        // place in the content.
        for (const std::string& key : ContentChecker::CodeKeys())
            keys_.push_back({Site{"(code)", key, nullptr, nullptr, {}}, key.substr(1)});
        std::set<std::pair<std::string, std::string>> told;  // key and language, once each
        for (const Mention& key : keys_) {
            for (const TranslationData& language : languages_) {
                auto it = language.translationsTable.find(key.text);
                const bool missing = it == language.translationsTable.end();
                if (!missing && !it->second.empty()) continue;
                // A key named in five places but missing in one language gives one line, for its
                // first place in keys_.
                if (!told.insert({key.text, language.lang}).second) continue;
                Problem(key.site,
                        fmt::format("/{} has {} {} text in {}", key.text,
                                    missing ? "no" : "an empty", language.lang, translationFile_));
            }
        }
    }

    std::string sceneFile_;
    Scene scene_;
    bool loaded_ = false;
    SceneLoader::Origins origins_;
    std::vector<std::string> problems_;
    std::string translationFile_ = "translations.csv";
    std::vector<TranslationData> languages_;
    std::vector<Mention> mentions_, keys_, dialogs_, contacts_, notes_, media_, subtitles_;
    std::vector<Call> calls_;
    // Only Puzzles on direct children of kLevelsPath, in their order; FiredEvents looks at no
    // others.
    std::vector<const Puzzle*> puzzles_;
    // An empty optional means that the scene has no such component, which differs from a component
    // whose records are empty.
    std::optional<MessagesAppData> messenger_;
    std::optional<NotesAppData> notesData_;
    std::optional<MediaAppData> mediaData_;
    std::optional<SubtitlesData> subtitlesData_;
};

}  // namespace

const std::vector<std::string>& ContentChecker::CodeKeys() {
    // Each entry must start with a slash, because CheckTranslations cuts off the first character.
    // A key that new code looks up by itself belongs here, or its missing texts go unreported.
    static const std::vector<std::string> keys = {"/ui_endtruth",         "/ui_install",
                                                  "/ui_available",        "/ui_nothing",
                                                  "/ui_calling",          "/ui_nosignal",
                                                  "/ui_save_failed",      "/u0100",
                                                  AppHints::kNoMoreHints, AppHints::kMarker,
                                                  "/ui_endhints",         PhoneOS::kEmergencyAlert,
                                                  "/ui_incoming",         PhoneOS::kEmergencyGauge};
    return keys;
}

std::vector<std::string> ContentChecker::Check(const std::filesystem::path& root,
                                               const std::string& scene) {
    // The content root is shared by the whole program, so the caller's root is put back once the
    // pass has read its files.
    const std::filesystem::path previous = Content::Root();
    Content::SetRoot(root);
    std::vector<std::string> problems = Pass(scene).Run();
    Content::SetRoot(previous);
    return problems;
}

int ContentChecker::Run(const std::filesystem::path& root, const std::string& scene) {
    Log::SetEcho(false);
    const auto problems = Check(root, scene);
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    // Says which folder was read: an installed game finds its own without --content.
    if (problems.empty()) std::printf("%s: no problems\n", root.string().c_str());
    std::fflush(stdout);
    // Any number of problems gives 1, so the result can serve as an exit code.
    return problems.empty() ? 0 : 1;
}

}  // namespace quill
