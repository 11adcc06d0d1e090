#include "common/Contrast.h"

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

std::string Show(Rgb c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

} // namespace

TEST(Contrast, RelativeLuminanceWeighsTheLinearChannels) {
    struct Case {
        Rgb colour;
        double luminance;
    } cases[] = {
        {kBlack, 0.0},
        {kWhite, 1.0},
        {{255, 0, 0}, 0.2126},
        {{0, 255, 0}, 0.7152},
        {{0, 0, 255}, 0.0722},
        // The straight part of the curve near black, and the power part.
        {{10, 10, 10}, 10 / 255.0 / 12.92},
        {{128, 128, 128}, 0.2158605},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RelativeLuminance(c.colour), c.luminance, 1e-6) << Show(c.colour);
}

TEST(Contrast, RatiosOfKnownPairsInEitherOrder) {
    struct Case {
        Rgb first;
        Rgb second;
        double ratio;
    } cases[] = {
        {kBlack, kWhite, 21.0},
        {{90, 90, 90}, {90, 90, 90}, 1.0},
        {{0, 128, 0}, kWhite, 5.137},
        {{255, 0, 0}, kWhite, 3.998},
        {{128, 128, 128}, kBlack, 5.317},
        // The lightest grey that still reads on white, and the next one.
        {{118, 118, 118}, kWhite, 4.542},
        {{119, 119, 119}, kWhite, 4.478},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.first, c.second), c.ratio, 0.001) << Show(c.first);
        EXPECT_NEAR(ContrastRatio(c.second, c.first), c.ratio, 0.001) << Show(c.first);
    }
}

TEST(Contrast, ShadeKeepsALegibleColourAndFindsTheNearestLegibleShade) {
    struct Case {
        const char* what;
        Rgb colour;
        Rgb background;
        Rgb shade;
    } cases[] = {
        {"legible already", {0, 128, 0}, kWhite, {0, 128, 0}},
        {"pure red darkens one level at a time", {255, 0, 0}, kWhite, {238, 0, 0}},
        {"white text on a light key turns dark", kWhite, {120, 200, 120}, {71, 71, 71}},
        {"black text on a dark window turns light", kBlack, {53, 53, 53}, {157, 157, 157}},
        {"green on a dark window turns light green", {0, 128, 0}, {53, 53, 53}, {94, 175, 94}},
    };
    for (const Case& c : cases) {
        const Rgb shade = ShadeWithContrast(c.colour, c.background);
        EXPECT_EQ(shade, c.shade) << c.what << ": " << Show(shade);
        EXPECT_GE(ContrastRatio(shade, c.background), kLegibleContrast) << c.what;
    }
}

TEST(Contrast, ShadesKeepTheirHueAndReachTheRatioOnAnyBackground) {
    // Backgrounds from black to white and coloured ones, against colours that
    // stand out too little at first.
    const Rgb backgrounds[] = {kBlack,          {30, 30, 30},    {53, 53, 53},
                               {118, 118, 118}, {128, 128, 128}, {166, 202, 240},
                               {120, 200, 120}, {240, 240, 240}, kWhite};
    const Rgb colours[] = {{255, 0, 0}, {0, 128, 0}, {40, 40, 40}, {200, 200, 200}, {30, 90, 190}};
    for (Rgb background : backgrounds) {
        for (Rgb colour : colours) {
            const Rgb shade = ShadeWithContrast(colour, background);
            EXPECT_GE(ContrastRatio(shade, background), kLegibleContrast)
                << Show(colour) << " on " << Show(background);
            // A pure red stays a red: the other channels move together.
            if (colour == Rgb{255, 0, 0}) {
                EXPECT_EQ(shade.green, shade.blue) << Show(shade);
            }
        }
    }
}

TEST(Contrast, ShadePassesThroughTheBackgroundsLuminanceOnItsWay) {
    // A light grey on a middle grey: black stands out more, and on the way
    // there the shade first matches the background.
    const Rgb background{150, 150, 150};
    const Rgb shade = ShadeWithContrast({200, 200, 200}, background);
    EXPECT_LT(shade.red, background.red);
    EXPECT_GE(ContrastRatio(shade, background), kLegibleContrast);
}

TEST(Contrast, AnUnreachableRatioGivesBlackOrWhite) {
    EXPECT_EQ(ShadeWithContrast({200, 0, 0}, {128, 128, 128}, 21.0), kBlack);
    EXPECT_EQ(ShadeWithContrast({60, 0, 0}, {40, 40, 40}, 21.0), kWhite);
}
