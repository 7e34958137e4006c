// Every room of the bundled game, as the player first sees it: from its "Player Start" at the
// default quality with the flashlight on. The frame is not black, the beam is brighter than the
// edges of the view, a textured surface in the beam shows its detail, and a known piece of
// furniture in the beam throws a shadow at its silhouette (at the default quality; the low one
// has no shadow map). The levels come from content/game.json; each names its piece in
// room_views.json beside this file.
#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>

#include "DesktopTestSupport.h"
#include "core/GameManager.h"
#include "exploration/Player.h"
#include "exploration/RoomView.h"
#include "platform/render/AmbientOcclusion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace quill {
// Test names show the level and room, not the bytes of the case.
void PrintTo(const RoomView::Level& level, std::ostream* out) {
    *out << "level " << level.number << " (" << level.name << ")";
}
}  // namespace quill

namespace quill::platform::testing {
namespace {

const std::filesystem::path kContent = std::filesystem::path(QUILL_SOURCE_DIR) / "content";
const std::filesystem::path kViews =
    std::filesystem::path(QUILL_SOURCE_DIR) / "tests/platform/desktop/room_views.json";

// Small, so that every room stays cheap under the sanitizers.
constexpr int kShotWidth = 320, kShotHeight = 180;

// Read from the pictures of rooms 0-16, with a margin: the darkest room (the theatre) has a mean
// of 0.048 and 27 % of its pixels lit; the beam is 1.44 times the edges at the least (the
// nurses' station, lit by its lamps); textures add 0.021 edge energy at the least (the chapel);
// the faintest shadow is 29 pixels (the records room's desk) and the low quality has none.
constexpr float kMinMeanLuminance = 0.03f;
constexpr float kLit = 0.04f;             // a pixel counts as lit above this luminance
constexpr float kMinLitShare = 0.15f;     // of the frame
constexpr float kConeOverBorder = 1.25f;  // mean luminance of the beam over the view's edges
constexpr float kTexturedBeam = 0.02f;    // the textures change the beam by this share: they show
constexpr float kMinAddedDetail = 0.01f;  // edge energy the textures add to the beam
constexpr float kShadowStep = 0.6f;       // shadowed below this share of the unshadowed light
constexpr int kShadowRing = 10;  // pixels around the silhouette the shadow is looked for in
constexpr int kMinShadowPixels = 20;

std::vector<RoomView::Level> BundledLevels() {
    std::string error;
    auto levels = RoomView::Levels(kContent, "game.json", &error);
    // No level at all is one failing case that says why, not a silently empty table.
    if (levels.empty()) levels.push_back({-1, error});
    return levels;
}

std::string CaseName(const ::testing::TestParamInfo<RoomView::Level>& info) {
    std::string name = fmt::format("Level{:02}_", info.param.number < 0 ? 99 : info.param.number);
    for (const char c : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Luminance per pixel, origin bottom-left as on the screen.
struct Picture {
    std::vector<float> l;
    int width = 0, height = 0;

    explicit Picture(const Shot& shot) : width(shot.width), height(shot.height) {
        l.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) l[Index(x, y)] = Shot::Luminance(shot.At(x, y));
        }
    }
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
    float At(int x, int y) const { return l[Index(x, y)]; }
    bool Inside(const Rect& area, int x, int y) const {
        return x >= area.xMin() && x < area.xMax() && y >= area.yMin() && y < area.yMax();
    }
    float Mean(const Rect& area) const {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!Inside(area, x, y)) continue;
                sum += At(x, y);
                ++n;
            }
        }
        return n ? static_cast<float>(sum / n) : 0.0f;
    }
    // Differences between neighbours over the mean brightness: texture and edges, whatever
    // the strength of the light.
    float Detail(const Rect& area) const {
        double edges = 0, sum = 0;
        int n = 0;
        for (int y = static_cast<int>(area.yMin()); y + 1 < area.yMax(); ++y) {
            for (int x = static_cast<int>(area.xMin()); x + 1 < area.xMax(); ++x) {
                edges += std::fabs(At(x + 1, y) - At(x, y)) + std::fabs(At(x, y + 1) - At(x, y));
                sum += At(x, y);
                ++n;
            }
        }
        return sum > 0 ? static_cast<float>(edges / sum) : 0.0f;
    }
};

