#pragma once
// How much the game reads from one file or one answer, by kind. Every reader goes through
// ReadWholeFile (engine/core/FileUtil.h) or HttpClient with one of these, and anything larger is
// refused before it is read: a file the size of a disk must not take the program's memory.
#include <cstddef>

namespace eng {

struct ReadLimits {
    // The data folder's files: save, backup, preferences, consent, the kept remote configuration.
    // A save of every skin and record is a few kilobytes.
    static constexpr size_t kDataFile = 4u << 20;
    // The content folder's files: levels, tables, sounds, fonts.
    static constexpr size_t kContentFile = 16u << 20;
    // A remote configuration, from a file or over the network.
    static constexpr size_t kRemoteConfig = 1u << 20;
    // A picture's encoded bytes, from a file or over the network; its decoded size has its own
    // limit (PictureDecoder).
    static constexpr size_t kPicture = 16u << 20;
    // A replay file: a fall of the full versus scene takes a few hundred kilobytes.
    static constexpr size_t kReplay = 16u << 20;
};

}  // namespace eng
