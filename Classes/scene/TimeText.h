// Reading the time texts of the timed games: "mm:ss:hh" (minutes, seconds, hundredths), or with an hours
// field in front from one hour on.
#pragma once

#include <string>

// A well-formed time text: "mm:ss:hh" or "HH:mm:ss:hh", digits only, minutes and seconds under 60,
// hundredths and hours under 100 (the longest time the games show is 99 hours).
bool isTimeText(const std::string& text);
// A result of an hour or more: four fields.
bool hasHoursField(const std::string& text);
// The text in milliseconds; missing fields count as 0. Computed in 64 bits and clamped to the int range,
// so a damaged text gives a large result, never an overflow.
int timeTextToMillis(const std::string& text);
// Whether `time` is a longer result than `best`. Texts under an hour compare as texts (their fields
// line up); once either carries an hours field they compare by duration.
bool isLongerTime(const std::string& time, const std::string& best);
