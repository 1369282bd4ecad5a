#pragma once
// The icons of the screens: glyphs of the Material Design Icons font (content/fonts), drawn as text
// so they share the labels' outline and shadow. Icon(...) gives the UTF-8 text of one.
#include <cstdint>
#include <string>
#include <vector>

namespace Icons {

inline constexpr uint32_t Settings = 0xF493;
inline constexpr uint32_t Sound = 0xF57E;
inline constexpr uint32_t SoundOff = 0xF581;
inline constexpr uint32_t Music = 0xF387;
inline constexpr uint32_t MusicOff = 0xF38A;
inline constexpr uint32_t Vibration = 0xF566;
inline constexpr uint32_t Shop = 0xF110;
inline constexpr uint32_t Spin = 0xF4D4;  // a wheel
inline constexpr uint32_t Gift = 0xF2A1;
inline constexpr uint32_t Play = 0xF40A;
inline constexpr uint32_t Pause = 0xF3E4;
inline constexpr uint32_t Home = 0xF2DC;
inline constexpr uint32_t Lock = 0xF33E;
inline constexpr uint32_t Video = 0xF567;
inline constexpr uint32_t Close = 0xF156;
inline constexpr uint32_t Star = 0xF4CE;
inline constexpr uint32_t Trophy = 0xF538;
inline constexpr uint32_t Crown = 0xF1A5;
inline constexpr uint32_t Reload = 0xF453;
inline constexpr uint32_t Bone = 0xF0B9;
inline constexpr uint32_t Check = 0xF12C;
inline constexpr uint32_t ArrowDown = 0xF046;
inline constexpr uint32_t Versus = 0xF00E;  // two people
inline constexpr uint32_t ThumbUp = 0xF513;
inline constexpr uint32_t Fire = 0xF238;

// Every icon above, for the font atlas.
inline std::vector<uint32_t> All() {
    return {Settings, Sound, SoundOff, Music,     MusicOff, Vibration, Shop, Spin,   Gift,
            Play,     Pause, Home,     Lock,      Video,    Close,     Star, Trophy, Crown,
            Reload,   Bone,  Check,    ArrowDown, Versus,   ThumbUp,   Fire};
}

// The UTF-8 text of a code point.
inline std::string Icon(uint32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

}  // namespace Icons
