/*
 * Keeps the list of pictures the player has received, shows them as thumbnails and opens one at a
 * time in a sliding viewer. SendMediaFile copies a record from `mediaData` into
 * `activeMediaFiles`, raises the badge and fires the signal that rebuilds an open gallery. A click
 * on a thumbnail leads to ViewMediaFile, which fills the viewer, marks the picture as seen and may
 * send the puzzle an event. `closing_` marks the time in which the viewer fades out but is still
 * active, and Update zooms only when it is open and not closing.
 */
#include "phone/apps/AppMedia.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/PuzzleManager.h"
#include "phone/PhoneOS.h"
#include "phone/apps/Drawing.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTween.h"

namespace quill {

using namespace platform;

QUILL_TYPE(AppMedia, App) {
    type.Field("mediaData", &AppMedia::mediaData)
        .Field("mediaGallery", &AppMedia::mediaGallery)
        .Field("mediaViewer", &AppMedia::mediaViewer)
        .Field("zoomTools", &AppMedia::zoomTools)
        .Field("mediaThumbPrefab", &AppMedia::mediaThumbPrefab)
        .Field("activeMediaFiles", &AppMedia::activeMediaFiles)
        .Property<float>("zoomFactor", &AppMedia::zoomFactor, &AppMedia::SetZoomFactor)
        .Property<float>("maxZoom", &AppMedia::maxZoom, &AppMedia::SetMaxZoom)
        .Property<std::string>("currentMedia", &AppMedia::currentMediaName, nullptr, true)
        .Property<bool>("viewerOpen", &AppMedia::viewerOpen, nullptr, true)
        .Method("SendMediaFile", &AppMedia::SendMediaFile)
        .Method("ViewMediaFile", &AppMedia::ViewMediaFile)
        .Method("CloseMediaFile", &AppMedia::CloseMediaFile)
        .Method("LoadMedia", &AppMedia::LoadMedia)
        .Method("OnMediaReceived", &AppMedia::OnMediaReceived)
        .Method("ZoomIn", &AppMedia::ZoomIn)
        .Method("ZoomOut", &AppMedia::ZoomOut);
}

namespace {

constexpr Color kUnseenFrame{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kViewerSlide = 0.3f;

void Notify(bool state, App& app) {
    app.notification = state;
    if (PhoneOS::instance) PhoneOS::instance->UpdateNotifications();
}

}  // namespace

void AppMedia::Awake() {
    instance = this;
    const std::string path = Scene::PathOf(gameObject());
    if (mediaGallery) mediaGalleryContent = mediaGallery->Find("scroll_area/view/content");
    if (mediaViewer) {
        mediaViewerContainer = RectTransform::Of(mediaViewer->Find("container"));
        if (mediaViewerContainer)
            viewerImage = RectTransform::Of(mediaViewerContainer->Find("image"));
        // The resting heights are read here, before any slide has moved the panels; every later
        // slide ends at these values.
        viewerRestY_ = mediaViewer->anchoredPosition.y;
    }
    if (mediaGallery) galleryRestY_ = mediaGallery->anchoredPosition.y;
    if (!mediaGalleryContent)
        Log::Info("{}: no gallery with \"scroll_area/view/content\"; thumbnails cannot be shown",
                  path);
    if (!viewerImage)
        Log::Info("{}: no viewer with \"container/image\"; pictures cannot be shown", path);
    onMediaReceived.Subscribe(this, &AppMedia::OnMediaReceived);
    // Data already set on the component wins over the asset file. It has to be in place before the
    // saved names are looked up in it.
    if (mediaData.IsEmpty()) mediaData = MediaAppData::Load(std::string(MediaAppData::assetFile));
    if (GameManager::instance && GameManager::instance->saveData)
        activeMediaFiles = Restore(GameManager::instance->saveData->mediaFiles, mediaData);
}

void AppMedia::OnDestroy() {
    onMediaReceived.Unsubscribe(this);
}

// Turns the saved names back into records, in saved order. Entries that are not text or name no
// known picture are logged and skipped, so a damaged save still yields the rest.
std::vector<MediaFile> AppMedia::Restore(const std::vector<OrderedJson>& names,
                                         const MediaAppData& data, const std::string& file) {
    std::vector<MediaFile> restored;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].is_string()) {
            Log::Info("{}: mediaFiles[{}] is not a picture name, skipped", file, i);
            continue;
        }
        const std::string name = names[i].get<std::string>();
        const MediaFile* record = data.Find(name);
        if (!record) {
            Log::Info("{}: mediaFiles[{}]: no picture is named \"{}\", skipped", file, i, name);
            continue;
        }
        // The first of several records with one id stays: names leading to ids 4, 7 and 4 restore
        // as 4 and 7.
        const bool replaced = std::any_of(restored.begin(), restored.end(),
                                          [&](const MediaFile& m) { return m.id == record->id; });
        if (replaced) continue;
        MediaFile copy = *record;
        // A restored picture counts as seen and has lost its event, so loading a save neither
        // paints red frames nor triggers the puzzle again.
        copy.viewed = true;
        copy.sendMessageOnView.clear();
        restored.push_back(std::move(copy));
    }
    return restored;
}

