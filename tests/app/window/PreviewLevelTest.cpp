/*
 * Checks how preview level steps map to display text and linear gain, and how the stored setting
 * is read back. Steps run from 0 (off) up to 21 (unity), and each step is 3 dB, so gain is
 * 10^(dB/20). The setting test writes raw text under "Settings/Preview Level". It then expects
 * read() to turn that text into a step, falling back to 21 when the text is not a usable level.
 */
#include "app/window/PreviewLevel.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/settings/PreviewLevelSetting.h"

namespace tonelark {
namespace {

TEST(PreviewLevel, StepsOf3dBFromUnityDownToMinus60ThenOff) {
    struct Case {
        int step;
        const char* text;
        double gain;
    };
    // Worked example: step 1 lies 20 steps below 21, which is 20 × 3 = 60 dB down, so its gain is
    // 10^(-60/20) = 0.001.
    const Case cases[] = {
        {21, "0 dB", 1.0},    {20, "-3 dB", 0.707946}, {19, "-6 dB", 0.501187},
        {1, "-60 dB", 0.001}, {0, "off", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PreviewLevel::textOf(c.step), c.text);
        EXPECT_NEAR(PreviewLevel::gainOf(c.step), c.gain, 1e-6);
        EXPECT_EQ(PreviewLevel::stepOf(c.text), c.step);
    }
    EXPECT_EQ(PreviewLevel::gainOf(PreviewLevel::kUnity), 1.0f);  // exactly: no processing
}

TEST(PreviewLevelSetting, ReadsWhatAPersonMightHaveWrittenAndFallsBackToUnity) {
    struct Case {
        const char* name;
        std::optional<QString> stored;
        int step;
    };
    // "-7 dB" falls between -6 dB (step 19) and -9 dB (step 18) and is nearer -6, so it reads as
    // 19. A level below -60 dB clamps to step 1, never to 0.
    const Case cases[] = {
        {"absent", std::nullopt, 21},
        {"as written", "-9 dB", 18},
        {"off", "off", 0},
        {"without the unit", "-12", 17},
        {"between steps: the nearest", "-7 dB", 19},
        {"above unity", "6 dB", 21},
        {"below -60 dB: the lowest level, not off", "-90 dB", 1},
        {"not a level", "loud", 21},
        {"empty", "", 21},
        {"not a number", "nan dB", 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case removes the key, optionally stores raw text, and syncs, so read() sees only
        // that case's value.
        QSettings store(QStringLiteral("Tonelark"), QStringLiteral("Tonelark"));
        store.remove("Settings/Preview Level");
        if (c.stored) store.setValue("Settings/Preview Level", *c.stored);
        store.sync();
        EXPECT_EQ(PreviewLevelSetting::read(), c.step);
    }
    // write() stores the text form of the step, not the number.
    PreviewLevelSetting::write(18);
    EXPECT_EQ(QSettings(QStringLiteral("Tonelark"), QStringLiteral("Tonelark"))
                  .value("Settings/Preview Level")
                  .toString(),
              "-9 dB");
}

}  // namespace
}  // namespace tonelark
