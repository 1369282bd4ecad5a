/*
 * Fetches an image by http(s) address or file name and turns it into RGBA pixels without holding
 * up the main thread. Download queues a job on the dispatcher: its worker half gets the bytes and
 * passes them to Decode, and its second half hands the result to the caller during a pump. Both
 * halves share one outcome record, in which a null image with an error text stands for failure.
 */
#include "engine/services/LocalImageDownload.h"

#include "engine/core/FileUtil.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ServiceDispatcher.h"
#include "engine/services/WebAddress.h"

#include <climits>
#include <stb_image.h>

namespace eng {

LocalImageDownload::LocalImageDownload(ServiceDispatcher& dispatcher, double timeoutSeconds)
    : _dispatcher(dispatcher), _timeoutSeconds(timeoutSeconds) {}

std::shared_ptr<const DownloadedImage> LocalImageDownload::Decode(const std::string& bytes,
                                                                  std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "no image data";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Only the header is read here, so an oversized image is refused before the decoder allocates
    // its pixels.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = "not an image";
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = "the image is " + std::to_string(width) + "x" + std::to_string(height) + ", past " +
                std::to_string(kMaxSide) + " a side";
        return nullptr;
    }
    // The last argument forces four channels per pixel whatever the file holds; channels still
    // receives the file's own count, so the copy below multiplies by 4 instead. At the size limit
    // that is 4096 x 4096 x 4 = 67,108,864 bytes.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        // The decoder's own reason may be missing or empty (a build without its messages).
        const char* reason = stbi_failure_reason();
        error = reason && *reason ? std::string("not decoded: ") + reason : "the image could not be decoded";
        return nullptr;
    }
    auto image = std::make_shared<DownloadedImage>();
    image->width = width;
    image->height = height;
    image->rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

void LocalImageDownload::Download(
    const std::string& address,
    std::function<void(std::shared_ptr<const DownloadedImage>, const std::string&)> onDone) {
    struct Outcome {
        std::shared_ptr<const DownloadedImage> image;
        std::string error;
    };
    auto outcome = std::make_shared<Outcome>();
    // The worker gets copies and the dispatcher's stop flag, not this, so the job does not depend
    // on the downloader staying alive. The dispatcher joins the worker before the second half
    // runs, which is why outcome needs no lock.
    double timeout = _timeoutSeconds;
    const std::atomic<bool>* stop = &_dispatcher.StopFlag();
    _dispatcher.RunAsync(
        [address, outcome, timeout, stop] {
            std::string bytes;
            if (WebAddress::IsWeb(address)) {
                HttpResponse response = HttpClient::Get(address, timeout, stop);
                if (!response.ok) {
                    outcome->error = response.error;
                    return;
                }
                if (response.status != 200) {
                    outcome->error = "HTTP status " + std::to_string(response.status);
                    return;
                }
                bytes = std::move(response.body);
            } else if (address.find("://") != std::string::npos) {
                outcome->error = "only http, https and files are downloaded";
                return;
            } else if (!ReadWholeFile(address, bytes, &outcome->error)) {
                return;
            }
            outcome->image = Decode(bytes, outcome->error);
        },
        [outcome, onDone = std::move(onDone)] {
            if (onDone) onDone(outcome->image, outcome->error);
        },
        0.1);
}

}  // namespace eng