void AppMedia::Receive(std::vector<MediaFile>& received, const MediaFile& record) {
    // Copied before the list is touched, so `record` may even be an element of `received`.
    MediaFile copy = record;
    copy.viewed = false;
    const auto same = std::find_if(received.begin(), received.end(),
                                   [&](const MediaFile& m) { return m.id == copy.id; });
    // A picture sent again moves to the front instead of appearing twice: with ids 4, 7, 9 in the
    // list, receiving 7 gives 7, 4, 9. It is also unseen again.
    if (same != received.end()) received.erase(same);
    received.insert(received.begin(), std::move(copy));
}

void AppMedia::SendMediaFile(const std::string& fileName) {
    const MediaFile* record = mediaData.Find(fileName);
    if (!record) {
        Log::Write("File " + fileName + " not found");
        return;
    }
    Receive(activeMediaFiles, *record);
    Notify(true, *this);
    // Fired last, because the handler rebuilds the gallery from the list that Receive has just
    // changed.
    onMediaReceived.Invoke();
}

// The pointer leads into `activeMediaFiles`, and a received picture shifts or reallocates its
// elements. Use it at once and look the name up again after anything that may run foreign code.
MediaFile* AppMedia::GetMediaFileByName(const std::string& fileName) {
    const auto found =
        std::find_if(activeMediaFiles.begin(), activeMediaFiles.end(),
                     [&](const MediaFile& file) { return file.fileName == fileName; });
    return found == activeMediaFiles.end() ? nullptr : &*found;
}

std::vector<std::string> AppMedia::GetMediaFilesList() const {
    std::vector<std::string> names;
    names.reserve(activeMediaFiles.size());
    for (const MediaFile& file : activeMediaFiles) names.push_back(file.fileName);
    return names;
}

void AppMedia::RunApp() {
    App::RunApp();
    LoadMedia();
    if (mediaGallery) {
        mediaGallery->gameObject()->SetActive(true);
        TweenManager::Kill(mediaGallery.get());
        // The gallery starts 50 units off its resting height and glides back. The start is
        // computed from the saved rest position, so reopening in the middle of a slide does not
        // make it drift.
        mediaGallery->SetAnchoredPosition({0.0f, galleryRestY_ - 50.0f});
        UiTween::AnchorPosY(mediaGallery, galleryRestY_, 0.5f).SetEase(Ease::OutCubic);
    }
    if (mediaViewer) {
        // Opening the app always lands in the gallery. Slide and fade are both ended, so neither
        // goes on working on a viewer that is now hidden.
        TweenManager::Kill(mediaViewer.get());
        if (auto* group = mediaViewer->gameObject()->GetComponent<CanvasGroup>())
            TweenManager::Kill(group);
        mediaViewer->gameObject()->SetActive(false);
    }
    closing_ = false;
}