// Distance in pixels (4-neighbour steps) from the nearest marked pixel; large where none.
std::vector<int> DistanceFrom(const std::vector<bool>& marked, int width, int height) {
    std::vector<int> distance(marked.size(), 1 << 20);
    std::deque<int> queue;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        if (!marked[i]) continue;
        distance[i] = 0;
        queue.push_back(static_cast<int>(i));
    }
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int x = i % width, y = i / width;
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[0] >= width || n[1] < 0 || n[1] >= height) continue;
            const int j = n[1] * width + n[0];
            if (distance[j] <= distance[i] + 1) continue;
            distance[j] = distance[i] + 1;
            queue.push_back(j);
        }
    }
    return distance;
}

struct ViewEntry {
    std::string occluder;
    std::vector<std::string> with;  // parts that belong to the piece, hidden with it
    Vector3 aim;                    // from the piece's centre to where the view looks
    std::string from;               // where the player stands instead of the Player Start
};

std::optional<ViewEntry> EntryFor(int level, std::string* error) {
    std::ifstream in(kViews);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.contains("rooms")) {
        *error = kViews.string() + " cannot be read";
        return std::nullopt;
    }
    for (const auto& room : json["rooms"]) {
        if (room.value("level", -1) != level) continue;
        ViewEntry entry{room.value("occluder", ""), room.value("with", std::vector<std::string>{}),
                        Vector3::zero, room.value("from", "")};
        if (room.contains("aim")) {
            const auto& a = room["aim"];
            entry.aim = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
        }
        return entry;
    }
    *error = fmt::format(
        "level {} has no entry in {}: add one, {{\"level\": {}, \"occluder\": \"Room/...\"}}, "
        "naming a piece of furniture in the room that the flashlight can throw a shadow of",
        level, kViews.string(), level);
    return std::nullopt;
}

class RoomViews : public OffscreenDesktop, public ::testing::WithParamInterface<RoomView::Level> {
protected:
    void SetUp() override {
        OffscreenDesktop::SetUp();
        if (HasFatalFailure()) return;
        Screen::SetResolution(kShotWidth, kShotHeight);
    }

    static Shot Draw(const std::string& name) {
        Frames(2);
        Shot shot = Capture(name);
        EXPECT_EQ(shot.width * 1000 + shot.height, kShotWidth * 1000 + kShotHeight) << name;
        return shot;
    }

    // The renderers of the piece and its parts, together.
    static std::optional<Bounds> BoundsOf(GameObject* piece) {
        std::optional<Bounds> all;
        for (Renderer* renderer : piece->GetComponentsInChildren<Renderer>()) {
            if (!all) {
                all = renderer->bounds();
            } else {
                all->Encapsulate(renderer->bounds());
            }
        }
        return all;
    }

    // Takes the textures and normal maps off the room's surfaces, or puts them back: the same
    // view in flat colours shows what the textures add.
    class FlatSurfaces {
    public:
        FlatSurfaces() {
            for (Renderer* renderer :
                 RoomView::Container()->gameObject()->GetComponentsInChildren<Renderer>(true)) {
                for (const auto& material : renderer->sharedMaterials()) {
                    if (!material) continue;
                    const auto bump = material->textures.find(Material::kBumpMap);
                    if (material->texture.empty() && bump == material->textures.end()) continue;
                    kept_.push_back({material, material->texture,
                                     bump == material->textures.end() ? "" : bump->second});
                    material->texture.clear();
                    if (bump != material->textures.end()) material->textures.erase(bump);
                }
            }
        }
        ~FlatSurfaces() {
            for (const Kept& k : kept_) {
                k.material->texture = k.texture;
                if (!k.bump.empty()) k.material->textures[Material::kBumpMap] = k.bump;
            }
        }
        bool any() const { return !kept_.empty(); }

