// The names of the notifications the screens and services post and observe (no object attached).
#pragma once

inline constexpr const char* kEventPause = "EVENT_PAUSE";
inline constexpr const char* kEventResume = "EVENT_RESUME";
inline constexpr const char* kEventEnterBackground = "EVENT_ENTERBACKGROUND";
inline constexpr const char* kEventEnterForeground = "EVENT_ENTERFOREGROUND";
inline constexpr const char* kEventHeroChanged = "EVENT_STEOIDX_CHANGED";
inline constexpr const char* kEventRemoveGuide = "EVENT_RMEOVEGUIDE";
inline constexpr const char* kEventCommentSuccess = "EVENT_COMMENT_SUCCESS";
inline constexpr const char* kEventSharedSuccess = "EVENT_SHARED_SUCCESS";
inline constexpr const char* kEventKTPlayNews = "EVENT_KTPLAY_NEWS";
