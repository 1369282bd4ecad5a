/*
 * Packs a Replay into one compressed block of bytes, unpacks it again, and works out the pose or
 * field of view at moments between samples. Encode and Decode mirror each other: both go through
 * the JSON meta, the sample count and then the channels in one fixed order, so a change to one
 * needs the matching change in the other. Save and Load wrap that pair with file handling. PoseAt
 * and FovAt both rest on Locate, which needs the times in rising order; Decode refuses a file that
 * breaks this.
 */
#include "engine/replay/Replay.h"

#include "engine/core/FileUtil.h"
#include "engine/core/ReadLimits.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <zlib.h>

namespace eng {

namespace {

constexpr char kMagic[4] = {'B', 'F', 'R', 'P'};
constexpr size_t kHeader = 20;  // magic, version, raw size, packed size, CRC-32
// A quaternion component to 1/2047: a turn of well under a tenth of a degree, under a pixel.
constexpr double kTurnScale = 2047.0;
// A position to 2 mm: under a pixel of the clip at the fall camera's distance.
constexpr double kPlaceScale = 500.0;

// Lowest byte first whatever the machine's own byte order, so files move between machines; GetU32
// reads the same order.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Needs four readable bytes at `p`; Decode checks the header's size before its first call.
uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Signed deltas as zigzag varints: small steps take a byte or two.
class Writer {
public:
    // Holds a reference and appends at the end, so Encode can insert the meta text straight into
    // the same vector between two calls.
    explicit Writer(std::vector<uint8_t>& out) : _out(out) {}
    // Seven bits a byte, lowest first, with the top bit set on every byte but the last: 300
    // becomes 0xAC 0x02.
    void Varint(uint64_t v) {
        while (v >= 0x80) {
            _out.push_back(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        _out.push_back(static_cast<uint8_t>(v));
    }
    // Folds the sign into the lowest bit so that small negative numbers stay short too: 0, -1, 1,
    // -2 become 0, 1, 2, 3. A plain cast of -1 would take ten bytes as a varint.
    static uint64_t Zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
    // Must agree with Varint on the byte count, as Channel picks its guess by these sums without
    // writing anything.
    static size_t Size(uint64_t v) {
        size_t n = 1;
        while (v >= 0x80) {
            v >>= 7;
            ++n;
        }
        return n;
    }
    void Signed(int64_t v) { Varint(Zigzag(v)); }
    // A channel of quantised values, each written as its miss from a guess: the value before (for a
    // body at rest, which only trembles) or a straight line through the two before (for a body in
    // flight); whichever guess writes fewer bytes, named in the channel's first byte.
    void Channel(const std::vector<int64_t>& values) {
        // Indexed by order, so slot 0 stays unused. The first pass only measures both guesses. For
        // 100, 200, 300, 400 the value before misses by 100 each time, 8 bytes in all, while the
        // straight line misses by 100, 0, 0, 0, 5 bytes, so order 2 is taken.
        size_t bytes[3] = {0, 0, 0};
        for (int order = 1; order <= 2; ++order) {
            int64_t a = 0, b = 0;
            for (int64_t v : values) {
                bytes[order] += Size(Zigzag(v - Guess(order, a, b)));
                a = b;
                b = v;
            }
        }
        // A tie goes to order 1. An empty channel still writes this byte, and the reader expects
        // it.
        const int order = bytes[2] < bytes[1] ? 2 : 1;
        _out.push_back(static_cast<uint8_t>(order));
        int64_t a = 0, b = 0;
        for (int64_t v : values) {
            Signed(v - Guess(order, a, b));
            a = b;
            b = v;
        }
    }
    // `a` is the value two back and `b` the one before. Both start at 0, so the first value is
    // written whole under either order. Reader::Channel repeats this formula and has to change
    // with it.
    static int64_t Guess(int order, int64_t a, int64_t b) { return order == 2 ? 2 * b - a : b; }

private:
    std::vector<uint8_t>& _out;
};

// Walks a borrowed buffer, which must outlive it, and checks the end before each read. After a
// false the position may be in the middle of a value, so the caller has to give up rather than
// read on.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : _p(data), _end(data + size) {}
    // Takes ten bytes at most (shifts 0 to 63); a tenth byte that still asks for more is refused.
    bool Varint(uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (_p == _end) return false;
            uint8_t b = *_p++;
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool Signed(int64_t& v) {
        uint64_t u = 0;
        if (!Varint(u)) return false;
        // Undoes Zigzag: the lowest bit chooses between flipping no bits and flipping all of them,
        // so 3 gives 1 ^ -1 = -2.
        v = static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
        return true;
    }
    // Sizes `values` before reading anything, so `count` must already be bounded; Decode checks
    // the sample count against the payload size first.
    bool Channel(size_t count, std::vector<int64_t>& values) {
        values.resize(count);
        if (_p == _end || (*_p != 1 && *_p != 2)) return false;
        const int order = *_p++;
        int64_t a = 0, b = 0;
        for (size_t i = 0; i < count; ++i) {
            int64_t miss = 0;
            if (!Signed(miss)) return false;
            // Adds the miss to the guess made from values already rebuilt. These equal the
            // writer's quantised ones exactly, so rounding errors do not pile up along a channel.
            int64_t v = miss + (order == 2 ? 2 * b - a : b);
            a = b;
            b = v;
            values[i] = v;
        }
        return true;
    }
    bool Bytes(size_t n, std::string& out) {
        // Compares with what is left instead of forming `_p + n`, which a huge length from the
        // file would carry past the buffer.
        if (static_cast<size_t>(_end - _p) < n) return false;
        out.assign(reinterpret_cast<const char*>(_p), n);
        _p += n;
        return true;
    }
    bool AtEnd() const { return _p == _end; }

private:
    const uint8_t* _p;
    const uint8_t* _end;
};

int64_t Quantise(double v, double scale) {
    double q = std::round(v * scale);
    // The bound lies under 2^53, so a double holds each such whole number exactly, and it leaves
    // room in 64 bits for the `2 * b - a` guess and its miss.
    return static_cast<int64_t>(std::clamp(q, -9.0e15, 9.0e15));
}

nlohmann::json Vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }

}  // namespace

// Leaves `t` at 0 before the first sample and from the last one on, so a `t` above 0 means that
// `sample + 1` exists. With times 0, 0.5 and 1.0, a time of 0.6 gives sample 1 and t = 0.2.
void Replay::Locate(double time, size_t& sample, float& t) const {
    sample = 0;
    t = 0.0f;
    if (times.size() < 2 || time <= times.front()) return;
    if (time >= times.back()) {
        sample = times.size() - 1;
        return;
    }
    // Finds the first sample strictly later than `time`, so among samples with equal times the
    // last one is taken and the span after it is above zero.
    auto next = std::upper_bound(times.begin(), times.end(), time);
    sample = static_cast<size_t>(next - times.begin()) - 1;
    double span = times[sample + 1] - times[sample];
    t = span > 0.0 ? static_cast<float>((time - times[sample]) / span) : 0.0f;
}

// Needs at least one sample and a valid track index, since Pose does not check its bounds.
ReplayPose Replay::PoseAt(double time, size_t track) const {
    size_t sample = 0;
    float t = 0.0f;
    Locate(time, sample, t);
    const ReplayPose& a = Pose(sample, track);
    if (t <= 0.0f || sample + 1 >= SampleCount()) return a;
    const ReplayPose& b = Pose(sample + 1, track);
    // slerp goes the short way round even when the two quaternions have opposite signs, so poses
    // need no sign matching here.
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t)};
}

