#pragma once
// The part of a fall a clip shows: the whole fall when it is short enough, otherwise the ten
// seconds around its best break; then the end card. The desktop's film and the page's recording
// cut the same clip.
struct ClipSpan {
    static constexpr double kLongestWholeFall = 25.0;  // seconds; a longer fall is cut to its best 10 s
    static constexpr double kCutLength = 10.0;
    static constexpr double kEndCardSeconds = 1.5;

    double from = 0.0;  // in the replay's clock
    double to = 0.0;

    static ClipSpan Of(double length, double bestBreak);
    double FallSeconds() const { return to - from; }
    double Seconds() const { return FallSeconds() + kEndCardSeconds; }
};
