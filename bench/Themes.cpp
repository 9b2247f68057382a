/*
 * Times a colour lookup that has to fall back from the requested theme to the default one. Two
 * themes of equal shape are built once, and only the first also holds the key asked for. The loop
 * then repeats the same lookup on the unchanged catalog.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/BenchSummary.hpp"

#include <memory>
#include <string>

#include "modules/themes/Models/ThemeSettingBase.hpp"
#include "modules/themes/ThemeManager.hpp"

// The slowest colour lookup: a key only the default theme has, asked under another theme, after
// the feature settings and the common colours of both have been searched.
static void BM_ColourFromTheDefaultTheme(benchmark::State& state) {
    auto theme = [](const std::string& name, bool withFallbackKey) {
        auto settings = std::make_shared<themes::ThemeSettings>();
        settings->ThemeName = name;
        auto elements = std::make_shared<themes::ThemeStringKeysSetting>("UiElements");
        for (int i = 0; i < 75; ++i)
            elements->Colors().emplace_back("element_" + std::to_string(i), themes::Color::White());
        settings->Settings = {elements};
        for (int i = 0; i < 23; ++i)
            settings->CommonColors.emplace_back("common_" + std::to_string(i), themes::Color::Black());
        // Added after the 23 common colours, so a search from the front meets it last.
        if (withFallbackKey) settings->CommonColors.emplace_back("only_default", themes::Color::Clear());
        return settings;
    };
    auto catalog = std::make_shared<themes::ThemesCatalog>();
    // Light is index 0 and has the key; Dark, index 1, is the theme asked below and lacks it.
    catalog->Themes = {theme("Light", true), theme("Dark", false)};
    const std::string key = "only_default";
    for (auto _ : state) {
        // A fresh colour each time, so no result carries over from the iteration before.
        themes::Color color;
        benchmark::DoNotOptimize(catalog->GetColor(1, key, color));
        benchmark::DoNotOptimize(color);
    }
}
BENCHMARK(BM_ColourFromTheDefaultTheme);

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        if (const auto time = r.Time("BM_ColourFromTheDefaultTheme"))
            std::printf("The slowest colour lookup %.1f ns\n", *time);
    });
}