float Replay::FovAt(double time) const {
    // The same 60 degrees that Encode writes for a sample without a recorded field of view.
    if (fovs.empty()) return 60.0f;
    size_t sample = 0;
    float t = 0.0f;
    Locate(time, sample, t);
    if (sample + 1 >= fovs.size()) return fovs[sample];
    return fovs[sample] + (fovs[sample + 1] - fovs[sample]) * t;
}

int Replay::Stride(const std::string& track) {
    // `rfind` with position 0 tests for a prefix without searching the rest of the name. Encode
    // stores the result in the file and Decode reads it from there, so changing which names match
    // leaves existing files readable. A stride other than 1 or 2 would be refused by Decode.
    return track.rfind("Player/", 0) == 0 || track.rfind("~", 0) == 0 ? 1 : 2;
}

namespace {

// The samples a track of `stride` keeps of `count`: every stride-th, and the last.
size_t Kept(size_t count, int stride) {
    // Guards the unsigned `count - 1` below. Six samples at stride 2 keep four: 0, 2, 4 and the
    // odd last one, 5; five samples keep 0, 2 and 4.
    if (count == 0) return 0;
    const size_t step = static_cast<size_t>(stride);
    return (count - 1) / step + 1 + ((count - 1) % step != 0 ? 1 : 0);
}
// The clamp turns the extra final index into the last sample: with six samples, index 3 gives
// min(6, 5) = 5. `count` must not be 0.
size_t KeptSample(size_t i, size_t count, int stride) { return std::min(i * static_cast<size_t>(stride), count - 1); }

}  // namespace

