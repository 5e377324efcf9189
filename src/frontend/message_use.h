#pragma once
// The records of the main message file ("English.msg") that the front end reads, by byte
// offset. The build checks that each one exists and holds a text, so every screen that reads
// one must list it here.
#include <cstdint>

inline constexpr int32_t kCaptionQuit = 0;
inline constexpr int32_t kCaptionNewScenario = 202;
inline constexpr int32_t kCaptionCampaign = 303;
inline constexpr int32_t kCaptionResume = 404;
inline constexpr int32_t kCaptionModem = 505;

inline constexpr int32_t kMainMessagesRead[] = {kCaptionQuit, kCaptionNewScenario, kCaptionCampaign, kCaptionResume,
                                                kCaptionModem};