Transform* AppMedia::ThumbFrame(Transform* thumb) const {
    return thumb ? thumb->Find("frame") : nullptr;
}

void AppMedia::LoadMedia() {
    if (!mediaGalleryContent) return;
    // The gallery is rebuilt from nothing each time, and the old thumbnails go even when there is
    // no prefab to make new ones from.
    for (Transform* child : mediaGalleryContent->children()) Destroy(child->gameObject());
    if (!mediaThumbPrefab) return;
    for (const MediaFile& file : activeMediaFiles) {
        GameObject* thumb = Instantiate(mediaThumbPrefab->gameObject(), mediaGalleryContent.get());
        // The object's name carries the file name, which the click handler reads back.
        thumb->name = file.fileName;
        thumb->SetActive(true);
        if (auto* picture = thumb->transform()->GetComponentAt<Image>("image"))
            picture->sprite = file.image;
        if (auto* button = thumb->GetComponent<Button>()) {
            // Held as a Ref and tested on the click, since the thumbnail may have been destroyed
            // by a rebuild.
            Ref<GameObject> named(thumb);
            button->onClick.AddListener(
                [this, named] {
                    if (named) ViewMediaFile(named->name);
                },
                this);
        }
        // Seen pictures keep the prefab's frame colour; only unseen ones are painted below.
        if (file.viewed) continue;
        if (Transform* frame = ThumbFrame(thumb->transform())) {
            if (auto* image = frame->gameObject()->GetComponent<Image>())
                image->color = kUnseenFrame;
        }
    }
}

void AppMedia::OnMediaReceived() {
    // A hidden gallery needs no rebuild, as RunApp loads it afresh on opening.
    if (mediaGallery && mediaGallery->gameObject()->activeInHierarchy()) LoadMedia();
}

bool AppMedia::viewerOpen() const {
    return mediaViewer && mediaViewer->gameObject()->activeInHierarchy() && !closing_;
}

void AppMedia::ViewMediaFile(const std::string& fileName) {
    // The viewer stays active through its fade-out, so a click in those 0.3 seconds is ignored
    // too.
    if (mediaViewer && mediaViewer->gameObject()->activeSelf()) return;
    MediaFile* file = GetMediaFileByName(fileName);
    if (!file) {
        Log::Info("{}: no received picture is named \"{}\"", Scene::PathOf(gameObject()), fileName);
        return;
    }
    Log::Write("Load media file: " + fileName);
    currentMedia = fileName;
    if (mediaViewer) {
        if (auto* name = mediaViewer->GetComponentAt<Text>("header/name_text"))
            name->text = file->fileName;
    }
    if (viewerImage) {
        if (auto* picture = viewerImage->gameObject()->GetComponent<Image>())
            picture->sprite = file->image;
        viewerImage->SetLocalPosition({0.0f, 0.0f, viewerImage->localPosition().z});
        viewerImage->SetLocalScale(Vector3::one);
    }
    // Ends any movement left from the previous picture, which would otherwise carry over to this
    // one.
    zoomPan.Stop();
    if (mediaViewer) {
        if (auto* drawing = mediaViewer->gameObject()->GetComponent<Drawing>())
            drawing->SetEnabled(file->draw);
    }
    if (zoomTools) zoomTools->gameObject()->SetActive(file->zoom);
    SlideInViewer();

    // Set before the signal, so its handlers already find the picture marked as seen.
    file->viewed = true;
    onMediaViewed.Invoke();
    // The list may have changed under a handler.
    file = GetMediaFileByName(fileName);
    if (file && !file->sendMessageOnView.empty()) {
        // Copied and cleared before sending, so that the event goes out once per received copy,
        // even if its handler comes back here. It is used up without a current puzzle as well.
        const std::string eventName = file->sendMessageOnView;
        file->sendMessageOnView.clear();
        if (PuzzleManager::currentPuzzle) {
            MethodArg arg;
            arg.value = eventName;
            PuzzleManager::currentPuzzle->gameObject()->SendMessage("TriggerEvent", arg);
        }
    }
    // One viewed picture clears the badge of the whole app, even if others are still unseen; their
    // red frames remain.
    Notify(false, *this);
}