// Returns the first match when a name occurs twice, and -1 when there is none; check for that
// before passing the result on as an unsigned track number.
int Replay::TrackIndex(const std::string& name) const {
    auto it = std::find(tracks.begin(), tracks.end(), name);
    return it == tracks.end() ? -1 : static_cast<int>(it - tracks.begin());
}

// `gameTimes` must be as long as `times`, and `poses` must hold a pose for each track at each
// sample; only `fovs` may be shorter.
std::vector<uint8_t> Replay::Encode() const {
    nlohmann::ordered_json meta;
    meta["level"] = levelIndex;
    meta["scene"] = scene;
    meta["skin"] = skin;
    meta["seed"] = seed;
    meta["versus"] = versus;
    meta["tracks"] = tracks;
    std::vector<int> strides;
    for (const std::string& track : tracks) strides.push_back(Stride(track));
    meta["strides"] = strides;
    meta["events"] = nlohmann::json::array();
    for (const ReplayEvent& e : events) {
        nlohmann::ordered_json event = {{"t", e.time}, {"kind", e.kind}, {"name", e.name}, {"text", e.text},
                                        {"value", e.value}, {"at", Vec(e.at)}};
        // Only where it means something: a break's event reads as it always did.
        if (e.seconds != 0.0f) event["s"] = e.seconds;
        meta["events"].push_back(std::move(event));
    }
    const std::string metaText = meta.dump();

    std::vector<uint8_t> raw;
    Writer w(raw);
    w.Varint(metaText.size());
    raw.insert(raw.end(), metaText.begin(), metaText.end());
    const size_t samples = SampleCount();
    w.Varint(samples);
    std::vector<int64_t> channel(samples);
    // Writes one quantity over the whole recording as a channel of its own. Neighbouring values
    // are then close together, which is what the guesses in Writer::Channel live on.
    auto column = [&](auto get, double scale, int stride = 1) {
        channel.resize(Kept(samples, stride));
        for (size_t i = 0; i < channel.size(); ++i) channel[i] = Quantise(get(KeptSample(i, samples, stride)), scale);
        w.Channel(channel);
    };
    // Times are kept to the millisecond and the field of view to a hundredth of a degree. These
    // three take the default stride of 1, so they exist for every sample.
    column([&](size_t s) { return times[s]; }, 1000.0);
    column([&](size_t s) { return gameTimes[s]; }, 1000.0);
    column([&](size_t s) { return s < fovs.size() ? fovs[s] : 60.0; }, 100.0);
    for (size_t k = 0; k < tracks.size(); ++k) {
        const int stride = strides[k];
        for (int axis = 0; axis < 3; ++axis)
            column([&](size_t s) { return Pose(s, k).position[axis]; }, kPlaceScale, stride);
        // A rotation and its negation are the same turn: keep each on the side of the one before, so
        // the steps stay small.
        std::vector<glm::quat> q(samples);
        for (size_t s = 0; s < samples; ++s) {
            q[s] = glm::normalize(Pose(s, k).rotation);
            if (s > 0 && glm::dot(q[s], q[s - 1]) < 0.0f) q[s] = -q[s];
        }
        // The index follows glm's own component order, and Decode stores through the same index,
        // so both sides need the same quaternion layout.
        for (int c = 0; c < 4; ++c) column([&](size_t s) { return q[s][c]; }, kTurnScale, stride);
    }

    // compressBound gives the worst-case size, so the buffer is big enough even for data that does
    // not shrink. compress2 then replaces `packedSize` with the length used, and the resize drops
    // the rest.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);

    // Five fields of four bytes make up the 20 of kHeader, at offsets 0, 4, 8, 12 and 16. The
    // checksum covers the packed bytes, so Decode can test them before unpacking.
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    PutU32(out, kVersion);
    PutU32(out, static_cast<uint32_t>(raw.size()));
    PutU32(out, static_cast<uint32_t>(packed.size()));
    PutU32(out, static_cast<uint32_t>(crc32(0L, packed.data(), static_cast<uInt>(packed.size()))));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

// Checks from the outside in: each step relies on the sizes that the steps before have settled.
// `out` is assigned only at the very end, so a refused file leaves the caller's replay as it was.
bool Replay::Decode(const std::vector<uint8_t>& bytes, Replay& out, std::string& error) {
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        error = "not a replay file";
        return false;
    }
    const uint32_t version = GetU32(&bytes[4]);
    if (version < kOldestVersion || version > kVersion) {
        error = "a replay of version " + std::to_string(version) + "; this game plays versions " +
                std::to_string(kOldestVersion) + " to " + std::to_string(kVersion);
        return false;
    }
    const uint32_t rawSize = GetU32(&bytes[8]);
    const uint32_t packedSize = GetU32(&bytes[12]);
    if (packedSize != bytes.size() - kHeader) {
        error = "the replay is damaged: it is cut short or has bytes added";
        return false;
    }
    if (GetU32(&bytes[16]) != static_cast<uint32_t>(crc32(0L, &bytes[kHeader], packedSize))) {
        error = "the replay is damaged: its checksum does not match";
        return false;
    }
    // Comes before the allocation below, so that a false size in the header cannot ask for
    // gigabytes.
    if (rawSize > kMaxBytes) {
        error = "the replay is damaged: it claims more than a fall could hold";
        return false;
    }
    std::vector<uint8_t> raw(rawSize);
    // Goes in as the room available and comes out as the bytes produced; a payload shorter than
    // the header claims is refused as well.
    uLongf unpacked = rawSize;
    if (uncompress(raw.data(), &unpacked, &bytes[kHeader], packedSize) != Z_OK || unpacked != rawSize) {
        error = "the replay is damaged: it does not unpack";
        return false;
    }

    const char* damaged = "the replay is damaged: its contents do not add up";
    Reader r(raw.data(), raw.size());
    Replay replay;
    std::vector<int> strides;
    uint64_t metaSize = 0, samples = 0;
    std::string metaText;
    // Each sample takes at least one byte in the times channel, so a count above the payload's
    // size cannot be true. This also bounds the resizes below.
    if (!r.Varint(metaSize) || !r.Bytes(metaSize, metaText) || !r.Varint(samples) || samples > rawSize) {
        error = damaged;
        return false;
    }
    // `at` throws on a missing key and `get` on a wrong type, and both exceptions derive from the
    // one caught here, so the fields need no checks of their own.
    try {
        nlohmann::json meta = nlohmann::json::parse(metaText);
        replay.levelIndex = meta.at("level").get<int32_t>();
        replay.scene = meta.at("scene").get<std::string>();
        replay.skin = meta.at("skin").get<std::string>();
        replay.seed = meta.at("seed").get<uint32_t>();
        replay.versus = meta.at("versus").get<bool>();
        replay.tracks = meta.at("tracks").get<std::vector<std::string>>();
        // Version 1 kept every track at every sample.
        strides.assign(replay.tracks.size(), 1);
        if (version >= 2) strides = meta.at("strides").get<std::vector<int>>();
        for (const nlohmann::json& e : meta.at("events")) {
            ReplayEvent event;
            event.time = e.at("t").get<double>();
            event.kind = e.at("kind").get<std::string>();
            event.name = e.at("name").get<std::string>();
            event.text = e.at("text").get<std::string>();
            event.value = e.at("value").get<int32_t>();
            // Encode leaves the key out when the value is zero; the event's default then stands.
            if (e.contains("s")) event.seconds = e.at("s").get<float>();
            const nlohmann::json& at = e.at("at");
            event.at = {at.at(0).get<float>(), at.at(1).get<float>(), at.at(2).get<float>()};
            replay.events.push_back(std::move(event));
        }
    } catch (const nlohmann::json::exception&) {
        error = damaged;
        return false;
    }
    const bool stridesFit = strides.size() == replay.tracks.size() &&
                            std::all_of(strides.begin(), strides.end(), [](int k) { return k == 1 || k == 2; });
    // The arrays grow with samples times tracks, which a small file can claim cheaply, so the
    // product is capped before they are sized. With a pose of 28 bytes the limit is 2,396,745
    // poses.
    if (!stridesFit || samples * replay.tracks.size() > kMaxBytes / sizeof(ReplayPose)) {
        error = damaged;
        return false;
    }
    const size_t n = static_cast<size_t>(samples);
    std::vector<int64_t> channel;
    // The counterpart of Encode's `column`. The first false must stop all further reads, hence the
    // `&&` chain and the `ok` in each loop condition.
    auto column = [&](double scale, auto put, int stride = 1) {
        if (!r.Channel(Kept(n, stride), channel)) return false;
        for (size_t i = 0; i < channel.size(); ++i) put(KeptSample(i, n, stride), static_cast<double>(channel[i]) / scale);
        return true;
    };
    // Sized up front because `put` stores by sample index, and at stride 2 it leaves gaps that are
    // filled afterwards.
    replay.times.resize(n);
    replay.gameTimes.resize(n);
    replay.fovs.resize(n);
    replay.poses.resize(n * replay.tracks.size());
    bool ok = column(1000.0, [&](size_t s, double v) { replay.times[s] = v; }) &&
              column(1000.0, [&](size_t s, double v) { replay.gameTimes[s] = v; }) &&
              column(100.0, [&](size_t s, double v) { replay.fovs[s] = static_cast<float>(v); });
    const size_t tracks = replay.tracks.size();
    for (size_t k = 0; ok && k < tracks; ++k) {
        const int stride = strides[k];
        for (int axis = 0; ok && axis < 3; ++axis)
            ok = column(kPlaceScale, [&](size_t s, double v) { replay.poses[s * tracks + k].position[axis] = static_cast<float>(v); },
                        stride);
        for (int c = 0; ok && c < 4; ++c)
            ok = column(kTurnScale, [&](size_t s, double v) { replay.poses[s * tracks + k].rotation[c] = static_cast<float>(v); },
                        stride);
        // The samples between the kept ones, halfway along (the kept turns are on one side already).
        for (size_t s = 1; ok && stride == 2 && s + 1 < n; s += 2) {
            // Both neighbours were decoded: they are even samples or the last one. With six
            // samples this fills 1 and 3, while 5 was kept in its own right.
            ReplayPose& mid = replay.poses[s * tracks + k];
            const ReplayPose& a = replay.poses[(s - 1) * tracks + k];
            const ReplayPose& b = replay.poses[(s + 1) * tracks + k];
            mid.position = 0.5f * (a.position + b.position);
            mid.rotation = glm::quat(0.5f * (a.rotation.w + b.rotation.w), 0.5f * (a.rotation.x + b.rotation.x),
                                     0.5f * (a.rotation.y + b.rotation.y), 0.5f * (a.rotation.z + b.rotation.z));
        }
        // Rounding and averaging both pull a quaternion off unit length, so this has to follow the
        // filling in. One too short to divide by becomes no turn at all.
        for (size_t s = 0; ok && s < n; ++s) {
            glm::quat& q = replay.poses[s * tracks + k].rotation;
            float length = glm::length(q);
            q = length > 1e-3f ? q / length : glm::quat(1, 0, 0, 0);
        }
    }
    // Leftover bytes mean that the contents and the counts disagree. Equal times are allowed, but
    // falling ones would break the binary search in Locate.
    if (!ok || !r.AtEnd() || !std::is_sorted(replay.times.begin(), replay.times.end())) {
        error = damaged;
        return false;
    }
    out = std::move(replay);
    return true;
}

// Writes beside the target and renames afterwards, so a write that fails here leaves an earlier
// file at `path` untouched.
bool Replay::Save(const std::string& path, std::string& error) const {
    std::vector<uint8_t> bytes = Encode();
    std::string temporary = path + ".partial";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Also catches a file that could not be opened, since the write then fails. The block
        // around it closes the stream, and so flushes it, before the rename.
        if (!file.good()) {
            error = "cannot write " + path;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Puts the path in front of the reason from either step, so the message can be shown as it is.
bool Replay::Load(const std::string& path, Replay& out, std::string& error) {
    std::string text;
    if (!ReadWholeFile(path, text, ReadLimits::kReplay, &error)) {
        error = path + ": " + error;
        return false;
    }
    if (!Decode(std::vector<uint8_t>(text.begin(), text.end()), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace eng