    private:
        struct Kept {
            std::shared_ptr<Material> material;
            std::string texture, bump;
        };
        std::vector<Kept> kept_;
    };
};

TEST_P(RoomViews, ShowTheRoomInTheFlashlightAndItsShadows) {
    const RoomView::Level level = GetParam();
    ASSERT_GE(level.number, 0) << level.name;
    std::string error;
    const auto entry = EntryFor(level.number, &error);
    ASSERT_TRUE(entry) << error;
    ASSERT_TRUE(RoomView::Enter(level.number, 1, &error)) << error;
    // The game's resolution keeper set its own size at the start.
    Screen::SetResolution(kShotWidth, kShotHeight);
    ASSERT_NE(RoomView::Flashlight(), nullptr);
    // The specks of dust are the beam's, not the room's.
    RoomView::Flashlight()->dustMotes = false;
    const std::string prefix = fmt::format("room_{:02}", level.number);

    {
        SCOPED_TRACE("from the Player Start");
        const Picture start(Draw(prefix + "_start"));
        const Rect all(0, 0, kShotWidth, kShotHeight);
        const float mean = start.Mean(all);
        int lit = 0;
        for (const float l : start.l) lit += l > kLit;
        const float litShare = static_cast<float>(lit) / static_cast<float>(start.l.size());
        EXPECT_GT(mean, kMinMeanLuminance) << "the frame is all but black";
        EXPECT_GT(litShare, kMinLitShare) << "too little of the frame is lit";

        // The beam's middle falls a little below the view's, the flashlight being held low.
        const Rect cone(kShotWidth * 0.35f, kShotHeight * 0.28f, kShotWidth * 0.3f,
                        kShotHeight * 0.36f);
        const float band = kShotWidth * 0.1f;
        double border = 0;
        int borderCount = 0;
        for (int y = 0; y < kShotHeight; ++y) {
            for (int x = 0; x < kShotWidth; ++x) {
                if (x >= band && x < kShotWidth - band && y >= band && y < kShotHeight - band)
                    continue;
                border += start.At(x, y);
                ++borderCount;
            }
        }
        const float around = static_cast<float>(border / borderCount);
        const float inBeam = start.Mean(cone);
        EXPECT_GT(inBeam, around * kConeOverBorder + 0.01f)
            << inBeam << " in the beam, " << around << " at the edges of the view";
        // Texture detail: the beam's pixels differ from the flat picture's, and more from
        // each other than the flat colours' do.
        std::optional<Picture> flat;
        {
            const FlatSurfaces surfaces;
            if (surfaces.any()) flat.emplace(Draw(prefix + "_flat"));
        }
        double change = 0;
        int n = 0;
        for (int y = static_cast<int>(cone.yMin()); y < cone.yMax(); ++y) {
            for (int x = static_cast<int>(cone.xMin()); x < cone.xMax(); ++x, ++n)
                change += flat ? std::fabs(start.At(x, y) - flat->At(x, y)) : 0.0;
        }
        const float textured = static_cast<float>(change / n) / std::max(inBeam, 1e-3f);
        const float detail = start.Detail(cone), flatDetail = flat ? flat->Detail(cone) : 0.0f;
        if (textured > kTexturedBeam) {
            EXPECT_GT(detail - flatDetail, kMinAddedDetail)
                << "the textured surfaces in the beam show no more detail than flat colours";
        }
        std::printf(
            "[room %d] mean %.3f lit %.2f beam %.3f edges %.3f detail %.3f flat %.3f textured "
            "%.3f\n",
            level.number, mean, litShare, inBeam, around, detail, flatDetail, textured);
    }

    SCOPED_TRACE("the shadow of " + entry->occluder);
    Transform* found = RoomView::Container()->Find(entry->occluder);
    ASSERT_NE(found, nullptr) << entry->occluder << " is not under " << level.name << " (see "
                              << kViews.string() << ")";
    std::vector<GameObject*> pieces{found->gameObject()};
    for (const std::string& part : entry->with) {
        Transform* at = RoomView::Container()->Find(part);
        ASSERT_NE(at, nullptr) << part << " is not under " << level.name;
        pieces.push_back(at->gameObject());
    }
    const auto bounds = BoundsOf(found->gameObject());
    ASSERT_TRUE(bounds) << entry->occluder << " draws nothing";
    if (!entry->from.empty()) {
        Transform* stand = RoomView::Container()->Find(entry->from);
        ASSERT_NE(stand, nullptr) << entry->from << " is not under " << level.name;
        Transform* body = Player::instance->transform();
        body->SetPosition({stand->position().x, body->position().y, stand->position().z});
    }
    RoomView::LookAt(bounds->center + entry->aim);
    // Each picture twice, with the piece and without it: what changes is the piece and,
    // where the light reaches behind it, its shadow. The occlusion's darkening around the
    // piece is switched off, since it would change too.
    struct Pair {
        Picture with, without;
    };
    const auto pair = [&](int quality, const char* name) {
        GameManager::instance->ChangeQualityLevel(quality);
        if (auto* occlusion = Camera::main()->GetComponent<AmbientOcclusion>())
            occlusion->SetEnabled(false);
        Picture with(Draw(prefix + "_" + name));
        for (GameObject* piece : pieces) piece->SetActive(false);
        Picture without(Draw(prefix + "_" + name + "_hidden"));
        for (GameObject* piece : pieces) piece->SetActive(true);
        return Pair{std::move(with), std::move(without)};
    };
    const Pair high = pair(1, "occluder_default");
    const Pair low = pair(0, "occluder_low");

    // The piece itself: what changes at the low quality, which has no shadow.
    std::vector<bool> body(low.with.l.size());
    int bodyPixels = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        body[i] = std::fabs(low.with.l[i] - low.without.l[i]) > 0.01f;
        bodyPixels += body[i];
    }
    ASSERT_GT(bodyPixels, 100) << entry->occluder << " is not in view";
    const std::vector<int> distance = DistanceFrom(body, kShotWidth, kShotHeight);
    const auto shadowed = [&](const Pair& p) {
        int count = 0;
        double with = 0, without = 0;
        for (std::size_t i = 0; i < body.size(); ++i) {
            // One pixel of blur at the piece's edge is the piece's.
            if (distance[i] <= 1 || distance[i] > kShadowRing) continue;
            if (p.without.l[i] < kLit || p.with.l[i] >= p.without.l[i] * kShadowStep) continue;
            ++count;
            with += p.with.l[i];
            without += p.without.l[i];
        }
        return std::make_tuple(count, count ? with / without : 1.0);
    };
    const auto [shadow, step] = shadowed(high);
    const auto [lowShadow, lowStep] = shadowed(low);
    EXPECT_GE(shadow, kMinShadowPixels)
        << "no shadow at the silhouette at the default quality (" << shadow << " pixels)";
    EXPECT_LE(lowShadow, shadow / 5) << "a shadow at the low quality, which has no shadow map";
    std::printf("[room %d] occluder %s body %d shadow %d step %.2f low %d step %.2f\n",
                level.number, entry->occluder.c_str(), bodyPixels, shadow, step, lowShadow,
                lowStep);
}

INSTANTIATE_TEST_SUITE_P(Bundled, RoomViews, ::testing::ValuesIn(BundledLevels()), CaseName);

}  // namespace
}  // namespace quill::platform::testing
