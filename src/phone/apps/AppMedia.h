// The phone's picture gallery: pictures arrive through scripted events, newest first and marked
// unseen; a thumbnail opens the viewer, where a picture can be zoomed and panned or drawn on,
// and its first view after arrival can move the story on. The received names go into the save.
#pragma once

#include <string>
#include <vector>

#include "phone/App.h"
#include "phone/apps/MediaAppData.h"
#include "phone/apps/MediaFile.h"
#include "phone/apps/ZoomPan.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace quill {

class AppMedia : public App {
public:
    static inline platform::Ref<AppMedia> instance;

    MediaAppData mediaData;
    platform::Ref<platform::RectTransform> mediaGallery;
    platform::Ref<platform::RectTransform> mediaViewer;
    platform::Ref<platform::RectTransform> zoomTools;
    platform::Ref<platform::RectTransform> mediaThumbPrefab;
    std::vector<MediaFile> activeMediaFiles;
    platform::Signal<> onMediaReceived;
    platform::Signal<> onMediaViewed;
    // The viewer's zoom and pan; its zoom carries over from picture to picture.
    ZoomPan zoomPan;

    void SendMediaFile(const std::string& fileName);
    void ViewMediaFile(const std::string& fileName);
    void CloseMediaFile();
    MediaFile* GetMediaFileByName(const std::string& fileName);
    std::vector<std::string> GetMediaFilesList() const;
    void LoadMedia();
    void OnMediaReceived();
    void RunApp() override;
    // The zoom tools' buttons: one step in or out.
    void ZoomIn();
    void ZoomOut();

    // The saved names back as received pictures, seen and with their events spent: for each
    // name the first record of that name, a name whose id an earlier one holds already is left
    // out, as a later arrival would have replaced it. Other entries are logged with `file`.
    static std::vector<MediaFile> Restore(const std::vector<platform::OrderedJson>& names,
                                          const MediaAppData& data,
                                          const std::string& file = "save.dat");
    // A received copy of `record`, unseen and with its view event armed, put at the front in
    // place of a copy with the same id.
    static void Receive(std::vector<MediaFile>& received, const MediaFile& record);

    float zoomFactor() const { return zoomPan.zoomFactor; }
    void SetZoomFactor(float zoom) { zoomPan.zoomFactor = zoom; }
    float maxZoom() const { return zoomPan.maxZoom; }
    void SetMaxZoom(float zoom) { zoomPan.maxZoom = zoom; }
    const std::string& currentMediaName() const { return currentMedia; }
    bool viewerOpen() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SlideInViewer();
    platform::Transform* ThumbFrame(platform::Transform* thumb) const;

    platform::Ref<platform::Transform> mediaGalleryContent;
    platform::Ref<platform::RectTransform> mediaViewerContainer;
    platform::Ref<platform::RectTransform> viewerImage;
    // The name of the picture last opened: a name rather than a pointer into a list that every
    // arrival reshapes.
    std::string currentMedia;
    float galleryRestY_ = 0.0f;
    float viewerRestY_ = 0.0f;
    bool closing_ = false;
};

}  // namespace quill