void AppMedia::SlideInViewer() {
    if (!mediaViewer) return;
    closing_ = false;
    mediaViewer->gameObject()->SetActive(true);
    auto* group = mediaViewer->gameObject()->GetComponent<CanvasGroup>();
    if (group) {
        TweenManager::Kill(group);
        // The last close faded the group to 0, and without this the viewer would slide in
        // invisible.
        group->alpha = 1.0f;
    }
    // A slide already under way is left to finish; starting over would make the viewer jump back.
    if (TweenManager::IsTweening(mediaViewer.get())) return;
    // Starts one viewer height off its rest: at rest 0 and height 800 it travels from -800 to 0.
    mediaViewer->SetAnchoredPosition(
        {mediaViewer->anchoredPosition.x, viewerRestY_ - mediaViewer->rect().height});
    UiTween::AnchorPosY(mediaViewer, viewerRestY_, kViewerSlide).SetEase(Ease::OutCubic);
    if (!mediaViewerContainer) return;
    if (auto* inner = mediaViewerContainer->gameObject()->GetComponent<CanvasGroup>()) {
        TweenManager::Kill(inner);
        inner->alpha = 0.0f;
        // The contents wait for the slide to end and then take half a second, so they are fully
        // visible 0.8 seconds after opening.
        UiTween::Fade(inner, 1.0f, 0.5f).SetDelay(kViewerSlide).SetEase(Ease::InCubic);
    }
}

void AppMedia::CloseMediaFile() {
    if (!mediaViewer || !mediaViewer->gameObject()->activeSelf()) return;
    auto* group = mediaViewer->gameObject()->GetComponent<CanvasGroup>();
    closing_ = true;
    // The fade may complete after the app or the viewer is gone, so the callback holds Refs and
    // tests them rather than relying on `this`.
    Ref<AppMedia> self(this);
    Ref<RectTransform> viewer = mediaViewer;
    auto close = [self, viewer] {
        // RunApp and SlideInViewer clear `closing_`, so a completion that arrives after either of
        // them leaves the viewer as it is.
        if (!self || !self->closing_) return;
        self->closing_ = false;
        if (viewer) viewer->gameObject()->SetActive(false);
    };
    // With no CanvasGroup there is nothing to fade, and the viewer closes at once.
    if (!group) {
        close();
        return;
    }
    TweenManager::Kill(group);
    UiTween::Fade(group, 0.0f, kViewerSlide).OnComplete(close);
}

void AppMedia::ZoomIn() {
    // One whole step, held between 1 and the maximum: from 2.5 with a maximum of 3 it goes to 3.
    // The inner max keeps the upper bound from falling below 1, for which std::clamp is undefined.
    zoomPan.zoomFactor = std::clamp(zoomPan.zoomFactor + 1.0f, 1.0f, std::max(maxZoom(), 1.0f));
}

void AppMedia::ZoomOut() {
    zoomPan.zoomFactor = std::clamp(zoomPan.zoomFactor - 1.0f, 1.0f, std::max(maxZoom(), 1.0f));
}

void AppMedia::Update() {
    if (!viewerOpen() || !viewerImage) return;
    // Looked up by name every frame, because a stored pointer would not survive a change of the
    // list. Pictures without the `zoom` flag stay still.
    const MediaFile* file = GetMediaFileByName(currentMedia);
    if (!file || !file->zoom) return;
    zoomPan.Update(viewerImage, mediaViewerContainer, Time::deltaTime());
}

}  // namespace quill
