#pragma once
// The local image download: an http(s) address through libcurl, or a file of this machine, read on
// a worker thread and decoded to RGBA by PictureDecoder (PNG and JPEG, within its limits).
#include "engine/services/ImageDownload.h"

namespace eng {

class ServiceDispatcher;

class LocalImageDownload : public ImageDownload {
public:
    LocalImageDownload(ServiceDispatcher& dispatcher, double timeoutSeconds = 10.0);
    void
    Download(const std::string& address,
             std::function<void(std::shared_ptr<const DownloadedImage>, const std::string&)> onDone) override;

private:
    ServiceDispatcher& _dispatcher;
    double _timeoutSeconds;
};

}  // namespace eng
