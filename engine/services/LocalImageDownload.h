#pragma once
// The local image download: an http(s) address through libcurl, or a file of this machine, read on
// a worker thread and decoded (PNG, JPEG, ...) to RGBA. Images larger than 4096 pixels a side are
// refused.
#include "engine/services/ImageDownload.h"

namespace eng {

class ServiceDispatcher;

class LocalImageDownload : public ImageDownload {
public:
    static constexpr int kMaxSide = 4096;

    LocalImageDownload(ServiceDispatcher& dispatcher, double timeoutSeconds = 10.0);
    void
    Download(const std::string& address,
             std::function<void(std::shared_ptr<const DownloadedImage>, const std::string&)> onDone) override;

    // Decodes an image file's bytes; null with `error` when they are not an image we take.
    static std::shared_ptr<const DownloadedImage> Decode(const std::string& bytes, std::string& error);

private:
    ServiceDispatcher& _dispatcher;
    double _timeoutSeconds;
};

}  // namespace eng
