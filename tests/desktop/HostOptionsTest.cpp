// The host's command line: good and bad values, and what comes from the environment.
#include <gtest/gtest.h>

#include <map>

#include "HostOptions.h"

namespace {

using engine::LanguageType;

// Feeds argument lists to HostOptions::parse and checks the options or the error text that come
// back. The parse() helper puts a map in place of the process environment, so the results do not
// depend on the machine, and it hands back both outcomes in one Parsed. On a refusal options is
// empty and error holds the message, so options must be known to be set before it is dereferenced.
struct Parsed {
    std::optional<HostOptions> options;
    std::string error;
};

// The default environment holds HOME alone. That leaves the language at its fallback, English, and
// puts the data folder below /home/p.
Parsed parse(const std::vector<std::string>& args, std::map<std::string, std::string> env = {{"HOME", "/home/p"}}) {
    Parsed parsed;
    parsed.options = HostOptions::parse(
        args,
        [&env](const char* name) -> const char* {
            auto found = env.find(name);
            // A missing variable gives a null pointer, as getenv() does. The returned pointer
            // refers to text inside env, which lives until this helper returns.
            return found == env.end() ? nullptr : found->second.c_str();
        },
        parsed.error);
    return parsed;
}

TEST(HostOptions, DefaultsDependOnTheMode) {
    Parsed window = parse({});
    ASSERT_TRUE(window.options);
    EXPECT_FALSE(window.options->headless);
    // Zero is the window mode's default only; "--frames 0" on the command line is refused.
    EXPECT_EQ(window.options->frames, 0);
    EXPECT_EQ(window.options->width, 540);
    EXPECT_EQ(window.options->height, 960);
    EXPECT_EQ(window.options->language, LanguageType::ENGLISH);
    EXPECT_EQ(window.options->dataDir, "/home/p/.local/share/quorvantic3");
    EXPECT_EQ(window.options->screenshot, "");

    Parsed headless = parse({"--headless"});
    ASSERT_TRUE(headless.options);
    EXPECT_TRUE(headless.options->headless);
    EXPECT_EQ(headless.options->frames, 600);
    EXPECT_EQ(headless.options->width, 1080);
    EXPECT_EQ(headless.options->height, 1920);
}

TEST(HostOptions, ReadsEveryOptionInBothSpellings) {
    // Mixes "--name value" with "--name=value" in one command line. The upper-case extension shows
    // that the check of the file type ignores case.
    Parsed parsed = parse({"--headless", "--frames", "12", "--size=720x1280", "--lang", "zh", "--data=/tmp/d",
                           "--screenshot", "out/shot.PNG"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->frames, 12);
    EXPECT_EQ(parsed.options->width, 720);
    EXPECT_EQ(parsed.options->height, 1280);
    EXPECT_EQ(parsed.options->language, LanguageType::CHINESE);
    EXPECT_EQ(parsed.options->dataDir, "/tmp/d");
    EXPECT_EQ(parsed.options->screenshot, "out/shot.PNG");
    EXPECT_TRUE(parse({"--help"}).options->help);
    EXPECT_EQ(parse({"--frames=3"}).options->frames, 3);
}

TEST(HostOptions, RefusesUnknownOptionsAndBadValues) {
    // The rows cover a missing value, counts below one, trailing characters after a number, sizes
    // without two positive parts or with one that is too large, a language in the wrong case, and
    // a file name with no proper extension. "--headless=1" fails because that option takes no
    // value.
    const std::vector<std::vector<std::string>> bad{
        {"--fullscreen"},        {"extra"},           {"--frames"},          {"--frames", "0"},
        {"--frames", "-4"},      {"--frames", "1e3"}, {"--frames", "12x"},   {"--size", "540"},
        {"--size", "0x960"},     {"--size", "x960"},  {"--size", "540x-1"},  {"--size", "99999x10"},
        {"--size", "540x960x2"}, {"--lang", "fr"},    {"--lang", "ZH"},      {"--data", ""},
        {"--screenshot", "a.bmp"}, {"--screenshot", "png"}, {"--headless=1"}, {"--lang"},
    };
    for (const auto& args : bad) {
        Parsed parsed = parse(args);
        // Rows of one word have no second element to print.
        EXPECT_FALSE(parsed.options) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(parsed.error.empty());
    }
    EXPECT_EQ(parse({"--lang", "fr"}).error, "bad value 'fr' for --lang: en or zh");
    EXPECT_EQ(parse({"--fullscreen"}).error, "unknown option '--fullscreen'");
}

TEST(HostOptions, TakesTheLanguageAndTheFolderFromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        LanguageType language;
        std::string dataDir;
    };
    // A LANGUAGE that is not empty beats LANG, and the first entry of its list decides: "en_GB:zh"
    // gives English although LANG is Chinese. XDG_DATA_HOME beats HOME, but only as an absolute
    // path, so "relative" is passed over. With neither of them usable the folder is the relative
    // "quorvantic3-data".
    const std::vector<Case> cases{
        {{{"LANG", "zh_CN.UTF-8"}, {"HOME", "/h"}}, LanguageType::CHINESE, "/h/.local/share/quorvantic3"},
        {{{"LANGUAGE", "zh_TW:en"}, {"LANG", "en_US.UTF-8"}}, LanguageType::CHINESE, "quorvantic3-data"},
        {{{"LANGUAGE", "en_GB:zh"}, {"LANG", "zh_CN.UTF-8"}}, LanguageType::ENGLISH, "quorvantic3-data"},
        {{{"LANGUAGE", ""}, {"LANG", "zh_HK"}}, LanguageType::CHINESE, "quorvantic3-data"},
        {{{"LANG", "C"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, LanguageType::ENGLISH, "/x/quorvantic3"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}, LanguageType::ENGLISH, "/h/.local/share/quorvantic3"},
    };
    for (const Case& c : cases) {
        Parsed parsed = parse({}, c.env);
        ASSERT_TRUE(parsed.options);
        EXPECT_EQ(parsed.options->language, c.language) << c.dataDir;
        EXPECT_EQ(parsed.options->dataDir, c.dataDir);
    }
    // The option wins over the environment.
    EXPECT_EQ(parse({"--lang", "en"}, {{"LANG", "zh_CN"}}).options->language, LanguageType::ENGLISH);
}

}  // namespace
