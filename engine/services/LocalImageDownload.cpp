/*
 * Fetches a picture from a web address or a file path and hands it back decoded. The two tasks
 * given to the dispatcher share one Outcome: the worker fills it with an image or an error text,
 * and the answer passes it to the caller.
 */
#include "engine/services/LocalImageDownload.h"

#include "engine/core/FileUtil.h"
#include "engine/services/HttpClient.h"
#include "engine/services/PictureDecoder.h"
#include "engine/services/ServiceDispatcher.h"
#include "engine/services/WebAddress.h"


namespace eng {

LocalImageDownload::LocalImageDownload(ServiceDispatcher& dispatcher, double timeoutSeconds)
    : _dispatcher(dispatcher), _timeoutSeconds(timeoutSeconds) {}

void LocalImageDownload::Download(
    const std::string& address,
    std::function<void(std::shared_ptr<const DownloadedImage>, const std::string&)> onDone) {
    struct Outcome {
        std::shared_ptr<const DownloadedImage> image;
        std::string error;
    };
    auto outcome = std::make_shared<Outcome>();
    // The worker gets copies and no `this`, so it does not touch this object. The stop flag is the
    // dispatcher's, which must outlive the task.
    double timeout = _timeoutSeconds;
    const std::atomic<bool>* stop = &_dispatcher.StopFlag();
    _dispatcher.RunAsync(
        [address, outcome, timeout, stop] {
            std::string bytes;
            // Three cases: a valid web address is fetched, anything else with "://" is refused,
            // and the rest is a file path. "C:/a.png" has no "://" and so is read as a file.
            if (WebAddress::IsWeb(address)) {
                HttpResponse response = HttpClient::Get(address, timeout, stop, ReadLimits::kPicture);
                if (!response.ok) {
                    outcome->error = response.error;
                    return;
                }
                // An answered request may still carry an error page, which must not reach the
                // decoder as a picture.
                if (response.status != 200) {
                    outcome->error = "HTTP status " + std::to_string(response.status);
                    return;
                }
                bytes = std::move(response.body);
            } else if (address.find("://") != std::string::npos) {
                outcome->error = WebAddress::HasWebScheme(address) ? WebAddress::Problem(address)
                                                                   : "only http, https and files are downloaded";
                return;
            } else if (!ReadWholeFile(address, bytes, ReadLimits::kPicture, &outcome->error)) {
                return;
            }
            outcome->image = PictureDecoder::Decode(bytes, outcome->error);
        },
        [outcome, onDone = std::move(onDone)] {
            if (onDone) onDone(outcome->image, outcome->error);
        },
        0.1);
}

}  // namespace eng
